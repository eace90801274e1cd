/*
 * Takes a snapshot of one file: its size, its modification time in UTC, and a SHA-256 hash read
 * through the open file. The comparison uses only the size and the hash, and two absent states
 * count as equal.
 */
#include "core/text/dateistand.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

Dateistand Dateistand::lesen(const QString &pfad)
{
    Dateistand stand;
    const QFileInfo info(pfad);
    if (!info.isFile())
        return stand;
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        return stand;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&datei);
    stand.vorhanden = true;
    stand.groesse = info.size();
    stand.geaendert = info.lastModified().toUTC();
    stand.pruefsumme = hash.result();
    return stand;
}

bool Dateistand::gleicherInhalt(const Dateistand &anderer) const
{
    if (vorhanden != anderer.vorhanden)
        return false;
    return !vorhanden || (groesse == anderer.groesse && pruefsumme == anderer.pruefsumme);
}
