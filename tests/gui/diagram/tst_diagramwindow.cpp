#include "blockkanten.h"
#include "diagramfixture.h"

#include "core/diagram/komponentenzeichner.h"
#include "core/diagram/zoomstufen.h"
#include "gui/diagram/rueckgaengigbefehle.h"

#include <QAction>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QUndoGroup>
#include <QUndoStack>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWheelEvent>

namespace {

// A placed block is 34 x 54 with strips of 10: these points lie in its parts.
const QPoint kOutput(17, 50);
const QPoint kBody(17, 27);
QPoint inputPoint(int x)
{
    return QPoint(x, 5);
}

bool isDark(QRgb pixel)
{
    return qRed(pixel) < 0x60 && qGreen(pixel) < 0x60 && qBlue(pixel) < 0x60;
}

// True when a pixel near p is dark (lines may be rasterised a pixel aside).
bool darkNear(const QImage &image, QPoint p)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (isDark(image.pixel(p + QPoint(dx, dy))))
                return true;
    return false;
}

// The view pixel that shows the middle of diagram pixel p at the window's zoom.
QPoint zeige(const Fixture &f, QPoint p)
{
    const QPointF v = f.ia().transformation().map(QPointF(p) + QPointF(0.5, 0.5));
    return QPoint(int(v.x()), int(v.y()));
}

QPoint pos(const TKomponente *k)
{
    return QPoint(k->left(), k->top());
}

// A wheel turn; true when the widget took it (an event it leaves goes on to
// the scroll area around it).
bool wheel(QWidget *widget, QPoint at, int delta, Qt::KeyboardModifiers modifiers)
{
    QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
    return event.isAccepted();
}

} // namespace

class TstDiagramWindow : public QObject
{
    Q_OBJECT
private slots:
    void pressOutputThenInputMakesAWire()
    {
        Fixture f;
        TKomponente *a = f.place(20, 20);
        TKomponente *b = f.place(120, 150);
        f.click(a, kOutput);
        QVERIFY(f.ia().gummibandAktiv());
        QCOMPARE(f.ia().drahtquelle(), a);

        f.click(b, inputPoint(25));
        QCOMPARE(b->eingangQuelle(2), QStringLiteral("ID1"));
        QCOMPARE(b->eingangQuelle(1), QString());
        QVERIFY(!f.ia().gummibandAktiv());
        QCOMPARE(f.ia().drahtquelle(), nullptr);
        // Completing the wire deselects all; the pressed target ends selected.
        QVERIFY(!f.ia().ausgewaehlt(a));
        QVERIFY(f.ia().ausgewaehlt(b));
        QCOMPARE(f.window->aktuelleKomponente(), QStringLiteral("ID2"));
        QVERIFY(f.window->geaendert());

        // The wire runs from A's bottom centre (37, 74) to B's second input (145, 150).
        const QImage image = f.image();
        QVERIFY(darkNear(image, QPoint(91, 112)));
        QVERIFY(!darkNear(image, QPoint(60, 130)));
    }

    void wiresOnlyForInputsUpToTheCount()
    {
        Fixture f;
        TKomponente *a = f.place(20, 20);
        TKomponente *b = f.place(120, 150);
        f.click(a, kOutput);
        f.click(b, inputPoint(25));
        QVERIFY(darkNear(f.image(), QPoint(91, 112)));
        b->setEingangszahl(1);
        f.window->neuZeichnen();
        QVERIFY(!darkNear(f.image(), QPoint(91, 112)));
        QCOMPARE(b->eingangQuelle(2), QStringLiteral("ID1"));
    }

    void inputPressWithoutPendingSourceConnectsNothing()
    {
        Fixture f;
        f.place(20, 20);
        TKomponente *b = f.place(120, 150);
        f.click(b, inputPoint(9));
        QCOMPARE(f.ia().aktiverEingang(b), 1);
        QCOMPARE(b->eingangQuelle(1), QString());
        QCOMPARE(b->eingangQuelle(0), QString());
    }

    void deletedPendingSourceConnectsNothing()
    {
        Fixture f;
        f.place(20, 20);
        TKomponente *b = f.place(120, 20);
        TKomponente *c = f.place(220, 150);
        f.click(b, kOutput);
        // "Komponente Loeschen" on the pending source B.
        f.window->KomponenteLoeschen();
        QCOMPARE(f.dok().komponenten().size(), 2);
        f.click(c, inputPoint(9));
        QCOMPARE(c->eingangQuelle(1), QString());
    }

    void laterOutputPressReplacesTheSource()
    {
        Fixture f;
        TKomponente *a = f.place(20, 20);
        TKomponente *b = f.place(120, 20);
        TKomponente *c = f.place(220, 150);
        f.click(a, kOutput);
        f.click(b, kOutput);
        f.click(c, inputPoint(9));
        QCOMPARE(c->eingangQuelle(1), QStringLiteral("ID2"));
    }

