/*
 * Splits and inspects expression text for scenarios and traces without evaluating it.
 * ausdruckslisteTeilen cuts a list at top-level commas by counting parentheses and quote marks.
 * ausdrucksnamen runs namenSammeln over the tokens from basicZerlegen. namenSammeln uses each
 * token's column and spelling to cut the name, together with any parenthesised index and trailing
 * bit, back out of the original text. This keeps the user's spelling, while duplicates are
 * compared without case. simulationswertText prints a QVariant the way a scenario shows it.
 */
#include "core/simulation/ausdruckstext.h"

#include "core/simulation/basiclexer.h"
#include "core/simulation/uebersetzer.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace {

bool istZeichen(const Token &t, const char16_t *zeichen)
{
    return t.art == Tokenart::Zeichen && t.wort == QStringView(zeichen);
}

// A built-in function whose arguments are looked into. Anzeige(N) and
// Getadc(N) are values a scenario watches, so they stay whole.
bool durchsichtig(const QString &wort)
{
    return istEingebauteFunktion(wort) && wort != u"anzeige" && wort != u"getadc";
}

// The operands among the tokens of 'text', each once, as written.
void namenSammeln(const QString &text, const std::vector<Token> &t, QStringList &namen)
{
    static const QSet<QString> operatoren{QStringLiteral("and"), QStringLiteral("or"), QStringLiteral("xor"),
                                          QStringLiteral("not"), QStringLiteral("mod")};
    std::size_t i = 0;
    while (i < t.size()) {
        // Operator words such as And or Mod lex as Name tokens too, so they are skipped here along
        // with numbers, strings and punctuation.
        if (t[i].art != Tokenart::Name || operatoren.contains(t[i].wort)) {
            ++i;
            continue;
        }
        const qsizetype anfang = t[i].spalte;
        qsizetype ende = anfang + t[i].original.size();
        std::size_t j = i + 1;
        if (j < t.size() && istZeichen(t[j], u"(")) {
            // For a see-through built-in the loop resumes at its '(', so the names inside its
            // arguments are collected instead of the call.
            if (durchsichtig(t[i].wort)) {
                i = j;
                continue;
            }
            // An index or argument list belongs to the name, to its closing parenthesis.
            int tiefe = 0;
            for (; j < t.size(); ++j) {
                if (istZeichen(t[j], u"("))
                    ++tiefe;
                else if (istZeichen(t[j], u")") && --tiefe == 0)
                    break;
            }
            // If the parentheses never close, the operand runs to the end of the text: in "F(1"
            // the operand is "F(1".
            ende = j < t.size() ? t[j].spalte + 1 : text.size();
            j = std::min(j + 1, t.size());
        }
        // A bit: ".3" or ".N".
        if (j + 1 < t.size() && istZeichen(t[j], u".") && !t[j].leerDavor && !t[j + 1].leerDavor
            && (t[j + 1].art == Tokenart::Name || t[j + 1].art == Tokenart::Ganzzahl)) {
            ende = t[j + 1].spalte + t[j + 1].original.size();
            j += 2;
        }
        // Cutting from the text rather than joining tokens keeps the original spacing and case
        // inside the index, as in "F( 5 )".
        const QString name = text.mid(anfang, ende - anfang);
        bool schonDa = false;
        for (const QString &vorhanden : std::as_const(namen))
            schonDa = schonDa || vorhanden.compare(name, Qt::CaseInsensitive) == 0;
        if (!schonDa)
            namen << name;
        i = j;
    }
}

} // namespace

// A double quote toggles the in-string state, and only commas outside strings at depth zero cut.
// An empty text gives one empty piece.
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
    // The piece after the last comma is always added, so "a," gives "a" and an empty string.
    teile << text.mid(anfang).trimmed();
    return teile;
}

QStringList ausdrucksnamen(const QString &ausdruck)
{
    QStringList namen;
    // If the lexer stops with an error, only the names before that point are returned.
    namenSammeln(ausdruck, basicZerlegen(ausdruck).tokens, namen);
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
        // Whole doubles below 1e15 print without a fraction: 3.0 gives "3". Others print with 7
        // significant digits, so 1.0/3 gives "0.3333333".
        if (std::isfinite(zahl) && zahl == std::floor(zahl) && std::abs(zahl) < 1e15)
            return QString::number(qint64(zahl));
        return QString::number(zahl, 'g', 7);
    }
    default:
        // Other valid types print through toLongLong; an invalid QVariant prints "?".
        return wert.isValid() ? QString::number(wert.toLongLong()) : QStringLiteral("?");
    }
}

