/*
 * Runs "qzc translate". It reads the settings, lets --output replace the output file they name,
 * and translates the project with its menu and types. The program then goes to a file or to
 * standard output, and when --map is given, the origin of every line goes to a second file or to
 * standard output. Before anything is written, the targets are checked against every input the
 * translation read and against each other. Every QzError becomes a message on stderr and status 1.
 */
#include "cli/uebersetzenbefehl.h"

#include "cli/befehlszeile.h"
#include "cli/konsole.h"
#include "cli/projekteinstellungen.h"

#include "core/diagram/dateidokumentquelle.h"
#include "core/text/dateiidentitaet.h"
#include "core/text/qzerror.h"
#include "core/text/textfile.h"
#include "core/translator/herkunftsjson.h"
#include "core/translator/projektmenue.h"
#include "core/translator/uebersetzungslauf.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

#include <utility>

namespace {

constexpr int kFehler = 1;
constexpr int kAufruf = 2;
// "-" stands for standard output, both for --output and for --map.
const QString Standardausgabe = QStringLiteral("-");
const QString Aufruf = QStringLiteral("qzc translate PROJEKT.QZP [--settings DATEI] [--types DATEI] "
                                      "[--output DATEI] [--map DATEI]");

// Kept reachable, so that a leak checker sees no loss.
DateiDokumentQuelle *bisZumEnde = nullptr;

} // namespace

int uebersetzenBefehl(const QStringList &argumente)
{
    QCommandLineParser parser;
    const QCommandLineOption settings =
        settingsOption(QString::fromUtf8("verzeichnisse.txt mit Arbeitsverzeichnis und Ausgabedatei"));
    const QCommandLineOption types = typesOption();
    const QCommandLineOption output(QStringLiteral("output"),
                                    QString::fromUtf8("die Ausgabedatei; \"-\" für die Standardausgabe"),
                                    QStringLiteral("DATEI"));
    const QCommandLineOption map(QStringLiteral("map"),
                                 QString::fromUtf8("schreibt die Herkunft jeder Ausgabezeile als JSON in DATEI; "
                                                   "\"-\" für die Standardausgabe"),
                                 QStringLiteral("DATEI"));
    parser.addOptions({settings, types, output, map});
    parser.addPositionalArgument(QStringLiteral("PROJEKT"), QStringLiteral("die Projektdatei (.QZP)"));
    if (!befehlszeileLesen(parser, QStringLiteral("translate"), argumente, 1, Aufruf))
        return kAufruf;
    const QString projekt = QFileInfo(parser.positionalArguments().constFirst()).absoluteFilePath();
    // This is empty when --map is not given. Then no origin is gathered and no map is written.
    const QString karte = parser.value(map);
    try {
        Projekteinstellungen einstellungen = projekteinstellungenLesen(parser.value(settings), projekt);
        // --output replaces the settings' second line, and it may itself be "-".
        if (parser.isSet(output))
            einstellungen.ausgabe = parser.value(output);
        // The output is empty only when a settings file was given whose second line is missing or
        // empty, and no --output was given.
        if (einstellungen.ausgabe.isEmpty())
            throw QzError(QString::fromUtf8("Keine Ausgabedatei: die Einstellungen nennen keine, und --output fehlt."));
        const bool ausgabeAufStandard = einstellungen.ausgabe == Standardausgabe;
        // The program and the map cannot share standard output. This is refused with status 2
        // before the project is read.
        if (karte == Standardausgabe && ausgabeAufStandard) {
            melden(QString::fromUtf8("Mit --map - geht die Karte auf die Standardausgabe; die Übersetzung braucht "
                                     "dann eine Ausgabedatei (--output DATEI).\nAufruf: ")
                   + Aufruf);
            return kAufruf;
        }

        Projektstand stand(projekt, einstellungen, parser.value(settings), parser.value(types));
        Projektmenue menue(stand.menue, einstellungen.arbeitsverzeichnis, stand.typen());
        // The documents stay until the process ends: tearing down tens of
        // thousands of blocks one by one would cost a tenth of the run.
        delete std::exchange(bisZumEnde, nullptr);
        bisZumEnde = new DateiDokumentQuelle;
        DateiDokumentQuelle &dokumente = *bisZumEnde;
        // This list is handed to uebersetzen by pointer, and afterwards it is what the guards
        // below check against.
        QStringList eingaben = stand.eingaben();
        Herkunftskarte herkunft; // gathered only for the map
        const QStringList zeilen = uebersetzen({stand.zellen, einstellungen.arbeitsverzeichnis, &dokumente, &menue, {},
                                                &eingaben, karte.isEmpty() ? nullptr : &herkunft});
        // Nothing is written over an input (the diagrams the menu names
        // included), and the map never over the program it describes.
        const bool karteAufStandard = karte == Standardausgabe;
        if (!karte.isEmpty() && !karteAufStandard) {
            eingabenSchuetzen(karte, eingaben);
            // The map and the output are compared only when the output is a file.
            if (!ausgabeAufStandard && gleicheDatei(karte, einstellungen.ausgabe))
                throw QzError(QString::fromUtf8("Die Karte %1 ist dieselbe Datei wie die Ausgabe %2; es wird nichts "
                                                "geschrieben.")
                                  .arg(karte, einstellungen.ausgabe));
        }
        if (ausgabeAufStandard || karteAufStandard)
            standardausgabeSchuetzen(ausgabeAufStandard ? eingaben : eingaben + QStringList{einstellungen.ausgabe});
        if (ausgabeAufStandard) {
            ausgeben(joinTextLines(zeilen));
            ausgabeAbschliessen();
        } else {
            ausgabeSchreiben(einstellungen.ausgabe, zeilen, eingaben);
        }
        // Both ways of writing the map share this writer, which names the output file in the map.
        const auto karteSchreiben = [&](QIODevice &datei) {
            return herkunftskarteSchreiben(datei, einstellungen.ausgabe, herkunft);
        };
        if (karteAufStandard) {
            ausgebenDurch(karteSchreiben);
            ausgabeAbschliessen();
        } else if (!karte.isEmpty()) {
            replaceFileAtomically(karte, karteSchreiben);
        }
    } catch (const QzError &fehler) {
        melden(fehler.message());
        return kFehler;
    }
    return 0;
}
