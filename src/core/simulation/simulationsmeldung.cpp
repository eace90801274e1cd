/*
 * Builds the user's message from the output line (left out when 0 or less), the included file's
 * own line (only when there is a file) and the origin text (only when it is not empty).
 */
#include "core/simulation/simulationsmeldung.h"

#include "core/translator/befundtext.h"

QString simulationsmeldung(int zeile, const QString &datei, int dateizeile, const QString &text,
                           const Zeilenherkunft &herkunft)
{
    QString meldung = zeile > 0 ? QStringLiteral("Zeile %1: %2").arg(zeile).arg(text) : text;
    if (!datei.isEmpty())
        meldung += QStringLiteral(" (%1, Zeile %2)").arg(datei).arg(dateizeile);
    const QString ort = ortText(herkunft);
    if (!ort.isEmpty())
        meldung += QString::fromUtf8(" – ") + ort;
    return meldung;
}
