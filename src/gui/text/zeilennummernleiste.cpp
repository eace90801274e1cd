/*
 * Draws line numbers in a margin widget that is a child of the CodeEditor. breite sizes the margin
 * from the number of digits in the block count. paintEvent draws one number per visible block, at
 * the position the editor reports for that block.
 */
#include "gui/text/zeilennummernleiste.h"

#include "gui/text/codeeditor.h"

#include <QPainter>
#include <QPaintEvent>
#include <QTextBlock>

Zeilennummernleiste::Zeilennummernleiste(CodeEditor &editor) : QWidget(&editor), m_editor(editor)
{
    setObjectName(QStringLiteral("Zeilennummern"));
}

int Zeilennummernleiste::breite() const
{
    // Example: 1234 blocks give 4 digits, so the width is 8 + 4 × the advance of '9'; 42 blocks
    // still get room for 3 digits.
    const int stellen = std::max(3, int(QString::number(m_editor.blockCount()).size()));
    return 8 + m_editor.fontMetrics().horizontalAdvance(QLatin1Char('9')) * stellen;
}

QSize Zeilennummernleiste::sizeHint() const
{
    return {breite(), 0};
}

void Zeilennummernleiste::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().color(QPalette::Window));
    painter.setFont(m_editor.font());
    const int aktuell = m_editor.textCursor().blockNumber();
    const int hoehe = m_editor.fontMetrics().height();
    // Only the visible blocks: the cost does not grow with the document.
    for (QTextBlock block = m_editor.ersterSichtbarerBlock(); block.isValid(); block = block.next()) {
        const QRectF rahmen = m_editor.blockRahmen(block);
        if (rahmen.top() > event->rect().bottom())
            break;
        if (!block.isVisible() || rahmen.bottom() < event->rect().top())
            continue;
        const bool istAktuell = block.blockNumber() == aktuell;
        // The block holding the cursor is drawn in the window text colour, every other block in
        // the placeholder colour.
        painter.setPen(palette().color(istAktuell ? QPalette::WindowText : QPalette::PlaceholderText));
        // Numbers are 1-based and right-aligned within width() - 4, which leaves 4 pixels before
        // the text.
        painter.drawText(0, int(rahmen.top()), width() - 4, hoehe, Qt::AlignRight,
                         QString::number(block.blockNumber() + 1));
    }
}
