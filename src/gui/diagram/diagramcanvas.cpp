/*
 * A widget that draws a TMDIChild's diagram and passes mouse and key input on to the window's
 * interaction object. It watches the document and each block, and repaints on their signals. Its
 * size is recomputed from the blocks' extents in one queued step, so many changes in one pass cost
 * one recalculation. A left press on a block becomes a drag once the mouse moves far enough. A
 * move over empty background updates the wire's rubber band, which the window keeps.
 */
#include "gui/diagram/diagramcanvas.h"

#include "core/diagram/diagramdocument.h"
#include "core/diagram/diagraminteraktion.h"
#include "core/diagram/tkomponente.h"
#include "core/translator/reihenfolge.h"
#include "core/diagram/komponentenpainter.h"
#include "gui/diagram/tmdichild.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>

DiagramCanvas::DiagramCanvas(TMDIChild &window) : QWidget(nullptr), m_window(window)
{
    setObjectName(QStringLiteral("DiagramCanvas"));
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, DiagrammZeichner::hintergrund());
    setPalette(pal);
    QFont f = font();
    f.setPixelSize(-KomponentenPainter::indexFontHoehe());
    setFont(f);

    // The painter asks, block by block, through this callback for the selection, active input and
    // drag state.
    m_zeichner.setZustandFuer([this](const TKomponente &k) { return zustand(k); });

    DiagramDocument &dok = m_window.dokument();
    // Blocks already in the document are watched here; later ones are watched through
    // komponenteHinzugefuegt.
    for (TKomponente *k : dok.komponenten())
        beobachten(k);
    connect(&dok, &DiagramDocument::komponenteHinzugefuegt, this, [this](TKomponente *k) {
        beobachten(k);
        inhaltGeaendert();
    });
    connect(&dok, &DiagramDocument::komponenteEntfernt, this, [this](TKomponente *k) {
        // Drops every connection from the removed block to this canvas. It also clears the pressed
        // block and the drag cursor when either still refers to the removed block.
        disconnect(k, nullptr, this, nullptr);
        if (k == m_pressed)
            m_pressed = nullptr;
        if (k == m_window.interaktion().gezogen())
            unsetCursor();
        inhaltGeaendert();
    });
    // A change of drawing order or of a block needs only a repaint. Wire changes, added blocks and
    // removed blocks may also change the size, so they go through inhaltGeaendert.
    connect(&dok, &DiagramDocument::zeichenreihenfolgeGeaendert, this, qOverload<>(&QWidget::update));
    connect(&dok, &DiagramDocument::draehteGeaendert, this, &DiagramCanvas::inhaltGeaendert);
    connect(&dok, &DiagramDocument::komponenteGeaendert, this, qOverload<>(&QWidget::update));
    connect(&m_window.interaktion(), &DiagramInteraktion::zustandGeaendert, this, qOverload<>(&QWidget::update));
    inhaltGeaendert();
}

void DiagramCanvas::beobachten(TKomponente *k)
{
    connect(k, &TKomponente::repaintRequested, this, qOverload<>(&QWidget::update));
    connect(k, &TKomponente::geometryChanged, this, &DiagramCanvas::inhaltGeaendert);
}

QSize DiagramCanvas::minimumSizeHint() const
{
    return m_extents;
}

QSize DiagramCanvas::sizeHint() const
{
    return m_extents;
}

// Searches from the end of the drawing order, so where blocks overlap the one drawn on top wins.
// 'except' skips the dragged block, so the block beneath it is found.
TKomponente *DiagramCanvas::komponenteAt(const QPoint &pos, const TKomponente *except) const
{
    const QList<TKomponente *> &all = m_window.dokument().zeichenreihenfolge();
    for (qsizetype i = all.size() - 1; i >= 0; --i) {
        TKomponente *k = all.at(i);
        if (k != except && DiagrammZeichner::blockRechteck(*k).contains(pos))
            return k;
    }
    return nullptr;
}

void DiagramCanvas::inhaltGeaendert()
{
    scheduleExtents();
    update();
}

