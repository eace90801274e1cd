#pragma once

#include "core/translator/zeilenherkunft.h"

#include <QString>

// Where a line of the "Meldungen" panel leads on a double-click: the origin
// of the output line a compiler message names (or the place of a finding of
// the project check); without an origin, that line of the output file itself.
struct Meldungsziel
{
    Zeilenherkunft herkunft;
    QString ausgabedatei; // the output file, when the message names a line of it
    int ausgabezeile = 0; // 1-based; 0: none

    bool fuehrtWohin() const { return herkunft.art != Zeilenherkunft::Art::Keine || ausgabezeile > 0; }
};
