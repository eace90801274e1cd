#pragma once

#include "core/simulation/simulator.h"

#include <QString>
#include <QStringList>

// The simulation settings of a project live in a small text file of their own
// beside it ("Beispiel.simulation" next to "Beispiel.QZP"), 8-bit text with
// CR LF, one setting a line, "'" starting a comment, keys without regard to
// case:
//
//   Taste ESC = Pind.4            (also OK, Minus, Plus)
//   Durchlaufzeit = 1 ms          (or "s")
//   Anweisungsgrenze = 10000000
//   Aufruftiefe = 256
//   Name Pina.0 = Lichtschranke   (a user's name for a pin or output)
//
// A setting the file does not name keeps its default.

// The settings file of a project file: its directory, its name with
// ".simulation" in place of the extension.
QString simulationseinstellungsdatei(const QString &projektpfad);

// The settings of the lines; 'dateiname' names the file in messages. A line
// that is not a setting throws QzError naming the file and the line:
// "Beispiel.simulation Zeile 3: Unbekannte Einstellung »Farbe«".
Simulationseinstellungen simulationseinstellungenAusZeilen(const QStringList &zeilen, const QString &dateiname);

// Reads the file; a file that does not exist gives the defaults. Read and
// format errors throw QzError.
Simulationseinstellungen simulationseinstellungenLesen(const QString &pfad);

// The lines of a file that reads back as 'einstellungen', and their atomic
// write.
QStringList simulationseinstellungenZeilen(const Simulationseinstellungen &einstellungen);
void simulationseinstellungenSchreiben(const QString &pfad, const Simulationseinstellungen &einstellungen);
