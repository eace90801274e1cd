/*
 * Drives the compilation of a program, then compiles single expressions against the finished names
 * so they can be watched later.
 */
#include "core/simulation/uebersetzer.h"

Uebersetzung uebersetzen(const Programmquelle &quelle)
{
    Uebersetzung u;
    // One source location per line, in order, which fehlerquelle indexes.
    u.kompilat.quellen.reserve(quelle.zeilen.size());
    for (const Quelltextzeile &z : quelle.zeilen)
        u.kompilat.quellen.push_back(z.ort);
    Uebersetzer uebersetzer(u);
    uebersetzer.deklarationenSammeln(quelle);
    // The statements are compiled only when the declaration pass found no error.
    if (u.fehler.isEmpty())
        uebersetzer.anweisungenUebersetzen(quelle);
    return u;
}

namespace {

std::int32_t beobachten(Uebersetzung &u, const QString &text, QString *fehler, bool platz)
{
    const Tokenzeile tz = basicZerlegen(text);
    if (!tz.fehler.isEmpty()) {
        *fehler = tz.fehler;
        return -1;
    }
    Uebersetzer x(u);
    x.fuerBeobachtung();
    x.tokensSetzen(&tz.tokens);
    try {
        const std::int32_t n = platz ? x.ziel(false) : x.ausdruck();
        // Parsing must use every token: for "a b" the leftover b is reported as unexpected.
        if (x.aktuell().art != Tokenart::Zeichen || !x.aktuell().wort.isEmpty() || !x.amEnde())
            x.fehler(QString::fromUtf8("Unerwartet: »%1«").arg(x.aktuell().original));
        return n;
    } catch (const Uebersetzungsfehler &f) {
        *fehler = f.text;
        return -1;
    }
}

} // namespace

std::int32_t ausdruckUebersetzen(Uebersetzung &u, const QString &text, QString *fehler)
{
    return beobachten(u, text, fehler, false);
}

std::int32_t zielUebersetzen(Uebersetzung &u, const QString &text, QString *fehler)
{
    return beobachten(u, text, fehler, true);
}
