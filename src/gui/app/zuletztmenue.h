#pragma once

#include "core/settings/zuletztgeoeffnet.h"

#include <QObject>

class QAction;
class QMenu;
class QSettings;

// "Zuletzt geöffnet" in "Datei": the last eight projects and documents, the
// newest first, numbered 1 to 8. An entry whose file is gone stays in the list
// but is disabled; "Liste leeren" empties it. The list is read from and
// written to the user's settings at once (none: kept for this run only).
class ZuletztMenue : public QObject
{
    Q_OBJECT
public:
    // Hangs the submenu into 'datei' before 'vor' (the separator before
    // "&Beenden").
    ZuletztMenue(QMenu &datei, QAction *vor, QSettings *einstellungen, QObject *parent = nullptr);

    QMenu *menue() const { return m_menue; }
    const ZuletztGeoeffnet &liste() const { return m_liste; }

    // A project or document was opened or saved under a name.
    void geoeffnet(const QString &pfad);

signals:
    // An entry was chosen: a project (or a menu file's project) or a document.
    void projektOeffnenGewuenscht(const QString &pfad);
    void dokumentOeffnenGewuenscht(const QString &pfad);

private:
    void aufbauen();
    void sichern();

    ZuletztGeoeffnet m_liste;
    QSettings *m_einstellungen;
    QMenu *m_menue;
};
