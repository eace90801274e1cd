#pragma once

#include <QPlainTextEdit>

class BasicHervorhebung;
class Zeilennummernleiste;

// The text of a BASIC file as code editors show it: a fixed-width font,
// syntax colours, line numbers in a margin and the current line marked.
// What it adds is view only: the text (toPlainText) stays as typed.
class CodeEditor : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit CodeEditor(QWidget *parent = nullptr);

    Zeilennummernleiste *zeilennummern() const { return m_zeilennummern; }
    BasicHervorhebung *hervorhebung() const { return m_hervorhebung; }

    // Puts the cursor at the start of line zeile (1 for the first, clamped)
    // and shows it in the middle of the view.
    void geheZuZeile(int zeile);
    // The line the cursor is on, 1 for the first.
    int aktuelleZeile() const;

    // For the margin: the first block in view and where a block lies.
    QTextBlock ersterSichtbarerBlock() const;
    QRectF blockRahmen(const QTextBlock &block) const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void randAnpassen();
    void randAktualisieren(const QRect &bereich, int dy);
    void aktuelleZeileMarkieren();

    Zeilennummernleiste *m_zeilennummern = nullptr;
    BasicHervorhebung *m_hervorhebung = nullptr;
};
