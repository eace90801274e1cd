#include "gui/diagram/rueckgaengigbefehle.h"

#include "core/diagram/diagrammdokument.h"
#include "gui/diagram/dokumentbefehle.h"
#include "gui/diagram/tmdichild.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QUndoStack>

namespace {

const QString kTextschritt = QStringLiteral("Texteingabe");

// The text of a BASIC document window, or null for a diagram.
QPlainTextEdit *textVon(TMDIChild *window)
{
    return window && window->dokument().istText() ? window->memo() : nullptr;
}

void beschriften(QAction *action, const QString &befehl, bool moeglich, const QString &schritt)
{
    action->setEnabled(moeglich);
    const QString hinweis = moeglich && !schritt.isEmpty() ? befehl + QStringLiteral(": ") + schritt : befehl;
    action->setStatusTip(hinweis);
    action->setToolTip(hinweis);
}

} // namespace

RueckgaengigBefehle::RueckgaengigBefehle(DokumentBefehle &documents, QAction *undo, QAction *redo, QObject *parent)
    : QObject(parent), m_dokumente(documents), m_undo(undo), m_redo(redo)
{
    connect(m_undo, &QAction::triggered, this, &RueckgaengigBefehle::rueckgaengig);
    connect(m_redo, &QAction::triggered, this, &RueckgaengigBefehle::wiederherstellen);
    if (QMdiArea *area = documents.mdiArea())
        connect(area, &QMdiArea::subWindowActivated, this, [this] { binden(m_dokumente.aktivesDokument()); });
    binden(m_dokumente.aktivesDokument());
}

void RueckgaengigBefehle::binden(TMDIChild *window)
{
    for (const QMetaObject::Connection &c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    m_window = window;
    if (window) {
        QUndoStack *stack = &window->dokument().undoStack();
        for (auto signal : {&QUndoStack::canUndoChanged, &QUndoStack::canRedoChanged})
            m_connections << connect(stack, signal, this, &RueckgaengigBefehle::aktualisieren);
        for (auto signal : {&QUndoStack::undoTextChanged, &QUndoStack::redoTextChanged})
            m_connections << connect(stack, signal, this, &RueckgaengigBefehle::aktualisieren);
        // A text shown or replaced (a new window saved as BASIC text): bind anew.
        m_connections << connect(&window->dokument(), &DiagrammDokument::memoChanged, this,
                                 [this] { binden(m_window); });
        if (TextMemo *memo = window->dokument().memo())
            m_connections << connect(memo, &TextMemo::changed, this, [this] { binden(m_window); });
        if (QPlainTextEdit *text = window->memo()) {
            m_connections << connect(text, &QPlainTextEdit::undoAvailable, this, &RueckgaengigBefehle::aktualisieren);
            m_connections << connect(text, &QPlainTextEdit::redoAvailable, this, &RueckgaengigBefehle::aktualisieren);
        }
        // The window goes while the MDI area may be tearing down: let go of it
        // at once and ask for the active window only once the event loop runs.
        m_connections << connect(window, &QObject::destroyed, this, [this] {
            binden(nullptr);
            QMetaObject::invokeMethod(
                this, [this] { binden(m_dokumente.aktivesDokument()); }, Qt::QueuedConnection);
        });
    }
    aktualisieren();
}

void RueckgaengigBefehle::aktualisieren()
{
    if (!m_undo || !m_redo)
        return;
    const QString undo = QStringLiteral("Rückgängig");
    const QString redo = QStringLiteral("Wiederherstellen");
    if (QPlainTextEdit *text = textVon(m_window)) {
        beschriften(m_undo, undo, text->document()->isUndoAvailable(), kTextschritt);
        beschriften(m_redo, redo, text->document()->isRedoAvailable(), kTextschritt);
    } else if (m_window) {
        const QUndoStack &stack = m_window->dokument().undoStack();
        beschriften(m_undo, undo, stack.canUndo(), stack.undoText());
        beschriften(m_redo, redo, stack.canRedo(), stack.redoText());
    } else {
        beschriften(m_undo, undo, false, {});
        beschriften(m_redo, redo, false, {});
    }
}

void RueckgaengigBefehle::rueckgaengig()
{
    if (QPlainTextEdit *text = textVon(m_window))
        text->undo();
    else if (m_window)
        m_window->dokument().undoStack().undo();
}

void RueckgaengigBefehle::wiederherstellen()
{
    if (QPlainTextEdit *text = textVon(m_window))
        text->redo();
    else if (m_window)
        m_window->dokument().undoStack().redo();
}
