/*
 * Lists the entries of a directory that backup and restore deal with, tests whether one of them
 * can be copied as a regular file, and builds full paths from names. mitTrenner adds a separator
 * only where the path lacks one, so pfadeIn and other callers can append names directly.
 */
#include "core/settings/verzeichniseintraege.h"

#include <QDir>
#include <QFileInfo>

QStringList eintraegeOhneVerzeichnisse(const QString &dir)
{
    QDir verzeichnis(dir);
    QStringList namen;
    const QFileInfoList eintraege = verzeichnis.entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &eintrag : eintraege)
        if (eintrag.isSymLink() || !eintrag.isDir())
            namen << eintrag.fileName();
    return namen;
}

bool alsDateiKopierbar(const QString &path)
{
    // isFile() follows a link, so a link to a regular file counts, while a link to a directory or
    // to nothing does not.
    return QFileInfo(path).isFile();
}

QString mitTrenner(const QString &dir)
{
    // Both the platform separator and '/' are accepted, so "C:/x/" stays as it is and "work"
    // becomes "work" plus one separator.
    return dir.endsWith(QDir::separator()) || dir.endsWith(QLatin1Char('/')) ? dir : dir + QDir::separator();
}

QStringList pfadeIn(const QString &dir, const QStringList &namen)
{
    const QString basis = mitTrenner(dir);
    QStringList pfade;
    pfade.reserve(namen.size());
    for (const QString &name : namen)
        pfade << basis + name;
    return pfade;
}
