/*
 * Works out a restore from a backup without touching the disk. erstellen checks the settings and
 * the backup's "Arbeit" and "Bilder" folders, and reads the backup's record of missing files. The
 * local helper planen then compares each target directory with the backup's copyable files. It
 * sorts every path into ersetzt, neu, geloescht, behalten or fehlen, and adds a source/target pair
 * to kopien for each file to copy. When both settings name the same directory, the two backup
 * folders are merged into one pass. text() and hinweis() put the lists into German for the user.
 */
#include "core/settings/wiederherstellungsplan.h"

#include "core/settings/fehlendedateien.h"
#include "core/settings/verzeichniseintraege.h"
#include "core/text/qzerror.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QSet>

namespace {

// This is appended to every error from erstellen; the leading newline puts it on a line of its
// own.
const QString kNichts = QStringLiteral("\nEs wurde nichts wiederhergestellt.");

// The regular files (or links to one) directly in dir, by name, each with
// its path.
QMap<QString, QString> kopierbareDateien(const QString &dir)
{
    // A QMap iterates in key order, so kopien comes out sorted by name.
    QMap<QString, QString> dateien;
    const QString basis = mitTrenner(dir);
    // Entries such as pipes, sockets, and links to directories or to nothing are left out, so they
    // are never copied.
    for (const QString &name : eintraegeOhneVerzeichnisse(dir))
        if (alsDateiKopierbar(basis + name))
            dateien.insert(name, basis + name);
    return dateien;
}

// For example, {"b","a"} and {"a"} give {"a","b"}.
QStringList vereinigt(const QStringList &a, const QStringList &b)
{
    QStringList alle = a + b;
    alle.sort();
    alle.removeDuplicates();
    return alle;
}

QString abschnitt(const QString &ueberschrift, const QStringList &pfade)
{
    // An empty list adds nothing, so the text shows no heading without entries beneath it.
    if (pfade.isEmpty())
        return QString();
    // Each section begins with a blank line; hinweis() strips those first two characters.
    return QStringLiteral("\n\n") + ueberschrift + QLatin1Char('\n') + pfade.join(QLatin1Char('\n'));
}

} // namespace

