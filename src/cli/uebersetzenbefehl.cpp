#include "cli/uebersetzenbefehl.h"

#include "cli/konsole.h"
#include "cli/projekteinstellungen.h"

#include "core/diagram/dateidokumentquelle.h"
#include "core/menu/menuedateien.h"
#include "core/menu/menuemodell.h"
#include "core/menu/parametertypen.h"
#include "core/project/projektdatei.h"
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
const QString Standardausgabe = QStringLiteral("-");

// Standard output redirected onto an input (">> Projekt.QZP") would append
// the program to it.
void standardausgabeSchuetzen(const QStringList &eingaben)
{
#ifdef Q_OS_UNIX
    const QString eingabe = gleicheEingabe(QStringLiteral("/dev/stdout"), eingaben);
    if (!eingabe.isEmpty())
        throw QzError(ausgabeIstEingabeMeldung(QString::fromUtf8("(die Standardausgabe)"), eingabe));
#else
    Q_UNUSED(eingaben);
#endif
}

// Kept reachable, so that a leak checker sees no loss.
DateiDokumentQuelle *bisZumEnde = nullptr;

} // namespace

int uebersetzenBefehl(const QStringList &argumente)
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption settings(QStringLiteral("settings"),
                                      QString::fromUtf8("verzeichnisse.txt mit Arbeitsverzeichnis und Ausgabedatei"),
                                      QStringLiteral("DATEI"));
    const QCommandLineOption types(QStringLiteral("types"), QStringLiteral("die Datei der Parametertypen"),
                                   QStringLiteral("DATEI"));
    const QCommandLineOption output(QStringLiteral("output"),
                                    QString::fromUtf8("die Ausgabedatei; \"-\" für die Standardausgabe"),
                                    QStringLiteral("DATEI"));
    const QCommandLineOption map(QStringLiteral("map"),
                                 QString::fromUtf8("schreibt die Herkunft jeder Ausgabezeile als JSON in DATEI"),
                                 QStringLiteral("DATEI"));
    parser.addOptions({settings, types, output, map});
    parser.addPositionalArgument(QStringLiteral("PROJEKT"), QStringLiteral("die Projektdatei (.QZP)"));
    if (!parser.parse(QStringList{QStringLiteral("qzc translate")} + argumente) ||
        parser.positionalArguments().size() != 1) {
        melden(parser.errorText().isEmpty() ? QStringLiteral("Aufruf: qzc translate PROJEKT.QZP [--settings DATEI] "
                                                             "[--types DATEI] [--output DATEI] [--map DATEI]")
                                            : parser.errorText());
        return kAufruf;
    }
    const QString projekt = QFileInfo(parser.positionalArguments().constFirst()).absoluteFilePath();
    try {
        Projekteinstellungen einstellungen = projekteinstellungenLesen(parser.value(settings), projekt);
        if (parser.isSet(output))
            einstellungen.ausgabe = parser.value(output);
        if (einstellungen.ausgabe.isEmpty())
            throw QzError(QString::fromUtf8("Keine Ausgabedatei: die Einstellungen nennen keine, und --output fehlt."));

        const QList<Zelle> zellen = projektLesen(projekt);
        MenueModell modell;
        menueLaden(modell, projekt);
        const QString typen = typendatei(parser.value(types), einstellungen.arbeitsverzeichnis);
        Projektmenue menue(modell, einstellungen.arbeitsverzeichnis, typenLesen(typen, !parser.value(types).isEmpty()));
        // The documents stay until the process ends: tearing down tens of
        // thousands of blocks one by one would cost a tenth of the run.
        delete std::exchange(bisZumEnde, nullptr);
        bisZumEnde = new DateiDokumentQuelle;
        DateiDokumentQuelle &dokumente = *bisZumEnde;
        QStringList eingaben = laufeingaben(projekt, zellen, einstellungen.arbeitsverzeichnis)
                               << typen << parser.value(settings);
        const QString karte = parser.value(map);
        Herkunftskarte herkunft; // gathered only for the map
        const QStringList zeilen = uebersetzen({zellen, einstellungen.arbeitsverzeichnis, &dokumente, &menue, {},
                                                &eingaben, karte.isEmpty() ? nullptr : &herkunft});
        if (!karte.isEmpty()) {
            // The map never replaces an input nor the program it describes;
            // both are refused before anything is written.
            QStringList geschuetzt = eingaben;
            if (einstellungen.ausgabe != Standardausgabe)
                geschuetzt << einstellungen.ausgabe;
            eingabenSchuetzen(karte, geschuetzt);
        }
        if (einstellungen.ausgabe == Standardausgabe) {
            standardausgabeSchuetzen(eingaben);
            ausgeben(joinTextLines(zeilen));
            ausgabeAbschliessen();
        } else {
            ausgabeSchreiben(einstellungen.ausgabe, zeilen, eingaben);
        }
        if (!karte.isEmpty())
            replaceFileAtomically(karte, [&](QIODevice &datei) {
                return herkunftskarteSchreiben(datei, einstellungen.ausgabe, herkunft);
            });
    } catch (const QzError &fehler) {
        melden(fehler.message());
        return kFehler;
    }
    return 0;
}
