#include "core/settings/datensicherung.h"

#include "core/text/qzerror.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <limits>

namespace {

const QString kArbeit = QStringLiteral("Arbeit");
const QString kBilder = QStringLiteral("Bilder");

bool endsWithSeparator(const QString &dir)
{
    return dir.endsWith(QDir::separator()) || dir.endsWith(QLatin1Char('/'));
}

// Directory settings end with a separator and names are appended directly; one
// typed without it still names the directory, not a sibling.
QString mitTrenner(const QString &dir)
{
    return endsWithSeparator(dir) ? dir : dir + QDir::separator();
}

QString ohneTrenner(QString dir)
{
    while (endsWithSeparator(dir))
        dir.chop(1);
    return dir;
}

QString nummeriert(const QString &backupverzeichnis, int nummer)
{
    return Datensicherung::backupPfad(backupverzeichnis, QStringLiteral("Backup%1").arg(nummer));
}

// Every entry that is not a directory, whatever its attributes.
QStringList dateienIn(const QString &dir, bool auchSonderdateien)
{
    QDir::Filters filter = QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot;
    // Sockets, pipes and broken links are deleted but never read.
    if (auchSonderdateien)
        filter |= QDir::System;
    return QDir(dir).entryList(filter, QDir::Name);
}

QStringList unterverzeichnisseIn(const QString &dir)
{
    return QDir(dir).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

QString verzeichnisFehlt(const QString &was, const QString &dir)
{
    if (dir.isEmpty())
        return QStringLiteral("Es ist kein %1 eingestellt.").arg(was);
    return QStringLiteral("Das %1 %2 existiert nicht.").arg(was, dir);
}

QString zeilen(const QString &ueberschrift, const QStringList &pfade)
{
    if (pfade.isEmpty())
        return QString();
    return QStringLiteral("\n\n") + ueberschrift + QStringLiteral("\n") + pfade.join(QLatin1Char('\n'));
}

} // namespace

Datensicherung::Datensicherung(FileOperations &files) : m_files(files) {}

QString Datensicherung::backupPfad(const QString &backupverzeichnis, const QString &name)
{
    return ohneTrenner(backupverzeichnis) + QDir::separator() + name;
}

QStringList Datensicherung::backupsAuflisten(const QString &backupverzeichnis)
{
    if (backupverzeichnis.isEmpty())
        return {};
    QStringList namen = QDir(ohneTrenner(backupverzeichnis) + QDir::separator())
                            .entryList({QStringLiteral("Backup*")},
                                       QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot, QDir::NoSort);
    // "Backup" + a number in the order of the numbers, anything else after them.
    auto nummer = [](const QString &name) {
        bool ok = false;
        const qlonglong n = name.mid(6).toLongLong(&ok);
        return ok && n >= 0 ? n : std::numeric_limits<qlonglong>::max();
    };
    std::stable_sort(namen.begin(), namen.end(), [&nummer](const QString &a, const QString &b) {
        const qlonglong na = nummer(a), nb = nummer(b);
        return na != nb ? na < nb : a < b;
    });
    return namen;
}

void Datensicherung::sichern(const QString &arbeitsverzeichnis, const QString &bildverzeichnis,
                             const QString &backupverzeichnis, int backupzahl)
{
    const QString keinBackup = QStringLiteral("\nEs wurde kein Backup angelegt.");
    if (arbeitsverzeichnis.isEmpty() || !QFileInfo(arbeitsverzeichnis).isDir())
        abbrechen(verzeichnisFehlt(QStringLiteral("Arbeitsverzeichnis"), arbeitsverzeichnis) + keinBackup);
    if (bildverzeichnis.isEmpty() || !QFileInfo(bildverzeichnis).isDir())
        abbrechen(verzeichnisFehlt(QStringLiteral("Bildverzeichnis"), bildverzeichnis) + keinBackup);
    if (ohneTrenner(backupverzeichnis).isEmpty() && !backupverzeichnis.startsWith(QDir::separator()))
        abbrechen(QStringLiteral("Es ist kein Backupverzeichnis eingestellt.") + keinBackup);

    rotieren(backupverzeichnis, std::max(0, backupzahl));

    const QString neuestes = nummeriert(backupverzeichnis, 1);
    const QString arbeit = neuestes + QDir::separator() + kArbeit;
    const QString bilder = neuestes + QDir::separator() + kBilder;
    for (const QString &dir : {neuestes, arbeit, bilder})
        verzeichnisAnlegen(dir);
    DateienKopieren(arbeitsverzeichnis, arbeit + QDir::separator());
    DateienKopieren(bildverzeichnis, bilder + QDir::separator());
    fehlerMelden(QStringLiteral("Das Backup %1 ist unvollständig.").arg(neuestes));
}

void Datensicherung::rotieren(const QString &backupverzeichnis, int backupzahl)
{
    const QString aeltestes = nummeriert(backupverzeichnis, backupzahl + 1);
    if (QFileInfo(aeltestes).isDir())
        aeltestesEntfernen(aeltestes);
    // A failed rename would leave Backup1 in place and mix the new files into
    // it, so the rotation stops at the first one.
    for (int k = backupzahl; k >= 1; --k) {
        const QString alt = nummeriert(backupverzeichnis, k);
        if (!QFileInfo(alt).isDir())
            continue;
        const QString neu = nummeriert(backupverzeichnis, k + 1);
        if (!m_files.renameDirectory(alt, neu))
            abbrechen(QStringLiteral("Das Backup %1 kann nicht in %2 umbenannt werden.\n"
                                     "Es wurde kein neues Backup angelegt.")
                          .arg(alt, neu));
    }
}

void Datensicherung::aeltestesEntfernen(const QString &aeltestes)
{
    const QString unveraendert = QStringLiteral("\nEs wurde kein neues Backup angelegt, "
                                                "die vorhandenen Backups sind unverändert.");
    // A subdirectory of its own would keep it from being removed: refuse
    // before a single file is deleted.
    QStringList fremde;
    for (const QString &name : unterverzeichnisseIn(aeltestes)) {
        const QString pfad = aeltestes + QDir::separator() + name;
        if (name != kArbeit && name != kBilder)
            fremde << pfad;
        else
            for (const QString &unter : unterverzeichnisseIn(pfad))
                fremde << pfad + QDir::separator() + unter;
    }
    if (!fremde.isEmpty())
        abbrechen(QStringLiteral("Das älteste Backup %1 kann nicht entfernt werden, denn es enthält "
                                 "Unterverzeichnisse:\n%2")
                      .arg(aeltestes, fremde.join(QLatin1Char('\n')))
                  + unveraendert);

    VerzeichnisLeeren(aeltestes + QDir::separator() + kArbeit);
    VerzeichnisLeeren(aeltestes + QDir::separator() + kBilder);
    VerzeichnisLeeren(aeltestes);
    if (QFileInfo(aeltestes).isDir())
        abbrechen(QStringLiteral("Das älteste Backup %1 kann nicht entfernt werden.\n"
                                 "Es wurde kein neues Backup angelegt.")
                      .arg(aeltestes));
}

void Datensicherung::verzeichnisAnlegen(const QString &path)
{
    if (QFileInfo(path).isDir())
        return;
    if (!m_files.makeDirectory(path))
        abbrechen(QStringLiteral("Verzeichnis %1 kann nicht erstellt werden").arg(path));
}

void Datensicherung::wiederherstellen(const QString &backup, const QString &arbeitsverzeichnis,
                                      const QString &bildverzeichnis)
{
    const QString nichts = QStringLiteral("\nEs wurde nichts wiederhergestellt.");
    if (arbeitsverzeichnis.isEmpty())
        abbrechen(verzeichnisFehlt(QStringLiteral("Arbeitsverzeichnis"), arbeitsverzeichnis) + nichts);
    if (bildverzeichnis.isEmpty())
        abbrechen(verzeichnisFehlt(QStringLiteral("Bildverzeichnis"), bildverzeichnis) + nichts);
    const QString arbeit = backup + QDir::separator() + kArbeit;
    const QString bilder = backup + QDir::separator() + kBilder;
    QStringList fehlend;
    for (const QString &name : {kArbeit, kBilder})
        if (!QFileInfo(backup + QDir::separator() + name).isDir())
            fehlend << name;
    if (!fehlend.isEmpty())
        abbrechen(QStringLiteral("%1 ist kein Backup: %2 %3.%4")
                      .arg(backup,
                           fehlend.size() == 1 ? QStringLiteral("darin fehlt das Verzeichnis")
                                               : QStringLiteral("darin fehlen die Verzeichnisse"),
                           fehlend.join(QStringLiteral(" und ")), nichts));

    // Both directories exist before anything is replaced, so a directory that
    // cannot be created stops the restore with the work untouched.
    verzeichnisAnlegen(arbeitsverzeichnis);
    verzeichnisAnlegen(bildverzeichnis);
    // Copies replace files first and only then go the files the backup does
    // not hold: a copy that fails leaves the current file, not a gap.
    const QStringList arbeitsDateien = dateienIn(arbeit, false);
    const QStringList bildDateien = dateienIn(bilder, false);
    DateienKopieren(arbeit + QDir::separator(), arbeitsverzeichnis);
    DateienKopieren(bilder + QDir::separator(), bildverzeichnis);
    const bool einVerzeichnis =
        QFileInfo(arbeitsverzeichnis).canonicalFilePath() == QFileInfo(bildverzeichnis).canonicalFilePath();
    if (einVerzeichnis) {
        ueberzaehligeLoeschen(arbeitsverzeichnis, arbeitsDateien + bildDateien);
    } else {
        ueberzaehligeLoeschen(arbeitsverzeichnis, arbeitsDateien);
        ueberzaehligeLoeschen(bildverzeichnis, bildDateien);
    }
    fehlerMelden(QStringLiteral("Die Wiederherstellung aus %1 ist unvollständig.").arg(backup));
}

void Datensicherung::ueberzaehligeLoeschen(const QString &dir, const QStringList &behalten)
{
    const QString basis = mitTrenner(dir);
    for (const QString &name : dateienIn(dir, true))
        if (!behalten.contains(name) && !m_files.removeFile(basis + name))
            m_nichtGeloescht << basis + name;
}

void Datensicherung::VerzeichnisLeeren(const QString &dir)
{
    if (!QFileInfo(dir).isDir())
        return;
    const QString basis = mitTrenner(dir);
    for (const QString &name : dateienIn(dir, true))
        if (!m_files.removeFile(basis + name))
            m_nichtGeloescht << basis + name;
    // Left in place when something remains; the caller decides whether that
    // matters.
    m_files.removeDirectory(dir);
}

void Datensicherung::DateienKopieren(const QString &source, const QString &target)
{
    const QString von = mitTrenner(source);
    const QString nach = mitTrenner(target);
    for (const QString &name : dateienIn(source, false))
        if (!m_files.copyFile(von + name, nach + name))
            m_nichtKopiert << von + name;
}

QString Datensicherung::fehlerText() const
{
    return zeilen(QStringLiteral("Diese Dateien konnten nicht kopiert werden:"), m_nichtKopiert)
           + zeilen(QStringLiteral("Diese Dateien konnten nicht gelöscht werden:"), m_nichtGeloescht);
}

void Datensicherung::abbrechen(const QString &text) const
{
    throw QzError(text + fehlerText());
}

void Datensicherung::fehlerMelden(const QString &einleitung) const
{
    if (!m_nichtKopiert.isEmpty() || !m_nichtGeloescht.isEmpty())
        abbrechen(einleitung);
}
