#include "core/settings/backupsperre.h"

#include "core/text/qzerror.h"

#include <QDir>

namespace {

QString pfadIn(const QString &verzeichnis)
{
    return QDir(verzeichnis).filePath(Backupsperre::dateiname());
}

} // namespace

Backupsperre::Backupsperre(const QString &backupverzeichnis)
    : m_verzeichnis(backupverzeichnis), m_datei(pfadIn(backupverzeichnis))
{
    // A backup of large directories may take minutes; only a lock whose
    // process has ended is stale.
    m_datei.setStaleLockTime(0);
}

QString Backupsperre::dateiname()
{
    // Hidden, so that the list of backups never shows it.
    return QStringLiteral(".Backup-Sperre");
}

void Backupsperre::nehmen(std::chrono::milliseconds warten, const QString &folge)
{
    if (m_datei.tryLock(warten))
        return;
    if (m_datei.error() != QLockFile::LockFailedError)
        return;
    qint64 prozess = 0;
    QString rechner, programm;
    const QString wer = m_datei.getLockInfo(&prozess, &rechner, &programm)
                            ? QStringLiteral(" (%1, Prozess %2)").arg(programm).arg(prozess)
                            : QString();
    throw QzError(QStringLiteral("Im Backupverzeichnis %1 läuft gerade ein anderes Backup oder eine "
                                 "Wiederherstellung%2. Bitte versuchen Sie es gleich noch einmal.")
                      .arg(QDir::cleanPath(m_verzeichnis), wer)
                  + folge);
}
