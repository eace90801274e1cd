#pragma once

#include "core/project/zelle.h"

#include <QList>
#include <QStringList>

// The project file (.QZP): 8-bit text with CR LF line ends and no header,
// three lines per cell in project order: description, file, name. The tree
// of the cell list is not stored; every cell reads back at the top level.

// The cells of the file's lines, three at a time. A group cut short by the end
// gets empty texts, so an empty line after the last group is one more cell.
QList<Zelle> projektAusZeilen(const QStringList &zeilen);
QStringList projektZeilen(const QList<Zelle> &zellen);

// Throw QzError with the German message when the file cannot be read or
// written. Writing replaces the file through a temporary file.
QList<Zelle> projektLesen(const QString &pfad);
void projektSchreiben(const QString &pfad, const QList<Zelle> &zellen);
