#pragma once

#include "core/translator/meldungsziel.h"

#include <QObject>

class AskUser;
class DokumentBefehle;
class SettingsStore;
class Textansicht;
class TMDIChild;
class QWidget;

// Goes where a line of the "Meldungen" panel leads: a block is selected and
// scrolled into view in its diagram's window, a BASIC cell's window gets the
// cursor on its line, a cell's window comes to the front (each window opened
// when none shows the file); a menu entry is asked of the menu editor; a line
// of the output without an origin opens the output file read-only there, a
// line of an included file opens that file at the line. What does not exist
// (a deleted block, a file gone, a line past the end) is said in a message.
class Herkunftsanzeige : public QObject
{
    Q_OBJECT
public:
    // settings: the work directory the cells' file names are joined to;
    // dokumente: the document windows; ausgabeansicht: the output file's
    // read-only view; fenster: the parent of messages.
    Herkunftsanzeige(const SettingsStore &settings, AskUser &ask, DokumentBefehle &dokumente,
                     Textansicht &ausgabeansicht, QWidget *fenster);

    void zeigen(const Meldungsziel &ziel);

signals:
    // The menu entry at this position (from 1) of the menu's pre-order walk.
    void menueeintragZeigen(int position);

private:
    void zelleZeigen(const Zeilenherkunft &herkunft);
    // Puts the cursor of a text window on a line, or says that there is none.
    void zeileZeigen(TMDIChild &fenster, int zeile, const QString &name);

    const SettingsStore &m_settings;
    AskUser &m_ask;
    DokumentBefehle &m_dokumente;
    Textansicht &m_ausgabeansicht;
    QWidget *m_fenster;
};
