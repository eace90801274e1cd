#pragma once

#include "core/translator/zeilenherkunft.h"

#include <QList>
#include <QString>

// One problem the project check found: an error stops the translation or
// makes it wrong, a warning does not. Its place is a cell, a block of a
// diagram, a line of a BASIC cell or a menu entry (for an entry whose Modul
// names a cell, that cell as well), or nothing for the project as a whole.
struct Befund
{
    enum class Schwere { Fehler, Warnung };

    Schwere schwere = Schwere::Fehler;
    Zeilenherkunft ort;
    QString text;

    bool operator==(const Befund &) const = default;
};

using Befunde = QList<Befund>;

inline bool mitFehlern(const Befunde &befunde)
{
    for (const Befund &befund : befunde) {
        if (befund.schwere == Befund::Schwere::Fehler)
            return true;
    }
    return false;
}
