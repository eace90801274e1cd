#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What a restore from a backup does to the work and the picture directory,
// worked out before anything is touched: the files of the backup replace or
// join those of the same name (a link of that name is replaced, never followed),
// the entries the backup does not hold are deleted, and the entries the backup
// records as lacking keep their current version. Subdirectories stay. Every
// list holds full paths in the two directories, by name.
class Wiederherstellungsplan
{
public:
    // Throws QzError, its text ending in "Es wurde nichts wiederhergestellt.",
    // when a directory is not set, the path is no backup (it lacks "Arbeit" or
    // "Bilder") or the backup's record of what it lacks cannot be read.
    static Wiederherstellungsplan erstellen(const QString &backup, const QString &arbeitsverzeichnis,
                                            const QString &bildverzeichnis);

    // A file of the backup and the path it is restored to.
    struct Kopie
    {
        QString quelle;
        QString ziel;
    };

    QString backup;
    QString arbeitsverzeichnis;
    QString bildverzeichnis;
    QStringList ersetzt;   // exist now and get the backup's version
    QStringList neu;       // files of the backup that do not exist now
    QStringList geloescht; // the backup does not hold them
    QStringList behalten;  // the backup lacks them: they stay as they are
    QStringList fehlen;    // the backup lacks them, and they do not exist now
    QList<Kopie> kopien;   // for ersetzt and neu, in the order of the directories and names

    // Whether work and pictures are the same directory (one list of each then).
    bool einVerzeichnis() const;
    // The German description of all of it, for a question before the restore.
    QString text() const;
    // The German note on what the backup lacks, empty when it lacks nothing.
    QString hinweis() const;

private:
    QString lueckenAbschnitte() const;
};
