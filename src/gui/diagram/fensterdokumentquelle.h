#pragma once

#include "core/diagram/dokumentquelle.h"

#include <memory>

class DateiDokumentQuelle;
class DokumentBefehle;

// The editor's answer to "the document for this path": the open window's
// document (unsaved changes included). A file without a window is, as the
// source was made for, read without opening one and kept until vergessen()
// (the translation, the project check, the search: they only read), or
// opened in a new window through DokumentOeffnen, brought to the front (the
// menu editor's parameter numbers, written into the diagrams for the user to
// see and save). A file that cannot be read throws its message.
class FensterDokumentQuelle : public DokumentQuelle
{
public:
    enum class Ungeoeffnet { Lesen, Oeffnen };

    FensterDokumentQuelle(DokumentBefehle &commands, Ungeoeffnet ungeoeffnet);
    ~FensterDokumentQuelle() override;

    DiagrammDokument &dokument(const QString &pfad) override;
    Zellenbausteine bausteine(const QString &pfad) override;
    void vergessen() override;

private:
    DokumentBefehle &m_commands;
    Ungeoeffnet m_ungeoeffnet;
    std::unique_ptr<DateiDokumentQuelle> m_dateien; // what was read without a window
};
