/*
 * Splits one line of BASIC source into tokens: lowercased names and $directives, decimal, hex,
 * binary and octal numbers, double-quoted strings converted with toAnsi, and operators of one or
 * two characters. Each token records its column, its original spelling and whether whitespace came
 * before it. The translator uses this to tell a bit access such as "A.3" from other dots. A quote
 * mark, or Rem at the start of a statement, ends the line. An unclosed string or an unknown
 * character sets fehler and returns the tokens read so far.
 */
#include "core/simulation/basiclexer.h"

#include "core/text/ansi.h"

#include <limits>

namespace {

bool istNamensanfang(QChar c)
{
    return c.isLetter() || c == u'_';
}

bool istNamenszeichen(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

int ziffernwert(QChar c)
{
    const char16_t u = c.toUpper().unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    // 99 is above every base, so any non-digit ends the digit loop in basiszahl.
    return 99;
}

// "&H1F", "&B0101", "&O17": digits in the base; false when none follow.
bool basiszahl(QStringView zeile, int &i, Token &token)
{
    const QChar kennung = zeile[i + 1].toUpper();
    // Any letter other than H or B means base 8; the caller passes only H, B or O.
    const int basis = kennung == u'H' ? 16 : kennung == u'B' ? 2 : 8;
    int j = i + 2;
    std::uint64_t wert = 0;
    bool zuGross = false;
    while (j < zeile.size() && ziffernwert(zeile[j]) < basis) {
        // The flag is set before multiplying, because beyond max >> 4 one more digit could
        // overflow even in base 16.
        if (wert > (std::numeric_limits<std::uint64_t>::max() >> 4))
            zuGross = true;
        wert = wert * std::uint64_t(basis) + std::uint64_t(ziffernwert(zeile[j]));
        ++j;
    }
    // "&H" with no digit is no number, and the '&' then goes on to the character branch.
    if (j == i + 2)
        return false;
    token.art = Tokenart::Ganzzahl;
    // Hex and binary numbers give the bit pattern: &HFFFF is 65535.
    token.ganz = zuGross || wert > std::uint64_t(std::numeric_limits<std::int64_t>::max())
                     ? std::numeric_limits<std::int64_t>::max()
                     : std::int64_t(wert);
    token.zuGross = zuGross || wert > std::uint64_t(std::numeric_limits<std::int64_t>::max());
    i = j;
    return true;
}

void dezimalzahl(QStringView zeile, int &i, Token &token)
{
    int j = i;
    bool punkt = false;
    // At most one dot is taken, and only when a digit follows it.
    while (j < zeile.size() && (zeile[j].isDigit() || (zeile[j] == u'.' && !punkt))) {
        if (zeile[j] == u'.') {
            // "1.5" is a number; the '.' of "F(1).3" never follows a digit here.
            if (j + 1 >= zeile.size() || !zeile[j + 1].isDigit())
                break;
            punkt = true;
        }
        ++j;
    }
    // An exponent makes the number a float. An 'E' with no digits after it stays out of the
    // number: "2E" gives 2 and then the name E.
    if (j + 1 < zeile.size() && zeile[j].toUpper() == u'E') {
        int e = j + 1;
        if (zeile[e] == u'+' || zeile[e] == u'-')
            ++e;
        if (e < zeile.size() && zeile[e].isDigit()) {
            while (e < zeile.size() && zeile[e].isDigit())
                ++e;
            j = e;
            punkt = true;
        }
    }
    const QString text = zeile.sliced(i, j - i).toString();
    if (punkt) {
        token.art = Tokenart::Fliesszahl;
        token.fliess = text.toDouble();
    } else {
        token.art = Tokenart::Ganzzahl;
        bool ok = false;
        token.ganz = text.toLongLong(&ok);
        // toLongLong fails past the int64 range, so such a literal becomes max with zuGross set.
        if (!ok) {
            token.ganz = std::numeric_limits<std::int64_t>::max();
            token.zuGross = true;
        }
    }
    i = j;
}

} // namespace

Tokenzeile basicZerlegen(QStringView zeile)
{
    Tokenzeile ergebnis;
    std::vector<Token> &tokens = ergebnis.tokens;
    const int ende = int(zeile.size());
    int i = 0;
    bool leer = false;
    while (i < ende) {
        const QChar c = zeile[i];
        if (c.isSpace()) {
            leer = true;
            ++i;
            continue;
        }
        if (c == u'\'')
            break;
        Token token;
        token.spalte = i;
        token.leerDavor = leer;
        leer = false;
        const int anfang = i;
        if (c == u'"') {
            // There is no escape for a quote mark, so the string ends at the next double quote.
            const qsizetype schluss = zeile.indexOf(u'"', i + 1);
            if (schluss < 0) {
                ergebnis.fehler = QString::fromUtf8("Zeichenkette ohne schließendes \"");
                return ergebnis;
            }
            token.art = Tokenart::Text;
            token.text = toAnsi(zeile.sliced(i + 1, schluss - i - 1).toString()).toStdString();
            i = int(schluss) + 1;
        } else if (c == u'$' && i + 1 < ende && istNamensanfang(zeile[i + 1])) {
            ++i;
            while (i < ende && istNamenszeichen(zeile[i]))
                ++i;
            token.art = Tokenart::Direktive;
            token.wort = zeile.sliced(anfang, i - anfang).toString().toLower();
        } else if (istNamensanfang(c)) {
            while (i < ende && istNamenszeichen(zeile[i]))
                ++i;
            token.art = Tokenart::Name;
            token.wort = zeile.sliced(anfang, i - anfang).toString().toLower();
            // Rem starts a comment only at the start of a statement, that is, at the line start or
            // after ':'.
            if (token.wort == u"rem" && (tokens.empty() || tokens.back().wort == u":"))
                break;
        } else if (c.isDigit() || (c == u'.' && i + 1 < ende && zeile[i + 1].isDigit()
                                   && (tokens.empty() || tokens.back().art == Tokenart::Zeichen))) {
            dezimalzahl(zeile, i, token);
            // The type suffixes of Data items: 5% 70000& 1.5!
            if (i < ende && (zeile[i] == u'%' || zeile[i] == u'&' || zeile[i] == u'!'))
                ++i;
        } else if (c == u'&' && i + 1 < ende && QStringView(u"HBOhbo").contains(zeile[i + 1])
                   && basiszahl(zeile, i, token)) {
            if (i < ende && (zeile[i] == u'%' || zeile[i] == u'&' || zeile[i] == u'!'))
                ++i;
        } else {
            token.art = Tokenart::Zeichen;
            const QChar n = i + 1 < ende ? zeile[i + 1] : QChar();
            // "<>", "<=" and ">=" become one token each, so the translator compares whole words.
            if ((c == u'<' && (n == u'>' || n == u'=')) || (c == u'>' && n == u'=')) {
                token.wort = zeile.sliced(i, 2).toString();
                i += 2;
            } else if (QStringView(u"+-*/\\=<>(),;:.#^").contains(c)) {
                token.wort = QString(c);
                ++i;
            } else {
                ergebnis.fehler = QString::fromUtf8("Unbekanntes Zeichen »%1«").arg(c);
                return ergebnis;
            }
        }
        token.original = zeile.sliced(anfang, i - anfang).toString();
        tokens.push_back(std::move(token));
    }
    return ergebnis;
}
