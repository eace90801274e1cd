/*
 * Drives a diagram document window through its canvas with simulated mouse and key events, then
 * checks the model, the interaction state and the painted pixels. Each test builds its own Fixture
 * and places blocks from the fixture's template at canvas coordinates. Parts of a block are
 * addressed by block-local points, which Fixture::at turns into canvas points. A wire comes from a
 * press on a source's output strip followed by a press on a target's input strip. Selection,
 * dragging, deletion, painting, the scroll range and undo are checked the same way, by reading the
 * painted image back.
 */
#include "diagramfixture.h"

#include "core/diagram/komponentenpainter.h"
#include "gui/diagram/undocommands.h"

#include <QAction>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QUndoStack>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// A placed block is 34 x 54 with strips of 10: these points lie in its parts.
const QPoint kOutput(17, 50);
// The body lies between the input strip (y 0 to 10) and the output strip (y 44 to 54), so y 27 is
// its centre and y 50 falls in the output strip. x 17 is the centre of the 34-wide block.
const QPoint kBody(17, 27);
// Gives a block-local point at height 5 in the input strip; x picks the input. In these tests x 9
// hits input 1 and x 25 hits input 2.
QPoint inputPoint(int x)
{
    return QPoint(x, 5);
}

bool isDark(QRgb pixel)
{
    // A pixel counts as dark only when all three channels are below 0x60; one dark channel alone
    // is not enough.
    return qRed(pixel) < 0x60 && qGreen(pixel) < 0x60 && qBlue(pixel) < 0x60;
}

// True when a pixel near p is dark (lines may be rasterised a pixel aside).
bool darkNear(const QImage &image, QPoint p)
{
    // Scans the 3 x 3 neighbourhood of p and returns at the first dark pixel, so a thin line that
    // passes one pixel off p still matches.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (isDark(image.pixel(p + QPoint(dx, dy))))
                return true;
    return false;
}

} // namespace

// Each slot is a separate QtTest case with its own local Fixture, so no blocks, selection or
// answers carry over between cases.
class TstDiagramWindow : public QObject
{
    Q_OBJECT
private slots:
    void pressOutputThenInputMakesAWire()
    {
        Fixture f;
        TKomponente *a = f.place(20, 20);
        TKomponente *b = f.place(120, 150);
        // The output press starts a rubber band anchored at a and makes a the pending wire source.
        f.click(a, kOutput);
        QVERIFY(f.ia().gummibandAktiv());
        QCOMPARE(f.ia().drahtquelle(), a);

        // The press at x 25 hits the second input, so only input 2 records the source name ID1 and
        // input 1 stays empty.
        f.click(b, inputPoint(25));
        QCOMPARE(b->eingangQuelle(2), QStringLiteral("ID1"));
        QCOMPARE(b->eingangQuelle(1), QString());
        QVERIFY(!f.ia().gummibandAktiv());
        QCOMPARE(f.ia().drahtquelle(), nullptr);
        // Completing the wire deselects all; the pressed target ends selected.
        QVERIFY(!f.ia().ausgewaehlt(a));
        QVERIFY(f.ia().ausgewaehlt(b));
        // The wire's target is also the current block, which the window reports by name.
        QCOMPARE(f.window->aktuelleKomponente(), QStringLiteral("ID2"));
        QVERIFY(f.window->geaendert());

        // The wire runs from A's bottom centre (37, 74) to B's second input (145, 150).
        const QImage image = f.image();
        // (91, 112) is the midpoint of (37, 74) and (145, 150), so the straight wire must pass
        // there; (60, 130) lies well off that line and must stay light.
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
        // With the input count lowered to 1, the repaint no longer draws the wire into input 2,
        // but the model keeps the connection to ID1.
        b->setEingangszahl(1);
        f.window->neuZeichnen();
        QVERIFY(!darkNear(f.image(), QPoint(91, 112)));
        QCOMPARE(b->eingangQuelle(2), QStringLiteral("ID1"));
    }

