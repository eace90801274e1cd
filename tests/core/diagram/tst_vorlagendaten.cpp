/*
 * Checks the double-click placement and the drag data of a palette template. vorlagenplatz takes
 * the visible corner and the occupied corners and returns a place on the corner's diagonal.
 * mimeDaten packs a template into QMimeData, and lesen unpacks it, returning null for anything
 * else. Placing the read template through DiagrammDokument::platziereKopie must give the same
 * fields as placing the original.
 */
#include "core/diagram/diagrammdokument.h"
#include "core/diagram/einfuegeposition.h"
#include "core/diagram/tkomponente.h"
#include "core/diagram/vorlagendaten.h"

#include <QMimeData>
#include <QUndoStack>
#include <QtTest>

#include <memory>

// A palette template on its way to a diagram (the drag's data) and where a
// double-clicked template lands.
class TstVorlagendaten : public QObject
{
    Q_OBJECT
private slots:
    void placeOfADoubleClickedTemplate_data()
    {
        QTest::addColumn<QPoint>("ecke");
        QTest::addColumn<QList<QPoint>>("belegt");
        QTest::addColumn<QPoint>("platz");
        // "taken twice": (0,0) and (10,10) are taken, so the place moves in steps of 10 to
        // (20,20); (30,30) plays no part. "unordered, doubled": 0, 10 and 20 are taken in any
        // order, so the place is 30. "far out": the first free step after (-10,-10) is (0,0).
        QTest::newRow("empty") << QPoint(0, 0) << QList<QPoint>{} << QPoint(0, 0);
        QTest::newRow("scrolled") << QPoint(120, 300) << QList<QPoint>{{0, 0}} << QPoint(120, 300);
        QTest::newRow("taken twice") << QPoint(0, 0) << QList<QPoint>{{0, 0}, {10, 10}, {30, 30}}
                                     << QPoint(20, 20);
        // Only a block exactly at the corner counts.
        QTest::newRow("near but not on") << QPoint(50, 50) << QList<QPoint>{{51, 50}, {50, 49}} << QPoint(50, 50);
        QTest::newRow("unordered, doubled") << QPoint(0, 0) << QList<QPoint>{{20, 20}, {0, 0}, {10, 10}, {0, 0}}
                                            << QPoint(30, 30);
        QTest::newRow("far out on the diagonal") << QPoint(-10, -10)
                                                 << QList<QPoint>{{2147483640, 2147483640}, {-10, -10}}
                                                 << QPoint(0, 0);
    }
    void placeOfADoubleClickedTemplate()
    {
        QFETCH(QPoint, ecke);
        QFETCH(QList<QPoint>, belegt);
        QFETCH(QPoint, platz);
        QCOMPARE(Einfuegeposition::vorlagenplatz(ecke, belegt), platz);
    }

    // Every field is set to a value other than its default, so a field lost on the way shows as a
    // difference.
    void theDragCarriesEveryFieldACopyTakes()
    {
        TKomponente vorlage;
        vorlage.setName(QStringLiteral("Vorlage7"));
        vorlage.setBeschreibung(QStringLiteral("Zähler"));
        vorlage.setFunktionsaufruf(QStringLiteral("F_ZAEHLER"));
        vorlage.setBitmapdatei(QStringLiteral("zaehler.bmp"));
        vorlage.setIndex(3);
        vorlage.setIndexbezeichnung(QStringLiteral("Kanal"));
        vorlage.setIndexMax(9);
        vorlage.setIndexMin(1);
        vorlage.setEingangszahl(8);
        vorlage.setEingangszahlMax(8);
        vorlage.setEingangszahlMin(2);
        for (int e = 1; e <= 8; ++e)
            vorlage.setEingangBeschreibung(e, QStringLiteral("Eingang %1").arg(e));
        QImage bild(32, 32, QImage::Format_RGB32);
        bild.fill(Qt::red);
        vorlage.setBild(bild);

        // The caller owns the QMimeData that mimeDaten returns.
        const std::unique_ptr<QMimeData> daten(Vorlagendaten::mimeDaten(vorlage));
        const std::unique_ptr<TKomponente> gelesen = Vorlagendaten::lesen(*daten);
        QVERIFY(gelesen);
        // Placed from the carried template, the copy equals one placed from
        // the template itself.
        DiagrammDokument direkt;
        DiagrammDokument gezogen;
        const TKomponente *a = direkt.platziereKopie(vorlage);
        // The copy is placed at (40,50) in a fresh document, so it gets the name ID1 and one undo
        // step. a is placed without a position, so only the carried fields are compared.
        const TKomponente *b = gezogen.platziereKopie(*gelesen, QPoint(40, 50));
        QCOMPARE(b->name(), QStringLiteral("ID1"));
        QCOMPARE(QPoint(b->left(), b->top()), QPoint(40, 50));
        QCOMPARE(gezogen.undoStack().count(), 1);
        QCOMPARE(b->beschreibung(), a->beschreibung());
        QCOMPARE(b->funktionsaufruf(), a->funktionsaufruf());
        QCOMPARE(b->bitmapdatei(), a->bitmapdatei());
        QCOMPARE(b->index(), a->index());
        QCOMPARE(b->indexbezeichnung(), a->indexbezeichnung());
        QCOMPARE(b->indexMax(), a->indexMax());
        QCOMPARE(b->indexMin(), a->indexMin());
        QCOMPARE(b->eingangszahl(), a->eingangszahl());
        QCOMPARE(b->eingangszahlMax(), a->eingangszahlMax());
        QCOMPARE(b->eingangszahlMin(), a->eingangszahlMin());
        for (int e = 1; e <= 8; ++e)
            QCOMPARE(b->eingangBeschreibung(e), a->eingangBeschreibung(e));
        QCOMPARE(QSize(b->width(), b->height()), QSize(a->width(), a->height()));
        // Both images are compared after conversion to RGB32, so a change of format on the way
        // does not count.
        QCOMPARE(b->bild().convertToFormat(QImage::Format_RGB32), a->bild().convertToFormat(QImage::Format_RGB32));
    }

    void otherDataCarryNoTemplate_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("alsVorlage");
        QTest::newRow("no template format") << QByteArray("x") << false;
        // Even under the template MIME type, damaged or empty bytes give no template. lesen
        // returns null instead of throwing.
        QTest::newRow("damaged") << QByteArray("TPF0 kaputt") << true;
        QTest::newRow("empty") << QByteArray() << true;
    }
    void otherDataCarryNoTemplate()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, alsVorlage);
        QMimeData daten;
        daten.setData(alsVorlage ? Vorlagendaten::MimeTyp : QStringLiteral("text/plain"), bytes);
        QVERIFY(!Vorlagendaten::lesen(daten));
    }
};

QTEST_MAIN(TstVorlagendaten)
#include "tst_vorlagendaten.moc"
