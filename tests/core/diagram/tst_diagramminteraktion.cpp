/*
 * Tests the per-view interaction over a DiagrammDokument: presses that select and start wires,
 * drags that move the selection, frame selection, zoom steps, mapping view pixels to diagram
 * pixels, hover state, tracking of the control key, and the menu commands. Each test builds an
 * Ansicht fixture and drives the interaction in the order a view calls it: a press, then
 * ziehenBeginnt/ziehenUeber/ziehenEndet, or rahmenBeginnt/rahmenUeber/rahmenEndet. It then checks
 * the selection, the current component, the undo stack's index and text, and the document's
 * modified flag. Data-driven tests feed each row's sequence of presses as a list of Druck.
 */
#include "core/diagram/diagrammdokument.h"
#include "core/diagram/diagramminteraktion.h"
#include "core/diagram/tkomponente.h"
#include "core/diagram/zoomstufen.h"

#include <QSignalSpy>
#include <QUndoStack>
#include <QtTest>

namespace {

// Placed components are 34 x 54 with V 10: y 5 is in the input strip, y 50 in
// the output strip, y 25 in the body.
constexpr int InputY = 5;
constexpr int OutputY = 50;
constexpr int BodyY = 25;

// A document with three placed blocks of n inputs (ID1 at 10,10, ID2 at
// 100,10, ID3 at 200,100) and the interaction of one view.
struct Ansicht
{
    // doc is declared before ia, and members are built in declaration order, so ia is constructed
    // with a document that already exists.
    DiagrammDokument doc;
    DiagrammInteraktion ia{doc};
    // The template each placed block starts from: description "Block" and one label per input
    // slot.
    TKomponente vorlage;
    // The blocks in placement order, so k[0], k[1] and k[2] are ID1, ID2 and ID3 in every test.
    QList<TKomponente *> k;

    explicit Ansicht(int inputs = 2)
    {
        vorlage.setBeschreibung("Block");
        vorlage.setEingangszahl(inputs);
        // Input slots are numbered from 1, giving the labels "Eingang 1" up to "Eingang n"; the
        // hover test expects them as hints.
        for (int i = 1; i <= inputs; ++i)
            vorlage.setEingangBeschreibung(i, QStringLiteral("Eingang %1").arg(i));
        const QPoint orte[] = {{10, 10}, {100, 10}, {200, 100}};
        for (const QPoint &p : orte) {
            TKomponente *c = doc.platziereKopie(vorlage);
            // verschieben takes a list of (component, position) pairs; here each list holds only
            // the block just placed.
            doc.verschieben({{c, p}});
            k << c;
        }
        // Marks the setup as saved, so that later checks of geaendert() and of the undo stack see
        // only what the test itself does.
        doc.alsGespeichertMarkieren();
    }

    // Joins the names in the order ausgewaehlte() returns them. The expected strings rely on that
    // order: in frameSelects, ID1 is listed before ID3 even though ID3 was selected first. An
    // empty selection gives an empty string.
    QString auswahl() const
    {
        QStringList names;
        for (const TKomponente *c : ia.ausgewaehlte())
            names << c->name();
        return names.join(' ');
    }
};

// One press: block index (0 to 2), x, y, control.
struct Druck
{
    int block;
    int x;
    int y;
    bool control;
};

} // namespace

// Lets QTest::addColumn and QFETCH store a QList<Druck> in their QVariant-based test data.
Q_DECLARE_METATYPE(QList<Druck>)

