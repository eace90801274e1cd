#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// What the editor knows of a file on disk at one moment: whether it exists,
// its size, its modification time and a hash of its contents. Two states
// with the same contents count as the same, so a file rewritten with what it
// held (our own atomic save, a "touch") is no change.
struct Dateistand
{
    bool vorhanden = false;
    qint64 groesse = 0;
    QDateTime geaendert;
    QByteArray pruefsumme;

    // The state of the file now; a file that cannot be read counts as absent.
    static Dateistand lesen(const QString &pfad);

    bool gleicherInhalt(const Dateistand &anderer) const;
};
