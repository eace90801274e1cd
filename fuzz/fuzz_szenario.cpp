// Fuzz target of the scenario and the simulation settings: the input is the
// text of a settings file, "\n====\n", a scenario and, after another
// "\n====\n", a program. A settings file or scenario that is no such file
// throws QzError naming a line; otherwise the scenario runs on the program
// with small limits (long laufe and warte cut short) and ends with one of its
// outcomes. Any crash, hang or sanitizer report is a finding.
#include "core/simulation/einstellungsdatei.h"
#include "core/simulation/szenario.h"
#include "core/simulation/szenariolauf.h"
#include "core/text/ansi.h"
#include "core/text/qzerror.h"
#include "core/text/textfile.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const QStringList abschnitte = fromAnsi(bytes).split(QStringLiteral("\n====\n"));
    Simulationseinstellungen einstellungen;
    Szenario szenario;
    try {
        einstellungen = simulationseinstellungenAusZeilen(splitTextLines(abschnitte.value(0)), QStringLiteral("F.simulation"));
        szenario = szenarioAusZeilen(splitTextLines(abschnitte.value(1)));
    } catch (const QzError &fehler) {
        if (!fehler.message().contains(QStringLiteral(" Zeile ")))
            std::abort();
        return 0;
    }
    // What reads back must read back the same.
    const Simulationseinstellungen wieder =
        simulationseinstellungenAusZeilen(simulationseinstellungenZeilen(einstellungen), QStringLiteral("F.simulation"));
    if (wieder.tasteEsc != einstellungen.tasteEsc || wieder.pinnamen != einstellungen.pinnamen ||
        wieder.anweisungsgrenze != einstellungen.anweisungsgrenze)
        std::abort();

    einstellungen.anweisungsgrenze = std::min<qint64>(einstellungen.anweisungsgrenze, 20'000);
    einstellungen.aufruftiefe = std::min(einstellungen.aufruftiefe, 64);
    einstellungen.durchlaufzeitMs = std::max(einstellungen.durchlaufzeitMs, 1.0);
    for (Szenarioschritt &schritt : szenario) {
        schritt.anzahl = std::min<qint64>(schritt.anzahl, 5);
        schritt.ms = std::min(schritt.ms, 5.0);
    }
    Simulationsprogramm programm;
    programm.zeilen = splitTextLines(abschnitte.value(2));
    Simulator simulator(programm, einstellungen);
    int meldungen = 0;
    Szenarioberichte berichte;
    berichte.meldung = [&meldungen](const QString &text) {
        if (text.isEmpty())
            std::abort();
        ++meldungen;
    };
    const Szenarioergebnis ergebnis = szenarioAusfuehren(simulator, szenario, berichte);
    if ((ergebnis.ausgang == Szenarioergebnis::Ausgang::Bestanden) != (meldungen == 0))
        std::abort();
    return 0;
}
