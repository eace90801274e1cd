/*
 * Tests the pixel geometry of a block: where its body, picture, output pin and up to eight input
 * pins lie for a given width, height and _Viasice, where their anchors fall in parent coordinates,
 * and which input a column hits. Results are checked against tables of expected rectangles and
 * points, against half-to-even rounding, and against int saturation for extreme inputs.
 * TKomponente::AnschluesseBerechnen is checked to store anchors from this geometry.
 * PinGeometry::teile is checked to return the same parts as the single-part functions however
 * often shapes are asked for.
 */
#include "core/diagram/pingeometry.h"
#include "core/diagram/rounding.h"
#include "core/diagram/tkomponente.h"

#include <QtTest>

#include <cmath>

using PinGeometry::PixelRect;
// Registers PixelRect with Qt's meta-type system so it can serve as a data column and a QFETCH
// type.
Q_DECLARE_METATYPE(PixelRect)

class TstPinGeometry : public QObject
{
    Q_OBJECT
private slots:
    void roundsHalfToEven_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("rounded");
        // Ties go to the even neighbour: 0.5 gives 0, while 1.5 and 2.5 both give 2.
        QTest::newRow("0.5") << 0.5 << 0;
        QTest::newRow("1.5") << 1.5 << 2;
        QTest::newRow("2.5") << 2.5 << 2;
        QTest::newRow("3.5") << 3.5 << 4;
        QTest::newRow("2.4999") << 2.4999 << 2;
        QTest::newRow("2.5001") << 2.5001 << 3;
        QTest::newRow("-0.5") << -0.5 << 0;
        QTest::newRow("-1.5") << -1.5 << -2;
        QTest::newRow("-2.5") << -2.5 << -2;
        QTest::newRow("-2.6") << -2.6 << -3;
        // Values beyond the int range saturate, and NaN gives 0.
        QTest::newRow("huge") << 1e300 << INT_MAX;
        QTest::newRow("nan") << qQNaN() << 0;
    }
    void roundsHalfToEven()
    {
        QFETCH(double, value);
        QFETCH(int, rounded);
        QCOMPARE(roundHalfEven(value), rounded);
    }

    // Input pin k of n: x1, x2, the strip height and the centre of the top edge.
    void inputPins_data()
    {
        // In the rows, x2 minus x1 is the rounded _Viasice or one less (10 for V10, 7 or 8 for
        // V7.5, 0 for V0), and bottom is the strip height.
        QTest::addColumn<int>("width");
        QTest::addColumn<double>("viasice");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("input");
        QTest::addColumn<int>("x1");
        QTest::addColumn<int>("x2");
        QTest::addColumn<int>("bottom");
        QTest::addColumn<int>("centre");
        // A single input gets one pin centred on the 34-wide block, 12 to 22 around 17.
        QTest::addRow("W34 V10 n1 k1") << 34 << 10.0 << 1 << 1 << 12 << 22 << 10 << 17;
        QTest::addRow("W34 V10 n2 k1") << 34 << 10.0 << 2 << 1 << 4 << 14 << 10 << 9;
        QTest::addRow("W34 V10 n2 k2") << 34 << 10.0 << 2 << 2 << 20 << 30 << 10 << 25;
        QTest::addRow("W34 V10 n3 k1") << 34 << 10.0 << 3 << 1 << 1 << 11 << 10 << 6;
        QTest::addRow("W34 V10 n3 k2") << 34 << 10.0 << 3 << 2 << 12 << 22 << 10 << 17;
        QTest::addRow("W34 V10 n3 k3") << 34 << 10.0 << 3 << 3 << 23 << 33 << 10 << 28;
        // From four inputs on, the outer pins reach past the block: x1 below 0, and x2 above the
        // width.
        QTest::addRow("W34 V10 n4 k1") << 34 << 10.0 << 4 << 1 << -1 << 9 << 10 << 4;
        QTest::addRow("W34 V10 n4 k2") << 34 << 10.0 << 4 << 2 << 8 << 18 << 10 << 13;
        QTest::addRow("W34 V10 n4 k3") << 34 << 10.0 << 4 << 3 << 16 << 26 << 10 << 21;
        QTest::addRow("W34 V10 n4 k4") << 34 << 10.0 << 4 << 4 << 25 << 35 << 10 << 30;
        QTest::addRow("W34 V10 n5 k1") << 34 << 10.0 << 5 << 1 << -2 << 8 << 10 << 3;
        QTest::addRow("W34 V10 n5 k2") << 34 << 10.0 << 5 << 2 << 5 << 15 << 10 << 10;
        QTest::addRow("W34 V10 n5 k3") << 34 << 10.0 << 5 << 3 << 12 << 22 << 10 << 17;
        QTest::addRow("W34 V10 n5 k4") << 34 << 10.0 << 5 << 4 << 19 << 29 << 10 << 24;
        QTest::addRow("W34 V10 n5 k5") << 34 << 10.0 << 5 << 5 << 26 << 36 << 10 << 31;
        QTest::addRow("W34 V10 n6 k1") << 34 << 10.0 << 6 << 1 << -2 << 8 << 10 << 3;
        QTest::addRow("W34 V10 n6 k2") << 34 << 10.0 << 6 << 2 << 4 << 14 << 10 << 9;
        QTest::addRow("W34 V10 n6 k3") << 34 << 10.0 << 6 << 3 << 9 << 19 << 10 << 14;
        QTest::addRow("W34 V10 n6 k4") << 34 << 10.0 << 6 << 4 << 15 << 25 << 10 << 20;
        QTest::addRow("W34 V10 n6 k5") << 34 << 10.0 << 6 << 5 << 21 << 31 << 10 << 26;
        QTest::addRow("W34 V10 n6 k6") << 34 << 10.0 << 6 << 6 << 26 << 36 << 10 << 31;
        QTest::addRow("W34 V10 n7 k1") << 34 << 10.0 << 7 << 1 << -3 << 7 << 10 << 2;
        QTest::addRow("W34 V10 n7 k2") << 34 << 10.0 << 7 << 2 << 2 << 12 << 10 << 7;
        QTest::addRow("W34 V10 n7 k3") << 34 << 10.0 << 7 << 3 << 7 << 17 << 10 << 12;
        QTest::addRow("W34 V10 n7 k4") << 34 << 10.0 << 7 << 4 << 12 << 22 << 10 << 17;
        QTest::addRow("W34 V10 n7 k5") << 34 << 10.0 << 7 << 5 << 17 << 27 << 10 << 22;
        QTest::addRow("W34 V10 n7 k6") << 34 << 10.0 << 7 << 6 << 22 << 32 << 10 << 27;
        QTest::addRow("W34 V10 n7 k7") << 34 << 10.0 << 7 << 7 << 27 << 37 << 10 << 32;
        QTest::addRow("W34 V10 n8 k1") << 34 << 10.0 << 8 << 1 << -3 << 7 << 10 << 2;
        QTest::addRow("W34 V10 n8 k2") << 34 << 10.0 << 8 << 2 << 1 << 11 << 10 << 6;
        QTest::addRow("W34 V10 n8 k3") << 34 << 10.0 << 8 << 3 << 6 << 16 << 10 << 11;
        QTest::addRow("W34 V10 n8 k4") << 34 << 10.0 << 8 << 4 << 10 << 20 << 10 << 15;
        QTest::addRow("W34 V10 n8 k5") << 34 << 10.0 << 8 << 5 << 14 << 24 << 10 << 19;
        QTest::addRow("W34 V10 n8 k6") << 34 << 10.0 << 8 << 6 << 18 << 28 << 10 << 23;
        QTest::addRow("W34 V10 n8 k7") << 34 << 10.0 << 8 << 7 << 23 << 33 << 10 << 28;
        QTest::addRow("W34 V10 n8 k8") << 34 << 10.0 << 8 << 8 << 27 << 37 << 10 << 32;
        // Centres are midpoints rounded half to even: 14 and 21 give 17.5 and then 18, while -1
        // and 6 give 2.5 and then 2. The strip height 7.5 rounds to 8.
        QTest::addRow("W35 V7.5 n3 k1") << 35 << 7.5 << 3 << 1 << 2 << 10 << 8 << 6;
        QTest::addRow("W35 V7.5 n3 k2") << 35 << 7.5 << 3 << 2 << 14 << 21 << 8 << 18;
        QTest::addRow("W35 V7.5 n3 k3") << 35 << 7.5 << 3 << 3 << 25 << 33 << 8 << 29;
        QTest::addRow("W35 V7.5 n5 k1") << 35 << 7.5 << 5 << 1 << 0 << 7 << 8 << 4;
        QTest::addRow("W35 V7.5 n5 k2") << 35 << 7.5 << 5 << 2 << 7 << 14 << 8 << 10;
        QTest::addRow("W35 V7.5 n5 k3") << 35 << 7.5 << 5 << 3 << 14 << 21 << 8 << 18;
        QTest::addRow("W35 V7.5 n5 k4") << 35 << 7.5 << 5 << 4 << 21 << 28 << 8 << 24;
        QTest::addRow("W35 V7.5 n5 k5") << 35 << 7.5 << 5 << 5 << 28 << 35 << 8 << 32;
        QTest::addRow("W35 V7.5 n7 k1") << 35 << 7.5 << 7 << 1 << -1 << 6 << 8 << 2;
        QTest::addRow("W35 V7.5 n7 k2") << 35 << 7.5 << 7 << 2 << 4 << 11 << 8 << 8;
        QTest::addRow("W35 V7.5 n7 k3") << 35 << 7.5 << 7 << 3 << 9 << 16 << 8 << 12;
        QTest::addRow("W35 V7.5 n7 k4") << 35 << 7.5 << 7 << 4 << 14 << 21 << 8 << 18;
        QTest::addRow("W35 V7.5 n7 k5") << 35 << 7.5 << 7 << 5 << 19 << 26 << 8 << 22;
        QTest::addRow("W35 V7.5 n7 k6") << 35 << 7.5 << 7 << 6 << 24 << 31 << 8 << 28;
        QTest::addRow("W35 V7.5 n7 k7") << 35 << 7.5 << 7 << 7 << 29 << 36 << 8 << 32;
        // With _Viasice 0 the pins collapse to zero-width marks of height 0.
        QTest::addRow("W34 V0 n2 k1") << 34 << 0.0 << 2 << 1 << 8 << 8 << 0 << 8;
        QTest::addRow("W34 V0 n2 k2") << 34 << 0.0 << 2 << 2 << 26 << 26 << 0 << 26;
    }
    void inputPins()
    {
        QFETCH(int, width);
        QFETCH(double, viasice);
        QFETCH(int, count);
        QFETCH(int, input);
        QFETCH(int, x1);
        QFETCH(int, x2);
        QFETCH(int, bottom);
        QFETCH(int, centre);
        const PixelRect pin = PinGeometry::inputPin(width, viasice, count, input);
        QCOMPARE(pin, (PixelRect{x1, 0, x2, bottom}));
        QCOMPARE(pin.centreX(), centre);
        // The anchor is the pin centre shifted by the block's left, at the block's top.
        QCOMPARE(PinGeometry::inputAnchor(300, 40, width, viasice, count, input), QPoint(centre + 300, 40));
    }

    void noPinOutsideTheInputs_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("input");
        // Inputs count from 1 up to count. Queries outside that range, including 0 and slot 9 past
        // the eight inputs, give an empty PixelRect.
        QTest::newRow("no inputs") << 0 << 1;
        QTest::newRow("input 0") << 3 << 0;
        QTest::newRow("above the count") << 3 << 4;
        QTest::newRow("slot 9") << 8 << 9;
    }
    void noPinOutsideTheInputs()
    {
        QFETCH(int, count);
        QFETCH(int, input);
        QCOMPARE(PinGeometry::inputPin(34, 10, count, input), PixelRect{});
    }

    // The parts of a block: a placed component, a template and an odd size.
    void blockParts_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<double>("viasice");
        QTest::addColumn<PixelRect>("body");
        QTest::addColumn<PixelRect>("picture");
        QTest::addColumn<PixelRect>("output");
        QTest::addColumn<int>("outputCentre");
        QTest::addColumn<int>("indexY");
        // Placed 34 by 54 with V10: the body spans 10 to 44, between the input strip and the
        // output strip. The picture sits one pixel inside the body, and the output pin covers 12
        // to 22 below it.
        QTest::newRow("placed 34 x 54") << 34 << 54 << 10.0 << PixelRect{0, 10, 34, 44} << PixelRect{1, 11, 33, 43}
                                        << PixelRect{12, 44, 22, 54} << 17 << 29;
        // With V0 there are no strips: the body is the whole 34 by 34 and the output pin shrinks
        // to a point at x 17.
        QTest::newRow("template 34 x 34") << 34 << 34 << 0.0 << PixelRect{0, 0, 34, 34} << PixelRect{1, 1, 33, 33}
                                          << PixelRect{17, 34, 17, 34} << 17 << 19;
        // 7.5 rounds to 8 for the strips, so the body spans 8 to 42. The output pin is 7 wide,
        // from 14 to 21, and its centre 17.5 rounds to 18.
        QTest::newRow("35 x 50, V 7.5") << 35 << 50 << 7.5 << PixelRect{0, 8, 35, 42} << PixelRect{2, 10, 34, 42}
                                        << PixelRect{14, 42, 21, 50} << 18 << 28;
    }
    void blockParts()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(double, viasice);
        QFETCH(PixelRect, body);
        QFETCH(PixelRect, picture);
        QFETCH(PixelRect, output);
        QFETCH(int, outputCentre);
        QFETCH(int, indexY);
        QCOMPARE(PinGeometry::body(width, height, viasice), body);
        QCOMPARE(PinGeometry::picture(width, height, viasice), picture);
        QCOMPARE(PinGeometry::outputPin(width, height, viasice), output);
        // The output anchor is the pin centre plus left, at the bottom edge, height plus top.
        QCOMPARE(PinGeometry::outputAnchor(7, 9, width, height, viasice), QPoint(outputCentre + 7, height + 9));
        QCOMPARE(PinGeometry::indexText(height, viasice, -11), QPoint(2, indexY));
    }

    // Positions, sizes and _Viasice near the ends of what a file can hold:
    // sums end at the int range's limits instead of overflowing.
    void limits_data()
    {
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<double>("viasice");
        QTest::addColumn<QPoint>("output");
        QTest::addColumn<QPoint>("input1");
        QTest::addColumn<int>("pictureTop");
        QTest::addColumn<int>("pictureBottom");
        // At INT_MAX for left and top, adding the centre and the height saturates to INT_MAX.
        QTest::newRow("at the right bottom end") << INT_MAX << INT_MAX << 34 << 54 << 10.0 << QPoint(INT_MAX, INT_MAX)
                                                 << QPoint(INT_MAX, INT_MAX) << 11 << 43;
        // With INT_MIN and a negative height, top plus height saturates at INT_MIN, while left
        // plus 17 still fits.
        QTest::newRow("at the left top end") << INT_MIN << INT_MIN << 34 << -54 << 10.0
                                             << QPoint(INT_MIN + 17, INT_MIN) << QPoint(INT_MIN + 17, INT_MIN) << -43
                                             << -65;
        // A height of INT_MAX pushes top plus height past the range, while the input anchor at top
        // 1 is unaffected.
        QTest::newRow("highest block") << 0 << 1 << 34 << INT_MAX << 10.0 << QPoint(17, INT_MAX) << QPoint(17, 1)
                                       << 1073741808 << 2147483636;
        // The picture's bottom passes INT_MAX + 32 on the way to its value.
        QTest::newRow("_Viasice far negative") << 0 << 0 << 34 << 54 << -1.1e9 << QPoint(17, 54) << QPoint(17, 0)
                                               << 11 << 1047483678;
        // Every pin spans the whole range, so their centres lie at 0.
        QTest::newRow("_Viasice below the range") << 0 << 0 << 34 << 54 << -3.4e39 << QPoint(0, 54)
                                                  << QPoint(0, 0) << -1 << 30;
    }
    void limits()
    {
        QFETCH(int, left);
        QFETCH(int, top);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(double, viasice);
        QFETCH(QPoint, output);
        QFETCH(QPoint, input1);
        QFETCH(int, pictureTop);
        QFETCH(int, pictureBottom);
        QCOMPARE(PinGeometry::outputAnchor(left, top, width, height, viasice), output);
        QCOMPARE(PinGeometry::inputAnchor(left, top, width, viasice, 1, 1), input1);
        const PixelRect picture = PinGeometry::picture(width, height, viasice);
        QCOMPARE(picture.top, pictureTop);
        QCOMPARE(picture.bottom, pictureBottom);
    }

    void halfwayHitTest_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("input");
        // Row names give the column's place in input units and how a half rounds: 0.5 rounds to no
        // input, and 1.5 to input 2.
        QTest::newRow("W34 n2 x0: 0.5 gives no input") << 34 << 2 << 0 << 0;
        QTest::newRow("W34 n2 x16") << 34 << 2 << 16 << 1;
        QTest::newRow("W34 n2 x17: 1.5 gives 2") << 34 << 2 << 17 << 2;
        QTest::newRow("W34 n3 x0: lifted half gives 1") << 34 << 3 << 0 << 1;
        // No inputs, or a column before the strip, gives 0; a column past the strip gives the last
        // input.
        QTest::newRow("no inputs") << 34 << 0 << 5 << 0;
        QTest::newRow("left of the block") << 34 << 2 << -40 << 0;
        QTest::newRow("right of the block") << 34 << 2 << 80 << 2;
    }
    void halfwayHitTest()
    {
        QFETCH(int, width);
        QFETCH(int, count);
        QFETCH(int, x);
        QFETCH(int, input);
        QCOMPARE(PinGeometry::inputAt(width, count, x), input);
    }

    // The input picked at every column of the strip, one digit per column.
    void hitTestAcrossTheStrip_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("count");
        QTest::addColumn<QByteArray>("inputs");
        QTest::addRow("W34 n1") << 34 << 1 << QByteArray("0111111111111111111111111111111111");
        QTest::addRow("W34 n2") << 34 << 2 << QByteArray("0111111111111111122222222222222222");
        QTest::addRow("W34 n3") << 34 << 3 << QByteArray("1111111111112222222222233333333333");
        QTest::addRow("W34 n4") << 34 << 4 << QByteArray("0111111112222222223333333344444444");
        QTest::addRow("W34 n5") << 34 << 5 << QByteArray("0111111222222233333334444444555555");
        QTest::addRow("W34 n6") << 34 << 6 << QByteArray("1111112222223333344444455555566666");
        QTest::addRow("W34 n7") << 34 << 7 << QByteArray("0111122222333334444455555666667777");
        QTest::addRow("W34 n8") << 34 << 8 << QByteArray("0111122223333444445555666677778888");
        QTest::addRow("W35 n3") << 35 << 3 << QByteArray("01111111111122222222222233333333333");
        QTest::addRow("W35 n5") << 35 << 5 << QByteArray("01111112222222233333344444444555555");
        QTest::addRow("W35 n7") << 35 << 7 << QByteArray("01111222222333344444455556666667777");
    }
    void hitTestAcrossTheStrip()
    {
        QFETCH(int, width);
        QFETCH(int, count);
        QFETCH(QByteArray, inputs);
        // Guards the table: one digit for each column.
        QCOMPARE(inputs.size(), width);
        QByteArray got;
        for (int x = 0; x < width; ++x)
            got.append(char('0' + PinGeometry::inputAt(width, count, x)));
        QCOMPARE(got, inputs);
    }

    void anschluesseBerechnenStoresParentCoordinates()
    {
        TKomponente k;
        k.setPosition(100, 50);
        k.setViasice(10);
        k.setHeight(54);
        k.setEingangszahl(3);
        k.setEingangQuelle(4, "ID7"); // above the count: no position for it
        // Stores anchors in the parent's coordinates. The output is at (100+17, 50+54), and the
        // inputs are at 100 plus the three-input centres 6, 17 and 28 from the tables above, all
        // at y 50.
        k.AnschluesseBerechnen();
        QCOMPARE(k.ausgangX(), 117);
        QCOMPARE(k.ausgangY(), 104);
        QCOMPARE(k.eingangX(1), 106);
        QCOMPARE(k.eingangX(2), 117);
        QCOMPARE(k.eingangX(3), 128);
        QCOMPARE(k.eingangY(3), 50);
        // Input 4 has a source but no pin, so its x stays 0.
        QCOMPARE(k.eingangX(4), 0);
        k.setPosition(0, 0);
        // Moving the block and recomputing updates the stored anchors, to 0+6 and 0+54.
        k.AnschluesseBerechnen();
        QCOMPARE(k.eingangX(1), 6);
        QCOMPARE(k.ausgangY(), 54);
    }

    // The parts of the shapes asked for are kept; more shapes than are kept,
    // asked for in turn and again, still give each its own parts.
    void keptPartsBelongToTheirShape()
    {
        struct Form
        {
            int w, h;
            double v;
            int n;
        };
        QList<Form> formen;
        // Eleven shapes that differ in every value, with counts i % 9 running from 0 to 8 and then
        // 0 and 1 again.
        for (int i = 0; i < 11; ++i)
            formen.append({34 + i, 54 + 2 * i, 10.0 - 0.5 * i, i % 9});
        formen.append({34, 54, 10.0, 3}); // only the count differs from the first
        // NaN compares unequal to itself, so this shape checks that its parts are still right when
        // its _Viasice cannot equal any other shape's.
        formen.append({34, 54, std::nan(""), 2});
        // Three rounds ask for all thirteen shapes again, so parts must still match their shape
        // after other shapes have been asked for.
        for (int runde = 0; runde < 3; ++runde)
            for (const Form &f : formen) {
                const PinGeometry::Teile t = PinGeometry::teile(f.w, f.h, f.v, f.n);
                QCOMPARE(t.body, PinGeometry::body(f.w, f.h, f.v));
                QCOMPARE(t.picture, PinGeometry::picture(f.w, f.h, f.v));
                QCOMPARE(t.outputPin, PinGeometry::outputPin(f.w, f.h, f.v));
                QCOMPARE(PinGeometry::outputAnchor(5, 7, f.h, t), PinGeometry::outputAnchor(5, 7, f.w, f.h, f.v));
                for (int k = 1; k <= 8; ++k) {
                    // inputPins holds slots 1 to 8, compared even past the count, where inputPin
                    // gives an empty rectangle.
                    QCOMPARE(t.inputPins[k], PinGeometry::inputPin(f.w, f.v, f.n, k));
                    // Anchors from kept parts are compared only for inputs that exist.
                    if (k <= f.n)
                        QCOMPARE(PinGeometry::inputAnchor(5, 7, t, k),
                                 PinGeometry::inputAnchor(5, 7, f.w, f.v, f.n, k));
                }
            }
    }
};

QTEST_GUILESS_MAIN(TstPinGeometry)
#include "tst_pingeometry.moc"
