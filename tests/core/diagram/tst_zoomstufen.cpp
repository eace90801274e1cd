#include "core/diagram/zoomstufen.h"

#include <QTest>

class TstZoomstufen : public QObject
{
    Q_OBJECT
private slots:
    // The fit is the largest whole percent at which the area fits, the
    // narrower side deciding; kept within 25 and 400.
    void einpassen_data()
    {
        QTest::addColumn<QSize>("sicht");
        QTest::addColumn<QSize>("bereich");
        QTest::addColumn<int>("prozent");
        QTest::newRow("passt genau") << QSize(400, 300) << QSize(400, 300) << 100;
        QTest::newRow("doppelt so groß") << QSize(400, 300) << QSize(800, 600) << 50;
        QTest::newRow("Höhe entscheidet") << QSize(1000, 300) << QSize(500, 400) << 75;
        QTest::newRow("abgerundet") << QSize(599, 500) << QSize(300, 100) << 199;
        QTest::newRow("klein: vergrößert") << QSize(800, 600) << QSize(100, 100) << 400;
        QTest::newRow("riesig: kleinste Stufe") << QSize(400, 300) << QSize(100000, 100) << 25;
        QTest::newRow("leerer Bereich") << QSize(400, 300) << QSize(0, 0) << 100;
        QTest::newRow("keine Sicht") << QSize(0, 300) << QSize(100, 100) << 100;
        QTest::newRow("große Zahlen") << QSize(2000000000, 2000000000) << QSize(1000000000, 1000000000) << 200;
    }
    void einpassen()
    {
        QFETCH(QSize, sicht);
        QFETCH(QSize, bereich);
        QFETCH(int, prozent);
        QCOMPARE(Zoomstufen::einpassen(sicht, bereich), prozent);
    }

    // From a free factor the next zoom in or out goes to a step.
    void vonFreiemFaktorZurStufe()
    {
        QCOMPARE(Zoomstufen::groesser(87), 100);
        QCOMPARE(Zoomstufen::kleiner(87), 75);
    }
};

QTEST_GUILESS_MAIN(TstZoomstufen)
#include "tst_zoomstufen.moc"
