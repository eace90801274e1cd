#pragma once

#include "core/text/dateiwaechter.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>

class AskUser;
class DokumentBefehle;
class QStatusBar;
class QWidget;
class TMDIChild;

// What the editor does when a file it has open is changed by another program
// (a "git pull", another editor): a file whose document has no unsaved edits
// is read again, with a note in the status bar; a document with unsaved edits
// asks first, and when the user keeps them, the next save asks before it
// writes over the newer file. A file deleted on disk leaves its document open,
// marked changed, so it is written again at the next save.
//
// The document windows are followed through the document commands; the
// menu, the project and the palette register what they hold (anmelden).
class Aenderungsaufsicht : public QObject
{
    Q_OBJECT
public:
    // What is watched for one owner (a document window, the menu, ...).
    struct Beobachtung
    {
        QStringList dateien;
        std::function<bool()> geaendert;        // has unsaved edits
        std::function<void()> neuLaden;         // reads the files again
        std::function<void()> alsGeaendertMarkieren; // its file was deleted
    };

    // fenster: the parent of the questions; statusleiste: where the notes go.
    Aenderungsaufsicht(DokumentBefehle &dokumente, AskUser &ask, QWidget &fenster, QStatusBar &statusleiste,
                       QObject *parent = nullptr);

    Dateiwaechter &waechter() { return m_waechter; }

    // Watches the owner's files with what is on disk now as its own state
    // (after it read or wrote them); replaces what the owner registered
    // before. The registration ends when the owner is destroyed.
    void anmelden(QObject *besitzer, const Beobachtung &beobachtung);
    void abmelden(QObject *besitzer);

    // Asked before the files are written: true when none of them was changed
    // by another program since the editor read or wrote it, or when the user
    // agrees to write over the newer file.
    bool ueberschreibenErlaubt(const QStringList &dateien, QWidget *eltern);

    // "Die Datei %1 wurde außerhalb des Editors geändert. Neu laden und die
    // eigenen Änderungen verwerfen?"
    static QString neuLadenFrage(const QString &pfad);
    static QString ueberschreibenFrage(const QString &pfad);

private:
    void fensterAnmelden(TMDIChild *window);
    void fensterNeuLaden(TMDIChild *window);
    void geaendert(const QString &pfad);
    void geaenderteBehandeln();
    void geloescht(const QString &pfad);
    QList<QObject *> besitzerVon(const QString &pfad) const;

    DokumentBefehle &m_dokumente;
    AskUser &m_ask;
    QWidget &m_fenster;
    QStatusBar &m_statusleiste;
    Dateiwaechter m_waechter;
    QHash<QObject *, Beobachtung> m_beobachtungen;
    QStringList m_geaendert; // changed files not yet handled: one question for an owner's files
    bool m_behandelt = false; // a question about changed files waits for its answer
};
