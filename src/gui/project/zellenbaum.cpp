#include "gui/project/zellenbaum.h"

#include <QDropEvent>

ZellenBaum::ZellenBaum(QWidget *parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("TreeView1"));
    setHeaderHidden(true);
    setColumnCount(1);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(false);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
}

ZellenBaum::Ablage ZellenBaum::ablageBei(const QPoint &punkt, QTreeWidgetItem **ziel) const
{
    *ziel = itemAt(punkt);
    if (!*ziel) {
        const int unten = topLevelItemCount() == 0 ? 0 : [this] {
            QTreeWidgetItem *letzte = topLevelItem(topLevelItemCount() - 1);
            while (letzte->childCount() > 0 && letzte->isExpanded())
                letzte = letzte->child(letzte->childCount() - 1);
            return visualItemRect(letzte).bottom();
        }();
        return punkt.y() > unten ? Ablage::Leerraum : Ablage::Nirgends;
    }
    const QRect zeile = visualItemRect(*ziel);
    if (punkt.x() < zeile.left())
        return Ablage::Einrueckung;
    // The text (with its icon) as the list draws it.
    const int textbreite = fontMetrics().horizontalAdvance((*ziel)->text(0)) + 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin) +
                           ((*ziel)->icon(0).isNull() ? 0 : iconSize().width() + 4);
    if (punkt.x() <= zeile.left() + textbreite)
        return Ablage::AufZelle;
    return Ablage::Nirgends;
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
    QTreeWidgetItem *gezogen = currentItem();
    // The list must not move the item itself: the owner rebuilds it.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    if (gezogen && ablage != Ablage::Nirgends)
        emit abgelegt(gezogen, ablage, ziel);
}
