#include "core/translator/zellenuebersetzung.h"

#include "core/diagram/diagrammdokument.h"
#include "core/text/qzerror.h"
#include "core/translator/reihenfolge.h"

#include <algorithm>

namespace {

// The text after the first two characters ("ID3" -> "3").
QString ohneKennung(const QString &name)
{
    return name.mid(2);
}

} // namespace

QString includezeile(const TKomponente &komponente)
{
    return QStringLiteral("$include\"") + komponente.funktionsaufruf() + QLatin1Char('"');
}

QString aufrufzeile(const TKomponente &komponente)
{
    const QString funktion = komponente.funktionsaufruf();
    const QString aufruf = funktion.size() <= 3 ? funktion : funktion.left(funktion.size() - 4);
    QString zeile = QStringLiteral("Call ") + aufruf + QLatin1Char('(') + ohneKennung(komponente.name()) +
                    QLatin1Char(',') + QString::number(komponente.index()) + QLatin1Char(',') +
                    QString::number(komponente.parameternummer());
    for (int eingang = 1; eingang <= komponente.eingangszahl(); ++eingang)
        zeile += QLatin1Char(',') + ohneKennung(komponente.eingangQuelle(eingang));
    zeile += QStringLiteral(")'") + komponente.name();
    return zeile;
}

int komponentennummer(const TKomponente &komponente, const QString &zellendatei)
{
    const QString text = ohneKennung(komponente.name());
    const bool nurZiffern = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
    bool ok = false;
    const int zahl = nurZiffern ? text.toInt(&ok, 10) : 0;
    if (!ok)
        throw QzError(QString::fromUtf8("Zelle %1, Komponente %2: '%3' ist kein gültiger Integerwert")
                          .arg(zellendatei, komponente.name(), text));
    return zahl;
}

void DiagrammUebersetzen(const DiagrammDokument &dokument, const Zelle &zelle, Uebersetzungsstand &stand,
                         QStringList &ausgabe)
{
    for (const TKomponente *k : dokument.komponenten())
        stand.parameterzahl = std::max(stand.parameterzahl, k->parameternummer());
    const QList<const TKomponente *> reihenfolge = zellenreihenfolge(dokument, zelle.datei);

    ausgabe << QString() << QLatin1Char('\'') + zelle.name << QLatin1Char('\'') + zelle.beschreibung
            << QLatin1Char('\'') + zelle.datei;
    stand.feldgroesse = std::max(stand.feldgroesse, int(reihenfolge.size()));
    for (const TKomponente *k : reihenfolge) {
        stand.includeliste.hinzufuegen(includezeile(*k));
        stand.feldgroesse = std::max(stand.feldgroesse, komponentennummer(*k, zelle.datei));
        ausgabe << aufrufzeile(*k);
    }
}
