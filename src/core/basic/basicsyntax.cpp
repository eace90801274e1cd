/*
 * Splits a single BASIC line into coloured stretches by one left-to-right scan. A directive or a
 * label is tried only at the first non-blank character; then a loop decides at each position
 * whether a comment, string, name or number starts there, and jumps past it. Each helper measures
 * one construct from a start index and returns the index just past it, never looking beyond the
 * line. Keywords are matched, whatever their case, against one lower-case set built on first use.
 */
#include "core/basic/basicsyntax.h"

#include <QSet>

namespace {

bool istNamenszeichen(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

bool istNamensanfang(QChar c)
{
    return c.isLetter() || c == u'_';
}

int leerzeichenUeberspringen(QStringView zeile, int i)
{
    while (i < zeile.size() && zeile[i].isSpace())
        ++i;
    return i;
}

int namensende(QStringView zeile, int i)
{
    while (i < zeile.size() && istNamenszeichen(zeile[i]))
        ++i;
    return i;
}

// The end of a number starting at i (a digit, or '&' with H / B / O).
int zahlenende(QStringView zeile, int i)
{
    // Only reached after istZahlenanfang saw a base letter after the '&', so zeile[i + 1] exists.
    if (zeile[i] == u'&') {
        const QChar basis = zeile[i + 1].toUpper();
        i += 2;
        while (i < zeile.size()) {
            const QChar c = zeile[i].toUpper();
            // Any base other than H or B is O here, so octal takes 0 to 7; e.g. "&H1G" stops after
            // "&H1", giving a stretch of length 3.
            const bool passt = basis == u'H'   ? (c.isDigit() || (c >= u'A' && c <= u'F'))
                               : basis == u'B' ? (c == u'0' || c == u'1')
                                               : (c >= u'0' && c <= u'7');
            if (!passt)
                break;
            ++i;
        }
        return i;
    }
    // Digits and points are taken alike, so "1.2.3" becomes one number stretch.
    while (i < zeile.size() && (zeile[i].isDigit() || zeile[i] == u'.'))
        ++i;
    // An exponent: 1.5E3, 2e-4.
    if (i + 1 < zeile.size() && zeile[i].toUpper() == u'E') {
        int j = i + 1;
        if (j < zeile.size() && (zeile[j] == u'+' || zeile[j] == u'-'))
            ++j;
        if (j < zeile.size() && zeile[j].isDigit()) {
            while (j < zeile.size() && zeile[j].isDigit())
                ++j;
            i = j;
        }
    }
    return i;
}

bool istZahlenanfang(QStringView zeile, int i)
{
    if (zeile[i].isDigit())
        return true;
    // A point counts only with a digit after it, so ".5" is a number and a lone "." is not.
    if (zeile[i] == u'.' && i + 1 < zeile.size() && zeile[i + 1].isDigit())
        return true;
    // Without H, B or O after it, '&' stays an operator with no kind.
    if (zeile[i] == u'&' && i + 1 < zeile.size()) {
        const QChar basis = zeile[i + 1].toUpper();
        return basis == u'H' || basis == u'B' || basis == u'O';
    }
    return false;
}

// Where a comment starts in [i, end) of a directive line: a "'" outside a
// string; end when there is none.
int kommentarAnfang(QStringView zeile, int i)
{
    // Quotes toggle the state, so after an unclosed string no later "'" counts and the comment
    // start is the line end.
    bool inZeichenkette = false;
    for (; i < zeile.size(); ++i) {
        if (zeile[i] == u'"')
            inZeichenkette = !inZeichenkette;
        else if (zeile[i] == u'\'' && !inZeichenkette)
            return i;
    }
    return int(zeile.size());
}

} // namespace

const QStringList &basicSchluesselwoerter()
{
    // Built on the first call and kept unchanged for every later caller.
    static const QStringList woerter = {
        // declarations and types
        QStringLiteral("dim"), QStringLiteral("const"), QStringLiteral("local"), QStringLiteral("declare"),
        QStringLiteral("shared"), QStringLiteral("as"), QStringLiteral("bit"), QStringLiteral("byte"),
        QStringLiteral("integer"), QStringLiteral("word"), QStringLiteral("long"), QStringLiteral("single"),
        QStringLiteral("double"), QStringLiteral("string"), QStringLiteral("byval"), QStringLiteral("byref"),
        // routines
        QStringLiteral("sub"), QStringLiteral("function"), QStringLiteral("end"), QStringLiteral("call"),
        QStringLiteral("exit"), QStringLiteral("return"), QStringLiteral("goto"), QStringLiteral("gosub"),
        // branches and loops
        QStringLiteral("if"), QStringLiteral("then"), QStringLiteral("else"), QStringLiteral("elseif"),
        QStringLiteral("endif"), QStringLiteral("select"), QStringLiteral("case"), QStringLiteral("is"),
        QStringLiteral("for"), QStringLiteral("to"), QStringLiteral("step"), QStringLiteral("downto"),
        QStringLiteral("next"), QStringLiteral("do"), QStringLiteral("loop"), QStringLiteral("until"),
        QStringLiteral("while"), QStringLiteral("wend"),
        // data and operators
        QStringLiteral("data"), QStringLiteral("read"), QStringLiteral("restore"), QStringLiteral("lookup"),
        QStringLiteral("and"), QStringLiteral("or"), QStringLiteral("xor"), QStringLiteral("not"),
        QStringLiteral("mod"),
        // ports and timing
        QStringLiteral("set"), QStringLiteral("reset"), QStringLiteral("toggle"), QStringLiteral("config"),
        QStringLiteral("wait"), QStringLiteral("waitms"), QStringLiteral("print"), QStringLiteral("input"),
        QStringLiteral("incr"), QStringLiteral("decr")};
    return woerter;
}

bool istBasicSchluesselwort(QStringView wort)
{
    // Built once from the list on first use; the word is lower-cased before lookup, so "DIM" and
    // "Dim" both match "dim".
    static const QSet<QString> menge(basicSchluesselwoerter().cbegin(), basicSchluesselwoerter().cend());
    // Words are short; the lower-case copy is cheaper than a case-folding hash.
    return menge.contains(wort.toString().toLower());
}

QList<Basictoken> basicTokens(QStringView zeile)
{
    QList<Basictoken> tokens;
    const int ende = int(zeile.size());
    // Leading blanks are skipped so that directives and labels may be indented.
    int i = leerzeichenUeberspringen(zeile, 0);

    // At the line's start: a directive or a label.
    if (i < ende && zeile[i] == u'$' && i + 1 < ende && istNamensanfang(zeile[i + 1])) {
        const int kommentar = kommentarAnfang(zeile, i);
        int bis = kommentar;
        while (bis > i && zeile[bis - 1].isSpace())
            --bis;
        tokens.append({i, bis - i, Basicart::Direktive});
        if (kommentar < ende)
            tokens.append({kommentar, ende - kommentar, Basicart::Kommentar});
        return tokens;
    }
    if (i < ende && istNamensanfang(zeile[i])) {
        const int wortende = namensende(zeile, i);
        // A keyword or "rem" before ':' is no label, so "Rem: text" stays a comment and "end:"
        // stays a keyword; a label stretch includes its colon.
        if (wortende < ende && zeile[wortende] == u':' && !istBasicSchluesselwort(zeile.sliced(i, wortende - i))
            && zeile.sliced(i, wortende - i).compare(u"rem", Qt::CaseInsensitive) != 0) {
            tokens.append({i, wortende + 1 - i, Basicart::Marke});
            i = wortende + 1;
        }
    }

    // When no label matched, i still points at the first name, and the loop colours it as an
    // ordinary word.
    while (i < ende) {
        const QChar c = zeile[i];
        if (c == u'\'') {
            tokens.append({i, ende - i, Basicart::Kommentar});
            break;
        }
        if (c == u'"') {
            // Strings have no escape, so one ends at its next quote; an unclosed string runs to
            // the line end.
            const qsizetype schluss = zeile.indexOf(u'"', i + 1);
            const int bis = schluss < 0 ? ende : int(schluss) + 1;
            tokens.append({i, bis - i, Basicart::Zeichenkette});
            i = bis;
            continue;
        }
        if (istNamensanfang(c)) {
            const int wortende = namensende(zeile, i);
            const QStringView wort = zeile.sliced(i, wortende - i);
            // "rem" is compared as a whole name, so "REM" starts a comment but "remark" does not.
            if (wort.compare(u"rem", Qt::CaseInsensitive) == 0) {
                tokens.append({i, ende - i, Basicart::Kommentar});
                break;
            }
            // Names that are no keywords get no stretch but are skipped whole, so digits inside
            // them, as in "x1", are never read as numbers.
            if (istBasicSchluesselwort(wort))
                tokens.append({i, wortende - i, Basicart::Schluesselwort});
            i = wortende;
            continue;
        }
        // Reached only where no name, string or comment starts, so a digit here never continues a
        // name.
        if (istZahlenanfang(zeile, i)) {
            const int bis = zahlenende(zeile, i);
            tokens.append({i, bis - i, Basicart::Zahl});
            i = bis;
            continue;
        }
        // Operators, blanks and other characters get no kind.
        ++i;
    }
    return tokens;
}
