#include "gui/common/baumablage.h"

#include <QIcon>
#include <QStyle>
#include <QTreeView>

namespace Baumablage {

namespace {

constexpr int kTextrand = 3;      // room left and right of an item's text
constexpr int kKnopfgroesse = 11; // the expand button, centred in its column

int symbolbreite(const QTreeView &baum, const QModelIndex &index)
{
    if (index.data(Qt::DecorationRole).isNull())
        return 0;
    const QSize groesse = baum.iconSize();
    return (groesse.isValid() ? groesse.width() : baum.style()->pixelMetric(QStyle::PM_SmallIconSize)) + 4;
}

} // namespace

QRect textRechteck(const QTreeView &baum, const QModelIndex &index)
{
    const QRect zelle = baum.visualRect(index);
    const int breite = symbolbreite(baum, index) + baum.fontMetrics().horizontalAdvance(index.data().toString()) +
                       2 * kTextrand;
    return QRect(zelle.left(), zelle.top(), std::min(breite, zelle.width()), zelle.height());
}

QRect knopfRechteck(const QTreeView &baum, const QModelIndex &index)
{
    if (!baum.model() || !baum.model()->hasChildren(index))
        return {};
    const QRect zelle = baum.visualRect(index);
    const QRect spalte(zelle.left() - baum.indentation(), zelle.top(), baum.indentation(), zelle.height());
    QRect knopf(0, 0, kKnopfgroesse, kKnopfgroesse);
    knopf.moveCenter(spalte.center());
    return knopf;
}

Stelle stelle(const QTreeView &baum, const QPoint &punkt, QModelIndex *ziel)
{
    if (!baum.viewport()->rect().contains(punkt))
        return Stelle::Nirgends;
    // The one column spans the width, so a point beside a row still finds it;
    // no row under the point means the empty space below the items.
    const QModelIndex index = baum.indexAt(punkt);
    if (!index.isValid())
        return Stelle::Leerraum;
    if (ziel)
        *ziel = index;
    if (textRechteck(baum, index).contains(punkt))
        return Stelle::AufText;
    if (punkt.x() < baum.visualRect(index).left() && !knopfRechteck(baum, index).contains(punkt))
        return Stelle::Einrueckung;
    return Stelle::Nirgends;
}

} // namespace Baumablage
