#pragma once

#include "core/translator/befund.h"

#include <QByteArray>
#include <QString>

// A cell as every message names it: "Tor (Tor.QZ1)", name and file through
// lesbar().
QString zellenText(const QString &name, const QString &datei);

// Where a finding is, as the user reads it: "Zelle NAME (FILE)", then
// ", Komponente ID", ", Zeile N" or ", Menüeintrag TEXT"; a menu entry without
// a cell is "Menüeintrag TEXT"; empty for the project as a whole.
QString ortText(const Zeilenherkunft &ort);

// One line: "Fehler: " or "Warnung: ", the place, ": ", the text; a line
// break in a name shows as \r or \n.
QString befundZeile(const Befund &befund);

// A JSON array of objects: "schwere" ("fehler" or "warnung"), "zelle",
// "datei", where they apply "komponente", "zeile", or "menueeintrag" (the
// entry's position in the menu's pre-order walk, from 1) with "eintrag" (its
// text), and "text". UTF-8, indented.
QByteArray befundeJson(const Befunde &befunde);
