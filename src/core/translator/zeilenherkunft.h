#pragma once

#include <QList>
#include <QString>

// Where a line of the output file comes from, and where a finding of the
// project check points: a block of a diagram cell, a line of a BASIC cell's
// text, an entry of the menu, a cell as a whole, or nothing (generated lines:
// declarations, include lines, the cells' comment headers).
struct Zeilenherkunft
{
    enum class Art { Keine, Zelle, Komponente, Textzeile, Menueeintrag };

    Art art = Art::Keine;
    QString zelle;      // the cell's name (Komponente, Textzeile, Zelle)
    QString datei;      // the cell's file name as the project names it
    QString komponente; // the block's name (Komponente)
    int zeile = 0;      // 1-based line of the cell's text (Textzeile)
    int menueeintrag = 0; // 1-based position in the menu's pre-order walk (Menueeintrag)
    QString eintragstext; // the entry's Beschreibung (Menueeintrag)

    static Zeilenherkunft ausZelle(const QString &zelle, const QString &datei)
    {
        return {Art::Zelle, zelle, datei, {}, 0, 0, {}};
    }
    static Zeilenherkunft ausKomponente(const QString &zelle, const QString &datei, const QString &komponente)
    {
        return {Art::Komponente, zelle, datei, komponente, 0, 0, {}};
    }
    static Zeilenherkunft ausTextzeile(const QString &zelle, const QString &datei, int zeile)
    {
        return {Art::Textzeile, zelle, datei, {}, zeile, 0, {}};
    }
    static Zeilenherkunft ausMenueeintrag(int position, const QString &text)
    {
        return {Art::Menueeintrag, {}, {}, {}, 0, position, text};
    }

    bool operator==(const Zeilenherkunft &) const = default;
};

// One origin per line of an output file, in order.
using Herkunftskarte = QList<Zeilenherkunft>;