class TstDiagrammInteraktion : public QObject
{
    Q_OBJECT
private slots:
    // A plain press selects the pressed block alone; a control-press toggles
    // it and keeps the others; the current component follows every press.
    void pressesSelect_data()
    {
        QTest::addColumn<QList<Druck>>("druecke");
        QTest::addColumn<QString>("auswahl");
        QTest::addColumn<QString>("aktuelle");
        QTest::addColumn<bool>("strg");
        // The strg column is the control flag of the last press, since strg() follows it.
        QTest::newRow("plain") << QList<Druck>{{0, 3, BodyY, false}} << "ID1" << "ID1" << false;
        QTest::newRow("plain then other") << QList<Druck>{{0, 3, BodyY, false}, {2, 3, BodyY, false}} << "ID3" << "ID3"
                                          << false;
        QTest::newRow("control adds") << QList<Druck>{{0, 3, BodyY, false}, {1, 3, BodyY, true}} << "ID1 ID2"
                                      << "ID2" << true;
        // ID1 is selected, ID2 is added, then a control-press takes ID1 out again. The current
        // component is still ID1, because it follows the press even when that press deselects.
        QTest::newRow("control toggles off")
            << QList<Druck>{{0, 3, BodyY, false}, {1, 3, BodyY, true}, {0, 3, BodyY, true}} << "ID2" << "ID1" << true;
        // A control-press with nothing selected just adds the pressed block.
        QTest::newRow("control on nothing selected") << QList<Druck>{{2, 3, BodyY, true}} << "ID3" << "ID3" << true;
        // The last plain press drops the group built by the control-presses before it.
        QTest::newRow("plain after control group")
            << QList<Druck>{{0, 3, BodyY, true}, {1, 3, BodyY, true}, {2, 3, BodyY, false}} << "ID3" << "ID3" << false;
    }
    void pressesSelect()
    {
        QFETCH(QList<Druck>, druecke);
        QFETCH(QString, auswahl);
        QFETCH(QString, aktuelle);
        QFETCH(bool, strg);
        Ansicht v;
        for (const Druck &d : druecke)
            v.ia.gedrueckt(v.k[d.block], d.x, d.y, d.control);
        QCOMPARE(v.auswahl(), auswahl);
        QCOMPARE(v.ia.aktuelleKomponente(), aktuelle);
        QCOMPARE(v.ia.strg(), strg);
        // A press only brings the block to the front of the drawing order, yet that is enough to
        // mark the document as changed.
        QVERIFY(v.doc.geaendert()); // a press marks the document
        QVERIFY(!v.doc.undoStack().canUndo() || v.doc.undoStack().isClean()); // but is no step
        // The pressed block is drawn on top; the owned order stays.
        QCOMPARE(v.doc.zeichenreihenfolge().constLast(), v.k[druecke.constLast().block]);
        // komponenten() still equals the placement order; only zeichenreihenfolge() changed.
        QCOMPARE(v.doc.komponenten(), v.k);
        // A click on the background empties any selection a row produced.
        v.ia.hintergrundGeklickt();
        QCOMPARE(v.auswahl(), QString());
    }

    // Output then input makes a wire (one step); an input press without a
    // pending source changes nothing; the left edge writes slot 0.
    void wires_data()
    {
        QTest::addColumn<QList<Druck>>("druecke");
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("quelle");
        QTest::addColumn<int>("schritte");
        // x 17 at OutputY hits ID1's output, and x 20 in ID2's input strip falls in input 2, which
        // begins at column 17 for a 34-wide block with two inputs.
        QTest::newRow("output then input 2") << QList<Druck>{{0, 17, OutputY, false}, {1, 20, InputY, false}} << 2
                                             << "ID1" << 1;
        // x 5 lies in input 1, so ID3 feeds ID2's first slot.
        QTest::newRow("output then input 1") << QList<Druck>{{2, 17, OutputY, false}, {1, 5, InputY, false}} << 1
                                             << "ID3" << 1;
        QTest::newRow("input without source") << QList<Druck>{{1, 20, InputY, false}} << 2 << "" << 0;
        // The second output press replaces ID1 with ID3 as the pending source before the input
        // press uses it.
        QTest::newRow("later output replaces the source")
            << QList<Druck>{{0, 17, OutputY, false}, {2, 17, OutputY, false}, {1, 20, InputY, false}} << 2 << "ID3"
            << 1;
        // Column 0 is the edge and belongs to no input, yet the wire is still made and recorded
        // under slot 0.
        QTest::newRow("left edge: slot 0") << QList<Druck>{{0, 17, OutputY, false}, {1, 0, InputY, false}} << 0
                                           << "ID1" << 1;
        QTest::newRow("own output to own input") << QList<Druck>{{1, 17, OutputY, false}, {1, 20, InputY, false}}
                                                 << 2 << "ID2" << 1;
        // The first input press uses up the pending source, so the second press at x 5 leaves slot
        // 1 empty, and only one step is pushed.
        QTest::newRow("one wire per source press")
            << QList<Druck>{{0, 17, OutputY, false}, {1, 20, InputY, false}, {1, 5, InputY, false}} << 1 << "" << 1;
    }
    void wires()
    {
        QFETCH(QList<Druck>, druecke);
        QFETCH(int, slot);
        QFETCH(QString, quelle);
        QFETCH(int, schritte);
        Ansicht v;
        // Steps are counted from here, so whatever the fixture pushed is not counted.
        const int start = v.doc.undoStack().index();
        for (const Druck &d : druecke)
            v.ia.gedrueckt(v.k[d.block], d.x, d.y, d.control);
        QCOMPARE(v.k[1]->eingangQuelle(slot), quelle);
        QCOMPARE(v.doc.undoStack().index() - start, schritte);
        // Each row ends with an input press. Either that press used the source or there never was
        // one, so no source is pending afterwards and tag() is back to 0.
        QCOMPARE(v.ia.drahtquelle(), nullptr);
        QCOMPARE(v.ia.tag(), 0);
        // undoText is checked only when a step was pushed.
        if (schritte > 0)
            QCOMPARE(v.doc.undoStack().undoText(), QStringLiteral("Verbindung herstellen"));
    }

