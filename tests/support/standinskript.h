#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// Writes a shell script to 'pfad' and makes it executable: a stand-in for a
// compiler in tests. Returns the path, or an empty string when it cannot.
inline QString standinSkript(const QString &pfad, const QByteArray &inhalt)
{
    QFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly))
        return {};
    datei.write("#!/bin/sh\n" + inhalt);
    datei.close();
    datei.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return pfad;
}