    void rubberBandFollowsTheMouseOverTheBackground()
    {
        Fixture f;
        TKomponente *a = f.place(20, 20);
        QTest::mouseMove(f.canvas(), QPoint(300, 300));
        QVERIFY(f.window->gummiband().isNull());
        f.click(a, kOutput);
        QTest::mouseMove(f.canvas(), QPoint(200, 300));
        QCOMPARE(f.window->gummiband(), QLine(37, 74, 200, 300));
        QTest::mouseMove(f.canvas(), QPoint(300, 200));
        QCOMPARE(f.window->gummiband(), QLine(37, 74, 300, 200));
        // Drawn inverted over the background; the old band is gone.
        const QImage image = f.image();
        QVERIFY(darkNear(image, QPoint(37 + (300 - 37) / 2, 74 + (200 - 74) / 2)));
        QVERIFY(!darkNear(image, QPoint(37 + (200 - 37) / 2, 74 + (300 - 74) / 2)));
    }

    void selection()
    {
        Fixture f;
        TKomponente *a = f.place(20, 20);
        TKomponente *b = f.place(120, 20);
        TKomponente *c = f.place(220, 20);
        f.click(a, kBody);
        QVERIFY(f.ia().ausgewaehlt(a));
        f.click(b, kBody, Qt::ControlModifier);
        f.click(c, kBody, Qt::ControlModifier);
        QVERIFY(f.ia().ausgewaehlt(a) && f.ia().ausgewaehlt(b) && f.ia().ausgewaehlt(c));
        f.click(b, kBody, Qt::ControlModifier);
        QVERIFY(f.ia().ausgewaehlt(a) && !f.ia().ausgewaehlt(b) && f.ia().ausgewaehlt(c));
        f.click(b, kBody);
        QVERIFY(!f.ia().ausgewaehlt(a) && f.ia().ausgewaehlt(b) && !f.ia().ausgewaehlt(c));
        // A click on the background deselects all.
        f.window->dokument().setGeaendert(false);
        QTest::mouseClick(f.canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(400, 300));
        QVERIFY(!f.ia().ausgewaehlt(a) && !f.ia().ausgewaehlt(b) && !f.ia().ausgewaehlt(c));
        QVERIFY(f.window->geaendert()); // the release on the background
    }

    void pressRefreshesPropertiesAndBringsBlockToTheTop()
    {
        Fixture f;
        TKomponente *a = f.place(20, 20);
        TKomponente *b = f.place(40, 40); // overlaps a, drawn above it
        QCOMPARE(f.canvas()->komponenteAt(QPoint(45, 45)), b);
        f.click(a, QPoint(5, 15)); // a point of a that b does not cover
        QCOMPARE(f.refreshed, 1);
        QCOMPARE(f.dok().zeichenreihenfolge().last(), a);
        QCOMPARE(f.canvas()->komponenteAt(QPoint(45, 45)), a);
    }

    void pressBringsItsWindowToTheFront()
    {
        Fixture f;
        TKomponente *a = f.place(20, 20);
        TMDIChild *second = f.commands.Neu();
        QCOMPARE(f.commands.aktivesDokument(), second);
        f.click(a, kBody);
        QCOMPARE(f.commands.aktivesDokument(), f.window);
    }

    void dragMovesOnlyAfterTenPixels()
    {
        Fixture f;
        TKomponente *a = f.place(20, 20);
        f.drag(a, kBody, QPoint(9, 0));
        QCOMPARE(QPoint(a->left(), a->top()), QPoint(20, 20));
        f.drag(a, kBody, QPoint(30, 40));
        QCOMPARE(QPoint(a->left(), a->top()), QPoint(50, 60));
        QVERIFY(!(f.ia().gezogen() == a));
    }

    void draggedBlockIsFuchsiaAndFollowsTheMouse()
    {
        Fixture f;
        TKomponente *a = f.place(20, 20);
        const QPoint start = Fixture::at(a, kBody);
        QTest::mousePress(f.canvas(), Qt::LeftButton, Qt::NoModifier, start);
        QTest::mouseMove(f.canvas(), start + QPoint(20, 0));
        QTest::mouseMove(f.canvas(), start + QPoint(100, 50));
        QVERIFY((f.ia().gezogen() == a));
        QCOMPARE(QPoint(a->left(), a->top()), QPoint(120, 70));
        QCOMPARE(f.image().pixelColor(120 + 5, 70 + 20), KomponentenZeichner::gezogenFarbe());
        QTest::mouseRelease(f.canvas(), Qt::LeftButton, Qt::NoModifier, start + QPoint(100, 50));
        QCOMPARE(f.image().pixelColor(120 + 5, 70 + 20), KomponentenZeichner::koerperFarbe());
    }

