#pragma once

#include "core/diagram/dokumentquelle.h"

class DocumentCommands;

// The editor's answer to "the document for this path": the open window's
// document (unsaved changes included), its window brought to the front; else a
// new window opened through DokumentOeffnen. A file that cannot be read
// throws its message (the partly read window stays open, as DokumentOeffnen
// leaves it).
class FensterDokumentQuelle : public DokumentQuelle
{
public:
    explicit FensterDokumentQuelle(DocumentCommands &commands) : m_commands(commands) {}

    DiagrammDokument &dokument(const QString &pfad) override;

private:
    DocumentCommands &m_commands;
};
