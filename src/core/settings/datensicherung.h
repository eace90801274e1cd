#pragma once

#include "core/settings/fileoperations.h"

#include <QString>
#include <QStringList>

class Wiederherstellungsplan;

// Rotating backups of the work and picture directories under the backup
// directory D: D/Backup1 is the newest, a higher number is older, each holding
// "Arbeit" and "Bilder" with copies of the regular files (not the
// subdirectories) that lie directly in the two directories, and, when it lacks
// some, the record of them (FehlendeDateien).
//
// Every operation throws QzError with a German message when it stops, and also
// when it ran to the end but single files could not be copied, deleted or
// renamed: the message then names all of them. A restore returns a note on
// the files the backup lacks, which kept their current version.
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

    // Makes a new Backup1 and keeps n older ones. The new backup is copied
    // completely into a new directory first; only then do the older ones move
    // up, the oldest goes and the new one becomes Backup1. A file that cannot
    // be read and an entry that is no regular file (left out) make the backup
    // incomplete: it records what it lacks, and the thrown message names them.
    void sichern(const QString &arbeitsverzeichnis, const QString &bildverzeichnis,
                 const QString &backupverzeichnis, int backupzahl);

    // Carries out the plan: the backup's files replace the entries of the same
    // name, entries the backup does not hold are deleted, those it lacks keep
    // their current version. Nothing is written outside the two directories.
    // Returns the note on what the backup lacks, empty when it lacks nothing.
    QString wiederherstellen(const Wiederherstellungsplan &plan);
    // Plans and carries out the restore from the backup at that path.
    QString wiederherstellen(const QString &backup, const QString &arbeitsverzeichnis,
                             const QString &bildverzeichnis);

    // Deletes every entry but the subdirectories directly in dir, then removes
    // dir if it is empty.
    void VerzeichnisLeeren(const QString &dir);
    // Copies every regular file directly in source into target under the same
    // name, replacing the entry there; subdirectories are skipped, other
    // entries left out. Returns the names not copied, left out ones included.
    QStringList DateienKopieren(const QString &source, const QString &target);

    // What failed or was left out so far, and the text naming it.
    QStringList nichtKopiert() const { return m_nichtKopiert; }
    QStringList nichtGeloescht() const { return m_nichtGeloescht; }
    QStringList ausgelassen() const { return m_ausgelassen; }
    QString fehlerText() const;

private:
    void rotieren(const QString &backupverzeichnis, int backupzahl, const QString &neues);
    void aeltestesPruefen(const QString &aeltestes) const;
    void aeltestesEntfernen(const QString &aeltestes);
    QString neuesVerzeichnis(const QString &backupverzeichnis, const QString &art);
    void verzeichnisAnlegen(const QString &path, const QString &name);
    [[noreturn]] void abbrechen(const QString &text) const;

    FileOperations &m_files;
    QStringList m_nichtKopiert;
    QStringList m_nichtGeloescht;
    QStringList m_ausgelassen;
    QString m_rest; // what was left of the oldest backup
};
