/*
 * Computes window rectangles for an MDI area from plain sizes, so the geometry can be tested
 * without widgets; only kaskadenSchritt, kaskadiere and hauptfensterPlatz touch Qt objects.
 * kaskadenPlatz is the core: ueberlappendAnordnen and freierPlatz both build on it. kaskadiere
 * applies ueberlappendAnordnen's places to the area's normal windows in stacking order.
 */
#include "gui/common/fensteranordnung.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>

#include <algorithm>

namespace {

QSize begrenzt(const QSize &window, const QSize &area)
{
    // Capping at the area and raising to one pixel keeps a zero or negative area from yielding an
    // empty window.
    return window.boundedTo(area).expandedTo(QSize(1, 1));
}

// How many steps fit before a window of this size would leave the area.
int schritteImBereich(int area, int window, int step)
{
    // For example, area 800, window 500 and step 30 give 300/30+1 = 11 places at offsets 0 to 300;
    // a step of zero or less gives a single place.
    return step > 0 ? std::max(1, (area - window) / step + 1) : 1;
}

} // namespace

QRect kaskadenPlatz(const QSize &area, const QSize &window, int index, int step)
{
    const QSize size = begrenzt(window, area);
    const int fits = std::min(schritteImBereich(area.width(), size.width(), step),
                              schritteImBereich(area.height(), size.height(), step));
    // The index wraps within the count that fits in both directions, and a negative index counts
    // as 0; with 11 places and step 30, index 12 lands at offset 30.
    const int offset = (std::max(0, index) % fits) * step;
    return QRect(QPoint(offset, offset), size);
}

QList<QRect> ueberlappendAnordnen(const QSize &area, int count, int step, const QSize &minimum)
{
    // Two thirds of each dimension, then raised to the minimum and capped at the area by begrenzt.
    const QSize share(area.width() * 2 / 3, area.height() * 2 / 3);
    const QSize size = begrenzt(share.expandedTo(minimum), area);
    QList<QRect> places;
    for (int i = 0; i < count; ++i)
        places << kaskadenPlatz(area, size, i, step);
    return places;
}

QRect sichtbarerPlatz(const QSize &area, const QRect &window)
{
    const QSize size = begrenzt(window.size(), area);
    // The size is at most the area, so the upper bound is never below zero, as std::clamp
    // requires.
    const int left = std::clamp(window.left(), 0, area.width() - size.width());
    const int top = std::clamp(window.top(), 0, area.height() - size.height());
    return QRect(QPoint(left, top), size);
}

QRect freierPlatz(const QSize &area, const QRect &gewuenscht, const QList<QPoint> &belegt, int index, int step)
{
    if (!belegt.contains(gewuenscht.topLeft()))
        return gewuenscht;
    // Of as many places as there are other windows and one more, one is free
    // (unless the cascade holds fewer places, when the last one tried is taken).
    QRect platz = gewuenscht;
    // Trying belegt.size()+1 consecutive places means one of them is free whenever the cascade has
    // that many distinct places.
    for (qsizetype versuch = 0; versuch <= belegt.size(); ++versuch) {
        platz = kaskadenPlatz(area, gewuenscht.size(), index + int(versuch), step);
        if (!belegt.contains(platz.topLeft()))
            break;
    }
    return platz;
}

int kaskadenSchritt(const QMdiArea *area)
{
    return area->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, area) + 4;
}

void kaskadiere(QMdiArea *area)
{
    QList<QMdiSubWindow *> windows;
    // Minimised windows take no slot in the cascade and keep their place.
    for (QMdiSubWindow *window : area->subWindowList(QMdiArea::StackingOrder)) {
        if (!window->isMinimized())
            windows << window;
    }
    const QList<QRect> places =
        ueberlappendAnordnen(area->viewport()->size(), int(windows.size()), kaskadenSchritt(area), QSize(320, 240));
    for (int i = 0; i < windows.size(); ++i) {
        // showNormal comes first so that a maximised window leaves that state before the geometry
        // is applied.
        windows[i]->showNormal();
        windows[i]->setGeometry(places[i]);
    }
}

QRect hauptfensterPlatz(const QRect &screen)
{
    // A 1920×1080 screen gives 1536×864; centring on the screen's centre also carries over the
    // screen's own offset.
    QRect place(QPoint(0, 0), QSize(screen.width() * 4 / 5, screen.height() * 4 / 5));
    place.moveCenter(screen.center());
    return place;
}
