/*
 * Cell list that allows drags only within itself and turns each drop into a signal naming the
 * dragged item, the kind of spot and the target; the owner carries out the move. Press and release
 * together detect a left click on the row of the already current cell, which a plain selection
 * change would not report.
 */
#include "gui/project/zellenbaum.h"

#include "gui/common/baumablage.h"

#include <QDropEvent>
#include <QMouseEvent>

ZellenBaum::ZellenBaum(QWidget *parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("TreeView1"));
    setHeaderHidden(true);
    setColumnCount(1);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    // The drop indicator is hidden because the drop rules here differ from the view's own
    // placement between rows.
    setDropIndicatorShown(false);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
}

ZellenBaum::Ablage ZellenBaum::ablageBei(const QPoint &punkt, QTreeWidgetItem **ziel) const
{
    // The menu tree's hit test: a cell's expand button is no indentation.
    QModelIndex index;
    const Baumablage::Stelle stelle = Baumablage::stelle(*this, punkt, &index);
    *ziel = index.isValid() ? itemFromIndex(index) : nullptr;
    switch (stelle) {
    case Baumablage::Stelle::AufText:
        return Ablage::AufZelle;
    case Baumablage::Stelle::Einrueckung:
        return Ablage::Einrueckung;
    case Baumablage::Stelle::Leerraum:
        return Ablage::Leerraum;
    case Baumablage::Stelle::Nirgends:
        break;
    }
    return Ablage::Nirgends;
}

QTreeWidgetItem *ZellenBaum::aufAktuellerZelle(const QMouseEvent *event) const
{
    // On the cell's row, not on the indentation and expand button left of it.
    const QPoint punkt = event->position().toPoint();
    QTreeWidgetItem *zelle = itemAt(punkt);
    // The indentation and the expand button lie left of the item's visual rectangle, so presses
    // there do not count.
    if (event->button() != Qt::LeftButton || !zelle || punkt.x() < visualItemRect(zelle).left())
        return nullptr;
    return zelle == currentItem() ? zelle : nullptr;
}

void ZellenBaum::mousePressEvent(QMouseEvent *event)
{
    QTreeWidgetItem *zelle = aufAktuellerZelle(event);
    // Recorded before the base class handles the press, since the base makes the clicked item
    // current; a press on any other cell therefore records nothing.
    m_gedrueckt = zelle ? QPersistentModelIndex(indexFromItem(zelle)) : QPersistentModelIndex();
    QTreeWidget::mousePressEvent(event);
}

void ZellenBaum::mouseReleaseEvent(QMouseEvent *event)
{
    const QPersistentModelIndex gedrueckt = m_gedrueckt;
    m_gedrueckt = QPersistentModelIndex();
    // Cleared before the base handles the release and compared as a persistent index, which turns
    // invalid if the list is rebuilt in between.
    QTreeWidget::mouseReleaseEvent(event);
    QTreeWidgetItem *zelle = aufAktuellerZelle(event);
    if (zelle && gedrueckt.isValid() && indexFromItem(zelle) == gedrueckt)
        emit aktuelleZelleGeklickt(zelle);
}

void ZellenBaum::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->source() == this)
        event->acceptProposedAction();
    else
        event->ignore();
}

void ZellenBaum::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->source() == this)
        event->acceptProposedAction();
    else
        event->ignore();
}

void ZellenBaum::dropEvent(QDropEvent *event)
{
    if (event->source() != this) {
        event->ignore();
        return;
    }
    QTreeWidgetItem *ziel = nullptr;
    const Ablage ablage = ablageBei(event->position().toPoint(), &ziel);
    // The dragged cell is the current one, since pressing it made it current.
    QTreeWidgetItem *gezogen = currentItem();
    // The list must not move the item itself: the owner rebuilds it.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    if (gezogen && ablage != Ablage::Nirgends)
        emit abgelegt(gezogen, ablage, ziel);
}
