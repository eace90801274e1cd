/*
 * A zoomable canvas for a DiagrammDokument. It maps widget points into diagram coordinates through
 * the interaction's transformation, draws in diagram coordinates, and passes presses, moves,
 * releases and keys to DiagrammInteraktion. A press on the background followed by a drag opens a
 * selection frame. During a drag, a frame or a rubber band, the view scrolls near the scroll
 * area's edge. Block templates can be dropped from drag-and-drop, Ctrl+wheel asks for zoom steps,
 * and the arrow keys move the selection. It reaches its window only through signals, and for
 * scrolling and sizing it expects to sit in a QScrollArea's viewport.
 */
#include "gui/diagram/diagrammflaeche.h"

#include "core/diagram/diagrammdokument.h"
#include "core/diagram/diagramminteraktion.h"
#include "core/diagram/tkomponente.h"
#include "core/diagram/vorlagendaten.h"
#include "core/translator/reihenfolge.h"
#include "core/diagram/komponentenzeichner.h"
#include "core/diagram/zoomstufen.h"
#include "gui/diagram/randscrollen.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QToolTip>
#include <QWheelEvent>

DiagrammFlaeche::DiagrammFlaeche(DiagrammDokument &dokument, DiagrammInteraktion &interaktion, QWidget *parent)
    : QWidget(parent), m_dokument(dokument), m_interaktion(interaktion)
{
    setObjectName(QStringLiteral("DiagramCanvas"));
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, DiagrammZeichner::hintergrund());
    setPalette(pal);
    QFont f = font();
    f.setPixelSize(-KomponentenZeichner::indexFontHoehe());
    setFont(f);

    // The painter asks, block by block, through this callback for the selection, active input and
    // drag state.
    m_zeichner.setZustandFuer([this](const TKomponente &k) { return zustand(k); });

    DiagrammDokument &dok = m_dokument;
    // Blocks already in the document are watched here; later ones are watched through
    // komponenteHinzugefuegt.
    for (TKomponente *k : dok.komponenten())
        beobachten(k);
    connect(&dok, &DiagrammDokument::komponenteHinzugefuegt, this, [this](TKomponente *k) {
        beobachten(k);
        inhaltGeaendert();
    });
    connect(&dok, &DiagrammDokument::komponenteEntfernt, this, [this](TKomponente *k) {
        // Drops every connection from the removed block to this canvas. It also clears the pressed
        // block and the drag cursor when either still refers to the removed block.
        disconnect(k, nullptr, this, nullptr);
        if (k == m_pressed)
            m_pressed = nullptr;
        if (k == m_interaktion.gezogen())
            unsetCursor();
        inhaltGeaendert();
    });
    // A change of drawing order or of a block needs only a repaint. Wires and added or removed
    // blocks may change the size as well.
    connect(&dok, &DiagrammDokument::zeichenreihenfolgeGeaendert, this, qOverload<>(&QWidget::update));
    connect(&dok, &DiagrammDokument::draehteGeaendert, this, &DiagrammFlaeche::inhaltGeaendert);
    connect(&dok, &DiagrammDokument::komponenteGeaendert, this, qOverload<>(&QWidget::update));
    connect(&m_interaktion, &DiagrammInteraktion::zustandGeaendert, this, qOverload<>(&QWidget::update));
    connect(&m_interaktion, &DiagrammInteraktion::zoomGeaendert, this, [this] {
        // The scroll area takes the new size at once, so that the window can
        // scroll to the zoom's anchor.
        updateExtents();
        update();
    });
    inhaltGeaendert();
}

void DiagrammFlaeche::beobachten(TKomponente *k)
{
    connect(k, &TKomponente::repaintRequested, this, qOverload<>(&QWidget::update));
    connect(k, &TKomponente::geometryChanged, this, &DiagrammFlaeche::inhaltGeaendert);
}

QSize DiagrammFlaeche::minimumSizeHint() const
{
    return m_extents;
}

