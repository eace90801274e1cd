#include "gui/diagram/rueckgaengigbefehle.h"

#include "core/diagram/diagrammdokument.h"
#include "gui/diagram/dokumentbefehle.h"
#include "gui/diagram/tmdichild.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QUndoGroup>
#include <QUndoStack>

namespace {

const QString kTextschritt = QStringLiteral("Texteingabe");

void beschriften(QAction *action, const QString &befehl, bool moeglich, const QString &schritt)
{
    action->setEnabled(moeglich);
    const QString hinweis = moeglich && !schritt.isEmpty() ? befehl + QStringLiteral(": ") + schritt : befehl;
    action->setStatusTip(hinweis);
    action->setToolTip(hinweis);
}

} // namespace

RueckgaengigBefehle::RueckgaengigBefehle(DokumentBefehle &documents, QUndoGroup &gruppe, QAction *undo,
                                         QAction *redo, QObject *parent)
    : QObject(parent), m_dokumente(documents), m_gruppe(gruppe), m_gruppeDa(&gruppe), m_undo(undo), m_redo(redo)
{
    connect(m_undo, &QAction::triggered, this, &RueckgaengigBefehle::rueckgaengig);
    connect(m_redo, &QAction::triggered, this, &RueckgaengigBefehle::wiederherstellen);
    // The labels follow the group; they never reach into a document, which
    // may be going while its stack leaves the group.
    for (auto signal : {&QUndoGroup::canUndoChanged, &QUndoGroup::canRedoChanged})
        connect(&m_gruppe, signal, this, &RueckgaengigBefehle::aktualisieren);
    for (auto signal : {&QUndoGroup::undoTextChanged, &QUndoGroup::redoTextChanged})
        connect(&m_gruppe, signal, this, &RueckgaengigBefehle::aktualisieren);
    connect(&m_gruppe, &QUndoGroup::activeStackChanged, this, &RueckgaengigBefehle::aktualisieren);
    if (QMdiArea *area = documents.mdiArea()) {
        connect(area, &QMdiArea::subWindowActivated, this, [this] {
            anderswo();
            binden(m_dokumente.aktivesDokument());
        });
    }
    // Clicks into a document (also into the one active already) tell where
    // the user goes after an edit elsewhere.
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *jetzt) {
        for (const Fensterstapel &b : std::as_const(m_bereichStapel)) {
            if (jetzt && b.fenster && b.fenster->isAncestorOf(jetzt))
                anderswo();
        }
        stapelWaehlen();
    });
    binden(m_dokumente.aktivesDokument());
}

void RueckgaengigBefehle::bereichStapel(QWidget *bereich, QUndoStack &stapel)
{
    m_gruppe.addStack(&stapel);
    m_bereichStapel.append({bereich, &stapel});
    stapelWaehlen();
}

void RueckgaengigBefehle::stapelNachBearbeitung(QUndoStack &stapel)
{
    m_gruppe.addStack(&stapel);
    // Every index move is an edit, an undo or a redo on it: all mean the user
    // works there. A stack emptied (a file read anew) is no edit.
    connect(&stapel, &QUndoStack::indexChanged, this, [this, &stapel] {
        if (stapel.count() == 0)
            return;
        m_bearbeitet = &stapel;
        stapelWaehlen();
    });
}

void RueckgaengigBefehle::anderswo()
{
    m_bearbeitet = nullptr;
}

void RueckgaengigBefehle::fensterStapel(QWidget *fenster, QUndoStack &stapel)
{
    m_gruppe.addStack(&stapel);
    m_fensterStapel.append({fenster, &stapel});
    fenster->installEventFilter(this);
    stapelWaehlen();
}

bool RueckgaengigBefehle::eventFilter(QObject *objekt, QEvent *event)
{
    const QEvent::Type art = event->type();
    if (art == QEvent::WindowActivate || art == QEvent::WindowDeactivate) {
        // A registered window (its own filter; the application's sees it too,
        // and choosing twice chooses the same): QApplication names the new
        // active window before it tells the old one.
        for (const Fensterstapel &f : std::as_const(m_fensterStapel)) {
            if (f.fenster == objekt) {
                if (art == QEvent::WindowActivate)
                    anderswo();
                stapelWaehlen();
            }
        }
    } else if (art == QEvent::MouseButtonPress && m_bearbeitet) {
        // A click into a document or into a part with a stack of its own, also
        // where the focus is already.
        const auto *widget = qobject_cast<const QWidget *>(objekt);
        const auto liegtIn = [widget](const QWidget *bereich) {
            return widget && bereich && (widget == bereich || bereich->isAncestorOf(widget));
        };
        bool anderer = liegtIn(m_dokumente.mdiArea());
        for (const Fensterstapel &b : std::as_const(m_bereichStapel))
            anderer = anderer || liegtIn(b.fenster);
        if (anderer) {
            anderswo();
            stapelWaehlen();
        }
    }
    return QObject::eventFilter(objekt, event);
}

void RueckgaengigBefehle::binden(TMDIChild *window)
{
    for (const QMetaObject::Connection &c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    m_window = window;
    m_dokumentStapel = window ? &window->dokument().undoStack() : nullptr;
    m_text = window && window->dokument().istText() ? window->memo() : nullptr;
    if (m_dokumentStapel && !m_gruppe.stacks().contains(m_dokumentStapel.data()))
        m_gruppe.addStack(m_dokumentStapel);
    if (window) {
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
    stapelWaehlen();
}

void RueckgaengigBefehle::stapelWaehlen()
{
    // The focus moves while the main window tears its children down.
    if (!m_gruppeDa)
        return;
    const QWidget *aktiv = QApplication::activeWindow();
    const QWidget *fokus = QApplication::focusWidget();
    QUndoStack *stapel = nullptr;
    for (const Fensterstapel &f : std::as_const(m_fensterStapel)) {
        if (f.fenster && f.fenster == aktiv)
            stapel = f.stapel;
    }
    if (!stapel)
        stapel = m_bearbeitet;
    for (const Fensterstapel &b : std::as_const(m_bereichStapel)) {
        if (!stapel && b.fenster && fokus && b.fenster->isAncestorOf(fokus))
            stapel = b.stapel;
    }
    m_imFenster = stapel != nullptr;
    if (!stapel)
        stapel = m_dokumentStapel;
    // A BASIC text has no stack: the group has none active then.
    if (!m_imFenster && m_text)
        stapel = nullptr;
    m_gruppe.setActiveStack(stapel);
    aktualisieren();
}

QPlainTextEdit *RueckgaengigBefehle::text() const
{
    return m_imFenster ? nullptr : m_text.data();
}

void RueckgaengigBefehle::aktualisieren()
{
    if (!m_undo || !m_redo)
        return;
    const QString undo = QStringLiteral("Rückgängig");
    const QString redo = QStringLiteral("Wiederherstellen");
    if (QPlainTextEdit *memo = text()) {
        beschriften(m_undo, undo, memo->document()->isUndoAvailable(), kTextschritt);
        beschriften(m_redo, redo, memo->document()->isRedoAvailable(), kTextschritt);
    } else {
        beschriften(m_undo, undo, m_gruppe.canUndo(), m_gruppe.undoText());
        beschriften(m_redo, redo, m_gruppe.canRedo(), m_gruppe.redoText());
    }
}

void RueckgaengigBefehle::rueckgaengig()
{
    if (QPlainTextEdit *memo = text())
        memo->undo();
    else
        m_gruppe.undo();
}

void RueckgaengigBefehle::wiederherstellen()
{
    if (QPlainTextEdit *memo = text())
        memo->redo();
    else
        m_gruppe.redo();
}
