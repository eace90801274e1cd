/*
 * A non-wrapping plain-text editor with a fixed-pitch font, a line-number margin widget and a
 * highlighter on its document. The viewport's left margin follows the margin widget's width
 * whenever the block count or the font changes. The margin scrolls or repaints with the editor's
 * update requests. The current line gets a faint full-width background, redone on cursor moves and
 * palette changes.
 */
#include "gui/text/codeeditor.h"

#include "core/basic/basichervorhebung.h"
#include "core/basic/textsuche.h"
#include "gui/text/zeilennummernleiste.h"

#include <QFontDatabase>
#include <QTextBlock>

CodeEditor::CodeEditor(QWidget *parent) : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont schrift = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // Where the desktop names no fixed font, ask for any monospace one.
    schrift.setStyleHint(QFont::Monospace);
    schrift.setFixedPitch(true);
    setFont(schrift);
    // Created before the connections and before randAnpassen, which reads its width.
    m_zeilennummern = new Zeilennummernleiste(*this);
    m_hervorhebung = new BasicHervorhebung(palette(), document());
    connect(this, &QPlainTextEdit::blockCountChanged, this, &CodeEditor::randAnpassen);
    connect(this, &QPlainTextEdit::updateRequest, this, &CodeEditor::randAktualisieren);
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &CodeEditor::aktuelleZeileMarkieren);
    randAnpassen();
    aktuelleZeileMarkieren();
}

void CodeEditor::geheZuZeile(int zeile)
{
    setTextCursor(zeilenanfang(*document(), zeile));
    centerCursor();
}

int CodeEditor::aktuelleZeile() const
{
    // blockNumber counts from 0.
    return textCursor().blockNumber() + 1;
}

QTextBlock CodeEditor::ersterSichtbarerBlock() const
{
    return firstVisibleBlock();
}

QRectF CodeEditor::blockRahmen(const QTextBlock &block) const
{
    return blockBoundingGeometry(block).translated(contentOffset());
}

void CodeEditor::resizeEvent(QResizeEvent *event)
{
    QPlainTextEdit::resizeEvent(event);
    const QRect inhalt = contentsRect();
    m_zeilennummern->setGeometry(inhalt.left(), inhalt.top(), m_zeilennummern->breite(), inhalt.height());
}

void CodeEditor::changeEvent(QEvent *event)
{
    QPlainTextEdit::changeEvent(event);
    if (!m_zeilennummern || !m_hervorhebung) // the constructor sets the font first
        return;
    if (event->type() == QEvent::PaletteChange) {
        m_hervorhebung->setPalette(palette());
        aktuelleZeileMarkieren();
    } else if (event->type() == QEvent::FontChange) {
        randAnpassen();
    }
}

void CodeEditor::randAnpassen()
{
    // The left viewport margin as wide as the margin widget keeps the text to its right;
    // contentsRect then places the widget over that strip.
    setViewportMargins(m_zeilennummern->breite(), 0, 0, 0);
    const QRect inhalt = contentsRect();
    m_zeilennummern->setGeometry(inhalt.left(), inhalt.top(), m_zeilennummern->breite(), inhalt.height());
}

void CodeEditor::randAktualisieren(const QRect &bereich, int dy)
{
    // A scroll shifts the drawn numbers by dy pixels; otherwise only the updated band is
    // repainted.
    if (dy != 0)
        m_zeilennummern->scroll(0, dy);
    else
        m_zeilennummern->update(0, bereich.y(), m_zeilennummern->width(), bereich.height());
}

void CodeEditor::aktuelleZeileMarkieren()
{
    // The current line's background: the highlight colour, faint enough to
    // keep the syntax colours readable in light and dark themes.
    QTextEdit::ExtraSelection zeile;
    QColor farbe = palette().color(QPalette::Highlight);
    // Alpha 40 out of 255, about 16 percent opacity.
    farbe.setAlpha(40);
    zeile.format.setBackground(farbe);
    zeile.format.setProperty(QTextFormat::FullWidthSelection, true);
    zeile.cursor = textCursor();
    // Clearing the selection keeps the mark to the cursor's own line; FullWidthSelection then
    // spans the whole width.
    zeile.cursor.clearSelection();
    setExtraSelections({zeile});
    m_zeilennummern->update();
}
