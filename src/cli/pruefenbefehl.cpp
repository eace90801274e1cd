/*
 * Runs "qzc check". It reads the options and rejects an unknown format, reads the project, and
 * refuses a standard output that is one of the project's inputs. It then runs projektPruefen over
 * the cells, the menu, the types and the function directory, and prints the findings either one
 * per line or as JSON. The exit status depends only on whether any finding is an error.
 */
#include "cli/pruefenbefehl.h"

#include "cli/befehlszeile.h"
#include "cli/konsole.h"
#include "cli/projekteinstellungen.h"
#include "core/diagram/dateidokumentquelle.h"
#include "core/text/lesbar.h"
#include "core/text/qzerror.h"
#include "core/translator/befundtext.h"
#include "core/translator/projektpruefung.h"

#include <QCommandLineParser>
#include <QFileInfo>

namespace {

constexpr int kFehler = 1;
constexpr int kAufruf = 2;

QByteArray alsText(const Befunde &befunde)
{
    // With no findings the output stays empty, and nothing at all is written.
    QByteArray text;
    for (const Befund &befund : befunde)
        text += befundZeile(befund).toUtf8() + '\n';
    return text;
}

} // namespace

int pruefenBefehl(const QStringList &argumente)
{
    QCommandLineParser parser;
    const QCommandLineOption settings =
        settingsOption(QString::fromUtf8("verzeichnisse.txt mit Arbeits- und Funktionsverzeichnis"));
    const QCommandLineOption types = typesOption();
    const QCommandLineOption format(QStringLiteral("format"), QStringLiteral("text oder json"),
                                    QStringLiteral("FORMAT"), QStringLiteral("text"));
    parser.addOptions({settings, types, format});
    parser.addPositionalArgument(QStringLiteral("PROJEKT"), QStringLiteral("die Projektdatei (.QZP)"));
    const QString aufruf = QStringLiteral("qzc check PROJEKT.QZP [--settings DATEI] [--types DATEI] "
                                          "[--format text|json]");
    if (!befehlszeileLesen(parser, QStringLiteral("check"), argumente, 1, aufruf))
        return kAufruf;
    // The format is checked before any file is read, so a wrong format gives status 2 without
    // touching the project.
    const QString art = parser.value(format);
    if (art != QLatin1String("text") && art != QLatin1String("json")) {
        melden(QString::fromUtf8("Unbekanntes Format »%1«.\nAufruf: %2").arg(lesbar(art), aufruf));
        return kAufruf;
    }
    // The path is made absolute so that the project's directory, and with it the default work
    // directory, does not depend on the current directory.
    const QString projekt = QFileInfo(parser.positionalArguments().constFirst()).absoluteFilePath();
    try {
        Projektstand stand(projekt, projekteinstellungenLesen(parser.value(settings), projekt), parser.value(settings),
                           parser.value(types));
        // Standard output onto an input would append the findings to it.
        standardausgabeSchuetzen(stand.eingaben());
        DateiDokumentQuelle dokumente;
        // stand.typen() is called here, after the guard on standard output, so a warning about a
        // missing types file comes only once the run goes ahead.
        const Befunde befunde =
            projektPruefen({stand.zellen, stand.einstellungen.arbeitsverzeichnis, &dokumente, &stand.menue,
                            stand.typen(), stand.einstellungen.funktionsverzeichnis, projekt});
        ausgeben(art == QLatin1String("json") ? befundeJson(befunde) : alsText(befunde));
        ausgabeAbschliessen();
        // Warnings alone leave the status at 0.
        return mitFehlern(befunde) ? kFehler : 0;
    } catch (const QzError &fehler) {
        melden(fehler.message());
        return kFehler;
    }
}
