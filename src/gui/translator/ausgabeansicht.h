#pragma once

#include <QDialog>

class QPlainTextEdit;

// The output file, read-only, at one line: where a compiler message leads
// when its output line has no origin in a cell (a declaration, an include
// line). One window, reused; it does not block the editor.
class Ausgabeansicht : public QDialog
{
    Q_OBJECT
public:
    explicit Ausgabeansicht(QWidget *parent = nullptr);

    // Reads 'datei' (8-bit text) and puts the cursor on line 'zeile' (from 1),
    // selected; returns false with the message in 'fehler' when the file cannot
    // be read.
    bool zeigen(const QString &datei, int zeile, QString *fehler);

    QPlainTextEdit *text() const { return m_text; }

private:
    QPlainTextEdit *m_text = nullptr;
};
