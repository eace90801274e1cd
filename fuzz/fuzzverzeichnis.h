#pragma once

// A directory for the targets whose readers take a path: made once per
// process under the system's temporary directory and emptied before every
// input, so no file of one input is seen by the next.
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdlib>

namespace Fuzzverzeichnis {

// Empties the directory and returns its path with a trailing '/', the way
// the work directory setting is joined to file names.
inline QString leeren()
{
    static QTemporaryDir verzeichnis(QDir::tempPath() + QStringLiteral("/qz-fuzz-XXXXXX"));
    if (!verzeichnis.isValid())
        std::abort();
    QDir dir(verzeichnis.path());
    for (const QString &name : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        const QString pfad = dir.filePath(name);
        if (!QFile::remove(pfad) && !QDir(pfad).removeRecursively())
            std::abort();
    }
    return verzeichnis.path() + QLatin1Char('/');
}

// Writes the bytes as they stand (the set-up of an input must not depend on
// the writers under test).
inline void schreiben(const QString &pfad, const QByteArray &bytes)
{
    QFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly | QIODevice::Truncate) || datei.write(bytes) != bytes.size())
        std::abort();
}

} // namespace Fuzzverzeichnis
