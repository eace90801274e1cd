/*
 * Implements copy, cut and paste of diagram block groups between the active diagram window and the
 * system clipboard. zielfenster() picks the target: the active document, unless it is a text
 * document or the focus lies in another top-level window. The kann… queries feed the menu state,
 * and zustandGeaendert tells the main window to ask them again. That happens on clipboard changes,
 * on activating another subwindow, and on selection, pressed-block or memo changes in the bound
 * window. binden() keeps the per-window connections in m_verbindungen and replaces them on each
 * rebinding.
 */
#include "gui/diagram/zwischenablagebefehle.h"

#include "core/diagram/diagrammdokument.h"
#include "core/diagram/diagramminteraktion.h"
#include "core/diagram/einfuegeposition.h"
#include "core/diagram/komponentengruppe.h"
#include "core/text/qzerror.h"
#include "gui/common/askuser.h"
#include "gui/diagram/diagrammflaeche.h"
#include "gui/diagram/dokumentbefehle.h"
#include "gui/diagram/tmdichild.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QScrollArea>

#include <optional>

ZwischenablageBefehle::ZwischenablageBefehle(DokumentBefehle &documents, AskUser &ask, QObject *parent)
    : QObject(parent), m_dokumente(documents), m_ask(ask)
{
    if (QMdiArea *area = documents.mdiArea())
        connect(area, &QMdiArea::subWindowActivated, this, &ZwischenablageBefehle::binden);
    // The clipboard can also change from other applications, so paste availability is announced
    // again on every change.
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &ZwischenablageBefehle::zustandGeaendert);
    binden();
}

void ZwischenablageBefehle::binden()
{
    for (const QMetaObject::Connection &c : std::as_const(m_verbindungen))
        disconnect(c);
    m_verbindungen.clear();
    m_fenster = m_dokumente.aktivesDokument();
    if (TMDIChild *w = m_fenster) {
        // Selection, pressed block, blocks removed or a text shown.
        const auto melden = [this] { emit zustandGeaendert(); };
        m_verbindungen << connect(&w->interaktion(), &DiagrammInteraktion::zustandGeaendert, this, melden);
        m_verbindungen << connect(&w->interaktion(), &DiagrammInteraktion::aktuelleGeaendert, this, melden);
        m_verbindungen << connect(&w->dokument(), &DiagrammDokument::memoChanged, this, melden);
        // Queued, so the rebinding runs from the event loop after the destroyed signal has been
        // delivered, not during the window's teardown.
        m_verbindungen << connect(w, &QObject::destroyed, this, &ZwischenablageBefehle::binden,
                                  Qt::QueuedConnection);
    }
    emit zustandGeaendert();
}

TMDIChild *ZwischenablageBefehle::zielfenster() const
{
    TMDIChild *w = m_dokumente.aktivesDokument();
    if (!w || w->dokument().istText())
        return nullptr;
    const QWidget *focus = QApplication::focusWidget();
    // No focus widget at all counts as a match; a focus in another top-level window, such as a
    // dialog, makes the commands unavailable here.
    return !focus || focus->window() == w->window() ? w : nullptr;
}

bool ZwischenablageBefehle::kannKopieren() const
{
    const TMDIChild *w = zielfenster();
    return w && !w->interaktion().gruppe().isEmpty();
}

bool ZwischenablageBefehle::kannEinfuegen() const
{
    const QMimeData *daten = QApplication::clipboard()->mimeData();
    return zielfenster() && daten && daten->hasFormat(KomponentenGruppe::MimeTyp);
}

void ZwischenablageBefehle::kopieren()
{
    TMDIChild *w = zielfenster();
    if (!w)
        return;
    const QList<TKomponente *> gruppe = w->interaktion().gruppe();
    if (!gruppe.isEmpty())
        QApplication::clipboard()->setMimeData(KomponentenGruppe::mimeDaten(w->dokument(), gruppe));
}

void ZwischenablageBefehle::ausschneiden()
{
    TMDIChild *w = zielfenster();
    if (!w)
        return;
    const QList<TKomponente *> gruppe = w->interaktion().gruppe();
    if (gruppe.isEmpty())
        return;
    // Refused before anything changes: the clipboard keeps what it held.
    if (w->dokument().nachAussenVerbunden(gruppe)) {
        m_ask.showWarning(w, TMDIChild::NochVerbunden, QStringLiteral("Warnung"));
        return;
    }
    QApplication::clipboard()->setMimeData(KomponentenGruppe::mimeDaten(w->dokument(), gruppe));
    // The group is deleted only after the clipboard has been written, so the copied data still
    // describes the blocks as they were.
    w->dokument().gruppeLoeschen(gruppe);
    w->neuZeichnen();
}

void ZwischenablageBefehle::einfuegen()
{
    TMDIChild *w = zielfenster();
    const QMimeData *daten = QApplication::clipboard()->mimeData();
    if (!w || !daten || !daten->hasFormat(KomponentenGruppe::MimeTyp))
        return;
    // Kept in an optional so the group can be declared before the try block, where decoding may
    // fail.
    std::optional<KomponentenGruppe> gruppe;
    try {
        gruppe = KomponentenGruppe::dekodieren(daten->data(KomponentenGruppe::MimeTyp));
    } catch (const QzError &) {
        return; // not a group of ours: nothing to paste, nothing to say
    }
    // The visible part of the canvas, and the mouse when it is over it.
    QWidget *viewport = w->scrollArea()->viewport();
    DiagrammFlaeche *canvas = w->canvas();
    // The visible rectangle in canvas coordinates: the viewport's origin mapped into the canvas,
    // with the viewport's size. For example, a 400×300 viewport scrolled 200 px down gives the
    // rectangle at (0,200) with size 400×300.
    const QRect sichtbar(canvas->mapFrom(viewport, QPoint(0, 0)), viewport->size());
    std::optional<QPoint> maus;
    const QPoint global = QCursor::pos();
    const QWidget *unter = QApplication::widgetAt(global);
    // The mouse counts only when the widget under it belongs to this canvas and the point lies
    // inside the viewport. A cursor over a scroll bar or another window leaves maus empty.
    if (unter && (unter == canvas || unter == viewport || canvas->isAncestorOf(unter))
        && viewport->rect().contains(viewport->mapFromGlobal(global)))
        maus = canvas->mapFromGlobal(global);
    // The top-left corners of the pasted blocks and of the blocks already in the document, from
    // which Einfuegeposition chooses the offset.
    QList<QPoint> gruppenPositionen;
    for (const auto &k : gruppe->komponenten)
        gruppenPositionen.append(QPoint(k->left(), k->top()));
    QList<QPoint> belegt;
    for (const TKomponente *k : w->dokument().komponenten())
        belegt.append(QPoint(k->left(), k->top()));
    const QPoint versatz =
        Einfuegeposition::versatz(gruppe->umriss(), gruppenPositionen, belegt, maus, sichtbar);
    // The group is moved into the document and must not be used after this line.
    const QList<TKomponente *> neu = w->dokument().einfuegen(std::move(*gruppe), versatz);
    // The pasted blocks replace the selection, so a following copy or cut acts on them.
    w->interaktion().auswaehlen(neu);
    w->neuZeichnen();
}
