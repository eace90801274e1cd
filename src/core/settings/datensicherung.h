#pragma once

#include "core/settings/fileoperations.h"

#include <QString>
#include <QStringList>

#include <chrono>

class Wiederherstellungsplan;

// Rotating backups of the work and picture directories under the backup
// directory D: D/Backup1 is the newest, a higher number is older, each holding
// "Arbeit" and "Bilder" with copies of the regular files (not the
// subdirectories) that lie directly in the two directories, and, when it lacks
// some, the record of them (FehlendeDateien).
//
// Every operation throws QzError with a German message when it stops, and also
// when it ran to the end but single files could not be read, replaced or
// deleted: the message then names all of them. A restore returns a note on
// the files the backup lacks, which kept their current version. A backup and
// a restore hold the lock of the backup directory while they run.
class Datensicherung
{
public:
    // A larger Backupzahl counts as this one.
    static constexpr int kHoechsteBackupzahl = 999;

    explicit Datensicherung(FileOperations &files = FileOperations::real());

    // D + separator + name; a separator typed at the end of D is dropped.
    static QString backupPfad(const QString &backupverzeichnis, const QString &name);
    // The entries "Backup*" of D, directories and plain files, without hidden
    // ones, in the order of their numbers ("Backup2" before "Backup10").
    static QStringList backupsAuflisten(const QString &backupverzeichnis);
    // n within 0 to kHoechsteBackupzahl.
    static int backupzahlBegrenzen(int backupzahl);

    // How long a backup or restore waits for another run on the same backup
    // directory before it refuses.
    void setWartezeit(std::chrono::milliseconds wartezeit) { m_wartezeit = wartezeit; }

    // Makes a new Backup1 and keeps n older ones. First it undoes what a
    // killed run left in D. The new backup is copied completely into a new
    // hidden directory; only then do the older ones move up, the oldest goes
    // and the new one becomes Backup1. A file that cannot be read and an entry
    // that is no regular file (left out) make the backup incomplete: it
    // records what it lacks, and the thrown message names them. A file that
    // cannot be written into the new backup (a full disk, a file-size limit)
    // abandons it: the older backups stay exactly as they are.
    void sichern(const QString &arbeitsverzeichnis, const QString &bildverzeichnis,
                 const QString &backupverzeichnis, int backupzahl);

    // Carries out the plan: the backup's files replace the entries of the same
    // name, entries the backup does not hold are deleted, those it lacks keep
    // their current version. Nothing is written outside the two directories.
    // All files are first copied into a hidden directory inside the directory
    // they go to; only when every one is there do they replace the current
    // ones, each by a rename, and only when all were replaced are the others
    // deleted. A copy that fails leaves both directories as they were.
    // Returns the note on what the backup lacks, empty when it lacks nothing.
    QString wiederherstellen(const Wiederherstellungsplan &plan);
    // Plans and carries out the restore from the backup at that path.
    QString wiederherstellen(const QString &backup, const QString &arbeitsverzeichnis,
                             const QString &bildverzeichnis);

    // Deletes every entry but the subdirectories directly in dir, then removes
    // dir if it is empty.
    void VerzeichnisLeeren(const QString &dir);
    // The backup's copy step: copies every regular file directly in source
    // into target under the same name, replacing the entry there;
    // subdirectories are skipped, other entries left out. Returns the names
    // not copied (not readable or left out). Throws QzError at the first file
    // that cannot be written.
    QStringList DateienKopieren(const QString &source, const QString &target);

    // Whether the restore replaced or deleted anything in the two directories.
    bool etwasGeaendert() const { return m_geaendert; }
    // What failed or was left out so far, and the text naming it.
    QString fehlerText() const;

private:
    void aeltestesPruefen(const QString &aeltestes) const;
    void aeltestesEntfernen(const QString &aeltestes);
    QString verstecktesVerzeichnis(const QString &in, const QString &name, const QString &folge);
    void verzeichnisAnlegen(const QString &path, const QString &name);
    [[noreturn]] void abbrechen(const QString &text) const;

    FileOperations &m_files;
    std::chrono::milliseconds m_wartezeit;
    QStringList m_nichtGelesen; // each with the system's text
    QStringList m_nichtErsetzt;
    QStringList m_nichtGeloescht;
    QStringList m_ausgelassen;
    QString m_rest; // what was left of the oldest backup
    bool m_geaendert = false;
};
