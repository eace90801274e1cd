/*
 * Shows one palette template as a child widget, with its geometry, repaints and lifetime tied to
 * the template's signals. Presses, double clicks and context menu requests are passed on as
 * signals that carry the template. A left-button drag past the application's drag distance starts
 * a copy drag with the template's mime data. Tooltips come from the template's hint and appear
 * only while the template asks for them.
 */
#include "gui/palette/vorlagewidget.h"

#include "core/diagram/tkomponente.h"
#include "core/diagram/komponentenzeichner.h"
#include "core/diagram/vorlagendaten.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

VorlageWidget::VorlageWidget(TKomponente &vorlage, QWidget *parent) : QWidget(parent), m_vorlage(&vorlage)
{
    // Mouse tracking delivers moves without a pressed button, so the hint follows the pointer.
    setMouseTracking(true);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    // qOverload picks the parameterless update() slot.
    connect(&vorlage, &TKomponente::repaintRequested, this, qOverload<>(&QWidget::update));
    connect(&vorlage, &TKomponente::geometryChanged, this, &VorlageWidget::geometrieUebernehmen);
    // The widget goes with its template; later events must not reach a
    // destroyed block, so it is hidden at once and deleted when control
    // returns to the event loop.
    connect(&vorlage, &QObject::destroyed, this, [this] {
        hide();
        deleteLater();
    });
    // The widget takes the template's geometry right away, before any geometryChanged.
    geometrieUebernehmen();
}

void VorlageWidget::geometrieUebernehmen()
{
    if (m_vorlage)
        setGeometry(m_vorlage->left(), m_vorlage->top(), m_vorlage->width(), m_vorlage->height());
}

void VorlageWidget::hinweisZeigen(const QPoint &globalPos)
{
    // When there is no hint to show, any tooltip already open is hidden.
    if (!m_vorlage || !m_vorlage->showHint() || m_vorlage->hint().isEmpty()) {
        QToolTip::hideText();
        return;
    }
    QToolTip::showText(globalPos, m_vorlage->hint(), this);
}

bool VorlageWidget::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        hinweisZeigen(static_cast<QHelpEvent *>(event)->globalPos());
        // The ToolTip event is consumed, so QWidget's own tooltip handling does not also run.
        return true;
    }
    return QWidget::event(event);
}

void VorlageWidget::paintEvent(QPaintEvent *)
{
    if (!m_vorlage)
        return;
    QPainter painter(this);
    // The painter draws a block at its position on the parent's canvas.
    painter.translate(-m_vorlage->left(), -m_vorlage->top());
    KomponentenZeichner::zeichnen(painter, *m_vorlage, m_vorlage->bild(), KomponentenZeichner::eigenerZustand(*m_vorlage));
}

void VorlageWidget::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    if (!m_vorlage)
        return;
    if (event->button() == Qt::LeftButton)
        m_ziehstart = event->position().toPoint();
    // A handler of gedrueckt may delete this widget; the QPointer shows whether it still exists
    // before the hint is shown.
    const QPointer<VorlageWidget> self(this);
    emit gedrueckt(m_vorlage);
    if (self)
        hinweisZeigen(event->globalPosition().toPoint());
}

void VorlageWidget::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    // With a drag distance of 10, a move of 6 right and 5 down (Manhattan length 11) starts the
    // drag, and 4 right and 5 down (9) does not.
    if (m_ziehstart && m_vorlage && event->buttons().testFlag(Qt::LeftButton)
        && (event->position().toPoint() - *m_ziehstart).manhattanLength() >= QApplication::startDragDistance()) {
        // Clearing the start point lets one press start only one drag.
        m_ziehstart.reset();
        QToolTip::hideText();
        auto *drag = new QDrag(this);
        drag->setMimeData(Vorlagendaten::mimeDaten(*m_vorlage));
        drag->setPixmap(grab());
        // The diagram places the copy's centre at the drop point.
        drag->setHotSpot(rect().center());
        // exec returns once the drop is made or cancelled; the move handler then ends without
        // showing the hint.
        drag->exec(Qt::CopyAction);
        return;
    }
    hinweisZeigen(event->globalPosition().toPoint());
}

void VorlageWidget::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    // A release without a drag clears the start point, so a later move without a new press starts
    // no drag.
    m_ziehstart.reset();
}

void VorlageWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    QWidget::mouseDoubleClickEvent(event);
    if (m_vorlage && event->button() == Qt::LeftButton)
        emit doppelklick(m_vorlage);
}

void VorlageWidget::contextMenuEvent(QContextMenuEvent *event)
{
    if (!m_vorlage) {
        // Without a template, the event is ignored and passed on to the parent.
        event->ignore();
        return;
    }
    event->accept();
    emit kontextmenue(m_vorlage, event->globalPos());
}
