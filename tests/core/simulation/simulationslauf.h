#pragma once

// Runs a program given as one text (lines split at '\n') to its end, or for a
// number of Durchläufe when it has a main loop.
#include "core/simulation/simulator.h"

#include <memory>

inline std::unique_ptr<Simulator> programmStarten(const QString &text, const Simulationseinstellungen &einstellungen = {},
                                                  const QString &funktionsverzeichnis = {}, const Herkunftskarte &karte = {})
{
    Simulationsprogramm programm;
    programm.zeilen = text.split(QLatin1Char('\n'));
    programm.herkunft = karte;
    programm.funktionsverzeichnis = funktionsverzeichnis;
    return std::make_unique<Simulator>(programm, einstellungen);
}

inline std::unique_ptr<Simulator> programmLaufen(const QString &text, int durchlaeufe = 1000,
                                                 const Simulationseinstellungen &einstellungen = {})
{
    auto simulator = programmStarten(text, einstellungen);
    for (int i = 0; i < durchlaeufe && simulator->durchlauf(); ++i) {
    }
    return simulator;
}