    // A dragged block, and the group that goes with it, follows the pointer
    // also while the pointer is over another block, and a release there
    // drops it under the pointer: one undo step takes it all back.
    void dragFollowsThePointerOverOtherBlocks_data()
    {
        QTest::addColumn<bool>("gruppe");
        QTest::newRow("ein Block") << false;
        QTest::newRow("Auswahl") << true;
    }
    void dragFollowsThePointerOverOtherBlocks()
    {
        QFETCH(bool, gruppe);
        Fixture f;
        TKomponente *a = f.place(20, 20);
        TKomponente *b = f.place(200, 30);
        TKomponente *c = f.place(20, 150);
        const Qt::KeyboardModifiers mods = gruppe ? Qt::ControlModifier : Qt::NoModifier;
        if (gruppe)
            f.click(c, kBody, Qt::ControlModifier);
        const QPoint start = Fixture::at(a, kBody);
        QTest::mousePress(f.canvas(), Qt::LeftButton, mods, start);
        // Across B's body, its input strip and out again; the pointer stays over B.
        const QList<QPoint> wege{{30, 0}, {175, 10}, {183, 20}, {190, -12}, {176, 30}};
        for (const QPoint &weg : wege) {
            QTest::mouseMove(f.canvas(), start + weg);
            QCOMPARE(pos(a), QPoint(20, 20) + weg);
            QCOMPARE(pos(c), gruppe ? QPoint(20, 150) + weg : QPoint(20, 150));
        }
        QCOMPARE(f.ia().komponenteBei(start + wege.last(), a), b);
        // Let go a few pixels further on, still over B, without a move there.
        const QPoint los = start + QPoint(181, 25);
        QTest::mouseRelease(f.canvas(), Qt::LeftButton, mods, los);
        QCOMPARE(pos(a), QPoint(20, 20) + QPoint(181, 25));
        QCOMPARE(pos(b), QPoint(200, 30));
        QCOMPARE(pos(c), gruppe ? QPoint(20, 150) + QPoint(181, 25) : QPoint(20, 150));
        QVERIFY(!(f.ia().gezogen() == a));
        f.dok().undoStack().undo();
        QCOMPARE(pos(a), QPoint(20, 20));
        QCOMPARE(pos(c), QPoint(20, 150));
    }

    void groupMove()
    {
        Fixture f;
        TKomponente *a = f.place(20, 20);
        TKomponente *b = f.place(120, 20);
        TKomponente *c = f.place(220, 20);
        TKomponente *d = f.place(320, 20);
        f.click(a, kBody, Qt::ControlModifier);
        f.click(b, kBody, Qt::ControlModifier);
        // A control-press on a third, unselected block and a drag move all three.
        f.drag(c, kBody, QPoint(30, 200), Qt::ControlModifier);
        QCOMPARE(QPoint(a->left(), a->top()), QPoint(50, 220));
        QCOMPARE(QPoint(b->left(), b->top()), QPoint(150, 220));
        QCOMPARE(QPoint(c->left(), c->top()), QPoint(250, 220));
        QCOMPARE(QPoint(d->left(), d->top()), QPoint(320, 20));
        // A plain press deselects the others: only the pressed block moves.
        f.drag(a, kBody, QPoint(0, 100));
        QCOMPARE(QPoint(a->left(), a->top()), QPoint(50, 320));
        QCOMPARE(QPoint(b->left(), b->top()), QPoint(150, 220));
    }

    // At every zoom the pins are hit where they are shown: output of ID1 at
    // 20, 20, then input 2 of ID2 at 120, 150; the wire and the blocks are
    // drawn scaled, and the canvas grows with the zoom.
    void wiringAtZoom_data()
    {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<QSize>("groesse");
        QTest::newRow("25 %") << 25 << QSize(39, 51);
        QTest::newRow("50 %") << 50 << QSize(77, 102);
        QTest::newRow("100 %") << 100 << QSize(154, 204);
        QTest::newRow("300 %") << 300 << QSize(462, 612);
    }
    void wiringAtZoom()
    {
        QFETCH(int, zoom);
        QFETCH(QSize, groesse);
        Fixture f;
        TKomponente *a = f.place(20, 20);
        TKomponente *b = f.place(120, 150);
        f.window->zoomen(zoom);
        QCOMPARE(f.ia().zoom(), zoom);
        QTRY_COMPARE(f.canvas()->sizeHint(), groesse);
        QTest::mouseClick(f.canvas(), Qt::LeftButton, Qt::NoModifier, zeige(f, Fixture::at(a, kOutput)));
        QCOMPARE(f.ia().drahtquelle(), a);
        QTest::mouseClick(f.canvas(), Qt::LeftButton, Qt::NoModifier, zeige(f, Fixture::at(b, inputPoint(25))));
        QCOMPARE(b->eingangQuelle(2), QStringLiteral("ID1"));
        QCOMPARE(b->eingangQuelle(1), QString());

        const QImage image = f.image();
        QVERIFY(darkNear(image, zeige(f, QPoint(91, 112)))); // the wire's middle
        QVERIFY(!darkNear(image, zeige(f, QPoint(60, 130))));
        QCOMPARE(image.pixelColor(zeige(f, QPoint(137, 177))), KomponentenZeichner::koerperFarbe());
        QVERIFY(image.pixelColor(zeige(f, QPoint(137, 140))) != KomponentenZeichner::koerperFarbe());
    }

