#include "gui/menu/menuebaumansicht.h"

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
    return QByteArray::number(QCoreApplication::applicationPid()) + ':' + QByteArray::number(quintptr(ansicht));
}

constexpr int kTextrand = 3;   // room left and right of a node's text
constexpr int kKnopfgroesse = 11; // the expand button, centred in its column

} // namespace

MenueBaumansicht::MenueBaumansicht(QWidget *parent) : QTreeView(parent)
{
    setObjectName(QStringLiteral("TreeView1"));
    header()->hide();
    setIndentation(19);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDropIndicatorShown(false);
    setDragDropMode(QAbstractItemView::DragDrop);
    header()->setStretchLastSection(true);
    // The selection looks the same with and without the focus.
    QPalette farben = palette();
    for (auto rolle : {QPalette::Highlight, QPalette::HighlightedText})
        farben.setColor(QPalette::Inactive, rolle, farben.color(QPalette::Active, rolle));
    setPalette(farben);
}

QRect MenueBaumansicht::textRechteck(const QModelIndex &index) const
{
    const QRect zelle = visualRect(index);
    const int breite = fontMetrics().horizontalAdvance(index.data().toString()) + 2 * kTextrand;
    return QRect(zelle.left(), zelle.top(), std::min(breite, zelle.width()), zelle.height());
}

QRect MenueBaumansicht::knopfRechteck(const QModelIndex &index) const
{
    if (!model() || !model()->hasChildren(index))
        return {};
    const QRect zelle = visualRect(index);
    const QRect spalte(zelle.left() - indentation(), zelle.top(), indentation(), zelle.height());
    QRect knopf(0, 0, kKnopfgroesse, kKnopfgroesse);
    knopf.moveCenter(spalte.center());
    return knopf;
}

Ablage MenueBaumansicht::ablageBei(const QPoint &punkt, QModelIndex *ziel) const
{
    if (!viewport()->rect().contains(punkt))
        return Ablage::Nirgends;
    // The one column spans the width, so a point beside a row still finds it;
    // no row under the point means the empty space below the nodes.
    const QModelIndex index = indexAt(punkt);
    if (!index.isValid())
        return Ablage::Leerraum;
    if (ziel)
        *ziel = index;
    if (textRechteck(index).contains(punkt))
        return Ablage::AufKnoten;
    if (punkt.x() < visualRect(index).left() && !knopfRechteck(index).contains(punkt))
        return Ablage::Einrueckung;
    return Ablage::Nirgends;
}

void MenueBaumansicht::startDrag(Qt::DropActions)
{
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
    event->setDropAction(Qt::MoveAction);
    event->accept();
    emit abgelegt(ablage, ziel);
}
