#pragma once

#include "core/menu/menuemodell.h"

#include <QTreeView>

// The menu editor's tree (TreeView1): node texts are not edited in place, the
// selection stays visible without the focus, and nodes are dragged within the
// tree. A drop reports where it landed (ablage) as the tree's hit test sees
// it; the window moves the node through the model.
class MenueBaumansicht : public QTreeView
{
    Q_OBJECT
public:
    explicit MenueBaumansicht(QWidget *parent = nullptr);

    // The hit test of a drop point (viewport coordinates): on a node's text,
    // on the indentation left of a node (its expand button excepted), on the
    // empty space below the nodes, or anywhere else. 'ziel' receives the node
    // under the point for the first two.
    Ablage ablageBei(const QPoint &punkt, QModelIndex *ziel) const;

    // The rectangle of a node's text and of its expand button, in viewport
    // coordinates (the tests drop there).
    QRect textRechteck(const QModelIndex &index) const;
    QRect knopfRechteck(const QModelIndex &index) const;

signals:
    void abgelegt(Ablage ablage, const QModelIndex &ziel);

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    bool vonMirSelbst(const QDropEvent *event) const;
};
