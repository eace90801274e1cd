#pragma once

#include "core/simulation/simulator.h"

#include <QList>
#include <QString>
#include <QStringList>

// A test scenario of a control program: a text file, one command a line, "'"
// starting a comment (outside a string), commands and key names without
// regard to case:
//
//   setze ZIEL = AUSDRUCK   an input pin or port, Getadc(N), a global or F(N)
//   laufe N                 N Durchläufe
//   warte N ms | warte N s  Durchläufe until the virtual clock moved that far
//   taste ESC|OK|Minus|Plus pressed for one Durchlauf, released for the next
//   erwarte AUSDRUCK        must hold
//   zeige AUSDRUCK[, ...]   prints the values
struct Szenarioschritt
{
    enum class Art { Setze, Laufe, Warte, Taste, Erwarte, Zeige };

    Art art = Art::Laufe;
    int zeile = 0;          // 1-based line of the scenario file
    QString text;           // the command as written, without its comment
    QString ziel;           // Setze
    QString ausdruck;       // Setze, Erwarte
    QStringList ausdruecke; // Zeige
    qint64 anzahl = 0;      // Laufe
    double ms = 0;          // Warte
    Simulator::Taste taste = Simulator::Taste::Esc;
};

using Szenario = QList<Szenarioschritt>;

// The commands of the lines. A line that is no command throws QzError naming
// it: "Szenario Zeile 3: Unbekannter Befehl »springe«". The expressions are
// checked when they run, against the program.
Szenario szenarioAusZeilen(const QStringList &zeilen);

// Reads and parses the file (8-bit text); read errors throw QzError too.
Szenario szenarioLesen(const QString &pfad);

// "Szenario Zeile N: " + text, the form of every message about a line.
QString szenarioMeldung(int zeile, const QString &text);
