#include "core/basic/basicfarben.h"

#include <QPalette>

namespace {

// A hue at a lightness that contrasts with the background: dark on a light
// base, light on a dark one.
QColor farbton(int hue, bool dunklerGrund)
{
    return QColor::fromHsl(hue, dunklerGrund ? 170 : 200, dunklerGrund ? 170 : 85);
}

} // namespace

Basicfarben::Basicfarben(const QPalette &palette)
{
    const bool dunklerGrund = palette.color(QPalette::Base).lightness() < 128;

    QTextCharFormat &schluesselwort = m_formate[int(Basicart::Schluesselwort)];
    QColor link = palette.color(QPalette::Link);
    // Some themes keep a dark link colour on a dark base: lighten it then.
    if (dunklerGrund && link.lightness() < 140)
        link = farbton(link.hslHue() < 0 ? 220 : link.hslHue(), true);
    schluesselwort.setForeground(link);
    schluesselwort.setFontWeight(QFont::Bold);

    QTextCharFormat &kommentar = m_formate[int(Basicart::Kommentar)];
    kommentar.setForeground(palette.color(QPalette::PlaceholderText));
    kommentar.setFontItalic(true);

    m_formate[int(Basicart::Zeichenkette)].setForeground(farbton(0, dunklerGrund));      // red
    m_formate[int(Basicart::Zahl)].setForeground(farbton(30, dunklerGrund));             // orange-brown
    m_formate[int(Basicart::Marke)].setForeground(farbton(290, dunklerGrund));           // purple
    m_formate[int(Basicart::Marke)].setFontWeight(QFont::Bold);
    m_formate[int(Basicart::Direktive)].setForeground(farbton(130, dunklerGrund));       // green
}

const QTextCharFormat &Basicfarben::format(Basicart art) const
{
    return m_formate[int(art)];
}