QSize DiagrammFlaeche::sizeHint() const
{
    return m_extents;
}

TKomponente *DiagrammFlaeche::komponenteAt(const QPoint &pos, const TKomponente *except) const
{
    // The widget point is first mapped into diagram coordinates, so hit tests hold at any zoom.
    return m_interaktion.komponenteBei(m_interaktion.zuDiagramm(pos), except);
}

QRect DiagrammFlaeche::ansicht(const QRect &diagramm) const
{
    // Maps a diagram rectangle into widget pixels, rounding outwards. Under a pure 1.5 scale,
    // (1,1) sized 3x3 becomes 1.5 to 6.0 on each axis, and therefore (1,1) sized 5x5.
    return m_interaktion.transformation().mapRect(QRectF(diagramm)).toAlignedRect();
}

void DiagrammFlaeche::updateDiagramm(const QRect &diagramm)
{
    // One pixel more on each side, so pixels just outside the mapped rectangle are repainted too.
    update(ansicht(diagramm).adjusted(-1, -1, 1, 1));
}

void DiagrammFlaeche::inhaltGeaendert()
{
    scheduleExtents();
    update();
}

void DiagrammFlaeche::scheduleExtents()
{
    // The first call queues one updateExtents. Further calls before it runs do nothing.
    if (m_extentsPending)
        return;
    m_extentsPending = true;
    QMetaObject::invokeMethod(this, [this] { updateExtents(); }, Qt::QueuedConnection);
}

void DiagrammFlaeche::updateExtents()
{
    // Cleared first, so any later change can queue a new pass; direct calls from a zoom or a drag
    // also clear it.
    m_extentsPending = false;
    QSize extents(0, 0);
    for (const QRect &block : m_dokument.geometrie().bloecke())
        extents = extents.expandedTo(QSize(block.right() + 1, block.bottom() + 1));
    // Scaled into view pixels, and never smaller than m_zugPlatz, the room kept open while a drag
    // scrolls at the edge.
    extents = ansicht(QRect(QPoint(0, 0), extents)).size().expandedTo(m_zugPlatz);
    if (extents != m_extents) {
        m_extents = extents;
        updateGeometry();
        // Viewport, then scroll area. A LayoutRequest sent straight to the area makes it take the
        // new size at once instead of on a later pass.
        if (QWidget *viewport = parentWidget()) {
            if (QWidget *area = viewport->parentWidget()) {
                QEvent layout(QEvent::LayoutRequest);
                QCoreApplication::sendEvent(area, &layout);
            }
        }
    }
}

KomponentenZeichner::Zustand DiagrammFlaeche::zustand(const TKomponente &k) const
{
    const DiagrammInteraktion &i = m_interaktion;
    return KomponentenZeichner::Zustand{i.ausgewaehlt(&k), i.aktiverEingang(&k), &k == i.gezogen()};
}

void DiagrammFlaeche::setReihenfolgeZeigen(bool an)
{
    if (an == zeigtReihenfolge())
        return;
    m_zeichner.setReihenfolge(an ? DiagrammZeichner::NummernFuer(&reihenfolgenummern) : nullptr);
    update();
}

