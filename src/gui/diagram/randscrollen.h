#pragma once

#include <QObject>
#include <QPoint>
#include <QSize>
#include <QTimer>

#include <functional>

class QAbstractScrollArea;

// Scrolls a view while a drag (a block, a selection frame, a wire) holds the
// mouse near or past the edge of its visible area: a timer steps the scroll
// bars, faster the farther the mouse is past the inner line of the edge's
// margin, so the user steers the pace with the mouse. After each step the
// drag is told to follow (the mouse stands still while the content moves).
class Randscrollen : public QObject
{
    Q_OBJECT
public:
    // ansicht: the scroll area; folgen: runs after each step that scrolled or
    // asked for more room; mehrPlatz (may be empty): called with the step when
    // a scroll bar stands at its end in the step's direction, so that a
    // dragged block can grow the scrollable area.
    Randscrollen(QAbstractScrollArea &ansicht, std::function<void()> folgen,
                 std::function<void(QPoint)> mehrPlatz = {}, QObject *parent = nullptr);

    // The width of the margin along each edge, the step interval and the
    // largest step, in view pixels and milliseconds.
    static constexpr int Rand = 24;
    static constexpr int TaktMs = 30;
    static constexpr int Hoechstschritt = 40;

    // The step per tick for a mouse at a point of the visible area (of this
    // size): zero inside, towards an edge within the margin or past it,
    // growing with the distance past the margin's inner line.
    static QPoint schritt(QPoint punkt, QSize sichtbar);

    // The mouse at a point of the viewport while the drag goes on: starts or
    // stops the scrolling.
    void mausBei(QPoint punkt);
    void beenden();
    bool laeuft() const { return m_takt.isActive(); }

private:
    void takt();

    QAbstractScrollArea &m_ansicht;
    std::function<void()> m_folgen;
    std::function<void(QPoint)> m_mehrPlatz;
    QTimer m_takt;
    QPoint m_maus;
};
