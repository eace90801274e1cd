#pragma once

#include <QFileDevice>
#include <QString>

// German texts of file failures.
QString cannotOpenMessage(const QString &path);   // "Datei %s kann nicht geöffnet werden"
QString cannotCreateMessage(const QString &path); // "Datei %s kann nicht erstellt werden"
// A readable German text for an I/O failure reported by Qt.
QString fileErrorMessage(QFileDevice::FileError error, const QString &path);
QString notRegularFileMessage(const QString &path);     // "%s ist keine reguläre Datei"
QString outOfMemoryReadingMessage(const QString &path); // "Nicht genügend Arbeitsspeicher zum Lesen von %s"
QString outOfMemoryWritingMessage(const QString &path); // "Nicht genügend Arbeitsspeicher zum Schreiben von %s"
QString readFailedMessage(const QString &path);         // "Datei %s kann nicht gelesen werden"
QString writeFailedMessage(const QString &path);        // "Datei %s kann nicht geschrieben werden"
