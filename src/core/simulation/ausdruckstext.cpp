#include "core/simulation/ausdruckstext.h"

#include <QSet>

#include <cmath>

namespace {

bool istBuchstabe(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           c == QLatin1Char('_');
}

bool istNamenszeichen(QChar c)
{
    return istBuchstabe(c) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

const QSet<QString> &operatoren()
{
    static const QSet<QString> woerter{QStringLiteral("and"), QStringLiteral("or"), QStringLiteral("xor"),
                                       QStringLiteral("not"), QStringLiteral("mod")};
    return woerter;
}

const QSet<QString> &funktionen()
{
    static const QSet<QString> woerter{
        QStringLiteral("abs"),   QStringLiteral("sgn"),   QStringLiteral("low"),       QStringLiteral("high"),
        QStringLiteral("str"),   QStringLiteral("val"),   QStringLiteral("len"),       QStringLiteral("left"),
        QStringLiteral("right"), QStringLiteral("mid"),   QStringLiteral("chr"),       QStringLiteral("asc"),
        QStringLiteral("hex"),   QStringLiteral("ucase"), QStringLiteral("lcase"),     QStringLiteral("trim"),
        QStringLiteral("format"), QStringLiteral("lookup"), QStringLiteral("lookupstr")};
    return woerter;
}

// The position after the parenthesis that closes the one at 'auf'; the end of
// the text when it is never closed.
qsizetype hinterKlammer(const QString &text, qsizetype auf)
{
    int tiefe = 0;
    bool inText = false;
    for (qsizetype i = auf; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('"'))
            inText = !inText;
        else if (!inText && c == QLatin1Char('('))
            ++tiefe;
        else if (!inText && c == QLatin1Char(')') && --tiefe == 0)
            return i + 1;
    }
    return text.size();
}

void namenSammeln(const QString &text, QStringList &namen)
{
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('"')) {
            const qsizetype ende = text.indexOf(QLatin1Char('"'), i + 1);
            i = ende < 0 ? text.size() : ende + 1;
        } else if (c == QLatin1Char('&') || (c.isDigit())) {
            // Numbers, also &H1F and &B101: their letters are no names.
            ++i;
            while (i < text.size() && (istNamenszeichen(text.at(i)) || text.at(i) == QLatin1Char('.')))
                ++i;
        } else if (istBuchstabe(c)) {
            const qsizetype anfang = i;
            while (i < text.size() && istNamenszeichen(text.at(i)))
                ++i;
            const QString wort = text.mid(anfang, i - anfang).toLower();
            if (operatoren().contains(wort))
                continue;
            qsizetype ende = i;
            while (ende < text.size() && text.at(ende) == QLatin1Char(' '))
                ++ende;
            const bool klammer = ende < text.size() && text.at(ende) == QLatin1Char('(');
            if (klammer && funktionen().contains(wort)) {
                const qsizetype zu = hinterKlammer(text, ende);
                namenSammeln(text.mid(ende + 1, zu - ende - 2), namen);
                i = zu;
                continue;
            }
            i = klammer ? hinterKlammer(text, ende) : i;
            // A bit: ".3" or ".N".
            if (i + 1 < text.size() && text.at(i) == QLatin1Char('.') && istNamenszeichen(text.at(i + 1))) {
                ++i;
                while (i < text.size() && istNamenszeichen(text.at(i)))
                    ++i;
            }
            const QString name = text.mid(anfang, i - anfang);
            bool schonDa = false;
            for (const QString &vorhanden : std::as_const(namen))
                schonDa = schonDa || vorhanden.compare(name, Qt::CaseInsensitive) == 0;
            if (!schonDa)
                namen << name;
        } else {
            ++i;
        }
    }
}

} // namespace

QStringList ausdruckslisteTeilen(const QString &text)
{
    QStringList teile;
    int tiefe = 0;
    bool inText = false;
    qsizetype anfang = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('"'))
            inText = !inText;
        else if (inText)
            continue;
        else if (c == QLatin1Char('('))
            ++tiefe;
        else if (c == QLatin1Char(')'))
            --tiefe;
        else if (c == QLatin1Char(',') && tiefe == 0) {
            teile << text.mid(anfang, i - anfang).trimmed();
            anfang = i + 1;
        }
    }
    teile << text.mid(anfang).trimmed();
    return teile;
}

QStringList ausdrucksnamen(const QString &ausdruck)
{
    QStringList namen;
    namenSammeln(ausdruck, namen);
    return namen;
}

QString simulationswertText(const QVariant &wert)
{
    switch (wert.typeId()) {
    case QMetaType::QString:
        return QLatin1Char('"') + wert.toString() + QLatin1Char('"');
    case QMetaType::Bool:
        return wert.toBool() ? QStringLiteral("wahr") : QStringLiteral("falsch");
    case QMetaType::Double:
    case QMetaType::Float: {
        const double zahl = wert.toDouble();
        if (std::isfinite(zahl) && zahl == std::floor(zahl) && std::abs(zahl) < 1e15)
            return QString::number(qint64(zahl));
        return QString::number(zahl, 'g', 7);
    }
    default:
        return wert.isValid() ? QString::number(wert.toLongLong()) : QStringLiteral("?");
    }
}

