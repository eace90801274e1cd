#pragma once

#include "core/text/dateistand.h"

#include <QFileSystemWatcher>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>

// Watches the files of open documents for changes made outside the editor.
// For every watched file it keeps the state the editor last read or wrote
// (bekannt) and tells a change only when the contents on disk differ from
// it, so the editor's own saves, which replace the file by a rename, go
// unnoticed. QFileSystemWatcher forgets a file that is replaced by a rename;
// the file is watched again after every check, and its directory is watched
// too, so a file deleted and written anew is seen as well. Events are
// collected for a moment before the files are checked, so a file written in
// several steps is reported once.
class Dateiwaechter : public QObject
{
    Q_OBJECT
public:
    explicit Dateiwaechter(QObject *parent = nullptr);

    // Watches the file with what is on disk now as the editor's state. A path
    // already watched takes the new state (after a save or a reload).
    void beobachten(const QString &pfad);
    // Records what is on disk now as the editor's own state (after a save or
    // a reload), and watches the file again.
    void alsEigenenStandMerken(const QString &pfad) { beobachten(pfad); }
    void vergessen(const QString &pfad);
    bool beobachtet(const QString &pfad) const;
    QStringList pfade() const { return m_bekannt.keys(); }

    // True when the file on disk differs from the editor's state: another
    // program changed or deleted it since the editor last read or wrote it.
    bool fremdGeaendert(const QString &pfad) const;

    // How long events are collected before the files are checked.
    void setSammelzeit(int ms) { m_sammler.setInterval(ms); }

    // Checks the watched files now (the collected events, or all of them).
    void pruefen();

signals:
    // The file's contents differ from what the editor read or wrote, and
    // from what was last reported.
    void geaendert(const QString &pfad);
    // The file is gone.
    void geloescht(const QString &pfad);

private:
    static QString schluessel(const QString &pfad);
    void vormerken(const QString &pfad);
    void verzeichnisVormerken(const QString &verzeichnis);
    void wiederAnmelden(const QString &pfad);

    QFileSystemWatcher m_watcher;
    QTimer m_sammler;
    QHash<QString, Dateistand> m_bekannt;  // what the editor read or wrote
    QHash<QString, Dateistand> m_gemeldet; // what was last reported
    QSet<QString> m_vorgemerkt;
};