    // At every zoom each block shows whole: its frame on all four sides and
    // its picture uncut, wherever it lies (positions that scale to fractions).
    void ganzeBloeckeBeiJedemZoom_data()
    {
        QTest::addColumn<int>("zoom");
        for (int zoom : Zoomstufen::alle())
            QTest::addRow("%d %%", zoom) << zoom;
    }
    void ganzeBloeckeBeiJedemZoom()
    {
        QFETCH(int, zoom);
        Fixture f;
        const QImage bild = umrandetesBild();
        const QList<TKomponente *> bloecke{f.place(20, 20), f.place(61, 33), f.place(103, 87), f.place(150, 151)};
        for (TKomponente *k : bloecke)
            k->setBild(bild);
        f.window->zoomen(zoom);
        QTRY_VERIFY(f.canvas()->width() >= f.ia().transformation().map(QPoint(184, 205)).x());
        const QImage ansicht = f.image();
        QStringList fehlt;
        for (const TKomponente *k : bloecke)
            fehlt << fehlendeKanten(ansicht, f.ia().transformation(), *k);
        QVERIFY2(fehlt.isEmpty(), qPrintable(fehlt.join(QStringLiteral("; "))));
    }

    // Below 100 % the blocks go straight into the pixels of the window's image.
    // A repaint of a part of the view (two pieces that cut through blocks)
    // shows there what painting the whole view shows, and leaves the rest of
    // the window as it was.
    void einTeilDerAnsichtWieDasGanze_data()
    {
        QTest::addColumn<int>("zoom");
        for (int zoom : {25, 33, 50, 75})
            QTest::addRow("%d %%", zoom) << zoom;
    }
    void einTeilDerAnsichtWieDasGanze()
    {
        QFETCH(int, zoom);
        Fixture f;
        QImage durchsichtig(32, 32, QImage::Format_ARGB32);
        durchsichtig.fill(qRgba(0, 160, 0, 90));
        QList<TKomponente *> bloecke;
        for (int i = 0; i < 12; ++i) {
            bloecke << f.place(13 + (i % 4) * 97 + i, 11 + (i / 4) * 101 + i % 3);
            bloecke.last()->setBild(i % 2 ? durchsichtig : umrandetesBild());
            if (i > 0)
                bloecke[i]->setEingangQuelle(1 + i % 2, bloecke[i - 1]->name());
        }
        f.window->zoomen(zoom);
        QTRY_VERIFY(f.canvas()->width() >= f.ia().transformation().map(QPoint(420, 330)).x());
        QVERIFY(QTest::qWaitForWindowExposed(f.canvas()->window()));
        // What the window's image holds where the view lies.
        const QRect ansicht(f.canvas()->mapTo(f.canvas()->window(), QPoint()), f.canvas()->size());
        const auto fenster = [&] {
            return f.canvas()->screen()->grabWindow(f.canvas()->window()->winId(), ansicht.x(), ansicht.y(),
                                                    ansicht.width(), ansicht.height()).toImage()
                .convertToFormat(QImage::Format_RGB32);
        };
        f.canvas()->repaint();
        const QImage vorher = fenster();

        // Every block moves unseen by the view; only the two pieces are then
        // painted again, at once.
        for (TKomponente *k : bloecke) {
            const QSignalBlocker still(k);
            k->setPosition(k->left() + 7, k->top() + 5);
        }
        const QRegion teil = QRegion(5, 3, 60, 70) + QRegion(30, 50, 90, 25);
        f.canvas()->repaint(teil);
        const QImage nachher = fenster();
        QImage ganz(f.canvas()->size(), QImage::Format_RGB32);
        f.canvas()->render(&ganz);
        QCOMPARE(nachher.size(), ganz.size());
        int anders = 0;
        for (int y = 0; y < ganz.height(); ++y)
            for (int x = 0; x < ganz.width(); ++x)
                anders += nachher.pixel(x, y) != (teil.contains(QPoint(x, y)) ? ganz : vorher).pixel(x, y);
        QCOMPARE(anders, 0);
        QVERIFY(nachher != vorher);
    }

    // "Einpassen" shows every block: a large diagram is made smaller, a small
    // one larger, and the view scrolls to the blocks.
    void einpassenZeigtAlleBloecke_data()
    {
        QTest::addColumn<QList<QPoint>>("orte");
        QTest::addColumn<bool>("kleiner");
        QTest::newRow("groß") << QList<QPoint>{{20, 20}, {900, 700}, {1400, 60}} << true;
        QTest::newRow("klein") << QList<QPoint>{{40, 30}, {90, 60}} << false;
        QTest::newRow("weit draußen") << QList<QPoint>{{3000, 2500}, {3100, 2600}} << false;
    }
    void einpassenZeigtAlleBloecke()
    {
        QFETCH(QList<QPoint>, orte);
        QFETCH(bool, kleiner);
        Fixture f;
        QList<TKomponente *> bloecke;
        for (const QPoint &p : orte)
            bloecke << f.place(p.x(), p.y());
        f.dok().setGeaendert(false);
        f.window->einpassen();
        QVERIFY(!f.dok().geaendert()); // a view's zoom is no change of the diagram
        QCOMPARE(f.ia().zoom() < 100, kleiner);
        QScrollArea *scroll = f.window->scrollArea();
        const QRect sichtbar(QPoint(scroll->horizontalScrollBar()->value(), scroll->verticalScrollBar()->value()),
                             scroll->viewport()->size());
        for (const TKomponente *k : bloecke) {
            const QRect block = f.ia().transformation().mapRect(QRectF(pos(k), QSizeF(34, 54))).toAlignedRect();
            QVERIFY2(sichtbar.contains(block), qPrintable(QStringLiteral("%1 bei %2 %").arg(k->name()).arg(f.ia().zoom())));
        }
    }