void DiagrammFlaeche::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // The exposed region once more as the painter's own clip: with it the
    // raster engine draws the wires' pixels straight into the image instead
    // of span by span. Lines are cut at the device's edges either way, so the
    // same pixels show.
    painter.setClipRegion(event->region());
    // Everything is drawn in diagram coordinates through the view's zoom.
    painter.setTransform(m_interaktion.transformation());
    // The exposed rectangle is mapped back into diagram coordinates and widened by one pixel on
    // each side; the painter draws only what meets it.
    const QRect clip =
        painter.transform().inverted().mapRect(QRectF(event->rect())).toAlignedRect().adjusted(-1, -1, 1, 1);
    m_zeichner.zeichnen(painter, m_dokument, clip);
    const QLine band = m_gummiband;
    if (!band.isNull() && m_interaktion.gummibandAktiv()) {
        // The rubber band inverts what lies under it, as the old inverting pen did.
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.setPen(QPen(Qt::white, 0));
        painter.drawLine(band);
        // Composition is reset, so the frame below draws normally.
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    // The selection frame is drawn dashed in diagram coordinates, over everything else.
    if (m_interaktion.rahmenAktiv()) {
        painter.setPen(QPen(Qt::black, 0, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(m_interaktion.rahmen());
    }
}

bool DiagrammFlaeche::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const TKomponente *k = komponenteAt(help->pos(), dragged());
        const QString hint = k ? m_interaktion.hinweis(k) : QString();
        if (k && k->showHint() && !hint.isEmpty())
            QToolTip::showText(help->globalPos(), hint, this, ansicht(DiagrammZeichner::blockRechteck(*k)));
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

void DiagrammFlaeche::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    // The local offset handed to the interaction is in diagram units, not widget pixels.
    const QPoint punkt = m_interaktion.zuDiagramm(pos);
    TKomponente *k = m_interaktion.komponenteBei(punkt, dragged());
    m_pressOnBackground = !k && event->button() == Qt::LeftButton;
    // The press point and Ctrl are kept: a move past kRahmenSchwelle opens a frame from this point
    // and passes Ctrl on.
    if (m_pressOnBackground) {
        m_pressPos = pos;
        m_pressControl = event->modifiers().testFlag(Qt::ControlModifier);
    }
    if (!k)
        return;
    komponenteMouseDown(k, event->button(), event->modifiers(), punkt - QPoint(k->left(), k->top()),
                        event->globalPosition().toPoint());
    if (event->button() == Qt::LeftButton) {
        m_pressed = k;
        m_pressPos = pos;
    }
}

void DiagrammFlaeche::komponenteMouseDown(TKomponente *k, Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                                        const QPoint &local, const QPoint &globalPos)
{
    QPointer<TKomponente> guard(k);
    // The window is asked to come to the front before the press reaches the interaction.
    emit nachVorneGewuenscht();
    m_interaktion.gedrueckt(k, local.x(), local.y(), modifiers.testFlag(Qt::ControlModifier));
    emit komponenteGedrueckt();
    // The command chosen from the menu runs after the press handling has
    // finished.
    if (guard && button == Qt::RightButton && k->popupMenu() == TKomponente::KomponentenMenue)
        emit komponentenmenueGewuenscht(globalPos);
}

void DiagrammFlaeche::mouseMoveEvent(QMouseEvent *event)
{
    DiagrammInteraktion &ia = m_interaktion;
    const QPoint pos = event->position().toPoint();
    const QPoint punkt = ia.zuDiagramm(pos);
    const bool links = event->buttons() & Qt::LeftButton;
    // The movement is measured in widget pixels, so both thresholds stay the same at any zoom.
    const QPoint weg = pos - m_pressPos;
    if (m_pressed && !dragged() && links
        && (qAbs(weg.x()) >= kDragThreshold || qAbs(weg.y()) >= kDragThreshold)) {
        startDrag(m_pressed);
    }
    // A frame opens only from a background press, and only while no drag and no frame is running.
    // Its start is the press point mapped into the diagram.
    if (m_pressOnBackground && links && !dragged() && !ia.rahmenAktiv()
        && (qAbs(weg.x()) >= kRahmenSchwelle || qAbs(weg.y()) >= kRahmenSchwelle)) {
        ia.rahmenBeginnt(ia.zuDiagramm(m_pressPos), m_pressControl);
    }
    // While a drag or a frame runs, the move goes to zugFolgen, which also checks the edge for
    // scrolling.
    if (dragged() || ia.rahmenAktiv()) {
        zugFolgen(pos);
        return;
    }
    if (TKomponente *k = ia.komponenteBei(punkt)) {
        komponenteMouseMove(k, punkt - QPoint(k->left(), k->top()), event->globalPosition().toPoint());
        return;
    }
    QToolTip::hideText();
    formMouseMove(punkt);
    // The rubber band of a wire scrolls the view near its edge as well.
    if (ia.gummibandAktiv())
        randPruefen(pos);
    else if (m_randscrollen)
        m_randscrollen->beenden();
}

// Also called on each tick of the edge scroller with the stored mouse point. It serves a drag
// first, then a frame, then a rubber band; when none runs it returns without checking the edge.
void DiagrammFlaeche::zugFolgen(const QPoint &pos)
{
    const QPoint punkt = m_interaktion.zuDiagramm(pos);
    if (dragged()) {
        formDragOver(punkt);
        // A block dragged past the canvas's size widens it at once, so the
        // next scroll step can follow it.
        updateExtents();
    } else if (m_interaktion.rahmenAktiv()) {
        m_interaktion.rahmenUeber(punkt);
    } else if (m_interaktion.gummibandAktiv()) {
        formMouseMove(punkt);
    } else {
        return;
    }
    randPruefen(pos);
}

void DiagrammFlaeche::randPruefen(const QPoint &pos)
{
    QScrollArea *area = scrollArea();
    if (!area)
        return;
    // The edge scroller is made on first need and kept, with this canvas as its parent.
    if (!m_randscrollen) {
        m_randscrollen = new Randscrollen(
            *area,
            [this] {
                // The mouse stands still over the moving content.
                if (QScrollArea *a = scrollArea())
                    zugFolgen(mapFrom(a->viewport(), m_randMaus));
            },
            [this](QPoint schritt) {
                // Only a drag widens the canvas. m_zugPlatz grows to the visible area plus the
                // positive part of the step, so a step right or down has room to scroll into.
                if (!dragged())
                    return;
                QScrollArea *a = scrollArea();
                const QRect sichtbar(mapFrom(a->viewport(), QPoint(0, 0)), a->viewport()->size());
                m_zugPlatz = m_zugPlatz.expandedTo(
                    QSize(sichtbar.right() + 1 + std::max(schritt.x(), 0), sichtbar.bottom() + 1 + std::max(schritt.y(), 0)));
                updateExtents();
            },
            this);
    }
    // The mouse is kept in viewport coordinates, which stay put while the content scrolls; the
    // tick maps it back into the canvas.
    m_randMaus = mapTo(area->viewport(), pos);
    m_randscrollen->mausBei(m_randMaus);
}

void DiagrammFlaeche::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    // Without a button held the canvas hears no more moves: the rubber band's
    // scrolling stops where the mouse left.
    if (m_randscrollen && !dragged() && !m_interaktion.rahmenAktiv())
        m_randscrollen->beenden();
}

