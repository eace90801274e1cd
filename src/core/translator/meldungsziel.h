#pragma once

#include "core/translator/zeilenherkunft.h"

#include <QString>

// Where a message leads: the origin of the line of the translated program a
// compiler message names (a block, a line of a BASIC cell, a menu entry), or
// the place of a finding of the project check; else the file and line the
// message names, when that file is known (the output file itself, an
// included function file); or, for a line past the end of its file, the
// note that says so instead of a jump.
struct Meldungsziel
{
    Zeilenherkunft herkunft;
    QString datei;        // full path of the file the message names; empty: none known
    int zeile = 0;        // 1-based line of 'datei'; 0: none
    bool ausgabe = false; // 'datei' is the output file of the translation
    QString hinweis;      // why there is no jump although a line is named

    // The target of a place itself (a finding of the project check).
    static Meldungsziel zu(const Zeilenherkunft &ort)
    {
        Meldungsziel ziel;
        ziel.herkunft = ort;
        return ziel;
    }

    bool fuehrtWohin() const
    {
        return herkunft.art != Zeilenherkunft::Art::Keine || (zeile > 0 && !datei.isEmpty()) || !hinweis.isEmpty();
    }
};
