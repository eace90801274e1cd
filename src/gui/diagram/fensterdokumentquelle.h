#pragma once

#include "core/diagram/dokumentquelle.h"

class DokumentBefehle;

// The editor's answer to "the document for this path": the open window's
// document (unsaved changes included), its window brought to the front; else a
// new window opened through DokumentOeffnen. A file that cannot be read
// throws its message (the partly read window stays open, as DokumentOeffnen
// leaves it).
class FensterDokumentQuelle : public DokumentQuelle
{
public:
    explicit FensterDokumentQuelle(DokumentBefehle &commands) : m_commands(commands) {}

    DiagrammDokument &dokument(const QString &pfad) override;

private:
    DokumentBefehle &m_commands;
};
