#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// What a backup lacks: the entries of the work and the picture directory it
// could not read or left out because they are no regular files. Kept beside
// "Arbeit" and "Bilder" in the file named by dateiname(), one line
// "Arbeit/<name>" or "Bilder/<name>" each. The file is UTF-8, so every file
// name survives, with "%", CR and LF in a name written %25, %0D and %0A. A
// backup without the file lacks nothing (every backup of older versions).
class FehlendeDateien
{
public:
    static QString dateiname();

    QStringList arbeit;
    QStringList bilder;

    bool isEmpty() const { return arbeit.isEmpty() && bilder.isEmpty(); }
    QByteArray bytes() const;
    static FehlendeDateien ausBytes(const QByteArray &bytes);
    // The record of the backup directory, empty when it has none. Throws
    // QzError when there is one that cannot be read.
    static FehlendeDateien lesen(const QString &backup);
};
