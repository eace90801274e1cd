// Fuzz target of the interpreter over program text: the input is a program,
// optionally followed by "\n====\n" and the text of a function file it may
// include as "F_X.bas", and by "\n====\n" and lines that are watched as
// expressions or set as targets from outside. Whatever the text, the program
// either does not compile (with a message) or runs a few Durchläufe with small
// limits and stops with a message or keeps running; the display keeps its
// 16 characters a line. Any crash, hang or sanitizer report is a finding.
#include "core/simulation/simulator.h"
#include "core/text/ansi.h"
#include "core/text/textfile.h"
#include "fuzzverzeichnis.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString trenner = QStringLiteral("\n====\n");
    const QStringList abschnitte = fromAnsi(bytes).split(trenner);

    const QString verzeichnis = Fuzzverzeichnis::leeren();
    if (abschnitte.size() > 1)
        writeTextLines(verzeichnis + QStringLiteral("F_X.bas"), splitTextLines(abschnitte[1]));

    Simulationsprogramm programm;
    programm.zeilen = splitTextLines(abschnitte[0]);
    programm.funktionsverzeichnis = verzeichnis;
    Simulationseinstellungen einstellungen;
    einstellungen.anweisungsgrenze = 20'000;
    einstellungen.aufruftiefe = 64;
    Simulator simulator(programm, einstellungen);
    if (simulator.zustand() == Simulator::Zustand::Fehler && simulator.fehler().text.isEmpty())
        std::abort();

    const QStringList beobachtet = abschnitte.size() > 2 ? splitTextLines(abschnitte[2]) : QStringList();
    for (int i = 0; i < 3; ++i) {
        for (const QString &ausdruck : beobachtet) {
            QString fehler;
            const QVariant wert = simulator.auswerten(ausdruck, &fehler);
            if (wert.isValid() == !fehler.isEmpty())
                std::abort();
            (void)simulator.setze(ausdruck, i);
        }
        simulator.tasteDruecken(Simulator::Taste(i % 4), i % 2 == 0);
        if (!simulator.durchlauf()) {
            if (simulator.zustand() != Simulator::Zustand::Beendet && simulator.zustand() != Simulator::Zustand::Fehler)
                std::abort();
            if (simulator.fehler().text.isEmpty())
                std::abort();
            break;
        }
    }
    if (simulator.anzeigezeile(1).size() != 16 || simulator.anzeigezeile(2).size() != 16)
        std::abort();
    (void)simulator.terminal();
    return 0;
}
