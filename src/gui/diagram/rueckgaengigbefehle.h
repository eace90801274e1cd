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
// undo group's active stack. That is the stack of a window registered with
// fensterStapel while it is the active window (the menu editor), else the
// active document's: its undo stack for a diagram, the text's own history for
// a BASIC text. Enabled only when there is a step to take; the hint names it
// ("Rückgängig: Komponente verschieben").
class RueckgaengigBefehle : public QObject
{
    Q_OBJECT
public:
    RueckgaengigBefehle(DokumentBefehle &documents, QUndoGroup &gruppe, QAction *undo, QAction *redo,
                        QObject *parent = nullptr);

    // While 'fenster' is the active window, the commands act on 'stapel'.
    void fensterStapel(QWidget *fenster, QUndoStack &stapel);

    void rueckgaengig();
    void wiederherstellen();

protected:
    bool eventFilter(QObject *objekt, QEvent *event) override;

private:
    void binden(TMDIChild *window);
    // Makes the stack of what the user is editing the group's active one.
    void stapelWaehlen();
    void aktualisieren();
    // The text whose own history the commands use, or null.
    QPlainTextEdit *text() const;

    struct Fensterstapel
    {
        QPointer<QWidget> fenster;
        QUndoStack *stapel;
    };

    DokumentBefehle &m_dokumente;
    QUndoGroup &m_gruppe;
    // The main window may take its actions down before its document windows.
    QPointer<QAction> m_undo;
    QPointer<QAction> m_redo;
    QPointer<TMDIChild> m_window;
    QPointer<QUndoStack> m_dokumentStapel; // the active diagram's stack
    QPointer<QPlainTextEdit> m_text;       // the active BASIC text
    QList<Fensterstapel> m_fensterStapel;
    bool m_imFenster = false; // a registered window is the active one
    QList<QMetaObject::Connection> m_connections;
};
