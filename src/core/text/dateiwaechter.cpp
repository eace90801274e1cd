/*
 * Keys are cleaned absolute paths, so the watcher's reports match m_bekannt. File and directory
 * events mark paths in m_vorgemerkt and restart the single-shot timer. When the timer fires,
 * pruefen reads each marked file, registers it again, and emits geaendert or geloescht only when
 * the state differs from both m_gemeldet and m_bekannt. beobachten resets both maps to the state
 * on disk.
 */
#include "core/text/dateiwaechter.h"

#include <QDir>
#include <QFileInfo>

Dateiwaechter::Dateiwaechter(QObject *parent) : QObject(parent)
{
    m_sammler.setSingleShot(true);
    m_sammler.setInterval(200);
    connect(&m_sammler, &QTimer::timeout, this, &Dateiwaechter::pruefen);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &Dateiwaechter::vormerken);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &Dateiwaechter::verzeichnisVormerken);
}

QString Dateiwaechter::schluessel(const QString &pfad)
{
    return QDir::cleanPath(QFileInfo(pfad).absoluteFilePath());
}

void Dateiwaechter::beobachten(const QString &pfad)
{
    if (pfad.isEmpty())
        return;
    const QString datei = schluessel(pfad);
    const Dateistand stand = Dateistand::lesen(datei);
    m_bekannt.insert(datei, stand);
    m_gemeldet.insert(datei, stand);
    m_vorgemerkt.remove(datei);
    wiederAnmelden(datei);
}

void Dateiwaechter::vergessen(const QString &pfad)
{
    const QString datei = schluessel(pfad);
    m_bekannt.remove(datei);
    m_gemeldet.remove(datei);
    m_vorgemerkt.remove(datei);
    m_watcher.removePath(datei);
    const QString verzeichnis = QFileInfo(datei).absolutePath();
    // The directory stays watched while another known file still lives in it.
    for (auto it = m_bekannt.cbegin(); it != m_bekannt.cend(); ++it) {
        if (QFileInfo(it.key()).absolutePath() == verzeichnis)
            return;
    }
    m_watcher.removePath(verzeichnis);
}

bool Dateiwaechter::beobachtet(const QString &pfad) const
{
    return m_bekannt.contains(schluessel(pfad));
}

bool Dateiwaechter::fremdGeaendert(const QString &pfad) const
{
    const auto it = m_bekannt.constFind(schluessel(pfad));
    return it != m_bekannt.cend() && !it->gleicherInhalt(Dateistand::lesen(it.key()));
}

void Dateiwaechter::vormerken(const QString &pfad)
{
    // The watcher reports paths as they were added, which are the keys. Paths it no longer knows
    // are ignored.
    if (!m_bekannt.contains(pfad))
        return;
    m_vorgemerkt.insert(pfad);
    // Restarting the timer on every event delays the check until events pause for the whole
    // interval.
    m_sammler.start();
}

void Dateiwaechter::verzeichnisVormerken(const QString &verzeichnis)
{
    const QString dir = QDir::cleanPath(verzeichnis);
    for (auto it = m_bekannt.cbegin(); it != m_bekannt.cend(); ++it) {
        // A directory event does not say which file changed, so every known file in that directory
        // is marked.
        if (QFileInfo(it.key()).absolutePath() == dir)
            m_vorgemerkt.insert(it.key());
    }
    if (!m_vorgemerkt.isEmpty())
        m_sammler.start();
}

void Dateiwaechter::pruefen()
{
    m_sammler.stop();
    // Called with nothing marked, pruefen checks every known file. std::exchange empties the
    // marked set before the loop.
    const QSet<QString> pfade = m_vorgemerkt.isEmpty() ? QSet<QString>(m_bekannt.keyBegin(), m_bekannt.keyEnd())
                                                         : std::exchange(m_vorgemerkt, {});
    for (const QString &pfad : pfade) {
        if (!m_bekannt.contains(pfad))
            continue; // forgotten by a reaction to an earlier file
        const Dateistand jetzt = Dateistand::lesen(pfad);
        // The file is registered again before comparing, because a rename over it drops it from
        // QFileSystemWatcher.
        wiederAnmelden(pfad);
        // For example, when another program writes the same new contents twice, the second check
        // equals m_gemeldet and nothing is emitted again.
        if (jetzt.gleicherInhalt(m_gemeldet.value(pfad)))
            continue;
        m_gemeldet.insert(pfad, jetzt);
        if (jetzt.gleicherInhalt(m_bekannt.value(pfad)))
            continue; // back to what the editor has
        if (jetzt.vorhanden)
            emit geaendert(pfad);
        else
            emit geloescht(pfad);
    }
}

void Dateiwaechter::wiederAnmelden(const QString &pfad)
{
    const QString verzeichnis = QFileInfo(pfad).absolutePath();
    if (!m_watcher.directories().contains(verzeichnis) && QFileInfo(verzeichnis).isDir())
        m_watcher.addPath(verzeichnis);
    if (!m_watcher.files().contains(pfad) && QFileInfo(pfad).isFile())
        m_watcher.addPath(pfad);
}
