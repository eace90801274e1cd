#pragma once

#include <QString>
#include <QStringList>

// The entries directly in a directory, as backup and restore see them: the
// subdirectories are not their business; everything else is a file to copy
// when it is a regular file or a link to one, and an entry to leave out (and
// name) when it is anything else: a pipe, a socket, a device, a link to a
// directory or to nothing.

// Names of every entry but the subdirectories (hidden ones too), by name.
QStringList eintraegeOhneVerzeichnisse(const QString &dir);
// Whether the entry can be copied as a regular file.
bool alsDateiKopierbar(const QString &path);
// The directory with a separator at its end: settings end with one and names
// are appended directly, and one typed without it still names the directory.
QString mitTrenner(const QString &dir);
// Paths of the names in dir.
QStringList pfadeIn(const QString &dir, const QStringList &namen);
