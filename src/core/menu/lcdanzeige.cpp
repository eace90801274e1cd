#include "core/menu/lcdanzeige.h"

#include "core/menu/parametertypen.h"

#include <QtGlobal>

#include <algorithm>
#include <limits>

namespace {

constexpr int kSpalten = 16;

// Zeile2 as the number forms use it: exactly 16 columns.
QString sechzehnSpalten(const QString &zeile)
{
    // The text is cut first and then padded with blanks: "abc" becomes "abc" plus 13 blanks, and a
    // longer text keeps its first 16 characters.
    return zeile.left(kSpalten).leftJustified(kSpalten, QLatin1Char(' '));
}

// 'text' cut so that 'anhang' follows it within 16 columns.
QString mitAnhang(const QString &text, const QString &anhang)
{
    // Keeps 16 minus the length of anhang characters of text; an anhang of 16 or more keeps none
    // of text, and the result is then as long as anhang.
    return text.left(std::max<qsizetype>(0, kSpalten - anhang.size())) + anhang;
}

qint32 aufInt32(qint64 wert)
{
    // The 64-bit sum of two 32-bit values cannot overflow, and clamping brings it back into range:
    // 2147483647 + 1 stays 2147483647.
    return qint32(std::clamp<qint64>(wert, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}

} // namespace

Anzeigeform anzeigeformFuerTyp(const QString &typ)
{
    struct Eintrag
    {
        const char *typ;
        Anzeigeform form;
    };
    static const Eintrag tabelle[] = {
        {"Integer", Anzeigeform::Zahl},         {"Text", Anzeigeform::Text},
        {"Temperatur", Anzeigeform::Temperatur}, {"Zeit", Anzeigeform::Zeit},
        {"Datum", Anzeigeform::Datum},           {"DatumZeit", Anzeigeform::DatumZeit},
        {"EinAusAuto", Anzeigeform::EinAusAuto}, {"Nurtext", Anzeigeform::Text},
    };
    for (const Eintrag &e : tabelle) {
        // Letter case aside, as the code generation finds a type: the type
        // list names them in small letters ("integer", "nurtext").
        if (gleicherTypname(typ, QString::fromLatin1(e.typ)))
            return e.form;
    }
    return Anzeigeform::Keine;
}

QString anzeigewertText(Anzeigeform form, qint32 wert)
{
    switch (form) {
    case Anzeigeform::Temperatur:
        return QString::number(wert) + QChar(0x00B0);
    case Anzeigeform::EinAusAuto:
        if (wert == 0)
            return QStringLiteral("aus");
        // Any value other than 0 and 2 shows "ein".
        return wert == 2 ? QStringLiteral("Auto") : QStringLiteral("ein");
    default:
        return QString::number(wert);
    }
}

std::optional<Anzeigezeilen> anzeigezeilen(const Anzeigedaten &d)
{
    const Anzeigeform form = anzeigeformFuerTyp(d.typ);
    switch (form) {
    case Anzeigeform::Keine:
        return std::nullopt;
    case Anzeigeform::Text:
        return Anzeigezeilen{d.zeile1, d.zeile2};
    case Anzeigeform::Zahl:
    case Anzeigeform::Temperatur:
    case Anzeigeform::EinAusAuto: {
        const QString p = sechzehnSpalten(d.zeile2);
        if (!d.blinkphase)
            return Anzeigezeilen{d.zeile1, p};
        return Anzeigezeilen{d.zeile1, mitAnhang(p, anzeigewertText(form, d.anzeigewert))};
    }
    case Anzeigeform::Zeit:
        return Anzeigezeilen{d.zeile1, d.zeit.left(kSpalten)};
    case Anzeigeform::Datum:
        return Anzeigezeilen{d.zeile1, d.datum.left(kSpalten)};
    case Anzeigeform::DatumZeit:
        return Anzeigezeilen{mitAnhang(d.zeile1, d.datum), mitAnhang(d.zeile2, d.zeit)};
    }
    // Reached only for a form value outside the enumerators listed above.
    return std::nullopt;
}

qint32 wertPlus(qint32 wert, qint32 schrittweite, qint32 minimalwert, qint32 maximalwert)
{
    qint32 neu = aufInt32(qint64(wert) + schrittweite);
    if (neu > maximalwert)
        neu = maximalwert;
    if (neu < minimalwert)
        neu = minimalwert;
    return neu;
}

qint32 wertMinus(qint32 wert, qint32 schrittweite, qint32 minimalwert, qint32 maximalwert)
{
    qint32 neu = aufInt32(qint64(wert) - schrittweite);
    if (neu < minimalwert)
        neu = minimalwert;
    if (neu > maximalwert)
        neu = maximalwert;
    return neu;
}

QString zeitformatOhneZone(const QString &langesFormat)
{
    // Time-zone letters are 't' runs outside quotes; a blank before them goes too.
    QString ergebnis;
    bool zitat = false;
    for (qsizetype i = 0; i < langesFormat.size(); ++i) {
        const QChar c = langesFormat.at(i);
        // Each apostrophe toggles quoting and is kept itself, so a quoted 't' passes through.
        if (c == QLatin1Char('\''))
            zitat = !zitat;
        if (!zitat && c == QLatin1Char('t')) {
            // Blanks collected before a 't' are removed with it, so "HH:mm:ss t" loses " t" whole.
            while (ergebnis.endsWith(QLatin1Char(' ')))
                ergebnis.chop(1);
            continue;
        }
        ergebnis += c;
    }
    // Trimming also drops blanks that followed a removed 't', as in "t HH:mm".
    return ergebnis.trimmed();
}