    void dragMovesInDiagramUnits()
    {
        Fixture f;
        TKomponente *a = f.place(20, 20);
        f.window->zoomen(200);
        const QPoint start = zeige(f, Fixture::at(a, kBody));
        QTest::mousePress(f.canvas(), Qt::LeftButton, Qt::NoModifier, start);
        QTest::mouseMove(f.canvas(), start + QPoint(30, 40));
        QTest::mouseMove(f.canvas(), start + QPoint(60, 80));
        QTest::mouseRelease(f.canvas(), Qt::LeftButton, Qt::NoModifier, start + QPoint(60, 80));
        QCOMPARE(pos(a), QPoint(50, 60));
        QCOMPARE(f.dok().undoStack().undoText(), QStringLiteral("Komponente verschieben"));
    }

    // Ctrl + wheel zooms step by step about the point under the mouse; the
    // wheel alone scrolls.
    void ctrlWheelZoomsAboutTheMouse()
    {
        Fixture f;
        f.place(20, 20);
        f.place(900, 700);
        QScrollBar *h = f.window->scrollArea()->horizontalScrollBar();
        QScrollBar *v = f.window->scrollArea()->verticalScrollBar();
        QTRY_VERIFY(v->maximum() > 0);
        v->setValue(100);
        const QPoint maus(200, 150); // in the visible area
        const auto unterDerMaus = [&] { return f.ia().zuDiagramm(maus + QPoint(h->value(), v->value())); };
        const QPoint punkt = unterDerMaus();
        QCOMPARE(punkt, QPoint(200, 250));

        wheel(f.canvas(), f.canvas()->mapFrom(f.window->scrollArea()->viewport(), maus), 120, Qt::ControlModifier);
        QCOMPARE(f.ia().zoom(), 125);
        QVERIFY((unterDerMaus() - punkt).manhattanLength() <= 1);
        // Half a notch of a fine wheel waits for the other half.
        wheel(f.canvas(), f.canvas()->mapFrom(f.window->scrollArea()->viewport(), maus), 60, Qt::ControlModifier);
        QCOMPARE(f.ia().zoom(), 125);
        wheel(f.canvas(), f.canvas()->mapFrom(f.window->scrollArea()->viewport(), maus), 60, Qt::ControlModifier);
        QCOMPARE(f.ia().zoom(), 150);
        QVERIFY((unterDerMaus() - punkt).manhattanLength() <= 1);
        wheel(f.canvas(), f.canvas()->mapFrom(f.window->scrollArea()->viewport(), maus), -240, Qt::ControlModifier);
        QCOMPARE(f.ia().zoom(), 100);
        QCOMPARE(unterDerMaus(), punkt);

        QVERIFY(!wheel(f.canvas(), f.canvas()->mapFrom(f.window->scrollArea()->viewport(), maus), -120,
                       Qt::NoModifier));
        QCOMPARE(f.ia().zoom(), 100);
    }

    // Dragging on the background draws a dashed frame and selects the blocks
    // wholly inside; a control-drag of one of them moves them all in one step.
    void frameSelectsAndTheGroupMoves_data()
    {
        QTest::addColumn<int>("zoom");
        QTest::newRow("100 %") << 100;
        QTest::newRow("50 %") << 50;
        QTest::newRow("200 %") << 200;
    }
    void frameSelectsAndTheGroupMoves()
    {
        QFETCH(int, zoom);
        Fixture f;
        TKomponente *a = f.place(20, 20);
        TKomponente *b = f.place(120, 20);
        TKomponente *c = f.place(220, 20);
        TKomponente *d = f.place(420, 20);
        f.window->zoomen(zoom);
        const QPoint start = zeige(f, QPoint(5, 5));
        const QPoint ende = zeige(f, QPoint(300, 100));
        QTest::mousePress(f.canvas(), Qt::LeftButton, Qt::NoModifier, start);
        QTest::mouseMove(f.canvas(), (start + ende) / 2);
        QTest::mouseMove(f.canvas(), ende);
        QVERIFY(f.ia().rahmenAktiv());
        QVERIFY(darkNear(f.image(), zeige(f, QPoint(5, 60)))); // the frame's left edge
        QTest::mouseRelease(f.canvas(), Qt::LeftButton, Qt::NoModifier, ende);
        QVERIFY(!darkNear(f.image(), zeige(f, QPoint(5, 60))));
        QCOMPARE(f.ia().ausgewaehlte(), (QList<TKomponente *>{a, b, c}));

        const int schritt = f.dok().undoStack().index();
        const QPoint griff = zeige(f, Fixture::at(b, kBody));
        const QPoint weg = zeige(f, Fixture::at(b, kBody) + QPoint(0, 200)) - griff;
        QTest::mousePress(f.canvas(), Qt::LeftButton, Qt::ControlModifier, griff);
        for (int i = 1; i <= 4; ++i)
            QTest::mouseMove(f.canvas(), griff + weg * i / 4);
        QTest::mouseRelease(f.canvas(), Qt::LeftButton, Qt::ControlModifier, griff + weg);
        QCOMPARE(pos(a), QPoint(20, 220));
        QCOMPARE(pos(b), QPoint(120, 220));
        QCOMPARE(pos(c), QPoint(220, 220));
        QCOMPARE(pos(d), QPoint(420, 20));
        QCOMPARE(f.ia().ausgewaehlte(), (QList<TKomponente *>{a, b, c}));
        QCOMPARE(f.dok().undoStack().index(), schritt + 1);
        f.dok().undoStack().undo();
        QCOMPARE(pos(a), QPoint(20, 20));
        QCOMPARE(pos(c), QPoint(220, 20));
    }

