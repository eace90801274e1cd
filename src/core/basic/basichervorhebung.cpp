/*
 * Colours each block by turning the tokenizer's stretches into formats; a palette change rebuilds
 * the formats.
 */
#include "core/basic/basichervorhebung.h"

BasicHervorhebung::BasicHervorhebung(const QPalette &palette, QTextDocument *dokument)
    : QSyntaxHighlighter(dokument), m_farben(palette)
{
}

void BasicHervorhebung::setPalette(const QPalette &palette)
{
    m_farben = Basicfarben(palette);
    // New formats would reach only newly coloured blocks, so every block is coloured again.
    rehighlight();
}

void BasicHervorhebung::highlightBlock(const QString &text)
{
    for (const Basictoken &token : basicTokens(text))
        setFormat(token.start, token.laenge, m_farben.format(token.art));
}