// The first call queues one updateExtents. Further calls before it runs do nothing, because
// m_extentsPending is already set.
void DiagramCanvas::scheduleExtents()
{
    if (m_extentsPending)
        return;
    m_extentsPending = true;
    QMetaObject::invokeMethod(this, [this] { updateExtents(); }, Qt::QueuedConnection);
}

void DiagramCanvas::updateExtents()
{
    // Cleared first, so any change after this point can queue a new pass.
    m_extentsPending = false;
    QSize extents(0, 0);
    // The size is the bottom-right corner furthest out over all blocks. For blocks at (10,20)
    // sized 30x40 and at (100,5) sized 20x20 it is max(40,120) by max(60,25), that is 120x60. With
    // no blocks it is 0x0.
    for (const TKomponente *k : m_window.dokument().komponenten())
        extents = extents.expandedTo(QSize(k->left() + k->width(), k->top() + k->height()));
    if (extents != m_extents) {
        m_extents = extents;
        // updateGeometry runs only on a real change, so the layout reads the new size hints.
        updateGeometry();
    }
}

KomponentenPainter::Zustand DiagramCanvas::zustand(const TKomponente &k) const
{
    const DiagramInteraktion &i = m_window.interaktion();
    return KomponentenPainter::Zustand{i.ausgewaehlt(&k), i.aktiverEingang(&k), &k == i.gezogen()};
}

void DiagramCanvas::setReihenfolgeZeigen(bool an)
{
    if (an == zeigtReihenfolge())
        return;
    // Turning the order on hands the painter a number source; nullptr turns the numbers off.
    m_zeichner.setReihenfolge(an ? DiagrammZeichner::NummernFuer(&reihenfolgenummern) : nullptr);
    update();
}

void DiagramCanvas::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // Only the exposed rectangle is passed on, so the painter can leave out what lies outside it.
    m_zeichner.zeichnen(painter, m_window.dokument(), event->rect());
    const QLine band = m_window.gummiband();
    // The band is drawn only while the interaction reports an active rubber band and the window
    // holds a non-null line.
    if (!band.isNull() && m_window.interaktion().gummibandAktiv()) {
        // The rubber band inverts what lies under it, as the old inverting pen did.
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        // Width 0 is a cosmetic one-pixel pen.
        painter.setPen(QPen(Qt::white, 0));
        painter.drawLine(band);
    }
}

bool DiagramCanvas::event(QEvent *event)
{
    // Tooltips are handled here and always consumed. The dragged block is skipped, so the hint is
    // for the block under it. The rectangle given to showText hides the tip once the mouse leaves
    // that block.
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const TKomponente *k = komponenteAt(help->pos(), dragged());
        const QString hint = k ? m_window.interaktion().hinweis(k) : QString();
        if (k && k->showHint() && !hint.isEmpty())
            QToolTip::showText(help->globalPos(), hint, this, DiagrammZeichner::blockRechteck(*k));
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

void DiagramCanvas::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    TKomponente *k = komponenteAt(pos, dragged());
    // Kept so the release can tell a click on empty background from a drag or a press on a block.
    m_pressOnBackground = !k && event->button() == Qt::LeftButton;
    if (!k)
        return;
    // The local point is relative to the block's top-left corner.
    komponenteMouseDown(k, event->button(), event->modifiers(), pos - QPoint(k->left(), k->top()),
                        event->globalPosition().toPoint());
    if (event->button() == Qt::LeftButton) {
        // Only a left press can start a drag.
        m_pressed = k;
        m_pressPos = pos;
    }
}

void DiagramCanvas::komponenteMouseDown(TKomponente *k, Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                                        const QPoint &local, const QPoint &globalPos)
{
    // The guard tells whether k survived the press handling. If the block is gone, no menu is
    // shown for it.
    QPointer<TKomponente> guard(k);
    m_window.nachVorne();
    m_window.interaktion().gedrueckt(k, local.x(), local.y(), modifiers.testFlag(Qt::ControlModifier));
    m_window.komponenteGedrueckt();
    if (guard && button == Qt::RightButton && k->popupMenu() == TKomponente::KomponentenMenue) {
        // The command chosen runs after the press handling has finished.
        if (QMenu *menu = m_window.componentMenu())
            menu->popup(globalPos);
    }
}

