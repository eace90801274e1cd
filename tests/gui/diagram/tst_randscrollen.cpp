/*
 * Checks edge scrolling in a diagram window. It first tests the step function that turns a point
 * of a 400 x 300 view into a scroll step, then runs three drags that hold the mouse near or past
 * the view's edge. Each drag test presses on the canvas and moves into a margin. It waits with
 * QTRY for the scroll bars to move, checks that the dragged thing followed the mouse, then ends
 * the drag and waits four timer periods to see that scrolling stopped. Points near the edge are
 * given in viewport coordinates and mapped onto the canvas by aufFlaeche, because the canvas
 * itself moves.
 */
#include "core/diagram/diagrammdokument.h"
#include "core/diagram/diagramminteraktion.h"
#include "core/diagram/tkomponente.h"
#include "gui/diagram/diagrammflaeche.h"
#include "gui/diagram/randscrollen.h"
#include "gui/diagram/tmdichild.h"

#include "diagramfixture.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QUndoStack>
#include <QtTest>

namespace {

QScrollBar *waagrecht(Fixture &f)
{
    return f.window->scrollArea()->horizontalScrollBar();
}
QScrollBar *senkrecht(Fixture &f)
{
    return f.window->scrollArea()->verticalScrollBar();
}
QSize sichtbar(Fixture &f)
{
    return f.window->scrollArea()->viewport()->size();
}
// A point of the visible area as a point of the canvas.
QPoint aufFlaeche(Fixture &f, QPoint imSichtbaren)
{
    return f.canvas()->mapFrom(f.window->scrollArea()->viewport(), imSichtbaren);
}

} // namespace

class TstRandscrollen : public QObject
{
    Q_OBJECT
private slots:
    // Each margin is Rand pixels wide, and its first pixel counts as depth 0. The expected step is
    // 1 + depth / 3 in integer division, with the sign of the edge it points past. On the left, x
    // = Rand - 1 has depth 0 and steps -1, and x = 0 has depth Rand - 1. The inner line x = Rand
    // is outside the margin and gives no step.
    void theStepGrowsWithTheDistancePastTheMargin_data()
    {
        QTest::addColumn<QPoint>("punkt");
        QTest::addColumn<QPoint>("schritt");
        const int r = Randscrollen::Rand;
        QTest::newRow("inside") << QPoint(200, 150) << QPoint(0, 0);
        QTest::newRow("margin's inner line") << QPoint(r, r) << QPoint(0, 0);
        QTest::newRow("just inside the left margin") << QPoint(r - 1, 150) << QPoint(-1, 0);
        QTest::newRow("left edge") << QPoint(0, 150) << QPoint(-(1 + (r - 1) / 3), 0);
        QTest::newRow("right edge") << QPoint(399, 150) << QPoint(1 + (r - 1) / 3, 0);
        // The bottom margin starts at row 300 - Rand, so y = 360 lies 60 + Rand past it, which
        // gives an expected step of 1 + (60 + Rand) / 3 downwards.
        QTest::newRow("far below") << QPoint(200, 300 + 60) << QPoint(0, 1 + (60 + r) / 3);
        // However far the point lies outside, each axis is capped at Hoechstschritt.
        QTest::newRow("far past a corner") << QPoint(-1000, -1000)
                                           << QPoint(-Randscrollen::Hoechstschritt, -Randscrollen::Hoechstschritt);
    }
    void theStepGrowsWithTheDistancePastTheMargin()
    {
        QFETCH(QPoint, punkt);
        QFETCH(QPoint, schritt);
        QCOMPARE(Randscrollen::schritt(punkt, QSize(400, 300)), schritt);
    }