void DiagrammFlaeche::komponenteMouseMove(TKomponente *k, const QPoint &local, const QPoint &globalPos)
{
    m_interaktion.bewegtUeber(k, local.x(), local.y());
    const QString hint = m_interaktion.hinweis(k);
    if (k->showHint() && !hint.isEmpty())
        QToolTip::showText(globalPos, hint, this, ansicht(DiagrammZeichner::blockRechteck(*k)));
    else
        QToolTip::hideText();
}

void DiagrammFlaeche::formMouseMove(const QPoint &punkt)
{
    TKomponente *source = m_interaktion.drahtquelle();
    // The band lives in m_gummiband, in diagram coordinates.
    const QLine old = m_gummiband;
    if (!m_interaktion.gummibandAktiv()) {
        if (!old.isNull()) {
            // When the band is no longer active, the last line is cleared once and its area
            // repainted.
            m_gummiband = QLine();
            updateDiagramm(DiagrammZeichner::linienRechteck(old));
        }
        return;
    }
    // The connection points are recomputed, so the band starts at the source's current output.
    source->AnschluesseBerechnen();
    const QLine band(source->ausgangX(), source->ausgangY(), punkt.x(), punkt.y());
    m_gummiband = band;
    // Both the old and the new line rectangles are repainted, so the old line disappears.
    updateDiagramm(DiagrammZeichner::linienRechteck(old));
    updateDiagramm(DiagrammZeichner::linienRechteck(band));
}