void DiagramCanvas::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    // The drag starts once the mouse has moved at least kDragThreshold pixels from the press along
    // either axis, measured per axis rather than as a distance.
    if (m_pressed && !dragged() && (event->buttons() & Qt::LeftButton)
        && (qAbs(pos.x() - m_pressPos.x()) >= kDragThreshold || qAbs(pos.y() - m_pressPos.y()) >= kDragThreshold)) {
        startDrag(m_pressed);
    }
    // While a drag runs, every move goes to it, and neither hover hints nor the rubber band
    // change.
    if (dragged()) {
        formDragOver(pos);
        return;
    }
    if (TKomponente *k = komponenteAt(pos)) {
        komponenteMouseMove(k, pos - QPoint(k->left(), k->top()), event->globalPosition().toPoint());
        return;
    }
    // Over empty background the tooltip is hidden and the rubber band follows the mouse.
    QToolTip::hideText();
    formMouseMove(pos);
}

void DiagramCanvas::komponenteMouseMove(TKomponente *k, const QPoint &local, const QPoint &globalPos)
{
    m_window.interaktion().bewegtUeber(k, local.x(), local.y());
    const QString hint = m_window.interaktion().hinweis(k);
    if (k->showHint() && !hint.isEmpty())
        QToolTip::showText(globalPos, hint, this, DiagrammZeichner::blockRechteck(*k));
    else
        QToolTip::hideText();
}

void DiagramCanvas::formMouseMove(const QPoint &pos)
{
    TKomponente *source = m_window.interaktion().drahtquelle();
    const QLine old = m_window.gummiband();
    if (!m_window.interaktion().gummibandAktiv()) {
        // When the band is no longer active, the last line is cleared once and its area repainted.
        if (!old.isNull()) {
            m_window.setGummiband(QLine());
            update(DiagrammZeichner::linienRechteck(old));
        }
        return;
    }
    // The connection points are recomputed, so the band starts at the source's current output.
    source->AnschluesseBerechnen();
    const QLine band(source->ausgangX(), source->ausgangY(), pos.x(), pos.y());
    m_window.setGummiband(band);
    // Both the old and the new line rectangles are repainted, so the old line disappears.
    update(DiagrammZeichner::linienRechteck(old));
    update(DiagrammZeichner::linienRechteck(band));
}

void DiagramCanvas::startDrag(TKomponente *k)
{
    m_window.interaktion().ziehenBeginnt(k);
    setCursor(Qt::PointingHandCursor);
}

void DiagramCanvas::formDragOver(const QPoint &pos)
{
    // A block accepts no drop: over another block the dragged one stays put.
    if (komponenteAt(pos, dragged())) {
        setCursor(Qt::ForbiddenCursor);
        return;
    }
    setCursor(Qt::PointingHandCursor);
    m_window.interaktion().ziehenUeber(pos.x(), pos.y());
    inhaltGeaendert();
}

void DiagramCanvas::endDrag()
{
    m_window.interaktion().ziehenEndet();
    unsetCursor();
    update();
}

void DiagramCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    // Read before endDrag, which ends the drag state.
    const bool wasDragging = dragged();
    if (wasDragging)
        endDrag();
    m_pressed = nullptr;
    // A background click needs a left press and a left release on the background, with no drag in
    // between.
    const bool backgroundClick = m_pressOnBackground && event->button() == Qt::LeftButton && !wasDragging
        && !komponenteAt(event->position().toPoint());
    m_pressOnBackground = false;
    if (backgroundClick)
        m_window.interaktion().hintergrundGeklickt();
    // losgelassen always comes last, after the drag has ended and any background click has been
    // reported.
    m_window.interaktion().losgelassen();
}

void DiagramCanvas::keyPressEvent(QKeyEvent *event)
{
    m_window.interaktion().tasteGedrueckt(event->modifiers());
    // Accepted, so the key does not go on to the parent widgets.
    event->accept();
}

void DiagramCanvas::keyReleaseEvent(QKeyEvent *event)
{
    m_window.interaktion().tasteLosgelassen(event->modifiers());
    event->accept();
}

TKomponente *DiagramCanvas::dragged() const
{
    return m_window.interaktion().gezogen();
}
