#pragma once

#include <QObject>

class AskUser;
class DokumentBefehle;
class Druckdialog;
class QAction;
class TMDIChild;

// "&Exportieren...", "&Drucken..." and "Ausführungsreihenfolge anzeigen" on the
// active diagram window. The export and the print paint the whole diagram with
// the window's renderer and its order setting, without the selection.
class ExportBefehle : public QObject
{
    Q_OBJECT
public:
    // reihenfolge: the checkable action of the order; its state holds for
    // every diagram window, also those opened later.
    ExportBefehle(DokumentBefehle &dokumente, AskUser &ask, Druckdialog *drucker, QAction *reihenfolge,
                  QObject *parent = nullptr);

    // Asks for the file (PNG, SVG or PDF) and writes it; false when nothing
    // was written (no diagram, cancelled, failed: the message was shown).
    // Drucken prints through 'drucker' (null: nothing is printed).
    bool Exportieren();
    bool Drucken();

private:
    // The active window when it shows a diagram; else a message and null.
    TMDIChild *diagrammfenster();
    void reihenfolgeAnwenden();

    DokumentBefehle &m_dokumente;
    AskUser &m_ask;
    Druckdialog *m_drucker;
    QAction *m_reihenfolge;
};
