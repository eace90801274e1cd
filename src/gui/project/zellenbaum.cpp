#include "gui/project/zellenbaum.h"

#include "gui/common/baumablage.h"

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
