/*
 * Parses the words after a qzc command with a QCommandLineParser and turns a wrong call into one
 * German reason, followed by the usage line. While parse() runs, a translator is installed so that
 * the parser's messages for a missing or an unexpected value come out in German. grund() then
 * checks in order: a parse failure (the first unknown option, named as the user wrote it, else the
 * parser's text), an option given twice that is not repeatable, and the number of other words.
 */
#include "cli/befehlszeile.h"

#include "cli/konsole.h"
#include "core/text/lesbar.h"

#include <QCoreApplication>
#include <QTranslator>

namespace {

// The parser's own messages in German. Qt looks them up under its class
// name; the unknown options are named by befehlszeileLesen() itself, with
// the word as it was given.
class ParserTexte : public QTranslator
{
public:
    // Reports itself non-empty, since its texts are in code, not in a loaded file.
    bool isEmpty() const override { return false; }
    QString translate(const char *kontext, const char *text, const char *, int) const override
    {
        if (qstrcmp(kontext, "QCommandLineParser") != 0)
            return QString();
        if (qstrcmp(text, "Missing value after '%1'.") == 0)
            return QString::fromUtf8("Nach »%1« fehlt der Wert.");
        if (qstrcmp(text, "Unexpected value after '%1'.") == 0)
            return QString::fromUtf8("»%1« nimmt keinen Wert.");
        // An empty result means no translation, so Qt keeps its English text.
        return QString();
    }
};

QString optionsname(const QString &wort)
{
    // indexOf() gives -1 without '=', and left(-1) keeps the whole word: "--zoom=50" gives
    // "--zoom", "--order" stays "--order".
    return wort.left(wort.indexOf(QLatin1Char('=')));
}

// The word of the command line that gave the unknown option 'name', as it
// was written (with its dashes, without a value after "=").
QString gegebenesWort(const QString &name, const QStringList &argumente)
{
    for (const QString &wort : argumente) {
        // Words after "--" are positional, so none of them can be the option.
        if (wort == QLatin1String("--"))
            break;
        const QString ohneWert = optionsname(wort);
        // "--order" and "-order" both compare "order" with the name, matching the single-dash long
        // options.
        const qsizetype striche = ohneWert.startsWith(QLatin1String("--")) ? 2 : 1;
        if (ohneWert.startsWith(QLatin1Char('-')) && QStringView(ohneWert).mid(striche) == name)
            return ohneWert;
    }
    return QStringLiteral("--") + name;
}

QString grund(QCommandLineParser &parser, const QStringList &argumente, bool gelesen, qsizetype woerter,
              const QStringList &wiederholbar)
{
    if (!gelesen) {
        const QStringList unbekannt = parser.unknownOptionNames();
        if (!unbekannt.isEmpty())
            return QString::fromUtf8("Unbekannte Option »%1«.")
                .arg(lesbar(gegebenesWort(unbekannt.first(), argumente)));
        return lesbar(parser.errorText(), 200);
    }
    const QStringList namen = parser.optionNames();
    for (qsizetype i = 0; i < namen.size(); ++i) {
        // optionNames() lists a name once for each time it was given. For ["zoom","order","zoom"],
        // i = 2 finds its first index 0 and is reported.
        if (namen.indexOf(namen.at(i)) != i && !wiederholbar.contains(namen.at(i)))
            return QString::fromUtf8("Die Option »--%1« ist mehr als einmal angegeben.").arg(lesbar(namen.at(i)));
    }
    const QStringList worte = parser.positionalArguments();
    // at(woerter) is the first extra word: with woerter 2 and three words, the third is named.
    if (worte.size() > woerter)
        return QString::fromUtf8("Überzähliges Argument »%1«.").arg(lesbar(worte.at(woerter)));
    if (worte.size() < woerter)
        return QString::fromUtf8("Es fehlen Argumente.");
    return QString();
}

} // namespace

bool befehlszeileLesen(QCommandLineParser &parser, const QString &befehl, const QStringList &argumente,
                       qsizetype woerter, const QString &aufruf, const QStringList &wiederholbar)
{
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    ParserTexte texte;
    QCoreApplication::installTranslator(&texte);
    // parse() skips its first word as the program's name, so the command goes there and only
    // 'argumente' are parsed.
    const bool gelesen = parser.parse(QStringList{QStringLiteral("qzc ") + befehl} + argumente);
    // The parser makes its error texts during parse(), so the translator is needed only around
    // that call.
    QCoreApplication::removeTranslator(&texte);
    const QString fehler = grund(parser, argumente, gelesen, woerter, wiederholbar);
    if (fehler.isEmpty())
        return true;
    melden(fehler + QStringLiteral("\nAufruf: ") + aufruf);
    return false;
}
