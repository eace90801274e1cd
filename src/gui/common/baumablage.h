#pragma once

#include <QModelIndex>
#include <QPoint>
#include <QRect>

class QTreeView;

// Where a drop point lies in a tree whose items are dragged within it: the
// one hit test of the menu tree and of the project's cell list.
namespace Baumablage {

enum class Stelle {
    AufText,     // on an item's text (or icon)
    Einrueckung, // on the indentation left of an item, its expand button excepted
    Leerraum,    // on the empty space below the items
    Nirgends,    // the expand button, right of a text, outside the viewport
};

// 'punkt' in viewport coordinates; 'ziel' (may be null) receives the item
// under the point for AufText and Einrueckung.
Stelle stelle(const QTreeView &baum, const QPoint &punkt, QModelIndex *ziel);

// The rectangle of an item's text (with its icon) and of its expand button
// (empty without children), in viewport coordinates.
QRect textRechteck(const QTreeView &baum, const QModelIndex &index);
QRect knopfRechteck(const QTreeView &baum, const QModelIndex &index);

} // namespace Baumablage