    void pendingSourceFollowsTheOwnedList()
    {
        // One input per block.
        Ansicht v(1);
        v.ia.gedrueckt(v.k[2], 17, OutputY, false);
        QCOMPARE(v.ia.drahtquelle(), v.k[2]);
        QVERIFY(v.ia.gummibandAktiv());
        // tag() holds the pending source's position in the owned list, which starts with the memo.
        QCOMPARE(v.ia.tag(), 3); // after the memo
        v.doc.loeschen(v.k[0]);
        // Deleting ID1, which comes before ID3, shifts that position down by one, from 3 to 2.
        QCOMPARE(v.ia.tag(), 2); // the index follows the source
        // A body press ends the rubber band but keeps the pending source.
        v.ia.gedrueckt(v.k[2], 17, BodyY, false);
        QVERIFY(!v.ia.gummibandAktiv()); // pressed elsewhere: no rubber band, still pending
        QCOMPARE(v.ia.drahtquelle(), v.k[2]);
        // Deleting the pending source clears it.
        v.doc.loeschen(v.k[2]);
        QCOMPARE(v.ia.drahtquelle(), nullptr);
        // With no source pending, an input press connects nothing.
        v.ia.gedrueckt(v.k[1], 17, InputY, false);
        QCOMPARE(v.k[1]->eingangQuelle(1), QString());
    }

