#pragma once

#include "core/diagram/dokumentquelle.h"

class DocumentCommands;

// The documents of a run in the editor: the open window whose title is the
// path exactly (its text as it stands, unsaved changes included), else a
// window opened for the path with DokumentOeffnen, which stays open.
class FensterDokumente : public DokumentQuelle
{
public:
    explicit FensterDokumente(DocumentCommands &dokumente) : m_dokumente(dokumente) {}
    DiagramDocument &dokument(const QString &pfad) override;

private:
    DocumentCommands &m_dokumente;
};
