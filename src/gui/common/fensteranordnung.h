#pragma once

#include <QList>
#include <QRect>
#include <QSize>

class QMdiArea;
class QMdiSubWindow;

// Where document windows go inside the visible part of the client area. Every
// rectangle returned lies wholly inside an area of the given size (a window
// larger than the area is shrunk to it), so no title bar ends up out of reach.

// The place of the index-th window of a cascade: each one step further right
// and down, starting again at the top left where the next would stick out.
QRect kaskadenPlatz(const QSize &area, const QSize &window, int index, int step);

// The sizes and places of count cascaded windows: each at a usable share of the
// area (two thirds of it, but never below the minimum nor above the area).
QList<QRect> ueberlappendAnordnen(const QSize &area, int count, int step, const QSize &minimum);

// A stored place moved and shrunk just enough to be wholly visible.
QRect sichtbarerPlatz(const QSize &area, const QRect &window);

// The place of a window being opened: 'gewuenscht' unless another window
// already stands at its top-left corner ('belegt'); then the cascade's place
// for the index-th window, or the next one down the cascade whose corner is
// free, as "Überlappend" steps windows apart.
QRect freierPlatz(const QSize &area, const QRect &gewuenscht, const QList<QPoint> &belegt, int index, int step);

// The cascade step of the client area's style: one title bar.
int kaskadenSchritt(const QMdiArea *area);

// Cascades the area's normal (not minimised) windows at a usable size.
void kaskadiere(QMdiArea *area);

// The main window's first place: four fifths of the screen's free area, centred.
QRect hauptfensterPlatz(const QRect &screen);
