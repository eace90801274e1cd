/*
 * Builds the "Zuletzt geöffnet" submenu of "Datei" from a ZuletztGeoeffnet list. The submenu is
 * rebuilt when it is constructed, whenever it opens, and after each change, and every change is
 * written to the settings at once when settings were given. Choosing an entry emits the project or
 * document signal, as ZuletztGeoeffnet::istProjekt decides for that path.
 */
#include "gui/app/zuletztmenue.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>

namespace {

// The directory as the user knows it: the home directory as "~".
QString anzeigeVerzeichnis(const QString &pfad)
{
    // absolutePath is the directory that holds the file.
    const QString verzeichnis = QDir::toNativeSeparators(QFileInfo(pfad).absolutePath());
    const QString home = QDir::toNativeSeparators(QDir::homePath());
    // The check requires a separator after home, so "/home/abc" does not count as lying under
    // "/home/ab". For example, with home "/home/u", the file "/home/u/ws/a.QZP" shows as "~/ws".
    if (verzeichnis == home || verzeichnis.startsWith(home + QDir::separator()))
        return QLatin1Char('~') + verzeichnis.mid(home.size());
    return verzeichnis;
}

} // namespace

ZuletztMenue::ZuletztMenue(QMenu &datei, QAction *vor, QSettings *einstellungen, QObject *parent)
    : QObject(parent), m_einstellungen(einstellungen), m_menue(new QMenu(QStringLiteral("&Zuletzt geöffnet"), &datei))
{
    m_menue->setObjectName(QStringLiteral("ZuletztGeoeffnet"));
    m_menue->setToolTipsVisible(true);
    m_menue->menuAction()->setStatusTip(QStringLiteral("Eine der zuletzt geöffneten Dateien wieder öffnen"));
    // The submenu goes before 'vor', with a separator placed above it.
    datei.insertMenu(vor, m_menue);
    datei.insertSeparator(m_menue->menuAction());
    if (m_einstellungen)
        m_liste.lesen(*m_einstellungen);
    // Built again each time it opens: a file may have gone or come back.
    connect(m_menue, &QMenu::aboutToShow, this, &ZuletztMenue::aufbauen);
    aufbauen();
}

void ZuletztMenue::geoeffnet(const QString &pfad)
{
    // An empty path, as for an unnamed file, is not listed.
    if (pfad.isEmpty())
        return;
    m_liste.hinzufuegen(pfad);
    sichern();
    aufbauen();
}

void ZuletztMenue::sichern()
{
    if (!m_einstellungen)
        return;
    m_liste.schreiben(*m_einstellungen);
    // sync writes the settings right away.
    m_einstellungen->sync();
}

void ZuletztMenue::aufbauen()
{
    // Deleted later: the entry that was chosen may be the one still emitting.
    const QList<QAction *> alt = m_menue->actions();
    for (QAction *eintrag : alt) {
        m_menue->removeAction(eintrag);
        eintrag->deleteLater();
    }
    const QStringList dateien = m_liste.dateien();
    for (int i = 0; i < dateien.size(); ++i) {
        const QString pfad = dateien.at(i);
        const QFileInfo info(pfad);
        QString name = info.fileName();
        // A '&' in the file name is doubled so it is not taken as a mnemonic. The leading "&1"
        // makes the number the accelerator, giving for example "&1 Beispiel.QZP   ~/ws".
        name.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction *eintrag =
            m_menue->addAction(QStringLiteral("&%1 %2   %3").arg(i + 1).arg(name, anzeigeVerzeichnis(pfad)));
        // An entry whose file is missing stays in the list but is disabled, and its tip says that
        // the file is gone.
        const bool da = info.isFile();
        eintrag->setEnabled(da);
        eintrag->setData(pfad);
        eintrag->setStatusTip(da ? QDir::toNativeSeparators(pfad)
                                 : QStringLiteral("%1 gibt es nicht mehr").arg(QDir::toNativeSeparators(pfad)));
        eintrag->setToolTip(eintrag->statusTip());
        connect(eintrag, &QAction::triggered, this, [this, pfad] {
            if (ZuletztGeoeffnet::istProjekt(pfad))
                emit projektOeffnenGewuenscht(pfad);
            else
                emit dokumentOeffnenGewuenscht(pfad);
        });
    }
    // An empty list shows a single disabled "(keine)" and no clearing entry.
    if (dateien.isEmpty()) {
        m_menue->addAction(QStringLiteral("(keine)"))->setEnabled(false);
        return;
    }
    m_menue->addSeparator();
    QAction *leeren = m_menue->addAction(QStringLiteral("Liste &leeren"));
    leeren->setStatusTip(QStringLiteral("Die Liste der zuletzt geöffneten Dateien leeren"));
    connect(leeren, &QAction::triggered, this, [this] {
        m_liste.leeren();
        sichern();
        aufbauen();
    });
}
