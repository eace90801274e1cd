#include "core/diagram/einfuegeposition.h"

#include <QSet>

#include <algorithm>

namespace Einfuegeposition {

namespace {

// The top-left corner that shows a group of this size inside the visible part.
QPoint sichtbarMachen(QPoint ecke, QSize groesse, const QRect &sichtbar)
{
    if (sichtbar.isValid()) {
        ecke.setX(std::max(std::min(ecke.x(), sichtbar.right() + 1 - groesse.width()), sichtbar.left()));
        ecke.setY(std::max(std::min(ecke.y(), sichtbar.bottom() + 1 - groesse.height()), sichtbar.top()));
    }
    return QPoint(std::max(ecke.x(), 0), std::max(ecke.y(), 0));
}

} // namespace

QPoint versatz(const QRect &umriss, const QList<QPoint> &gruppe, const QList<QPoint> &belegt,
               std::optional<QPoint> maus, const QRect &sichtbar)
{
    const QPoint start = umriss.topLeft();
    if (maus)
        return sichtbarMachen(*maus, umriss.size(), sichtbar) - start;
    const QSet<QPoint> besetzt(belegt.cbegin(), belegt.cend());
    QPoint ecke;
    // A bounded search: pushed against the edge of the visible part, the
    // copies may stack after all.
    for (int schritte = 1; schritte <= 100; ++schritte) {
        ecke = sichtbarMachen(start + QPoint(Schritt, Schritt) * schritte, umriss.size(), sichtbar);
        const QPoint v = ecke - start;
        if (std::none_of(gruppe.cbegin(), gruppe.cend(), [&](QPoint p) { return besetzt.contains(p + v); }))
            break;
    }
    return ecke - start;
}

QPoint vorlagenplatz(QPoint ecke, const QList<QPoint> &belegt)
{
    // Only corners on the diagonal walked from 'ecke' can be met: a large
    // diagram costs one pass over its corners, not a set of all of them.
    // Corners from a file may lie anywhere in the int range: differences in
    // 64 bits.
    QList<qint64> schritte;
    for (const QPoint p : belegt) {
        const qint64 dx = qint64(p.x()) - ecke.x();
        const qint64 dy = qint64(p.y()) - ecke.y();
        if (dx == dy && dx >= 0 && dx % Vorlagenschritt == 0)
            schritte.append(dx / Vorlagenschritt);
    }
    std::sort(schritte.begin(), schritte.end());
    // Each step lands on another taken corner, so the search ends.
    qint64 n = 0;
    for (const qint64 s : schritte)
        if (s == n)
            ++n;
    return ecke + QPoint(Vorlagenschritt, Vorlagenschritt) * int(n);
}

} // namespace Einfuegeposition
