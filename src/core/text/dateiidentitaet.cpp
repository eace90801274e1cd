/*
 * Decides whether path names reach one file using std::filesystem::equivalent, which compares
 * device and inode and reports an error, not a match, for a name that does not exist. gleicheDatei
 * adds a name comparison for files not yet created. eingabenSchuetzen turns a match found by
 * gleicheEingabe into a QzError.
 */
#include "core/text/dateiidentitaet.h"

#include "core/text/qzerror.h"

#include <QFileInfo>

#include <filesystem>

QString gleicheEingabe(const QString &ausgabe, const QStringList &eingaben)
{
    const std::filesystem::path aus = QFileInfo(ausgabe).filesystemFilePath();
    for (const QString &eingabe : eingaben) {
        if (eingabe.isEmpty())
            continue;
        std::error_code fehler; // a name that does not exist is no file of the other
        if (std::filesystem::equivalent(aus, QFileInfo(eingabe).filesystemFilePath(), fehler))
            return eingabe;
    }
    return QString();
}

bool gleicheDatei(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QFileInfo infoA(a);
    const QFileInfo infoB(b);
    std::error_code fehler;
    if (std::filesystem::equivalent(infoA.filesystemFilePath(), infoB.filesystemFilePath(), fehler))
        return true;
    if (infoA.fileName() != infoB.fileName())
        return false;
    // Both directories are canonicalised, so "a/../b/x" and "b/x" match when b exists. A directory
    // that cannot be resolved gives an empty string and therefore no match.
    const QString verzeichnis = QFileInfo(infoA.absolutePath()).canonicalFilePath();
    return !verzeichnis.isEmpty() && verzeichnis == QFileInfo(infoB.absolutePath()).canonicalFilePath();
}

QString ausgabeIstEingabeMeldung(const QString &ausgabe, const QString &eingabe)
{
    return QString::fromUtf8("Die Ausgabe %1 ist dieselbe Datei wie die Eingabe %2; es wird nichts geschrieben.")
        .arg(ausgabe, eingabe);
}

void eingabenSchuetzen(const QString &ausgabe, const QStringList &eingaben)
{
    const QString eingabe = gleicheEingabe(ausgabe, eingaben);
    if (!eingabe.isEmpty())
        throw QzError(ausgabeIstEingabeMeldung(ausgabe, eingabe));
}