    // Pressing an input with no pending source only marks that input as active (1 for x 9). It
    // stores no connection, not even on index 0.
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
        // The count dropping from 3 to 2 shows the delete took effect. The input press that
        // follows must then find no pending source left.
        QCOMPARE(f.dok().komponenten().size(), 2);
        f.click(c, inputPoint(9));
        QCOMPARE(c->eingangQuelle(1), QString());
    }

    // Only the latest output press counts: B replaces A as the pending source, so C's input 1
    // names ID2.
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
        // Before any output press, a mouse move leaves the band null.
        QVERIFY(f.window->gummiband().isNull());
        f.click(a, kOutput);
        QTest::mouseMove(f.canvas(), QPoint(200, 300));
        // After the output press, every move resets the band to run from a's output centre (37,
        // 74) to the mouse position.
        QCOMPARE(f.window->gummiband(), QLine(37, 74, 200, 300));
        QTest::mouseMove(f.canvas(), QPoint(300, 200));
        QCOMPARE(f.window->gummiband(), QLine(37, 74, 300, 200));
        // Drawn inverted over the background; the old band is gone.
        const QImage image = f.image();
        // The midpoint of the current band, (168, 137), must be dark, and the midpoint of the
        // previous band, (118, 187), must not, which shows the old band was erased.
        QVERIFY(darkNear(image, QPoint(37 + (300 - 37) / 2, 74 + (200 - 74) / 2)));
        QVERIFY(!darkNear(image, QPoint(37 + (200 - 37) / 2, 74 + (300 - 74) / 2)));
    }

    // A plain click selects only the clicked block; a control click toggles one block in or out of
    // the selection and leaves the others alone.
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
        // b at (40, 40) covers canvas (45, 45) and lies above a there, so the hit test returns b.
        QCOMPARE(f.canvas()->komponenteAt(QPoint(45, 45)), b);
        // Local (5, 15) is canvas (25, 35), outside b. The press sets the refresh count to 1 and
        // moves a to the end of the drawing order, so a then wins the hit test at (45, 45).
        f.click(a, QPoint(5, 15)); // a point of a that b does not cover
        QCOMPARE(f.refreshed, 1);
        QCOMPARE(f.dok().zeichenreihenfolge().last(), a);
        QCOMPARE(f.canvas()->komponenteAt(QPoint(45, 45)), a);
    }

    void pressBringsItsWindowToTheFront()
    {
        Fixture f;
        TKomponente *a = f.place(20, 20);
        // Neu makes a second window active; the press on a block of the first window makes that
        // window the active document again.
        TMDIChild *second = f.commands.Neu();
        QCOMPARE(f.commands.activeDocument(), second);
        f.click(a, kBody);
        QCOMPARE(f.commands.activeDocument(), f.window);
    }

    void dragMovesOnlyAfterTenPixels()
    {
        Fixture f;
        TKomponente *a = f.place(20, 20);
        // A 9-pixel drag stays under the 10-pixel threshold and leaves the block in place. The
        // (30, 40) drag moves it by the full amount to (50, 60), and after the release a is no
        // longer the dragged block.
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
        // The press plus a 20-pixel move starts the drag. At the second move the block sits at
        // (20, 20) + (100, 50) = (120, 70).
        QTest::mousePress(f.canvas(), Qt::LeftButton, Qt::NoModifier, start);
        QTest::mouseMove(f.canvas(), start + QPoint(20, 0));
        QTest::mouseMove(f.canvas(), start + QPoint(100, 50));
        QVERIFY((f.ia().gezogen() == a));
        QCOMPARE(QPoint(a->left(), a->top()), QPoint(120, 70));
        // Local (5, 20) lies in the body: it shows the drag colour while dragging and the normal
        // body colour after the release.
        QCOMPARE(f.image().pixelColor(120 + 5, 70 + 20), KomponentenPainter::gezogenFarbe());
        QTest::mouseRelease(f.canvas(), Qt::LeftButton, Qt::NoModifier, start + QPoint(100, 50));
        QCOMPARE(f.image().pixelColor(120 + 5, 70 + 20), KomponentenPainter::koerperFarbe());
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
        // The refusal shows exactly one warning through the fixture's recorder, and the block
        // count stays at 2.
        QCOMPARE(f.ask.asked.size(), 1);
        QCOMPARE(f.ask.asked.first().kind, QStringLiteral("warning"));
        QCOMPARE(f.ask.asked.first().title, QStringLiteral("Warnung"));
        QCOMPARE(f.ask.asked.first().text,
                 QStringLiteral("Komponente ist noch verbunden; Bitte vorher alle Verbindungen Trennen"));

        // A right-click on the input strip and "Verbindung trennen" frees it, even
        // when the block was selected before.
        f.click(b, kBody);
        // A right press on input 1 opens the context menu; QTRY_VERIFY waits until the menu is
        // visible, and the menu is closed before the matching release.
        QTest::mousePress(f.canvas(), Qt::RightButton, Qt::NoModifier, Fixture::at(b, inputPoint(9)));
        QTRY_VERIFY(f.menu.isVisible());
        f.menu.close();
        QTest::mouseRelease(f.canvas(), Qt::RightButton, Qt::NoModifier, Fixture::at(b, inputPoint(9)));
        // Verbindung trennen acts on the input chosen by the right press, so input 1 of b loses
        // its source.
        f.commands.VerbindungTrennen();
        QCOMPARE(b->eingangQuelle(1), QString());
        f.click(a, kBody);
        f.commands.KomponenteLoeschen();
        QCOMPARE(f.dok().komponenten().size(), 1);
        // The recorder count still at 1 shows that the second delete asked nothing. b still being
        // non-null shows that deleting a left its former target alive.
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
        // Deleting the target needs no question: its own connected input does not block the
        // deletion, and no other block names it as a source.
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
        // Each name is ID plus the smallest unused number; after ID2 is deleted, the next placed
        // block takes ID2 again rather than ID4.
        QCOMPARE(a->name(), QStringLiteral("ID1"));
        QCOMPARE(b->name(), QStringLiteral("ID2"));
        QCOMPARE(c->name(), QStringLiteral("ID3"));
        // A placed block is an edit: closing now would lose it without a question.
        QVERIFY(f.window->geaendert());
        // The placed block carries the 54-pixel height, the value 10.0 for viasice and the block
        // popup menu.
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
        // QTRY_VERIFY waits until the closed window has left the document list. With no target
        // window, vorlagePlatzieren then returns nullptr.
        QTRY_VERIFY(f.commands.documents().isEmpty());
        QCOMPARE(f.commands.vorlagePlatzieren(f.vorlage), nullptr);
    }

    void placedCopyShowsTheTemplatesPicture()
    {
        Fixture f;
        QImage picture(32, 32, QImage::Format_RGB32);
        picture.fill(qRgb(0, 128, 0));
        f.vorlage.setBild(picture);
        TKomponente *a = f.place(20, 20);
        // The solid green template picture shows at the body centre, canvas (20 + 17, 20 + 27).
        QCOMPARE(f.image().pixelColor(20 + 17, 20 + 27), QColor(0, 128, 0));
        // The copy owns its picture.
        f.vorlage.setBild(QImage());
        // Clearing the template's picture afterwards leaves the picture of the placed copy intact.
        QVERIFY(!a->bild().isNull());
    }

    void paintingOfTheBlock()
    {
        Fixture f;
        TKomponente *a = f.place(20, 20);
        a->setIndex(7);
        f.window->neuZeichnen();
        QImage image = f.image();
        // Local (0, 20) is the left edge of the body outline.
        QCOMPARE(image.pixelColor(20, 20 + 20), QColor(Qt::black));         // body outline
        QCOMPARE(image.pixelColor(20 + 5, 20 + 12), KomponentenPainter::koerperFarbe());
        QCOMPARE(image.pixelColor(20 + 17, 20 + 52), KomponentenPainter::koerperFarbe()); // output pin
        // Local (2, 5) lies in the input strip beside the pin of input 1, so it shows the window
        // background.
        QCOMPARE(image.pixelColor(20 + 2, 20 + 5), f.canvas()->palette().color(QPalette::Window)); // beside pin 1
        // The index text sits at x 2, y H - V - 15 in the body.
        bool text = false;
        // With H 54 and strip V 10, the text top is 54 - 10 - 15 = 29. The loop scans y 29 to 41
        // and x 2 to 9 for any dark pixel.
        for (int y = 20 + 29; y < 20 + 42; ++y)
            for (int x = 20 + 2; x < 20 + 10; ++x)
                text = text || isDark(image.pixel(x, y));
        QVERIFY(text);

        f.click(a, kBody);
        image = f.image();
        QCOMPARE(image.pixelColor(20, 20 + 20), KomponentenPainter::gezogenFarbe()); // selected outline

        // The input under the mouse is highlighted and its description is the hint.
        f.moveTo(Fixture::at(a, inputPoint(25)));
        QCOMPARE(f.ia().aktiverEingang(a), 2);
        QCOMPARE(f.ia().hinweis(a), QStringLiteral("Eingang B"));
        image = f.image();
        QCOMPARE(image.pixelColor(20 + 25, 20 + 5), KomponentenPainter::hervorhebung());
        QCOMPARE(image.pixelColor(20 + 9, 20 + 5), KomponentenPainter::offenFarbe()); // not connected
        f.moveTo(Fixture::at(a, kBody));
        // Back over the body, no input is active and the hint is the block's own description.
        QCOMPARE(f.ia().aktiverEingang(a), 0);
        QCOMPARE(f.ia().hinweis(a), QStringLiteral("Und"));
    }

    // Index 0 must leave the area that holds the index text for a nonzero index free of any dark
    // pixel.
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
        // With one block at (20, 20) the canvas fits the view and the range is 0. QTRY_ waits for
        // the layout to settle.
        QTRY_COMPARE(h->maximum(), 0);
        a->setPosition(1500, 20);
        QTRY_VERIFY(h->maximum() > 0);
        // Moving the block to x 1500 widens the canvas to 1500 + 34 = 1534, which gives the
        // horizontal bar a range.
        QCOMPARE(f.canvas()->width(), 1534);
    }

    void keysSetStrg()
    {
        // Pressed: Strg := control was held at the previous key event;
        // released: Strg := true.
        Fixture f;
        // Traced: the second press reads the first press's state (no control), so strg is false.
        // The third press reads the second's control, so true. The fourth reads the third's lack
        // of control, so false.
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
        // The right press alone opens the menu. By the time the menu shows, the pressed block is
        // already current and selected.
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
        // UndoCommands binds the two actions to the active document's undo history and sets their
        // enabled state and status tips from it; a fresh document has none.
        UndoCommands commands(f.commands, &undo, &redo);
        QVERIFY(!undo.isEnabled() && !redo.isEnabled());
        TKomponente *a = f.place(20, 20);
        TKomponente *b = f.place(120, 150);
        f.click(a, kOutput);
        f.click(b, inputPoint(9));
        QCOMPARE(b->eingangQuelle(1), QString("ID1"));
        f.drag(b, kBody, QPoint(60, 40));
        // b ends at (120, 150) + (60, 40) = (180, 190).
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
        // The new window becomes active, so the actions switch to its empty history.
        TMDIChild *other = f.neu();
        QVERIFY(!undo.isEnabled());
        // A BASIC text: the commands act on the text.
        other->dokument().memo()->zeigeImClientbereich();
        QPlainTextEdit *text = other->memo();
        QVERIFY(text && text->isVisible());
        // Typing into the visible BASIC text creates undo steps named Texteingabe in the history
        // the actions now follow.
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
        QCOMPARE(f.commands.activeDocument(), first);
        QVERIFY(undo.isEnabled());
    }
};

// QTEST_MAIN supplies main for this class, and the .moc include provides the meta-object code for
// the Q_OBJECT class defined in this .cpp.
QTEST_MAIN(TstDiagramWindow)
#include "tst_diagramwindow.moc"
