#pragma once

#include <QDialog>

class AskUser;
class CodeEditor;
class Suchleiste;

// A text file shown read-only with the BASIC colours and line numbers, with
// find (Ctrl+F, F3, Shift+F3) and go to line (Ctrl+G): the translator's
// output file, also where a compiler message without an origin in a cell
// leads. One window, reused.
class Textansicht : public QDialog
{
    Q_OBJECT
public:
    explicit Textansicht(AskUser &ask, QWidget *parent = nullptr);

    // Reads the file and shows it, line 'zeile' (from 1) selected and in view
    // when it is given; a file that cannot be read is reported and nothing is
    // shown. True when it is shown. The view blocks the editor only when it is
    // opened from a modal window (the translator window), which it must not
    // hide behind.
    bool zeigen(const QString &pfad, int zeile = 0);

    CodeEditor *editor() const { return m_editor; }
    Suchleiste *suchleiste() const { return m_suchleiste; }

private:
    AskUser &m_ask;
    CodeEditor *m_editor = nullptr;
    Suchleiste *m_suchleiste = nullptr;
};