    void frameWithControlAddsAndAShortWiggleStillClicks()
    {
        Fixture f;
        TKomponente *a = f.place(20, 20);
        TKomponente *b = f.place(120, 20);
        f.click(b, kBody);
        QTest::mousePress(f.canvas(), Qt::LeftButton, Qt::ControlModifier, QPoint(5, 5));
        QTest::mouseMove(f.canvas(), QPoint(60, 90));
        QTest::mouseRelease(f.canvas(), Qt::LeftButton, Qt::ControlModifier, QPoint(60, 90));
        QCOMPARE(f.ia().ausgewaehlte(), (QList<TKomponente *>{a, b}));
        // Less than the frame's threshold: a click on the background.
        QTest::mousePress(f.canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(400, 300));
        QTest::mouseMove(f.canvas(), QPoint(402, 301));
        QTest::mouseRelease(f.canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(402, 301));
        QVERIFY(!f.ia().rahmenAktiv());
        QVERIFY(f.ia().ausgewaehlte().isEmpty());
    }

    // The zoom is the view's: a diagram saved at any zoom has the bytes it
    // has at 100 %, scroll position included.
    void savingAtAnyZoomGivesTheSameBytes()
    {
        QTemporaryDir dir;
        Fixture f;
        TKomponente *a = f.place(20, 20);
        TKomponente *b = f.place(900, 700);
        f.click(a, kOutput);
        f.click(b, inputPoint(9));
        QScrollBar *h = f.window->scrollArea()->horizontalScrollBar();
        QScrollBar *v = f.window->scrollArea()->verticalScrollBar();
        QTRY_VERIFY(v->maximum() > 50 && h->maximum() > 100);
        h->setValue(100);
        v->setValue(50);
        // The title becomes the file's path at the first save.
        const QString pfad = dir.filePath("zelle.QZ1");
        QVERIFY(f.commands.dokumentSchreiben(f.window, pfad));
        const auto speichern = [&] {
            if (!f.commands.dokumentSchreiben(f.window, pfad))
                return QByteArray();
            QFile datei(pfad);
            return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
        };
        const QByteArray original = speichern();
        QVERIFY(!original.isEmpty());
        for (int zoom : {300, 33, 67, 25, 400}) {
            f.window->zoomen(zoom);
            // The top-left corner stays, as far as the scroll bar reaches.
            QCOMPARE(h->value(), qMin(qRound(100 * zoom / 100.0), h->maximum()));
            QCOMPARE(speichern(), original);
        }
        f.window->zoomen(100);
        QCOMPARE(QPoint(h->value(), v->value()), QPoint(100, 50));
    }

    void deletionRules()
    {
        Fixture f;
        TKomponente *a = f.place(20, 20);
        QPointer<TKomponente> b = f.place(120, 150);
        f.click(a, kOutput);
        f.click(b, inputPoint(9));
        QCOMPARE(b->eingangQuelle(1), QStringLiteral("ID1"));

        // A wired source cannot be deleted.
        f.click(a, kBody);
        f.commands.KomponenteLoeschen();
        QCOMPARE(f.dok().komponenten().size(), 2);
        QCOMPARE(f.ask.asked.size(), 1);
        QCOMPARE(f.ask.asked.first().kind, QStringLiteral("warning"));
        QCOMPARE(f.ask.asked.first().title, QStringLiteral("Warnung"));
        QCOMPARE(f.ask.asked.first().text,
                 QStringLiteral("Komponente ist noch verbunden; Bitte vorher alle Verbindungen Trennen"));

        // A right-click on the input strip and "Verbindung trennen" frees it, even
        // when the block was selected before.
        f.click(b, kBody);
        QTest::mousePress(f.canvas(), Qt::RightButton, Qt::NoModifier, Fixture::at(b, inputPoint(9)));
        QTRY_VERIFY(f.menu.isVisible());
        f.menu.close();
        QTest::mouseRelease(f.canvas(), Qt::RightButton, Qt::NoModifier, Fixture::at(b, inputPoint(9)));
        f.commands.VerbindungTrennen();
        QCOMPARE(b->eingangQuelle(1), QString());
        f.click(a, kBody);
        f.commands.KomponenteLoeschen();
        QCOMPARE(f.dok().komponenten().size(), 1);
        QCOMPARE(f.ask.asked.size(), 1);
        QVERIFY(b);
    }