    void controlPressedGroupMovesTogetherInOneStep()
    {
        Ansicht v;
        // Three control-presses select all three blocks, each adding to the others.
        v.ia.gedrueckt(v.k[0], 1, BodyY, true);
        v.ia.gedrueckt(v.k[1], 1, BodyY, true);
        v.ia.gedrueckt(v.k[2], 4, BodyY, true); // third, unselected before
        const int start = v.doc.undoStack().index();
        v.ia.ziehenBeginnt(v.k[2]);
        QCOMPARE(v.ia.gezogen(), v.k[2]);
        // ID3 was grabbed at local (4, BodyY), which is diagram (204, 125). After step 5 the
        // pointer is at (254, 155), a shift of 50, 30. So ID3 goes from 200,100 to 250,130, and
        // ID1 and ID2 move by the same amount.
        for (int step = 1; step <= 5; ++step)
            v.ia.ziehenUeber(204 + 10 * step, BodyY + 100 + 6 * step); // ends 50, 30 further
        v.ia.ziehenEndet();
        QCOMPARE(v.ia.gezogen(), nullptr);
        QCOMPARE(QPoint(v.k[2]->left(), v.k[2]->top()), QPoint(250, 130));
        QCOMPARE(QPoint(v.k[0]->left(), v.k[0]->top()), QPoint(60, 40));
        QCOMPARE(QPoint(v.k[1]->left(), v.k[1]->top()), QPoint(150, 40));
        // Five ziehenUeber calls, but only one undo step.
        QCOMPARE(v.doc.undoStack().index(), start + 1);
        QCOMPARE(v.doc.undoStack().undoText(), QStringLiteral("Komponente verschieben"));
        // One undo moves the whole group back.
        v.doc.undoStack().undo();
        QCOMPARE(QPoint(v.k[0]->left(), v.k[0]->top()), QPoint(10, 10));
        QCOMPARE(QPoint(v.k[2]->left(), v.k[2]->top()), QPoint(200, 100));

        // A plain press deselects the others: only the pressed one moves.
        v.ia.gedrueckt(v.k[0], 0, BodyY, false);
        v.ia.ziehenBeginnt(v.k[0]);
        v.ia.ziehenUeber(0, BodyY);
        v.ia.ziehenEndet();
        QCOMPARE(QPoint(v.k[0]->left(), v.k[0]->top()), QPoint(0, 0));
        QCOMPARE(QPoint(v.k[1]->left(), v.k[1]->top()), QPoint(100, 10));
        // Two drags are two steps.
        v.ia.ziehenBeginnt(v.k[0]);
        v.ia.ziehenUeber(5, BodyY);
        v.ia.ziehenEndet();
        QCOMPARE(v.doc.undoStack().index(), start + 2);
    }

