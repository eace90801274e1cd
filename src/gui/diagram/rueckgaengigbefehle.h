#pragma once

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

class QAction;
class QPlainTextEdit;
class QUndoGroup;
class QUndoStack;
class QWidget;
class TMDIChild;
class DokumentBefehle;

// "&Rückgängig" and "&Wiederherstellen" on what the user is editing now: the
// undo group's active stack. That is, first found: the stack of a window
// registered with fensterStapel while it is the active window (the menu
// editor, the palette's properties window); the stack of stapelNachBearbeitung
// edited last, until the user goes to a document or to one of the places
// registered here (the palette, the project); the stack of a part registered
// with bereichStapel while the focus is in it (the project panel); else the
// active document's: its undo stack for a diagram, the text's own history
// for a BASIC text. Enabled only when there is a step to take; the hint names
// it ("Rückgängig: Komponente verschieben").
class RueckgaengigBefehle : public QObject
{
    Q_OBJECT
public:
    RueckgaengigBefehle(DokumentBefehle &documents, QUndoGroup &gruppe, QAction *undo, QAction *redo,
                        QObject *parent = nullptr);

    // While 'fenster' is the active window, the commands act on 'stapel'.
    void fensterStapel(QWidget *fenster, QUndoStack &stapel);
    // While the focus is in 'bereich' (or a child), the commands act on 'stapel'.
    void bereichStapel(QWidget *bereich, QUndoStack &stapel);
    // After an edit pushed onto 'stapel', the commands act on it until the
    // user activates another place: a document, or a window or part above.
    void stapelNachBearbeitung(QUndoStack &stapel);

    void rueckgaengig();
    void wiederherstellen();

protected:
    bool eventFilter(QObject *objekt, QEvent *event) override;

private:
    void binden(TMDIChild *window);
    // Makes the stack of what the user is editing the group's active one.
    void stapelWaehlen();
    void aktualisieren();
    // The user went to another place: the stack edited last gives way.
    void anderswo();
    // The text whose own history the commands use, or null.
    QPlainTextEdit *text() const;

    struct Fensterstapel
    {
        QPointer<QWidget> fenster;
        QUndoStack *stapel;
    };

    DokumentBefehle &m_dokumente;
    QUndoGroup &m_gruppe;
    QPointer<QUndoGroup> m_gruppeDa;
    // The main window may take its actions down before its document windows.
    QPointer<QAction> m_undo;
    QPointer<QAction> m_redo;
    QPointer<TMDIChild> m_window;
    QPointer<QUndoStack> m_dokumentStapel; // the active diagram's stack
    QPointer<QPlainTextEdit> m_text;       // the active BASIC text
    QList<Fensterstapel> m_fensterStapel;
    QList<Fensterstapel> m_bereichStapel;
    QPointer<QUndoStack> m_bearbeitet; // the stack edited last of stapelNachBearbeitung's
    bool m_imFenster = false; // the active stack is a registered one, no document's
    QList<QMetaObject::Connection> m_connections;
};
