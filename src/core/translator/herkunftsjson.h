#pragma once

#include "core/translator/zeilenherkunft.h"

#include <QByteArray>
#include <QJsonValue>

class QIODevice;

// An origin as JSON: null for a generated line; {"zelle", "datei",
// "komponente"} for a block, {"zelle", "datei", "zeile"} for a line of a BASIC
// cell, {"menueeintrag": K, "text"} for a menu entry, {"zelle", "datei"} for a
// cell as a whole.
QJsonValue herkunftAlsJson(const Zeilenherkunft &herkunft);

// Writes the map of an output file: {"ausgabe": path or "-", "zeilen": [one
// origin per line]}, UTF-8, indented as QJsonDocument indents. Origin by
// origin as it goes, so a map of millions of lines never stands in memory
// as a whole. Returns false when the device fails to take a write.
bool herkunftskarteSchreiben(QIODevice &ziel, const QString &ausgabe, const Herkunftskarte &karte);
