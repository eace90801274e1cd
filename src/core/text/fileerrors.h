#pragma once

#include <QFileDevice>
#include <QString>

// German texts of file failures.
QString cannotOpenMessage(const QString &path);   // "Datei %s kann nicht geöffnet werden"
QString cannotCreateMessage(const QString &path); // "Datei %s kann nicht erstellt werden"
// A readable German text for an I/O failure reported by Qt.
QString fileErrorMessage(QFileDevice::FileError error, const QString &path);
