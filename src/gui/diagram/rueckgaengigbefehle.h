#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>

class QAction;
class TMDIChild;
class DokumentBefehle;

// "&Rückgängig" and "&Wiederherstellen" on the active document: its undo
// stack for a diagram, the text's own history for a BASIC text. Enabled only
// when there is a step to take; the hint names it ("Rückgängig: Komponente
// verschieben").
class RueckgaengigBefehle : public QObject
{
    Q_OBJECT
public:
    RueckgaengigBefehle(DokumentBefehle &documents, QAction *undo, QAction *redo, QObject *parent = nullptr);

    void rueckgaengig();
    void wiederherstellen();

private:
    void binden(TMDIChild *window);
    void aktualisieren();

    DokumentBefehle &m_dokumente;
    // The main window may take its actions down before its document windows.
    QPointer<QAction> m_undo;
    QPointer<QAction> m_redo;
    QPointer<TMDIChild> m_window;
    QList<QMetaObject::Connection> m_connections;
};
