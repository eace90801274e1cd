#pragma once

#include "core/settings/fileoperations.h"

#include <QString>

// Moves the backups of the backup directory D one number up and a complete
// new backup in as Backup1, the oldest aside under a hidden name. Every rename
// is written down first in a journal in D, so a run that is killed half-way
// is undone by the next one: aufraeumen() puts the old backups back where
// they were and removes what a killed run left hidden in D. Both run only
// while the caller holds the lock of D (Backupsperre).
class Backuprotation
{
public:
    Backuprotation(FileOperations &files, const QString &backupverzeichnis);

    // Undoes a rotation that did not get as far as making the new backup
    // Backup1, then removes every hidden ".Backup-neu-…" and ".Backup-alt-…"
    // directory. Throws QzError, and leaves everything as it is, when an old
    // backup cannot be put back.
    void aufraeumen();

    // Keeps backups 1 to backupzahl (moved up one number), moves the oldest
    // kept one, Backup(backupzahl + 1), aside and makes 'neues' Backup1.
    // Returns the hidden path the oldest went to (empty when there was none),
    // for the caller to empty and remove. Throws QzError when a rename fails,
    // after putting back those before it.
    QString rotieren(int backupzahl, const QString &neues);

    // A new hidden name ".Backup-<art>-<8 hex digits>" in D that is not taken.
    QString versteckterName(const QString &art) const;

    static QString journalName();
    // Ends the message of a backup that stopped before it changed anything.
    static QString unveraendertText();

private:
    QString pfad(const QString &name) const;

    FileOperations &m_files;
    QString m_verzeichnis;
};
