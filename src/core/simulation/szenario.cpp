/*
 * Parses a scenario's lines into steps. Each line loses its comment and outer blanks, empty lines
 * are dropped, and each remaining line becomes one Szenarioschritt numbered by its 1-based
 * position. The first word, taken up to the first blank and compared in lower case, picks the
 * command. The rest of the line is checked for its shape only, so expressions stay text until a
 * run evaluates them. A line that does not fit throws QzError through fehler, with the text built
 * by szenarioMeldung, and this stops the whole parse at the first bad line.
 */
#include "core/simulation/szenario.h"

#include "core/simulation/ausdruckstext.h"

#include "core/text/qzerror.h"
#include "core/text/textfile.h"

#include <QRegularExpression>

namespace {

// The text before a "'" that stands outside a string.
QString ohneKommentar(const QString &zeile)
{
    // Quotes toggle inText, so a "'" between two quotes stays part of the line: in zeige "a'b" the
    // quote belongs to the string. After an unclosed quote, every later "'" is kept.
    bool inText = false;
    for (qsizetype i = 0; i < zeile.size(); ++i) {
        const QChar c = zeile.at(i);
        if (c == QLatin1Char('"'))
            inText = !inText;
        else if (c == QLatin1Char('\'') && !inText)
            return zeile.left(i);
    }
    return zeile;
}

[[noreturn]] void fehler(int zeile, const QString &text)
{
    throw QzError(szenarioMeldung(zeile, text));
}

Szenarioschritt schritt(int zeile, const QString &text)
{
    Szenarioschritt s;
    s.zeile = zeile;
    s.text = text;
    qsizetype ende = 0;
    while (ende < text.size() && !text.at(ende).isSpace())
        ++ende;
    const QString wort = text.left(ende);
    const QString befehl = wort.toLower();
    const QString rest = text.mid(ende).trimmed();
    if (befehl == QLatin1String("setze")) {
        // Only the first "=" splits the line, so a comparison inside the expression stays in
        // ausdruck. For "setze Port1 = A = 1", ziel is "Port1" and ausdruck is "A = 1".
        const qsizetype gleich = rest.indexOf(QLatin1Char('='));
        s.art = Szenarioschritt::Art::Setze;
        // Without "=", gleich is -1. qMax turns that into left(0), so ziel is empty and the check
        // below rejects the line.
        s.ziel = rest.left(qMax<qsizetype>(gleich, 0)).trimmed();
        s.ausdruck = rest.mid(gleich + 1).trimmed();
        if (gleich < 0 || s.ziel.isEmpty() || s.ausdruck.isEmpty())
            fehler(zeile, QString::fromUtf8("setze braucht ZIEL = AUSDRUCK"));
    } else if (befehl == QLatin1String("laufe")) {
        // Only plain digits are accepted, at most 12, which toLongLong holds without overflow. A
        // sign, a blank or a fraction is refused.
        static const QRegularExpression zahl(QStringLiteral("^\\d{1,12}$"));
        if (!zahl.match(rest).hasMatch())
            fehler(zeile, QString::fromUtf8("laufe braucht eine Anzahl von Durchläufen (laufe N)"));
        s.art = Szenarioschritt::Art::Laufe;
        s.anzahl = rest.toLongLong();
    } else if (befehl == QLatin1String("warte")) {
        static const QRegularExpression zeit(QStringLiteral("^(\\d{1,12}(?:[.,]\\d{1,9})?)\\s*(ms|s)$"),
                                             QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch treffer = zeit.match(rest);
        if (!treffer.hasMatch())
            fehler(zeile, QString::fromUtf8("warte braucht eine Zeit in ms oder s (warte N ms)"));
        // A decimal comma is read as a point, and "s" is scaled: "warte 1,5 s" gives 1.5 and then
        // 1500 ms.
        const double wert = QString(treffer.captured(1)).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
        s.art = Szenarioschritt::Art::Warte;
        s.ms = treffer.captured(2).compare(QLatin1String("s"), Qt::CaseInsensitive) == 0 ? wert * 1000 : wert;
    } else if (befehl == QLatin1String("taste")) {
        const QString name = rest.toLower();
        s.art = Szenarioschritt::Art::Taste;
        if (name == QLatin1String("esc"))
            s.taste = Simulator::Taste::Esc;
        else if (name == QLatin1String("ok"))
            s.taste = Simulator::Taste::Ok;
        else if (name == QLatin1String("minus"))
            s.taste = Simulator::Taste::Minus;
        else if (name == QLatin1String("plus"))
            s.taste = Simulator::Taste::Plus;
        else
            fehler(zeile, QString::fromUtf8("Unbekannte Taste »%1« (ESC, OK, Minus oder Plus)").arg(rest));
    } else if (befehl == QLatin1String("erwarte")) {
        if (rest.isEmpty())
            fehler(zeile, QString::fromUtf8("erwarte braucht einen Ausdruck"));
        s.art = Szenarioschritt::Art::Erwarte;
        s.ausdruck = rest;
    } else if (befehl == QLatin1String("zeige")) {
        s.art = Szenarioschritt::Art::Zeige;
        s.ausdruecke = ausdruckslisteTeilen(rest);
        // The line is refused when it has no text after the command, or when the split yields an
        // empty item.
        if (rest.isEmpty() || s.ausdruecke.contains(QString()))
            fehler(zeile, QString::fromUtf8("zeige braucht Ausdrücke, durch Kommas getrennt"));
    } else {
        // wort keeps its written case, so the message quotes the command as the user typed it.
        fehler(zeile, QString::fromUtf8("Unbekannter Befehl »%1«").arg(wort));
    }
    return s;
}

} // namespace

QString szenarioMeldung(int zeile, const QString &text)
{
    return QStringLiteral("Szenario Zeile %1: %2").arg(zeile).arg(text);
}

Szenario szenarioAusZeilen(const QStringList &zeilen)
{
    Szenario szenario;
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        // Blanks inside an expression's strings count; only the ends go.
        const QString text = ohneKommentar(zeilen.at(i)).trimmed();
        if (!text.isEmpty())
            szenario << schritt(int(i + 1), text);
    }
    return szenario;
}

Szenario szenarioLesen(const QString &pfad)
{
    return szenarioAusZeilen(readTextLines(pfad));
}