Wiederherstellungsplan Wiederherstellungsplan::erstellen(const QString &backup, const QString &arbeitsverzeichnis,
                                                         const QString &bildverzeichnis)
{
    if (arbeitsverzeichnis.isEmpty())
        throw QzError(QStringLiteral("Es ist kein Arbeitsverzeichnis eingestellt.") + kNichts);
    if (bildverzeichnis.isEmpty())
        throw QzError(QStringLiteral("Es ist kein Bildverzeichnis eingestellt.") + kNichts);
    const QFileInfo eintrag(backup);
    // exists() is false for a link that points to nothing, so such a link passes this check and is
    // then rejected by the Arbeit/Bilder test below.
    if (!eintrag.exists() && !eintrag.isSymLink())
        throw QzError(QStringLiteral("Das Backup %1 gibt es nicht.").arg(backup) + kNichts);
    const QString arbeit = backup + QDir::separator() + QStringLiteral("Arbeit");
    const QString bilder = backup + QDir::separator() + QStringLiteral("Bilder");
    QStringList fehlend;
    if (!QFileInfo(arbeit).isDir())
        fehlend << QStringLiteral("Arbeit");
    if (!QFileInfo(bilder).isDir())
        fehlend << QStringLiteral("Bilder");
    // If both folders are missing, the message reads "... darin fehlen die Verzeichnisse Arbeit
    // und Bilder."; if one is missing, "darin fehlt das Verzeichnis Bilder".
    if (!fehlend.isEmpty())
        throw QzError(QStringLiteral("%1 ist kein Backup: %2 %3.")
                          .arg(backup,
                               fehlend.size() == 1 ? QStringLiteral("darin fehlt das Verzeichnis")
                                                   : QStringLiteral("darin fehlen die Verzeichnisse"),
                               fehlend.join(QStringLiteral(" und ")))
                      + kNichts);
    FehlendeDateien luecken;
    try {
        // The reader's error is thrown again with kNichts added, so every failure of erstellen
        // ends the same way.
        luecken = FehlendeDateien::lesen(backup);
    } catch (const QzError &fehler) {
        throw QzError(fehler.message() + kNichts);
    }

    Wiederherstellungsplan plan;
    plan.backup = backup;
    plan.arbeitsverzeichnis = arbeitsverzeichnis;
    plan.bildverzeichnis = bildverzeichnis;
    // gesichert: name -> the backup's file.
    auto planen = [&plan](const QString &ziel, const QMap<QString, QString> &gesichert,
                          const QStringList &lueckenhaft) {
        // This counts everything now in the target except subdirectories, including links and
        // special files, so they are replaced or deleted by name.
        const QStringList vorhanden = eintraegeOhneVerzeichnisse(ziel);
        const QSet<QString> da(vorhanden.cbegin(), vorhanden.cend());
        const QSet<QString> ohne(lueckenhaft.cbegin(), lueckenhaft.cend());
        const QString basis = mitTrenner(ziel);
        for (auto it = gesichert.cbegin(); it != gesichert.cend(); ++it) {
            (da.contains(it.key()) ? plan.ersetzt : plan.neu) << basis + it.key();
            plan.kopien.append({it.value(), basis + it.key()});
        }
        // A present entry that the backup does not hold is deleted, unless the backup records it
        // as missing; then it stays. For example, "x.bas" recorded as missing and present now goes
        // to behalten.
        for (const QString &name : vorhanden)
            if (!gesichert.contains(name))
                (ohne.contains(name) ? plan.behalten : plan.geloescht) << basis + name;
        // A name recorded as missing that neither exists now nor is in the backup goes to fehlen,
        // only to be reported.
        for (const QString &name : lueckenhaft)
            if (!da.contains(name) && !gesichert.contains(name))
                plan.fehlen << basis + name;
    };
    // Two passes over one directory would list each picture as deleted in the work pass, so the
    // backup's folders and missing records are merged first.
    if (plan.einVerzeichnis()) {
        // A picture of the same name as a work file wins, as it is copied last.
        QMap<QString, QString> beide = kopierbareDateien(arbeit);
        beide.insert(kopierbareDateien(bilder));
        // The two missing records are merged as well, so a name missing from either folder is
        // treated as missing.
        planen(arbeitsverzeichnis, beide, vereinigt(luecken.arbeit, luecken.bilder));
    } else {
        planen(arbeitsverzeichnis, kopierbareDateien(arbeit), luecken.arbeit);
        planen(bildverzeichnis, kopierbareDateien(bilder), luecken.bilder);
    }
    return plan;
}

bool Wiederherstellungsplan::einVerzeichnis() const
{
    // canonicalFilePath is empty for a path that does not exist, so a missing directory never
    // counts as the same directory.
    const QString arbeit = QFileInfo(arbeitsverzeichnis).canonicalFilePath();
    return !arbeit.isEmpty() && arbeit == QFileInfo(bildverzeichnis).canonicalFilePath();
}

QString Wiederherstellungsplan::text() const
{
    return QStringLiteral("Die Wiederherstellung aus %1 ersetzt den Inhalt von %2 und %3.")
               .arg(backup, arbeitsverzeichnis, bildverzeichnis)
           + abschnitt(QStringLiteral("Ersetzt werden:"), ersetzt)
           + abschnitt(QStringLiteral("Aus dem Backup dazu kommen:"), neu)
           + abschnitt(QStringLiteral("Gelöscht werden:"), geloescht) + lueckenAbschnitte();
}

QString Wiederherstellungsplan::hinweis() const
{
    return lueckenAbschnitte().mid(2); // without the blank line that leads each section
}

QString Wiederherstellungsplan::lueckenAbschnitte() const
{
    // Both sections are empty when behalten and fehlen are both empty, which makes hinweis() empty
    // too.
    return abschnitt(QStringLiteral("Diese Dateien fehlen im Backup; ihre aktuelle Fassung bleibt erhalten:"),
                     behalten)
           + abschnitt(QStringLiteral("Diese Dateien fehlen im Backup und gibt es auch jetzt nicht:"), fehlen);
}
