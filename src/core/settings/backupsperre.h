#pragma once

#include <QLockFile>
#include <QString>

#include <chrono>

// Keeps two runs on one backup directory apart (two backups, or a backup and
// a restore, from qzc and from editors): a lock file in the directory, held
// while a run works there and removed at its end. A lock whose process no
// longer runs is taken over, whatever its age.
class Backupsperre
{
public:
    static constexpr std::chrono::milliseconds kWartezeit{5000};

    explicit Backupsperre(const QString &backupverzeichnis);

    // Waits up to 'warten' for a run that holds the lock. Throws QzError,
    // its text ending in 'folge', when that run still holds it then. When the
    // lock file cannot be made at all (the directory is missing or read-only)
    // the run goes on without it: nothing can be written there by anyone.
    void nehmen(std::chrono::milliseconds warten, const QString &folge);

    static QString dateiname();

private:
    QString m_verzeichnis;
    QLockFile m_datei;
};