    void deletingABlockWithConnectedInputs()
    {
        Fixture f;
        TKomponente *a = f.place(20, 20);
        QPointer<TKomponente> b = f.place(120, 150);
        f.click(a, kOutput);
        f.click(b, inputPoint(9));
        f.commands.KomponenteLoeschen(); // b is the current block
        QVERIFY(!f.dok().enthaelt(b));
        QVERIFY(f.ask.asked.isEmpty());
        QCOMPARE(f.dok().komponenten(), QList<TKomponente *>{a});
        // Nothing names a deleted block any more: both commands only repaint.
        f.commands.KomponenteLoeschen();
        f.commands.VerbindungTrennen();
        QCOMPARE(f.dok().komponenten().size(), 1);
    }

    void placingNamesTheSmallestFreeNumber()
    {
        Fixture f;
        TKomponente *a = f.place(0, 0);
        TKomponente *b = f.place(100, 0);
        TKomponente *c = f.place(200, 0);
        QCOMPARE(a->name(), QStringLiteral("ID1"));
        QCOMPARE(b->name(), QStringLiteral("ID2"));
        QCOMPARE(c->name(), QStringLiteral("ID3"));
        // A placed block is an edit: closing now would lose it without a question.
        QVERIFY(f.window->geaendert());
        QCOMPARE(b->height(), 54);
        QCOMPARE(b->viasice(), 10.0);
        QCOMPARE(b->popupMenu(), TKomponente::KomponentenMenue);
        f.click(b, kBody);
        f.commands.KomponenteLoeschen();
        QCOMPARE(f.place(0, 0)->name(), QStringLiteral("ID2"));
    }

    void placingWithoutDocumentWindowPlacesNothing()
    {
        Fixture f;
        f.window->subWindow()->close();
        QTRY_VERIFY(f.commands.dokumente().isEmpty());
        QCOMPARE(f.commands.vorlagePlatzieren(f.vorlage), nullptr);
    }

    void placedCopyShowsTheTemplatesPicture()
    {
        Fixture f;
        QImage picture(32, 32, QImage::Format_RGB32);
        picture.fill(qRgb(0, 128, 0));
        f.vorlage.setBild(picture);
        TKomponente *a = f.place(20, 20);
        QCOMPARE(f.image().pixelColor(20 + 17, 20 + 27), QColor(0, 128, 0));
        // The copy owns its picture.
        f.vorlage.setBild(QImage());
        QVERIFY(!a->bild().isNull());
    }

    void paintingOfTheBlock()
    {
        Fixture f;
        TKomponente *a = f.place(20, 20);
        a->setIndex(7);
        f.window->neuZeichnen();
        QImage image = f.image();
        QCOMPARE(image.pixelColor(20, 20 + 20), QColor(Qt::black));         // body outline
        QCOMPARE(image.pixelColor(20 + 5, 20 + 12), KomponentenZeichner::koerperFarbe());
        QCOMPARE(image.pixelColor(20 + 17, 20 + 52), KomponentenZeichner::koerperFarbe()); // output pin
        QCOMPARE(image.pixelColor(20 + 2, 20 + 5), f.canvas()->palette().color(QPalette::Window)); // beside pin 1
        // The index text sits at x 2, y H - V - 15 in the body.
        bool text = false;
        for (int y = 20 + 29; y < 20 + 42; ++y)
            for (int x = 20 + 2; x < 20 + 10; ++x)
                text = text || isDark(image.pixel(x, y));
        QVERIFY(text);

        f.click(a, kBody);
        image = f.image();
        QCOMPARE(image.pixelColor(20, 20 + 20), KomponentenZeichner::gezogenFarbe()); // selected outline

        // The input under the mouse is highlighted and its description is the hint.
        f.moveTo(Fixture::at(a, inputPoint(25)));
        QCOMPARE(f.ia().aktiverEingang(a), 2);
        QCOMPARE(f.ia().hinweis(a), QStringLiteral("Eingang B"));
        image = f.image();
        QCOMPARE(image.pixelColor(20 + 25, 20 + 5), KomponentenZeichner::hervorhebung());
        QCOMPARE(image.pixelColor(20 + 9, 20 + 5), KomponentenZeichner::offenFarbe()); // not connected
        f.moveTo(Fixture::at(a, kBody));
        QCOMPARE(f.ia().aktiverEingang(a), 0);
        QCOMPARE(f.ia().hinweis(a), QStringLiteral("Und"));
    }

