#pragma once

#include "core/basic/basicsyntax.h"

#include <QTextCharFormat>

class QPalette;

// The look of each kind of BASIC text, taken from a palette: keywords in the
// palette's link colour, comments in its placeholder colour, the other kinds
// in hues whose lightness is chosen against the palette's base colour, so
// that they stay readable in a dark theme too.
class Basicfarben
{
public:
    explicit Basicfarben(const QPalette &palette);

    const QTextCharFormat &format(Basicart art) const;

private:
    QTextCharFormat m_formate[6];
};
