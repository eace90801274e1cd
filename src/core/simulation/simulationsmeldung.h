#pragma once

#include "core/translator/zeilenherkunft.h"

#include <QString>

// A message about a line of the program as the user reads it:
// "Zeile 214: Unbekannte Anweisung »Foo«", then, for a line of an included
// file, " (F_TIMER.bas, Zeile 12)", then the origin of the program's line
// after " – " ("Zelle Tor (Tor.QZ1), Komponente ID5").
QString simulationsmeldung(int zeile, const QString &datei, int dateizeile, const QString &text,
                           const Zeilenherkunft &herkunft);
