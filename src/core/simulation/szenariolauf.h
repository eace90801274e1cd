#pragma once

#include "core/simulation/szenario.h"
#include "core/simulation/simulator.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

// Where a scenario's run reports: after every Durchlauf it ran (the row of a
// trace), the lines of zeige, and its messages (a failed erwarte, the
// program's error, a scenario line that cannot run). Unset ones are skipped.
struct Szenarioberichte
{
    std::function<void()> nachDurchlauf;
    std::function<void(const QString &)> zeige;
    std::function<void(const QString &)> meldung;
};

struct Szenarioergebnis
{
    enum class Ausgang {
        Bestanden,      // every erwarte held
        NichtErfuellt,  // an erwarte failed; the scenario ran on to its end
        Programmfehler, // the program stopped with an error (or did not compile)
        Szenariofehler, // a line could not run: an unknown name, a target that cannot be set
    };
    Ausgang ausgang = Ausgang::Bestanden;
    int nichtErfuellt = 0;
};

// Runs the scenario on the simulator from where it stands. A failed erwarte is
// reported and the run goes on; a program error or a line that cannot run
// ends it. Once the program has ended, laufe, warte and taste run nothing.
Szenarioergebnis szenarioAusfuehren(Simulator &simulator, const Szenario &szenario, const Szenarioberichte &berichte);
