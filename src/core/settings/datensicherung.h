#pragma once

#include "core/settings/fileoperations.h"

#include <QString>
#include <QStringList>

// Rotating backups of the work and picture directories under the backup
// directory D: D/Backup1 is the newest, a higher number is older, each holding
// "Arbeit" and "Bilder" with copies of the files (not the subdirectories) that
// lie directly in the two directories.
//
// Every operation throws QzError with a German message when it stops, and also
// when it ran to the end but single files could not be copied, deleted or
// renamed: the message then names all of them.
class Datensicherung
{
public:
    explicit Datensicherung(FileOperations &files = FileOperations::real());

    // D + separator + name; a separator typed at the end of D is dropped.
    static QString backupPfad(const QString &backupverzeichnis, const QString &name);
    // The entries "Backup*" of D, directories and plain files, without hidden
    // ones, in the order of their numbers ("Backup2" before "Backup10").
    static QStringList backupsAuflisten(const QString &backupverzeichnis);

    // Makes a new Backup1 and keeps n older ones; a negative n counts as 0.
    // Nothing is rotated or copied when a source directory is missing or the
    // oldest backup cannot be removed.
    void sichern(const QString &arbeitsverzeichnis, const QString &bildverzeichnis,
                 const QString &backupverzeichnis, int backupzahl);

    // Brings the two directories back to the state of the backup at path:
    // files of the backup replace those of the same name, files the backup does
    // not hold are deleted, subdirectories stay. An entry without both "Arbeit"
    // and "Bilder" is refused before anything is touched.
    void wiederherstellen(const QString &backup, const QString &arbeitsverzeichnis,
                          const QString &bildverzeichnis);

    // Deletes every file directly in dir, then removes dir if it is empty.
    void VerzeichnisLeeren(const QString &dir);
    // Copies every file directly in source into target under the same name,
    // replacing files there; subdirectories are skipped.
    void DateienKopieren(const QString &source, const QString &target);

    // The files that failed so far, and the text naming them.
    QStringList nichtKopiert() const { return m_nichtKopiert; }
    QStringList nichtGeloescht() const { return m_nichtGeloescht; }
    QString fehlerText() const;

private:
    void rotieren(const QString &backupverzeichnis, int backupzahl);
    void aeltestesEntfernen(const QString &aeltestes);
    void verzeichnisAnlegen(const QString &path);
    void ueberzaehligeLoeschen(const QString &dir, const QStringList &behalten);
    [[noreturn]] void abbrechen(const QString &text) const;
    void fehlerMelden(const QString &einleitung) const;

    FileOperations &m_files;
    QStringList m_nichtKopiert;
    QStringList m_nichtGeloescht;
};
