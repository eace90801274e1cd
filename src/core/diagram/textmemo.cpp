/*
 * Holds the memo's properties with the design's defaults. Setters of layout, alignment, visibility
 * and lines emit changed() on every call, even with an unchanged value, while name, tag, tab
 * order, scroll bars and handler change without a signal.
 */
#include "core/diagram/textmemo.h"

const QString TextMemo::StandardName = QStringLiteral("Memo1");
const QString TextMemo::ChangeHandlerName = QStringLiteral("Memo1Change");

TextMemo::TextMemo(QObject *parent) : QObject(parent)
{
    setObjectName(StandardName);
}

void TextMemo::setGeometry(int left, int top, int width, int height)
{
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
    emit changed();
}

void TextMemo::setAlign(Align align)
{
    m_align = align;
    emit changed();
}

void TextMemo::zeigeImClientbereich()
{
    m_visible = true;
    m_align = Align::Client;
    emit changed();
}

void TextMemo::setLines(const QStringList &lines)
{
    m_lines = lines;
    emit changed();
}

void TextMemo::setVisible(bool on)
{
    m_visible = on;
    emit changed();
}
