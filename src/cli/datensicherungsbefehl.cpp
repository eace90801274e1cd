/*
 * Runs qzc backup and qzc restore. Both read their options with befehlszeileLesen, then load the
 * settings from --settings or from the verzeichnisse.txt that the editor would find. Every QzError
 * becomes its message on stderr and exit status 1; a wrong call gives 2. backup saves the work and
 * picture directories into the backup directory, keeping backupzahl backups, and names Backup1.
 * restore checks N and builds a plan for BackupN. Without --yes it only prints that plan; with
 * --yes it restores and prints any note the restore returns.
 */
#include "cli/datensicherungsbefehl.h"

#include "cli/befehlszeile.h"
#include "cli/konsole.h"

#include "core/settings/benutzerbereich.h"
#include "core/settings/datensicherung.h"
#include "core/settings/settingsfile.h"
#include "core/settings/settingsstore.h"
#include "core/settings/wiederherstellungsplan.h"
#include "core/text/lesbar.h"
#include "core/text/qzerror.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

namespace {

constexpr int kFehler = 1;
constexpr int kAufruf = 2;

QCommandLineOption settingsOption()
{
    return {QStringLiteral("settings"),
            QString::fromUtf8("die Einstellungsdatei verzeichnisse.txt; ohne sie die des Editors"),
            QStringLiteral("DATEI")};
}

// The settings of the file named, or of the one the editor reads.
void einstellungenLaden(SettingsStore &store, const QString &datei)
{
    // parser.value() is empty when --settings is absent, and the file is then looked up from the
    // program's directory.
    const QString pfad = datei.isEmpty()
                             ? settingsFilePath(einstellungsverzeichnisFinden(QCoreApplication::applicationDirPath()))
                             : datei;
    // A missing file is reported by its path before anything is read.
    if (!QFileInfo::exists(pfad))
        throw QzError(QStringLiteral("Die Einstellungsdatei %1 gibt es nicht.").arg(pfad));
    try {
        EinstellungenLaden(store, pfad);
    } catch (const QzError &fehler) {
        // The loader's message gets the path in front, so the reader knows which file failed.
        throw QzError(QStringLiteral("Die Einstellungen in %1 können nicht gelesen werden: %2").arg(pfad, fehler.message()));
    }
}

// Throws QzError when standard output cannot be written.
void mitteilen(const QString &text)
{
    // Flushing after each message makes a failed write throw here, inside the callers' try, so it
    // ends in status 1.
    ausgeben((text + QLatin1Char('\n')).toUtf8());
    ausgabeAbschliessen();
}

} // namespace

int backupBefehl(const QStringList &argumente)
{
    QCommandLineParser parser;
    const QCommandLineOption settings = settingsOption();
    parser.addOption(settings);
    if (!befehlszeileLesen(parser, QStringLiteral("backup"), argumente, 0,
                           QStringLiteral("qzc backup [--settings DATEI]")))
        return kAufruf;
    try {
        SettingsStore store;
        einstellungenLaden(store, parser.value(settings));
        Datensicherung sicherung;
        sicherung.sichern(store.arbeitsverzeichnis(), store.bildverzeichnis(), store.backupverzeichnis(),
                          store.backupzahl());
        // The message names Backup1, the name the help of restore gives to the youngest backup.
        mitteilen(QStringLiteral("Das Backup %1 wurde angelegt.")
                      .arg(Datensicherung::backupPfad(store.backupverzeichnis(), QStringLiteral("Backup1"))));
    } catch (const QzError &fehler) {
        melden(fehler.message());
        return kFehler;
    }
    return 0;
}

int restoreBefehl(const QStringList &argumente)
{
    QCommandLineParser parser;
    const QCommandLineOption settings = settingsOption();
    const QCommandLineOption ja(QStringLiteral("yes"),
                                QString::fromUtf8("ersetzt die Dateien wirklich; ohne die Angabe zeigt qzc nur, was "
                                                  "es ersetzen würde"));
    parser.addOptions({settings, ja});
    parser.addPositionalArgument(QStringLiteral("N"), QStringLiteral("die Nummer des Backups, 1 das jüngste"));
    const QString aufruf = QStringLiteral("qzc restore N --yes [--settings DATEI]");
    if (!befehlszeileLesen(parser, QStringLiteral("restore"), argumente, 1, aufruf))
        return kAufruf;
    // befehlszeileLesen has already required exactly one word.
    const QString nummerText = parser.positionalArguments().constFirst();
    bool ok = false;
    const int nummer = nummerText.toInt(&ok);
    // ok is tested first, so an empty word never reaches front(). "0" and "-2" fail the bound, and
    // "+2" converts but fails the digit test.
    if (!ok || nummer < 1 || !nummerText.front().isDigit()) {
        melden(QStringLiteral("'%1' ist keine Backupnummer (1 ist das jüngste Backup).\nAufruf: %2")
                   .arg(lesbar(nummerText), aufruf));
        return kAufruf;
    }
    try {
        SettingsStore store;
        einstellungenLaden(store, parser.value(settings));
        // Without a backup directory there is no BackupN to build a path from, so restore stops
        // here with its own message.
        if (store.backupverzeichnis().isEmpty())
            throw QzError(QStringLiteral("Es ist kein Backupverzeichnis eingestellt.\n"
                                         "Es wurde nichts wiederhergestellt."));
        const QString backup =
            Datensicherung::backupPfad(store.backupverzeichnis(), QStringLiteral("Backup%1").arg(nummer));
        const Wiederherstellungsplan plan =
            Wiederherstellungsplan::erstellen(backup, store.arbeitsverzeichnis(), store.bildverzeichnis());
        // The plan goes to stdout and the note to stderr. Status 1 keeps a script from taking the
        // preview as a restore.
        if (!parser.isSet(ja)) {
            mitteilen(plan.text());
            melden(QStringLiteral("Es wurde nichts wiederhergestellt: erst mit --yes ersetzt qzc restore die "
                                  "Dateien."));
            return kFehler;
        }
        Datensicherung sicherung;
        const QString hinweis = sicherung.wiederherstellen(plan);
        // A note from the restore follows after a blank line; without one, only the first sentence
        // is printed.
        mitteilen(QStringLiteral("Das Backup %1 wurde wiederhergestellt.").arg(backup)
                  + (hinweis.isEmpty() ? QString() : QStringLiteral("\n\n") + hinweis));
    } catch (const QzError &fehler) {
        melden(fehler.message());
        return kFehler;
    }
    return 0;
}
