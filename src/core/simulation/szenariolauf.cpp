/*
 * Executes parsed scenario steps on a Simulator. One Lauf object per run holds the result, the
 * current line for messages and two flags. Each step returns whether the run goes on. laufe, warte
 * and taste drive the program through laufen, the only place here where a Durchlauf runs and where
 * a program error or the program's end is noticed. A failed erwarte only counts and reports. An
 * expression that cannot be evaluated, a target the simulator refuses, or a program error sets
 * m_abbruch and ends the run with the matching Ausgang. All output goes through the optional
 * callbacks of Szenarioberichte.
 */
#include "core/simulation/szenariolauf.h"

#include "core/simulation/ausdruckstext.h"

namespace {

class Lauf
{
public:
    Lauf(Simulator &simulator, const Szenarioberichte &berichte) : m_sim(simulator), m_berichte(berichte) {}

    Szenarioergebnis ausfuehren(const Szenario &szenario)
    {
        // A simulator already in its error state yields Programmfehler before any step runs.
        if (m_sim.zustand() == Simulator::Zustand::Fehler)
            return programmfehler();
        for (const Szenarioschritt &schritt : szenario) {
            // Set before the step runs, so every message the step sends carries its line.
            m_zeile = schritt.zeile;
            if (!ausfuehren(schritt))
                return m_ergebnis;
        }
        // Reached only when no step aborted, so NichtErfuellt never replaces a Programmfehler or
        // Szenariofehler.
        if (m_ergebnis.nichtErfuellt > 0)
            m_ergebnis.ausgang = Szenarioergebnis::Ausgang::NichtErfuellt;
        return m_ergebnis;
    }

private:
    bool ausfuehren(const Szenarioschritt &schritt)
    {
        switch (schritt.art) {
        case Szenarioschritt::Art::Setze: {
            QVariant wert;
            if (!auswerten(schritt.ausdruck, wert))
                return false;
            const QString fehler = m_sim.setze(schritt.ziel, wert);
            // An empty text from setze means success; otherwise szenariofehler reports it and
            // returns false.
            return fehler.isEmpty() || szenariofehler(fehler);
        }
        case Szenarioschritt::Art::Laufe:
            for (qint64 n = 0; n < schritt.anzahl; ++n)
                if (!laufen())
                    break;
            // The loop stops early when the program ends or fails, but only a failure ends the
            // scenario. After the program's end, later lines still run, and laufe runs nothing.
            return !m_abbruch;
        case Szenarioschritt::Art::Warte:
            return warten(schritt.ms);
        case Szenarioschritt::Art::Taste:
            // The program sees the release too: two taste lines in a row are
            // two presses, not one long one.
            m_sim.tasteDruecken(schritt.taste, true);
            // The key stays pressed for exactly one Durchlauf. If the program ends during that
            // Durchlauf, the second laufen runs nothing.
            laufen();
            m_sim.tasteDruecken(schritt.taste, false);
            laufen();
            return !m_abbruch;
        case Szenarioschritt::Art::Erwarte:
            return erwarten(schritt);
        case Szenarioschritt::Art::Zeige: {
            QStringList teile;
            for (const QString &ausdruck : schritt.ausdruecke) {
                QVariant wert;
                if (!auswerten(ausdruck, wert))
                    return false;
                teile << ausdruck + QStringLiteral(" = ") + simulationswertText(wert);
            }
            if (m_berichte.zeige)
                m_berichte.zeige(szenarioMeldung(m_zeile, teile.join(QStringLiteral(", "))));
            return true;
        }
        }
        return true;
    }

    bool warten(double ms)
    {
        const double anfang = m_sim.virtuelleZeitMs();
        // The 1e-9 margin absorbs rounding in the summed clock. With 2.5 ms per Durchlauf, warte
        // 10 ms runs four Durchläufe even if the sum lands a hair below 10.
        while (m_sim.virtuelleZeitMs() - anfang < ms - 1e-9) {
            const double vorher = m_sim.virtuelleZeitMs();
            // If the program ended, the wait ends quietly and the run goes on. If the program
            // failed, m_abbruch is set and false ends the run.
            if (!laufen())
                return !m_abbruch;
            // A Durchlauf that leaves the clock where it was would make this loop endless, so it
            // is reported as a scenario error.
            if (m_sim.virtuelleZeitMs() <= vorher)
                return szenariofehler(QString::fromUtf8(
                    "warte kommt nicht voran: ein Durchlauf lässt die virtuelle Zeit stehen (Durchlaufzeit 0 ms)"));
        }
        return true;
    }

