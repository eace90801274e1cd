// The simulator's speed: Durchläufe per second of a main loop around one cell
// of 10,000 blocks (a chain of diamonds made of the example's function files:
// inputs, negations, AND and OR), translated as qzc translates it; and the
// example project's scenario, from the translation of the project to the end
// of the scenario. Goals in a release build: at least 200 Durchläufe per
// second, the scenario under 0.2 s. Times are processor time, medians.
//
// Run: build/release/bench/bench_simulation
#include "benchhilfe.h"

#include "core/diagram/dateidokumentquelle.h"
#include "core/diagram/diagramstream.h"
#include "core/menu/menuedateien.h"
#include "core/menu/menuemodell.h"
#include "core/menu/parametertypen.h"
#include "core/project/projektdatei.h"
#include "core/simulation/einstellungsdatei.h"
#include "core/simulation/simulator.h"
#include "core/simulation/szenario.h"
#include "core/simulation/szenariolauf.h"
#include "core/text/qzerror.h"
#include "core/text/textfile.h"
#include "core/translator/projektmenue.h"
#include "core/translator/uebersetzungslauf.h"

#include <QCoreApplication>
#include <QDir>

namespace {

// Number of blocks handed to bench::rautenkette and printed in the results.
constexpr int Bloecke = 10000;
// Each measurement runs this many times, and bench::median takes the middle value: for 5 sorted
// values, the third.
constexpr int Runden = 5;

// Built from the compile-time QZ_SOURCE_DIR, so the example files are read from the source tree.
// The trailing slash lets callers append file names directly.
const QString Beispiel = QStringLiteral(QZ_SOURCE_DIR "/examples/workspace/");

// The program of a project in 'verzeichnis' (the work directory, with the
// functions in Funktionen/ and the parameter types beside it).
Simulationsprogramm uebersetzt(const QString &verzeichnis, const QString &projekt)
{
    // The project file is read twice: once for its cells and once more for the menu model.
    const QList<Zelle> zellen = projektLesen(verzeichnis + projekt);
    MenueModell modell;
    menueLaden(modell, verzeichnis + projekt);
    const QString typen = verzeichnis + QStringLiteral("Parametertypen.txt");
    // Parameter types are optional: if the file is missing, an empty list is used.
    Projektmenue menue(modell, verzeichnis, QFileInfo::exists(typen) ? parametertypenLaden(typen) : Parametertypenliste{});
    DateiDokumentQuelle dokumente;
    Simulationsprogramm programm;
    // The translation returns the program lines and fills programm.herkunft through the pointer it
    // is given.
    programm.zeilen = uebersetzen({zellen, verzeichnis, &dokumente, &menue, {}, nullptr, &programm.herkunft});
    // The function directory is always the example's, even for the chain in the temp directory, so
    // the chain's F_EINGANG, F_NICHT, F_UND and F_ODER come from there.
    programm.funktionsverzeichnis = Beispiel + QStringLiteral("Funktionen/");
    return programm;
}

// The chain of diamonds with the example's functions by the number of inputs.
void ketteSchreiben(const QString &pfad)
{
    DiagrammDokument doc;
    bench::rautenkette(doc, Bloecke);
    for (TKomponente *k : doc.komponenten()) {
        // Names are "ID<number>": "ID123" gives 123.
        const int nummer = k->name().mid(2).toInt();
        switch (k->eingangszahl()) {
        case 0:
            k->setFunktionsaufruf(QStringLiteral("F_EINGANG.bas"));
            // Inputs get an index from 1 to 8: ID1 gets 1 % 8 + 1 = 2.
            k->setIndex(nummer % 8 + 1);
            break;
        case 1:
            k->setFunktionsaufruf(QStringLiteral("F_NICHT.bas"));
            break;
        default:
            // Odd-numbered two-input blocks become AND and even ones OR. The chain's bottoms ID4,
            // ID7, ID10 alternate as OR, AND, OR.
            k->setFunktionsaufruf(nummer % 2 ? QStringLiteral("F_UND.bas") : QStringLiteral("F_ODER.bas"));
            break;
        }
        // Replaces the parameter number rautenkette set (nummer % 11).
        k->setParameternummer(0);
    }
    writeDiagramFile(pfad, doc);
}

void durchlaeufeMessen(const QString &verzeichnis)
{
    ketteSchreiben(verzeichnis + QStringLiteral("Kette.QZ1"));
    // Haupt.bas opens the loop with Do and Ende.bas closes it, so the chain cell sits inside the
    // main loop.
    writeTextLines(verzeichnis + QStringLiteral("Haupt.bas"), {QStringLiteral("Config Portc = Output"), QStringLiteral("Do")});
    writeTextLines(verzeichnis + QStringLiteral("Ende.bas"), {QStringLiteral("Loop")});
    projektSchreiben(verzeichnis + QStringLiteral("Kette.QZP"),
                     {Zelle{"Haupt", "Hauptschleife", "Haupt.bas"}, Zelle{"Kette", "Rautenkette", "Kette.QZ1"},
                      Zelle{"Ende", "Ende der Hauptschleife", "Ende.bas"}});
    const Simulationsprogramm programm = uebersetzt(verzeichnis, QStringLiteral("Kette.QZP"));
    std::unique_ptr<Simulator> simulator;
    // Only the construction of the Simulator is timed here, reported as "compiled".
    const double uebersetzen =
        bench::cpuMillisekunden([&] { simulator = std::make_unique<Simulator>(programm, Simulationseinstellungen{}); });
    // A failed compile shows up in the simulator's state, not as an exception, so it is checked
    // before any run.
    if (simulator->zustand() == Simulator::Zustand::Fehler) {
        std::printf("the chain does not compile: %s\n", qPrintable(simulator->fehler().text));
        return;
    }
    std::printf("%d blocks, %lld program lines: compiled in %.1f ms\n", Bloecke, qlonglong(programm.zeilen.size()),
                uebersetzen);
    // This call is not timed, so the rates below count only passes of the loop.
    simulator->durchlauf(); // the part before the loop
    std::vector<double> raten;
    for (int runde = 0; runde < Runden; ++runde) {
        constexpr int Anzahl = 100;
        bool laeuft = true;
        const double ms = bench::cpuMillisekunden([&] {
            // A batch of 100 ends early once durchlauf returns false.
            for (int n = 0; n < Anzahl && laeuft; ++n)
                laeuft = simulator->durchlauf();
        });
        if (!laeuft) {
            std::printf("the run stopped: %s\n", qPrintable(simulator->fehler().text));
            return;
        }
        // Rate per second = 100 * 1000 / ms. For example, 100 passes in 250 ms gives 400.
        raten.push_back(Anzahl * 1000.0 / ms);
    }
    const double rate = bench::median(raten);
    std::printf("Durchläufe of %d blocks: %.0f per second (goal at least 200) %s\n", Bloecke, rate,
                rate >= 200 ? "ok" : "MISSED");
}

void szenarioMessen()
{
    // The scenario and settings are read once, outside the timed part.
    const Szenario szenario = szenarioLesen(Beispiel + QStringLiteral("Beispiel.szenario"));
    const Simulationseinstellungen einstellungen =
        simulationseinstellungenLesen(simulationseinstellungsdatei(Beispiel + QStringLiteral("Beispiel.QZP")));
    std::vector<double> zeiten;
    Szenarioergebnis ergebnis;
    qint64 durchlaeufe = 0;
    for (int runde = 0; runde < Runden; ++runde) {
        // Each timed round covers translation, construction of the simulator and the whole
        // scenario run.
        zeiten.push_back(bench::cpuMillisekunden([&] {
            const Simulationsprogramm programm = uebersetzt(Beispiel, QStringLiteral("Beispiel.QZP"));
            Simulator simulator(programm, einstellungen);
            ergebnis = szenarioAusfuehren(simulator, szenario, {});
            // ergebnis and durchlaeufe keep the last round's values for the printout.
            durchlaeufe = simulator.durchlaeufe();
        }));
    }
    const double ms = bench::median(zeiten);
    std::printf("example scenario (%lld Durchläufe, %s): %.1f ms from translation to end (goal below 200 ms) %s\n",
                qlonglong(durchlaeufe),
                ergebnis.ausgang == Szenarioergebnis::Ausgang::Bestanden ? "holds" : "FAILS", ms,
                ms < 200 ? "ok" : "MISSED");
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Trailing slash because file names are appended to this path by plain concatenation.
    const QString verzeichnis = QDir::temp().filePath(QStringLiteral("bench_simulation")) + QLatin1Char('/');
    QDir().mkpath(verzeichnis);
    // A QzError from either measurement ends the program with exit code 1. durchlaeufeMessen's own
    // early returns print a message and still go on to the scenario.
    try {
        durchlaeufeMessen(verzeichnis);
        szenarioMessen();
    } catch (const QzError &fehler) {
        std::printf("%s\n", qPrintable(fehler.message()));
        return 1;
    }
    return 0;
}