    // The zoom goes from step to step within 25 % and 400 %; a factor set
    // between two steps goes on to the neighbouring step.
    void zoomSteps_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<QChar>("befehl"); // + larger, - smaller, 0 original
        QTest::addColumn<int>("zoom");
        // In these rows one step up from 100 is 125, one down is 75, one up from 200 is 300 and
        // one down from 50 is 33.
        QTest::newRow("in from 100") << 100 << QChar('+') << 125;
        QTest::newRow("out from 100") << 100 << QChar('-') << 75;
        QTest::newRow("in from 200") << 200 << QChar('+') << 300;
        QTest::newRow("out from 50") << 50 << QChar('-') << 33;
        // At either end the factor stays, and zoomGeaendert is not emitted.
        QTest::newRow("largest stays") << 400 << QChar('+') << 400;
        QTest::newRow("smallest stays") << 25 << QChar('-') << 25;
        // 110 lies between the steps 100 and 125, so zooming in goes to 125 and zooming out goes
        // to 100.
        QTest::newRow("between steps, in") << 110 << QChar('+') << 125;
        QTest::newRow("between steps, out") << 110 << QChar('-') << 100;
        QTest::newRow("original") << 300 << QChar('0') << 100;
        // setZoom limits 1000 through Zoomstufen::begrenzt first; originalgroesse then returns to
        // 100.
        QTest::newRow("set above the largest") << 1000 << QChar('0') << 100;
    }
    void zoomSteps()
    {
        QFETCH(int, start);
        QFETCH(QChar, befehl);
        QFETCH(int, zoom);
        Ansicht v;
        v.ia.setZoom(start);
        // setZoom stores the limited factor, not the value passed in.
        QCOMPARE(v.ia.zoom(), Zoomstufen::begrenzt(start));
        QSignalSpy geaendert(&v.ia, &DiagrammInteraktion::zoomGeaendert);
        if (befehl == '+')
            v.ia.vergroessern();
        else if (befehl == '-')
            v.ia.verkleinern();
        else
            v.ia.originalgroesse();
        QCOMPARE(v.ia.zoom(), zoom);
        // The signal is sent once, and only if the factor actually changed.
        QCOMPARE(geaendert.count(), zoom == Zoomstufen::begrenzt(start) ? 0 : 1);
        // Zooming leaves the document's modified flag alone.
        QVERIFY(!v.doc.geaendert()); // the zoom is the view's, not the file's
    }

    // A view pixel stands for the diagram pixel under its centre.
    void viewToDiagram_data()
    {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<QPoint>("ansicht");
        QTest::addColumn<QPoint>("diagramm");
        QTest::newRow("100 %") << 100 << QPoint(117, 5) << QPoint(117, 5);
        // The view pixel's centre maps to floor((x + 0.5) * 100 / zoom). For 351 that is 351.5 / 3
        // = 117.17, giving 117; for 353 it is 117.83, giving 117.
        QTest::newRow("300 %, first of three") << 300 << QPoint(351, 15) << QPoint(117, 5);
        QTest::newRow("300 %, last of three") << 300 << QPoint(353, 17) << QPoint(117, 5);
        // 350.5 / 3 = 116.83, so the result falls one pixel lower, to 116.
        QTest::newRow("300 %, one before") << 300 << QPoint(350, 14) << QPoint(116, 4);
        QTest::newRow("200 %") << 200 << QPoint(3, 2) << QPoint(1, 1);
        // At 50 %, 0.5 / 0.5 = 1 and 10.5 / 0.5 = 21.
        QTest::newRow("50 %: the second of two") << 50 << QPoint(0, 10) << QPoint(1, 21);
        QTest::newRow("25 %: the third of four") << 25 << QPoint(0, 1) << QPoint(2, 6);
        // 10.5 * 100 / 33 = 31.8 gives 31, and 0.5 * 100 / 33 = 1.5 gives 1.
        QTest::newRow("33 %") << 33 << QPoint(10, 0) << QPoint(31, 1);
        QTest::newRow("67 %") << 67 << QPoint(10, 0) << QPoint(15, 0);
        // The result is floored, not truncated: -0.5 * 4 = -2 and -1.5 * 4 = -6. At 300 %, -2.5 /
        // 3 = -0.83 gives -1.
        QTest::newRow("left of the view") << 25 << QPoint(-1, -2) << QPoint(-2, -6);
        QTest::newRow("left of the view, 300 %") << 300 << QPoint(-1, -3) << QPoint(-1, -1);
    }
    void viewToDiagram()
    {
        QFETCH(int, zoom);
        QFETCH(QPoint, ansicht);
        QFETCH(QPoint, diagramm);
        Ansicht v;
        v.ia.setZoom(zoom);
        // zuDiagramm uses the zoom that setZoom has just set.
        QCOMPARE(v.ia.zuDiagramm(ansicht), diagramm);
        // The painting transform shows that diagram pixel where the view pixel is.
        const QRectF gezeigt = v.ia.transformation().mapRect(QRectF(diagramm, QSizeF(1, 1)));
        // At 300 % diagram pixel 117 covers view 351 to 354, and 351.5 lies inside it.
        QVERIFY(gezeigt.contains(QPointF(ansicht) + QPointF(0.5, 0.5)));
    }

    // Blocks and pins are hit where they are shown, at every zoom: ID2 lies at
    // 100, 10; its input 2 begins at column 17 of its input strip (y < 10).
    void hitTestsAtZoom_data()
    {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<QPoint>("ansicht");
        QTest::addColumn<QString>("block");
        QTest::addColumn<int>("eingang");
        QTest::newRow("100 %, input 2") << 100 << QPoint(117, 15) << "ID2" << 2;
        QTest::newRow("100 %, input 1") << 100 << QPoint(116, 15) << "ID2" << 1;
        QTest::newRow("300 %, input 2") << 300 << QPoint(351, 45) << "ID2" << 2;
        QTest::newRow("300 %, input 1") << 300 << QPoint(350, 45) << "ID2" << 1;
        // View x 300 maps to diagram x 100, column 0 of ID2: the edge, which is no input.
        QTest::newRow("300 %, left edge: no input") << 300 << QPoint(300, 45) << "ID2" << 0;
        QTest::newRow("300 %, left of the block") << 300 << QPoint(299, 45) << "" << 0;
        // View y 60 maps to 60.5 / 3 = 20.17, so diagram y 20, local y 10, just below the input
        // strip.
        QTest::newRow("300 %, below the strip") << 300 << QPoint(351, 60) << "ID2" << 0;
        QTest::newRow("50 %, input 2") << 50 << QPoint(58, 7) << "ID2" << 2;
        // At 25 %, (29.5, 3.5) * 4 gives diagram (118, 14), local (18, 4), which lies in input 2.
        QTest::newRow("25 %, input 2") << 25 << QPoint(29, 3) << "ID2" << 2;
        QTest::newRow("25 %, body") << 25 << QPoint(29, 5) << "ID2" << 0;
        // 39.5 / 4 = 9.875, so diagram y 9, one row above ID1's top of 10.
        QTest::newRow("400 %, above ID1") << 400 << QPoint(40, 39) << "" << 0;
        QTest::newRow("400 %, corner of ID1") << 400 << QPoint(40, 40) << "ID1" << 0;
        // 880.5 / 4 and 420.5 / 4 floor to (220, 105), local (20, 5) in ID3.
        QTest::newRow("400 %, ID3's second input") << 400 << QPoint(4 * 220, 4 * 105) << "ID3" << 2;
    }
    void hitTestsAtZoom()
    {
        QFETCH(int, zoom);
        QFETCH(QPoint, ansicht);
        QFETCH(QString, block);
        QFETCH(int, eingang);
        Ansicht v;
        v.ia.setZoom(zoom);
        const QPoint punkt = v.ia.zuDiagramm(ansicht);
        TKomponente *k = v.ia.komponenteBei(punkt);
        QCOMPARE(k ? k->name() : QString(), block);
        if (!k)
            return;
        // bewegtUeber takes coordinates local to the block, so the block's left and top are
        // subtracted.
        v.ia.bewegtUeber(k, punkt.x() - k->left(), punkt.y() - k->top());
        // 0 means no input is active.
        QCOMPARE(v.ia.aktiverEingang(k), eingang);
    }

    // The frame takes the blocks wholly inside it (ID1 covers 10..43 x
    // 10..63, ID2 100..133 x 10..63, ID3 200..233 x 100..153).
    void frameSelects_data()
    {
        QTest::addColumn<QString>("vorher"); // blocks selected before, by control-presses
        QTest::addColumn<QPoint>("start");
        QTest::addColumn<QPoint>("ende");
        QTest::addColumn<bool>("control");
        QTest::addColumn<QString>("auswahl");
        QTest::newRow("around ID1") << "" << QPoint(5, 5) << QPoint(50, 70) << false << "ID1";
        // QRect(QPoint, QPoint) includes the end corner, so 10,10 to 43,63 covers exactly ID1's 34
        // × 54 pixels.
        QTest::newRow("exactly ID1") << "" << QPoint(10, 10) << QPoint(43, 63) << false << "ID1";
        // Column 43 is left out, so ID1 is not wholly inside and is not taken.
        QTest::newRow("one column short") << "" << QPoint(10, 10) << QPoint(42, 63) << false << "";
        // The frame cuts through ID1 and takes only ID2, which lies wholly inside.
        QTest::newRow("touching only") << "" << QPoint(20, 5) << QPoint(150, 70) << false << "ID2";
        // The frame is dragged from the bottom right to the top left; normalised it spans 95..240
        // × 5..160, which holds ID2 and ID3.
        QTest::newRow("dragged up and left") << "" << QPoint(240, 160) << QPoint(95, 5) << false << "ID2 ID3";
        QTest::newRow("all") << "" << QPoint(0, 0) << QPoint(300, 300) << false << "ID1 ID2 ID3";
        QTest::newRow("replaces the selection") << "ID3" << QPoint(5, 5) << QPoint(50, 70) << false << "ID1";
        QTest::newRow("empty frame deselects") << "ID3" << QPoint(400, 400) << QPoint(500, 500) << false << "";
        QTest::newRow("control adds") << "ID3" << QPoint(5, 5) << QPoint(50, 70) << true << "ID1 ID3";
        // A block that is already selected stays selected under a control frame; it is not toggled
        // off.
        QTest::newRow("control, already selected") << "ID1 ID3" << QPoint(5, 5) << QPoint(50, 70) << true
                                                   << "ID1 ID3";
    }
    void frameSelects()
    {
        QFETCH(QString, vorher);
        QFETCH(QPoint, start);
        QFETCH(QPoint, ende);
        QFETCH(bool, control);
        QFETCH(QString, auswahl);
        Ansicht v;
        for (const QString &name : vorher.split(' ', Qt::SkipEmptyParts))
            v.ia.gedrueckt(v.doc.findKomponente(name), 3, BodyY, true);
        v.ia.rahmenBeginnt(start, control);
        QVERIFY(v.ia.rahmenAktiv());
        v.ia.rahmenUeber(ende);
        // rahmen() is the normalised rectangle from the start point to the latest point.
        QCOMPARE(v.ia.rahmen(), QRect(start, ende).normalized());
        QCOMPARE(v.auswahl(), auswahl); // shown while the frame is dragged
        v.ia.rahmenEndet();
        QVERIFY(!v.ia.rahmenAktiv());
        QCOMPARE(v.auswahl(), auswahl);
    }

    void selectionFollowsTheFrameAndMovesAsOneStep()
    {
        Ansicht v;
        v.ia.rahmenBeginnt(QPoint(5, 5), false);
        v.ia.rahmenUeber(QPoint(240, 160));
        QCOMPARE(v.auswahl(), QStringLiteral("ID1 ID2 ID3"));
        // The selection is worked out again on each move, so ID3 drops out as soon as the frame no
        // longer holds it.
        v.ia.rahmenUeber(QPoint(140, 70)); // drawn back: ID3 leaves the frame
        QCOMPARE(v.auswahl(), QStringLiteral("ID1 ID2"));
        v.ia.rahmenEndet();
        // Once the frame has ended, rahmen() is an empty rectangle.
        QCOMPARE(v.ia.rahmen(), QRect());

        // A control-press on a framed block and a drag move the group; the
        // pressed block stays selected, as it moved with the others.
        const int start = v.doc.undoStack().index();
        // This is a control-press on ID2, which is already selected.
        v.ia.gedrueckt(v.k[1], 4, BodyY, true);
        v.ia.ziehenBeginnt(v.k[1]);
        QCOMPARE(v.auswahl(), QStringLiteral("ID1 ID2"));
        v.ia.ziehenUeber(110, BodyY + 40);
        // The grab point is diagram (104, 35) and the pointer ends at (124, 105), a shift of 20,
        // 70: ID1 goes from 10,10 to 30,80 and ID2 from 100,10 to 120,80. ID3 was not selected and
        // stays.
        v.ia.ziehenUeber(124, BodyY + 80);
        v.ia.ziehenEndet();
        QCOMPARE(QPoint(v.k[0]->left(), v.k[0]->top()), QPoint(30, 80));
        QCOMPARE(QPoint(v.k[1]->left(), v.k[1]->top()), QPoint(120, 80));
        QCOMPARE(QPoint(v.k[2]->left(), v.k[2]->top()), QPoint(200, 100));
        QCOMPARE(v.doc.undoStack().index(), start + 1);
    }

    void hoverSetsActiveInputAndHint_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("eingang");
        QTest::addColumn<QString>("hinweis");
        // With two inputs, x 25 lies in input 2 and x 2 in input 1. Where no input is hit, the
        // hint is the block's description.
        QTest::newRow("input 2") << 25 << InputY << 2 << "Eingang 2";
        QTest::newRow("input 1") << 2 << InputY << 1 << "Eingang 1";
        QTest::newRow("left edge") << 0 << InputY << 0 << "Block";
        QTest::newRow("body") << 2 << BodyY << 0 << "Block";
        QTest::newRow("output") << 17 << OutputY << 0 << "Block";
    }
    void hoverSetsActiveInputAndHint()
    {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, eingang);
        QFETCH(QString, hinweis);
        Ansicht v;
        // First ID1's input 2 is hovered, so that the test can show that moving to another block
        // clears it.
        v.ia.bewegtUeber(v.k[0], 25, InputY);
        v.ia.bewegtUeber(v.k[1], x, y);
        QCOMPARE(v.ia.aktiverEingang(v.k[0]), 0); // moving on clears the other block's input
        QCOMPARE(v.ia.aktiverEingang(v.k[1]), eingang);
        // hinweis() is computed while hovering; the component's stored hint is not written.
        QCOMPARE(v.ia.hinweis(v.k[1]), hinweis);
        QCOMPARE(v.k[1]->hint(), QString()); // the stored hint stays as it was
        QVERIFY(!v.doc.geaendert());
    }

    void keysSetStrg_data()
    {
        QTest::addColumn<QString>("tasten"); // d: pressed, u: released; c: with control
        QTest::addColumn<bool>("strg");
        // After a press, strg() reports whether the key event before it had control. At the start
        // that counts as no control, so "dc" gives false and "dc dc" gives true.
        QTest::newRow("first control press") << "dc" << false; // the previous key event had no control
        QTest::newRow("second control press") << "dc dc" << true;
        QTest::newRow("plain after control") << "dc dc d" << true;
        // The second plain press follows a plain one, so strg() becomes false again.
        QTest::newRow("two plain after control") << "dc dc d d" << false;
        QTest::newRow("release") << "u" << true;
    }
    void keysSetStrg()
    {
        QFETCH(QString, tasten);
        QFETCH(bool, strg);
        Ansicht v;
        for (const QString &taste : tasten.split(' ')) {
            // A 'c' anywhere in the token adds the control modifier; a token starting with 'd' is
            // a press, any other is a release.
            const Qt::KeyboardModifiers m = taste.contains('c') ? Qt::ControlModifier : Qt::NoModifier;
            if (taste.startsWith('d'))
                v.ia.tasteGedrueckt(m);
            else
                v.ia.tasteLosgelassen(m);
        }
        QCOMPARE(v.ia.strg(), strg);
    }

    void menuCommandsActOnTheCurrentComponent()
    {
        Ansicht v(3);
        // Connects ID1's output to ID2's input 3.
        v.doc.verbinden(v.k[1], 3, v.k[0]);
        // With three inputs, local x 30 lies in input 3. The press makes ID2 current and input 3
        // active.
        v.ia.gedrueckt(v.k[1], 30, InputY, false);
        QCOMPARE(v.ia.aktiverEingang(v.k[1]), 3);
        // verbindungTrennen acts on the active input of the current component and reports true
        // when it removed a wire.
        QVERIFY(v.ia.verbindungTrennen());
        QCOMPARE(v.k[1]->eingangQuelle(3), QString());
        QCOMPARE(v.doc.undoStack().undoText(), QStringLiteral("Verbindung trennen"));

        v.doc.verbinden(v.k[1], 1, v.k[0]);
        v.ia.gedrueckt(v.k[0], 3, BodyY, false);
        // ID1 still feeds ID2's input 1, so deleting it is refused with NochVerbunden.
        QCOMPARE(v.ia.komponenteLoeschen(), DiagrammDokument::Loeschergebnis::NochVerbunden);
        v.ia.gedrueckt(v.k[1], 3, BodyY, false);
        QSignalSpy aktuelle(&v.ia, &DiagrammInteraktion::aktuelleGeaendert);
        // ID2 feeds no block and is deleted; the current component and the selection are cleared.
        QCOMPARE(v.ia.komponenteLoeschen(), DiagrammDokument::Loeschergebnis::Geloescht);
        QCOMPARE(v.ia.aktuelle(), nullptr);
        QVERIFY(v.ia.ausgewaehlte().isEmpty());
        QVERIFY(aktuelle.count() > 0);
        // With no current component, both commands report that there was nothing to act on.
        QVERIFY(!v.ia.verbindungTrennen()); // AktuelleKomponente names no component
        QCOMPARE(v.ia.komponenteLoeschen(), DiagrammDokument::Loeschergebnis::KeineKomponente);
        // The undo brings the component back, and it is the current one again.
        v.doc.undoStack().undo();
        QCOMPARE(v.ia.aktuelle(), v.k[1]);
        // A rename keeps it current.
        v.doc.umbenennen(v.k[1], "Lampe");
        QCOMPARE(v.ia.aktuelleKomponente(), QStringLiteral("Lampe"));
    }
};

// Runs the tests with a QCoreApplication, with no widgets.
QTEST_GUILESS_MAIN(TstDiagrammInteraktion)
#include "tst_diagramminteraktion.moc"
