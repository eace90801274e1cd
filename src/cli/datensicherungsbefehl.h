#pragma once

#include <QStringList>

// qzc backup [--settings FILE]: makes a backup as the editor's "Jetzt sichern"
// does, with the backup settings of verzeichnisse.txt (without --settings the
// file the editor reads). 'argumente' are the words after "backup".
// Returns the exit status: 0 done, 1 a German message on stderr naming what
// failed (a backup that lacks files is made but counts as failed), 2 a wrong
// call.
int backupBefehl(const QStringList &argumente);

// qzc restore N --yes [--settings FILE]: restores BackupN over the work and
// the picture directory as the editor's restore window does. Without --yes it
// only prints what it would replace, delete and keep, and exits with 1.
int restoreBefehl(const QStringList &argumente);