    bool erwarten(const Szenarioschritt &schritt)
    {
        QVariant wert;
        if (!auswerten(schritt.ausdruck, wert))
            return false;
        bool gilt = false;
        const int typ = wert.typeId();
        // A string is rejected before any truth test.
        if (typ == QMetaType::QString)
            return szenariofehler(QString::fromUtf8("»%1« ergibt einen Text, keine Bedingung").arg(schritt.ausdruck));
        // A Bool is tested by its value, a floating value by being non-zero, and every other type
        // through toLongLong: 3 holds, 0 fails.
        if (typ == QMetaType::Bool)
            gilt = wert.toBool();
        else if (typ == QMetaType::Double || typ == QMetaType::Float)
            gilt = wert.toDouble() != 0;
        else
            gilt = wert.toLongLong() != 0;
        if (gilt)
            return true;
        QStringList werte;
        // Lists the current value of each name in the expression to explain the failure. Names the
        // simulator cannot evaluate are left out without a message.
        for (const QString &name : ausdrucksnamen(schritt.ausdruck)) {
            QString fehler;
            const QVariant namenswert = m_sim.auswerten(name, &fehler);
            if (namenswert.isValid())
                werte << name + QStringLiteral(" = ") + simulationswertText(namenswert);
        }
        QString text = schritt.text + QStringLiteral(" gilt nicht");
        if (!werte.isEmpty())
            text += QStringLiteral(" (") + werte.join(QStringLiteral(", ")) + QLatin1Char(')');
        melden(szenarioMeldung(m_zeile, text));
        // Returns true so the scenario runs on; the count decides NichtErfuellt at the end.
        ++m_ergebnis.nichtErfuellt;
        return true;
    }

    bool auswerten(const QString &ausdruck, QVariant &wert)
    {
        QString fehler;
        wert = m_sim.auswerten(ausdruck, &fehler);
        // An invalid QVariant is the simulator's sign of failure, with the reason in fehler.
        if (wert.isValid())
            return true;
        return szenariofehler(QStringLiteral("%1: %2").arg(ausdruck, fehler));
    }

    // One Durchlauf; false once the program has ended or stopped.
    bool laufen()
    {
        // After the end no Durchlauf runs. Returning false without setting m_abbruch lets callers
        // tell an end from an abort.
        if (m_beendet)
            return false;
        const bool weiter = m_sim.durchlauf();
        if (m_sim.zustand() == Simulator::Zustand::Fehler) {
            programmfehler();
            return false;
        }
        // Called only after a Durchlauf without error, including the last one before the end.
        if (m_berichte.nachDurchlauf)
            m_berichte.nachDurchlauf();
        if (!weiter) {
            m_beendet = true;
            if (m_berichte.zeige)
                m_berichte.zeige(szenarioMeldung(m_zeile, QString::fromUtf8("Das Programm ist beendet.")));
        }
        return weiter;
    }

    Szenarioergebnis programmfehler()
    {
        melden(m_sim.fehler().text);
        // Also called from laufen, where the returned result is ignored and m_abbruch carries the
        // abort.
        m_abbruch = true;
        m_ergebnis.ausgang = Szenarioergebnis::Ausgang::Programmfehler;
        return m_ergebnis;
    }

    bool szenariofehler(const QString &text)
    {
        melden(szenarioMeldung(m_zeile, text));
        m_abbruch = true;
        m_ergebnis.ausgang = Szenarioergebnis::Ausgang::Szenariofehler;
        return false;
    }

    void melden(const QString &text)
    {
        if (m_berichte.meldung)
            m_berichte.meldung(text);
    }

    Simulator &m_sim;
    const Szenarioberichte &m_berichte;
    Szenarioergebnis m_ergebnis;
    int m_zeile = 0;
    // Set once durchlauf returned false, and never cleared.
    bool m_beendet = false;
    // Set by programmfehler and szenariofehler; a step's return value follows it.
    bool m_abbruch = false;
};

} // namespace

Szenarioergebnis szenarioAusfuehren(Simulator &simulator, const Szenario &szenario, const Szenarioberichte &berichte)
{
    // A fresh Lauf per call, so flags and counts never carry over between runs, though the
    // simulator keeps its state.
    return Lauf(simulator, berichte).ausfuehren(szenario);
}