void DiagrammFlaeche::startDrag(TKomponente *k)
{
    m_interaktion.ziehenBeginnt(k);
    setCursor(Qt::PointingHandCursor);
}

void DiagrammFlaeche::formDragOver(const QPoint &punkt)
{
    // The dragged block (and the group) follows the pointer everywhere, also
    // over another block: the release drops it where the pointer is.
    m_interaktion.ziehenUeber(punkt.x(), punkt.y());
    inhaltGeaendert();
}

void DiagrammFlaeche::endDrag()
{
    m_interaktion.ziehenEndet();
    unsetCursor();
    update();
}

void DiagrammFlaeche::mouseReleaseEvent(QMouseEvent *event)
{
    // A release stops edge scrolling and gives up the kept room; the queued pass shrinks the
    // canvas back to the blocks.
    if (m_randscrollen)
        m_randscrollen->beenden();
    if (!m_zugPlatz.isEmpty()) {
        m_zugPlatz = QSize();
        scheduleExtents();
    }
    const bool wasDragging = dragged();
    if (wasDragging) {
        // Dropped where the pointer is let go.
        formDragOver(m_interaktion.zuDiagramm(event->position().toPoint()));
        endDrag();
    }
    m_pressed = nullptr;
    DiagrammInteraktion &ia = m_interaktion;
    // Read before rahmenEndet, so a release that ends a frame is not also reported as a background
    // click.
    const bool rahmen = ia.rahmenAktiv();
    if (rahmen)
        ia.rahmenEndet();
    const bool backgroundClick = m_pressOnBackground && event->button() == Qt::LeftButton && !wasDragging
        && !rahmen && !komponenteAt(event->position().toPoint());
    m_pressOnBackground = false;
    if (backgroundClick)
        ia.hintergrundGeklickt();
    // losgelassen always comes last, after the drag, the frame and any background click.
    ia.losgelassen();
}

void DiagrammFlaeche::wheelEvent(QWheelEvent *event)
{
    // Ctrl + wheel zooms about the point under the mouse; the plain wheel
    // scrolls (the scroll area takes the ignored event).
    if (!event->modifiers().testFlag(Qt::ControlModifier)) {
        event->ignore();
        return;
    }
    // The anchor in the visible area: the canvas moves under it with each step.
    const QPoint anker = mapTo(parentWidget(), event->position().toPoint());
    // Deltas add up, so a fine-grained wheel zooms only once a full step of DefaultDeltasPerStep
    // (120) has gathered. Three events of 40 give one step in. One event of 360 gives three steps.
    // Whatever is left over waits for the next event.
    m_wheelRest += event->angleDelta().y();
    while (qAbs(m_wheelRest) >= QWheelEvent::DefaultDeltasPerStep) {
        const bool hinein = m_wheelRest > 0;
        m_wheelRest += hinein ? -QWheelEvent::DefaultDeltasPerStep : QWheelEvent::DefaultDeltasPerStep;
        // Each step asks the signal's receiver for the next level up or down from the
        // interaction's current zoom, with the same anchor.
        emit zoomGewuenscht(hinein ? Zoomstufen::groesser(m_interaktion.zoom())
                                   : Zoomstufen::kleiner(m_interaktion.zoom()),
                            anker);
    }
    event->accept();
}

void DiagrammFlaeche::dragEnterEvent(QDragEnterEvent *event)
{
    // Only data in the template MIME type is accepted, while entering and while moving.
    if (event->mimeData()->hasFormat(Vorlagendaten::MimeTyp))
        event->acceptProposedAction();
}

void DiagrammFlaeche::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->mimeData()->hasFormat(Vorlagendaten::MimeTyp))
        event->acceptProposedAction();
}

