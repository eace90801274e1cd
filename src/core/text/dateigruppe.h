#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

// New contents for one file of a group.
struct Dateiinhalt
{
    QString pfad;
    QByteArray bytes;
};

// Replaces several files that belong together (the two menu files) so that
// either all get their new contents or none changes: every file is first
// written completely to a temporary file beside it; only then are the old
// files kept aside (a hard link, or a copy where links are not possible) and
// the temporary files renamed over them. When a rename fails, the files
// already replaced get their old contents back. Each target follows the rule
// of ersetzungsziel() (links followed, only regular files replaced), checked
// for all files before anything is written. Throws QzError with the German
// message naming the file that failed:
//   "%s ist keine reguläre Datei"          a FIFO, device, directory, ... in the way
//   "%s und %s sind dieselbe Datei; ..."   two names of the group reach one file
//   "Datei %s kann nicht erstellt werden"  no temporary file beside it
//   "Schreibfehler in Datei %s ..."        writing failed (disk full, size limit)
//   "Datei %s kann nicht ersetzt werden"   keeping the old file or the rename failed
void dateienGemeinsamErsetzen(const QList<Dateiinhalt> &dateien);

// The same with the rename step given by the caller (tests make it fail);
// it returns whether 'von' now has the name 'nach'.
using Umbenenner = std::function<bool(const QString &von, const QString &nach)>;
void dateienGemeinsamErsetzen(const QList<Dateiinhalt> &dateien, const Umbenenner &umbenennen);