    void aBlockDraggedToTheEdgeScrollsAndGrowsTheArea()
    {
        Fixture f;
        TMDIChild *w = f.window;
        TKomponente *k = f.place(100, 100);
        const int schritte = f.dok().undoStack().count();
        // Pressing at (17, 27) of the block grabs it at its centre.
        const QPoint start = Fixture::at(k, QPoint(17, 27));
        QTest::mousePress(f.canvas(), Qt::LeftButton, Qt::NoModifier, start);
        // A first short move starts the drag while the block is still well inside the view.
        QTest::mouseMove(f.canvas(), start + QPoint(20, 0));
        // Held just inside the right edge: the view scrolls on by itself.
        const QPoint amRand = aufFlaeche(f, QPoint(sichtbar(f).width() - 3, start.y()));
        QTest::mouseMove(f.canvas(), amRand);
        // Scrolling is driven by a timer, so the value only grows while the test waits; QTRY polls
        // until it passes 100.
        QTRY_VERIFY(waagrecht(f)->value() > 100);
        QVERIFY(waagrecht(f)->maximum() >= waagrecht(f)->value());
        // The block stays under the mouse as the content moves.
        const int links = k->left();
        // The block started 17 pixels left of the mouse. Once the view has scrolled, the block
        // must have moved past that start, onto the content that came into view.
        QVERIFY2(links > amRand.x() - 17, qPrintable(QString::number(links)));
        QTest::mouseRelease(f.canvas(), Qt::LeftButton, Qt::NoModifier,
                            aufFlaeche(f, QPoint(sichtbar(f).width() - 3, start.y())));
        // Released: the scrolling stops, and the whole drag is one step.
        const int danach = waagrecht(f)->value();
        // Four timer periods with no change show that the release stopped the timer.
        QTest::qWait(4 * Randscrollen::TaktMs);
        QCOMPARE(waagrecht(f)->value(), danach);
        // The block is moved by many scroll ticks, yet only the release adds one undo step, and
        // undoing it restores the start place.
        QCOMPARE(f.dok().undoStack().count(), schritte + 1);
        f.dok().undoStack().undo();
        QCOMPARE(QPoint(k->left(), k->top()), QPoint(100, 100));
        Q_UNUSED(w);
    }

    void aSelectionFrameScrollsAtTheBottom()
    {
        Fixture f;
        TKomponente *fern = f.place(0, 0);
        // The far block makes the canvas tall enough for the vertical scroll bar to have a range.
        f.dok().verschieben({{fern, QPoint(100, 2000)}});
        QTRY_VERIFY(senkrecht(f)->maximum() > 0);
        // A press on empty canvas followed by a move opens a selection frame instead of a drag.
        QTest::mousePress(f.canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
        QTest::mouseMove(f.canvas(), QPoint(80, 80));
        QVERIFY(f.ia().rahmenAktiv());
        // Past the bottom edge the frame scrolls fast.
        QTest::mouseMove(f.canvas(), aufFlaeche(f, QPoint(80, sichtbar(f).height() + 80)));
        QTRY_VERIFY(senkrecht(f)->value() > 200);
        // The frame reaches down with the view.
        QVERIFY(f.ia().rahmen().bottom() > sichtbar(f).height());
        QTest::mouseRelease(f.canvas(), Qt::LeftButton, Qt::NoModifier,
                            aufFlaeche(f, QPoint(80, sichtbar(f).height() + 80)));
        const int danach = senkrecht(f)->value();
        QTest::qWait(4 * Randscrollen::TaktMs);
        QCOMPARE(senkrecht(f)->value(), danach);
    }

    void theRubberBandOfAWireScrollsTowardsItsTarget()
    {
        Fixture f;
        TKomponente *a = f.place(20, 20);
        TKomponente *b = f.place(0, 0);
        // The far block to the right gives the horizontal scroll bar a range to scroll into.
        f.dok().verschieben({{b, QPoint(1400, 40)}});
        QTRY_VERIFY(waagrecht(f)->maximum() > 0);
        f.click(a, QPoint(17, 50)); // the output strip: a wire starts
        QVERIFY(f.ia().gummibandAktiv());
        const QPoint amRand = aufFlaeche(f, QPoint(sichtbar(f).width() - 2, 200));
        QTest::mouseMove(f.canvas(), amRand);
        QTRY_VERIFY(waagrecht(f)->value() > 50);
        // The band ends under the mouse as the view moves.
        QTRY_VERIFY(f.canvas()->gummiband().p2().x() > amRand.x());
        // Leaving the canvas without a button stops it.
        QEvent leave(QEvent::Leave);
        // A Leave event with no button held is the other way the scrolling ends, besides a
        // release.
        QApplication::sendEvent(f.canvas(), &leave);
        const int danach = waagrecht(f)->value();
        QTest::qWait(4 * Randscrollen::TaktMs);
        QCOMPARE(waagrecht(f)->value(), danach);
    }
};

QTEST_MAIN(TstRandscrollen)
#include "tst_randscrollen.moc"
