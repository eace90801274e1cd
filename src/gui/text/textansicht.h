#pragma once

#include <QDialog>

class AskUser;
class CodeEditor;
class Suchleiste;

// A text file shown read-only with the BASIC colours and line numbers, with
// find (Ctrl+F, F3, Shift+F3) and go to line (Ctrl+G): the translator's
// output file.
class Textansicht : public QDialog
{
    Q_OBJECT
public:
    explicit Textansicht(AskUser &ask, QWidget *parent = nullptr);

    // Reads the file and shows it; a file that cannot be read is reported
    // and nothing is shown. True when it is shown.
    bool zeigen(const QString &pfad);

    CodeEditor *editor() const { return m_editor; }
    Suchleiste *suchleiste() const { return m_suchleiste; }

private:
    AskUser &m_ask;
    CodeEditor *m_editor = nullptr;
    Suchleiste *m_suchleiste = nullptr;
};