void DiagrammFlaeche::dropEvent(QDropEvent *event)
{
    const std::unique_ptr<TKomponente> vorlage = Vorlagendaten::lesen(*event->mimeData());
    // When the data yields no template, the drop is refused.
    if (!vorlage) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    emit nachVorneGewuenscht();
    // The template's size, taller by twice PlatzierteViasice, centred on the drop point.
    const QSize groesse(TKomponente::VorlagenGroesse,
                        int(2 * TKomponente::PlatzierteViasice) + TKomponente::VorlagenGroesse);
    const QPoint mitte = m_interaktion.zuDiagramm(event->position().toPoint());
    const QPoint ort = mitte - QPoint(groesse.width() / 2, groesse.height() / 2);
    // The corner is clamped at 0, so a drop near the top or left edge keeps the block on the
    // diagram: a corner of (-10,-20) becomes (0,0).
    m_dokument.platziereKopie(*vorlage, QPoint(std::max(ort.x(), 0), std::max(ort.y(), 0)));
    // The canvas takes the focus, so keys go to the diagram just dropped on.
    setFocus(Qt::MouseFocusReason);
}

void DiagrammFlaeche::keyPressEvent(QKeyEvent *event)
{
    m_interaktion.tasteGedrueckt(event->modifiers());
    // The arrow keys move the selection by a pixel, with Shift by ten; without
    // a selection they scroll the view (the scroll area takes the event).
    QPoint richtung;
    switch (event->key()) {
    case Qt::Key_Left: richtung = QPoint(-1, 0); break;
    case Qt::Key_Right: richtung = QPoint(1, 0); break;
    case Qt::Key_Up: richtung = QPoint(0, -1); break;
    case Qt::Key_Down: richtung = QPoint(0, 1); break;
    default: break;
    }
    // Keys other than the arrows are accepted and do nothing more. Arrows with nothing selected
    // are ignored, so the scroll area scrolls.
    if (richtung.isNull() || m_interaktion.ausgewaehlte().isEmpty()) {
        event->setAccepted(richtung.isNull());
        return;
    }
    const int weite = event->modifiers().testFlag(Qt::ShiftModifier) ? kGrosserSchritt : 1;
    // The view follows only when auswahlVerschieben reports true.
    if (m_interaktion.auswahlVerschieben(richtung * weite))
        auswahlZeigen();
    event->accept();
}

QScrollArea *DiagrammFlaeche::scrollArea() const
{
    QWidget *viewport = parentWidget();
    // Null unless the parent's parent is a QScrollArea, as with a canvas set into one.
    return viewport ? qobject_cast<QScrollArea *>(viewport->parentWidget()) : nullptr;
}

void DiagrammFlaeche::auswahlZeigen()
{
    const QList<TKomponente *> auswahl = m_interaktion.ausgewaehlte();
    if (auswahl.isEmpty())
        return;
    QRect umriss;
    for (const TKomponente *k : auswahl)
        umriss |= DiagrammZeichner::blockRechteck(*k);
    zeigen(umriss);
}

void DiagrammFlaeche::zeigen(const QRect &diagramm)
{
    QScrollArea *area = scrollArea();
    if (!area)
        return;
    // A block moved past the canvas's size counts only after the queued
    // update: take the size now.
    updateExtents();
    const QRect feld = ansicht(diagramm);
    // Centre and half-size, each widened by kZeigenRand, bring the whole rectangle and a margin
    // into view where the viewport is big enough.
    area->ensureVisible(feld.center().x(), feld.center().y(), feld.width() / 2 + kZeigenRand,
                        feld.height() / 2 + kZeigenRand);
}

void DiagrammFlaeche::keyReleaseEvent(QKeyEvent *event)
{
    m_interaktion.tasteLosgelassen(event->modifiers());
    // Accepted, so the key does not go on to the parent widgets.
    event->accept();
}

TKomponente *DiagrammFlaeche::dragged() const
{
    return m_interaktion.gezogen();
}
