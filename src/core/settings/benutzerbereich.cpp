#include "core/settings/benutzerbereich.h"

#include "core/settings/settingsfile.h"
#include "core/settings/settingsstore.h"
#include "core/text/fileerrors.h"
#include "core/text/qzerror.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

void verzeichnisAnlegen(const QString &path)
{
    if (!QDir().mkpath(path))
        throw QzError(QStringLiteral("Verzeichnis %1 kann nicht erstellt werden").arg(QDir::toNativeSeparators(path)));
}

// Files of the source checkout that are no part of a workspace: placeholders
// that keep empty folders, and the version control's settings.
bool nurImQuellbaum(const QString &name)
{
    return name == QLatin1String(".keep") || name == QLatin1String(".gitattributes");
}

// Copies every file and folder below source into target; files already there
// are kept.
void kopieren(const QString &source, const QString &target)
{
    verzeichnisAnlegen(target);
    QDirIterator it(source, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    const QDir from(source);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        const QString destination = target + QLatin1Char('/') + from.relativeFilePath(entry.filePath());
        if (entry.isDir()) {
            verzeichnisAnlegen(destination);
        } else if (!nurImQuellbaum(entry.fileName()) && !QFileInfo::exists(destination)
                   && !QFile::copy(entry.filePath(), destination)) {
            throw QzError(cannotCreateMessage(QDir::toNativeSeparators(destination)));
        }
    }
}

QString mitTrenner(const QString &dir)
{
    return QDir::toNativeSeparators(dir) + QDir::separator();
}

} // namespace

QString benutzerbereichEinrichten(const QString &datenverzeichnis, const QString &beispielverzeichnis)
{
    const QString settingsPath = settingsFilePath(datenverzeichnis);
    if (QFileInfo::exists(settingsPath))
        return datenverzeichnis;

    const QString ws = datenverzeichnis + QLatin1Char('/') + QString::fromLatin1(kBenutzerArbeitsordner);
    if (QFileInfo(beispielverzeichnis).isDir())
        kopieren(beispielverzeichnis, ws);
    for (const char *sub : {"Bilder", "Funktionen"})
        verzeichnisAnlegen(ws + QLatin1Char('/') + QLatin1String(sub));
    // Backups lie beside the work directory, not inside what they copy.
    const QString sicherung = datenverzeichnis + QStringLiteral("/Sicherung");
    verzeichnisAnlegen(sicherung);
    const QString parametertypen = ws + QStringLiteral("/Parametertypen.txt");
    const QString parametertypenZiel = datenverzeichnis + QStringLiteral("/Parametertypen.txt");
    if (QFileInfo::exists(parametertypen) && !QFileInfo::exists(parametertypenZiel)
        && !QFile::copy(parametertypen, parametertypenZiel))
        throw QzError(cannotCreateMessage(QDir::toNativeSeparators(parametertypenZiel)));

    // The compiler and the picture editor are the user's to choose.
    SettingsStore store;
    store.setValue(SettingsStore::Arbeitsverzeichnis, mitTrenner(ws));
    store.setValue(SettingsStore::Ausgabedatei, mitTrenner(ws) + QStringLiteral("ausgabe.bas"));
    store.setValue(SettingsStore::Kompilerquelle, mitTrenner(ws) + QStringLiteral("ausgabe.bas"));
    store.setValue(SettingsStore::Bildverzeichnis, mitTrenner(ws + QStringLiteral("/Bilder")));
    store.setValue(SettingsStore::Funktionsverzeichnis, mitTrenner(ws + QStringLiteral("/Funktionen")));
    store.setBackupverzeichnis(QDir::toNativeSeparators(sicherung)); // written without a separator at the end
    EinstellungenSpeichern(store, settingsPath);
    return datenverzeichnis;
}

QString benutzerdatenverzeichnis()
{
    // The location follows the application's name: the editor's, not the
    // asking program's.
    const QString eigenerName = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("qzedit"));
    const QString daten = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QCoreApplication::setApplicationName(eigenerName);
    return daten;
}

QString einstellungsverzeichnisFinden(const QString &programmverzeichnis)
{
    if (QFileInfo::exists(settingsFilePath(programmverzeichnis)))
        return programmverzeichnis;
    return benutzerdatenverzeichnis();
}
