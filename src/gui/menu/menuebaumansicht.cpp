/*
 * A tree view for the menu editor that allows drags only within itself and reports drops as a
 * hit-test result instead of moving rows. startDrag puts a key that identifies this view into the
 * MIME data. The drag events accept only data that carries the same key, so drags from other views
 * or processes are refused. On a drop, ablageBei translates Baumablage's hit test into an Ablage
 * value, and abgelegt hands it, with the target index, to the owning window.
 */
#include "gui/menu/menuebaumansicht.h"

#include "gui/common/baumablage.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QPalette>

namespace {

const QString kMimeTyp = QStringLiteral("application/x-qzedit-menueknoten");

// Marks a drag as this tree's own: the view's address in this process.
QByteArray kennung(const QObject *ansicht)
{
    // Process id and object address together, so an equal address in another running instance
    // still gives a different key.
    return QByteArray::number(QCoreApplication::applicationPid()) + ':' + QByteArray::number(quintptr(ansicht));
}

} // namespace

MenueBaumansicht::MenueBaumansicht(QWidget *parent) : QTreeView(parent)
{
    setObjectName(QStringLiteral("TreeView1"));
    header()->hide();
    setIndentation(19);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Every row is one line of text: the view need not ask each row its height.
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    // No indicator is drawn, since the drop position is judged by ablageBei and not by the view's
    // own row logic.
    setDropIndicatorShown(false);
    setDragDropMode(QAbstractItemView::DragDrop);
    header()->setStretchLastSection(true);
    // The selection looks the same with and without the focus.
    QPalette farben = palette();
    // Copies the active selection colours into the inactive colour group.
    for (auto rolle : {QPalette::Highlight, QPalette::HighlightedText})
        farben.setColor(QPalette::Inactive, rolle, farben.color(QPalette::Active, rolle));
    setPalette(farben);
}

QRect MenueBaumansicht::textRechteck(const QModelIndex &index) const
{
    return Baumablage::textRechteck(*this, index);
}

QRect MenueBaumansicht::knopfRechteck(const QModelIndex &index) const
{
    return Baumablage::knopfRechteck(*this, index);
}

Ablage MenueBaumansicht::ablageBei(const QPoint &punkt, QModelIndex *ziel) const
{
    switch (Baumablage::stelle(*this, punkt, ziel)) {
    case Baumablage::Stelle::AufText:
        return Ablage::AufKnoten;
    case Baumablage::Stelle::Einrueckung:
        return Ablage::Einrueckung;
    case Baumablage::Stelle::Leerraum:
        return Ablage::Leerraum;
    case Baumablage::Stelle::Nirgends:
        break;
    }
    // Reached for Stelle::Nirgends, which falls out of the switch.
    return Ablage::Nirgends;
}

void MenueBaumansicht::startDrag(Qt::DropActions)
{
    // The current index is the dragged node; without one there is nothing to drag.
    const QModelIndex index = currentIndex();
    if (!index.isValid())
        return;
    auto *daten = new QMimeData;
    daten->setData(kMimeTyp, kennung(this));
    auto *ziehen = new QDrag(this);
    ziehen->setMimeData(daten);
    // The drop itself moves the node; whatever the drag reports, nothing
    // is removed here.
    ziehen->exec(Qt::MoveAction, Qt::MoveAction);
}

bool MenueBaumansicht::vonMirSelbst(const QDropEvent *event) const
{
    // Compares the whole payload with this view's key; a drag without the format yields an empty
    // array and fails the comparison.
    return event->mimeData() && event->mimeData()->data(kMimeTyp) == kennung(this);
}

void MenueBaumansicht::dragEnterEvent(QDragEnterEvent *event)
{
    if (vonMirSelbst(event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void MenueBaumansicht::dragMoveEvent(QDragMoveEvent *event)
{
    if (!vonMirSelbst(event)) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
}

void MenueBaumansicht::dropEvent(QDropEvent *event)
{
    if (!vonMirSelbst(event)) {
        event->ignore();
        return;
    }
    QModelIndex ziel;
    const Ablage ablage = ablageBei(event->position().toPoint(), &ziel);
    // Reported as a move and accepted although no row moves here; the owner performs the move when
    // it receives abgelegt.
    event->setDropAction(Qt::MoveAction);
    event->accept();
    emit abgelegt(ablage, ziel);
}
