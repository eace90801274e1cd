#pragma once

#include "core/settings/wiederherstellungsbereich.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

class DokumentBefehle;
class MenueModell;
class Projekt;
class TMDIChild;

// Crash recovery: at every tick of a timer (a minute by default) the unsaved
// state of each changed document window, of the changed menu and of the
// edited project's cell list is written
// into this editor's folder of the recovery area, a state only when it
// differs from the one written before. Saving a document, or closing it
// without saving, drops its state at once; a normal end removes the folder.
// At the next start the states that an editor left behind are offered, and
// restored ones open marked changed under their original names, so they are
// written only when the user saves them.
class Wiederherstellung : public QObject
{
    Q_OBJECT
public:
    static constexpr int kIntervall = 60000; // ms between two ticks

    // wurzel: the recovery area; the editor's own folder is made in it.
    Wiederherstellung(const QString &wurzel, DokumentBefehle &dokumente, MenueModell &menue, Projekt &projekt,
                      QObject *parent = nullptr);

    // Opens this editor's folder and starts the timer. False (with the
    // message in *fehler) when the folder cannot be made; the editor then
    // runs without crash recovery.
    bool starten(QString *fehler = nullptr);
    void setIntervall(int ms) { m_timer.setInterval(ms); }
    Wiederherstellungsbereich &bereich() { return m_bereich; }

    // One tick: writes what changed since the last one.
    void sichern();
    // The normal end: the folder goes, and nothing is written any more.
    void beenden();

    // What was left behind is offered to 'frage' (true: restore). Restored
    // documents open at once; a restored menu or cell list waits until its
    // project is the open one (projektGeoeffnet). Returns that project's path
    // (empty when neither was restored). Declined states are removed.
    using Frage = std::function<bool(const QList<Sicherungseintrag> &eintraege)>;
    QString anbieten(const Frage &frage);
    // After a project became the open one: its restored menu and cells, if
    // any, replace what was read from its files, marked changed.
    void projektGeoeffnet(const QString &pfad);
    // The menu or the project was saved: its state goes.
    void menueGespeichert();
    void projektGespeichert();

signals:
    // A restored document or menu could not be read (the message names it).
    void fehler(const QString &text);
    // The menu model holds a restored menu now.
    void menueWiederhergestellt();

private:
    void fensterErzeugt(TMDIChild *window);
    void entfernen(const QString &kennung);
    void standSichern(const QString &kennung, bool ungespeichert, const std::function<QByteArray()> &abdruck,
                      const std::function<void()> &schreiben);
    void dokumentSichern(TMDIChild *window);
    void menueSichern();
    void projektSichern();
    QString ausstehendAblegen(const QString &kopie, const QStringList &endungen, QStringList *fehler);
    static QByteArray fingerabdruck(const QByteArray &a, const QByteArray &b = QByteArray());

    Wiederherstellungsbereich m_bereich;
    QString m_wurzel;
    DokumentBefehle &m_dokumente;
    MenueModell &m_menue;
    Projekt &m_projektModell;
    QTimer m_timer;
    QHash<QObject *, QString> m_kennungen; // each document window's name in the folder
    QHash<QString, QByteArray> m_geschrieben; // what each state held when written
    int m_naechsteNummer = 1;
    bool m_beendet = false;
    QString m_ausstehendesMenue;  // restored menu copy (a .QZP name in the folder)
    QString m_ausstehendeZellen;  // restored project copy in the folder
    QString m_ausstehendesProjekt; // the project they belong to
};
