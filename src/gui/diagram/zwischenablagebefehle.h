#pragma once

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

class AskUser;
class DokumentBefehle;
class TMDIChild;

// Cut, copy and paste of blocks in the active diagram window, with the wires
// between them, through the clipboard (a KomponentenGruppe under the editor's
// own MIME type, and its text). The main window calls them when no text field
// has the focus.
class ZwischenablageBefehle : public QObject
{
    Q_OBJECT
public:
    ZwischenablageBefehle(DokumentBefehle &documents, AskUser &ask, QObject *parent = nullptr);

    // The active document window when it shows a diagram and the focus lies
    // in the window that holds it (or nowhere); else null.
    TMDIChild *zielfenster() const;

    // Copy and cut: a block is selected or pressed. Paste: a group is on the
    // clipboard.
    bool kannKopieren() const;
    bool kannEinfuegen() const;

    void kopieren();
    // Copies and deletes the group as one step; when a block of it feeds a
    // block outside, nothing happens but the warning.
    void ausschneiden();
    // Pastes the clipboard's group as one step, offset from the copied blocks
    // or at the mouse when it is over the window, within the visible part; the
    // pasted blocks become the selection. Data that is no group is ignored.
    void einfuegen();

signals:
    // What the commands can do may have changed.
    void zustandGeaendert();

private:
    void binden();

    DokumentBefehle &m_dokumente;
    AskUser &m_ask;
    QPointer<TMDIChild> m_fenster;
    QList<QMetaObject::Connection> m_verbindungen;
};
