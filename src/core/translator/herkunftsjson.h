#pragma once

#include "core/translator/zeilenherkunft.h"

#include <QByteArray>
#include <QJsonValue>

// An origin as JSON: null for a generated line; {"zelle", "datei",
// "komponente"} for a block, {"zelle", "datei", "zeile"} for a line of a BASIC
// cell, {"menueeintrag": K, "text"} for a menu entry, {"zelle", "datei"} for a
// cell as a whole.
QJsonValue herkunftAlsJson(const Zeilenherkunft &herkunft);

// The map of an output file: {"ausgabe": path or "-", "zeilen": [one origin
// per line]}, UTF-8, indented.
QByteArray herkunftskarteJson(const QString &ausgabe, const Herkunftskarte &karte);
