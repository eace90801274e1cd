#pragma once

#include <QList>
#include <QPoint>
#include <QRect>

#include <optional>

// Where a pasted group lands, as the offset added to every block's position
// (the group keeps its layout), and where a placed template lands.
namespace Einfuegeposition {

// The step by which a pasted group moves away from the copied one.
constexpr int Schritt = 20;

// umriss: the rectangle the group covered where it was copied;
// gruppe: its blocks' top-left corners; belegt: the top-left corners of the
// blocks already in the target; maus: the mouse in the target's coordinates
// when it is over the window; sichtbar: the visible part of the target
// (empty: no limit).
//
// With the mouse, the group's top-left corner goes to the mouse. Otherwise it
// moves by Schritt to the right and down, and by one Schritt more as long as
// a block of the group would lie exactly on a block already there (pasting
// twice stacks the copies visibly). Then the group is pushed into the visible
// part (its top-left corner first when it is larger) and never to negative
// coordinates.
QPoint versatz(const QRect &umriss, const QList<QPoint> &gruppe, const QList<QPoint> &belegt,
               std::optional<QPoint> maus, const QRect &sichtbar);

// The step by which a placed template moves away from a block already there.
constexpr int Vorlagenschritt = 10;

// Where a template placed by a double click lands: at ecke (the visible
// top-left corner of the view), moved on by Vorlagenschritt to the right and
// down as long as a block of belegt (their top-left corners) sits exactly
// there, so that each copy shows.
QPoint vorlagenplatz(QPoint ecke, const QList<QPoint> &belegt);

} // namespace Einfuegeposition