    void zeroIndexDrawsNoText()
    {
        Fixture f;
        TKomponente *a = f.place(20, 20);
        a->setIndex(0);
        f.window->neuZeichnen();
        const QImage image = f.image();
        for (int y = 20 + 29; y < 20 + 42; ++y)
            for (int x = 20 + 2; x < 20 + 10; ++x)
                QVERIFY(!isDark(image.pixel(x, y)));
    }

    void scrollBarsWhenBlocksLieOutside()
    {
        Fixture f;
        QScrollBar *h = f.window->scrollArea()->horizontalScrollBar();
        TKomponente *a = f.place(20, 20);
        QTRY_COMPARE(h->maximum(), 0);
        a->setPosition(1500, 20);
        QTRY_VERIFY(h->maximum() > 0);
        QCOMPARE(f.canvas()->width(), 1534);
    }

    void keysSetStrg()
    {
        // Pressed: Strg := control was held at the previous key event;
        // released: Strg := true.
        Fixture f;
        f.key(QEvent::KeyPress, Qt::NoModifier);
        QVERIFY(!f.ia().strg());
        f.key(QEvent::KeyPress, Qt::ControlModifier);
        QVERIFY(!f.ia().strg());
        f.key(QEvent::KeyPress, Qt::NoModifier);
        QVERIFY(f.ia().strg());
        f.key(QEvent::KeyPress, Qt::NoModifier);
        QVERIFY(!f.ia().strg());
        f.key(QEvent::KeyRelease, Qt::NoModifier);
        QVERIFY(f.ia().strg());
    }

    void rightClickShowsTheMenuAfterThePress()
    {
        Fixture f;
        TKomponente *a = f.place(20, 20);
        f.menu.addAction(QStringLiteral("Verbindung trennen"));
        QTest::mousePress(f.canvas(), Qt::RightButton, Qt::NoModifier, Fixture::at(a, kBody));
        QTRY_VERIFY(f.menu.isVisible());
        QCOMPARE(f.window->aktuelleKomponente(), QStringLiteral("ID1"));
        QVERIFY(f.ia().ausgewaehlt(a));
        f.menu.close();
        QTest::mouseRelease(f.canvas(), Qt::RightButton, Qt::NoModifier, Fixture::at(a, kBody));
    }

    // Place, wire, drag, edit: every step undone gives back the empty window,
    // every step redone the finished one; the commands follow the active
    // document and name the step.
    void undoAndRedoThroughTheCommands()
    {
        Fixture f;
        QAction undo, redo;
        QUndoGroup gruppe;
        RueckgaengigBefehle commands(f.commands, gruppe, &undo, &redo);
        QVERIFY(!undo.isEnabled() && !redo.isEnabled());
        TKomponente *a = f.place(20, 20);
        TKomponente *b = f.place(120, 150);
        f.click(a, kOutput);
        f.click(b, inputPoint(9));
        QCOMPARE(b->eingangQuelle(1), QString("ID1"));
        f.drag(b, kBody, QPoint(60, 40));
        QCOMPARE(QPoint(b->left(), b->top()), QPoint(180, 190));
        QVERIFY(undo.isEnabled());
        QCOMPARE(undo.statusTip(), QString("Rückgängig: Komponente verschieben"));
        undo.trigger(); // the whole drag in one step
        QCOMPARE(QPoint(b->left(), b->top()), QPoint(120, 150));
        QCOMPARE(redo.statusTip(), QString("Wiederherstellen: Komponente verschieben"));
        // place, place, (two direct positions of the fixture), wire
        while (undo.isEnabled())
            undo.trigger();
        QVERIFY(f.dok().komponenten().isEmpty());
        QVERIFY(!f.window->geaendert()); // back at the state it was made in
        while (redo.isEnabled())
            redo.trigger();
        QCOMPARE(f.dok().komponenten(), (QList<TKomponente *>{a, b}));
        QCOMPARE(b->eingangQuelle(1), QString("ID1"));
        QCOMPARE(QPoint(b->left(), b->top()), QPoint(180, 190));

        // Another window: the commands act on its history, here none yet.
        TMDIChild *first = f.window;
        TMDIChild *other = f.neu();
        QVERIFY(!undo.isEnabled());
        // A BASIC text: the commands act on the text.
        other->dokument().memo()->zeigeImClientbereich();
        QPlainTextEdit *text = other->memo();
        QVERIFY(text && text->isVisible());
        text->setFocus();
        QTest::keyClicks(text, "REM");
        QVERIFY(undo.isEnabled());
        QCOMPARE(undo.statusTip(), QString("Rückgängig: Texteingabe"));
        undo.trigger();
        QVERIFY(!text->toPlainText().contains("REM"));
        QVERIFY(redo.isEnabled());
        // Closing the active window binds the commands to the next one.
        f.ask.answers << AskUser::Answer::No;
        other->subWindow()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(f.commands.aktivesDokument(), first);
        QVERIFY(undo.isEnabled());
    }
};

QTEST_MAIN(TstDiagramWindow)
#include "tst_diagramwindow.moc"
