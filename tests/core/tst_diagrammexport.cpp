/*
 * Checks the diagram export: the area a diagram covers, the picture drawn over that area, the file
 * format chosen by extension, failure handling and scaling onto a page. Each test builds a
 * DiagrammDokument from same-sized blocks made by the block helper. It passes the document with a
 * DiagrammZeichner to Diagrammexport's static functions and inspects the returned rectangle, the
 * pixels or the written bytes. Picture pixels are diagram coordinates shifted by the area's
 * top-left corner, so the tests subtract that corner before reading a pixel. File-size limits come
 * from a scoped Dateigrenze, which ends before the result is read back.
 */
#include "core/diagram/diagrammdokument.h"
#include "core/diagram/diagrammexport.h"
#include "core/diagram/diagrammzeichner.h"
#include "core/diagram/komponentenzeichner.h"
#include "core/text/textfile.h"

#include "dateigrenze.h"
#include "errortext.h"

#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A placed block (34 x 54, strips of 10) at x, y.
TKomponente *block(DiagrammDokument &dokument, const QString &name, int x, int y, int eingaenge = 0)
{
    // Every block gets the same fixed size, so the expected areas in the tests below can be worked
    // out by hand.
    TKomponente *k = dokument.neueKomponente(name);
    k->setViasice(10);
    k->setPosition(x, y);
    k->setWidth(34);
    k->setHeight(54);
    k->setEingangszahl(eingaenge);
    return k;
}

// The smallest rectangle holding every pixel that differs from 'grund'.
QRect gezeichnet(const QImage &bild, QRgb grund)
{
    // A null QRect united with a one-pixel rect becomes that rect, so an image that is all
    // background yields a null rectangle.
    QRect bereich;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            if (bild.pixel(x, y) != grund)
                bereich |= QRect(x, y, 1, 1);
    return bereich;
}

} // namespace

class TstDiagrammexport : public QObject
{
    Q_OBJECT
private slots:
    void bereich_data()
    {
        QTest::addColumn<QList<QPoint>>("bloecke");
        QTest::addColumn<QRect>("bereich");
        // The area is the blocks' bounding box grown by 10 on every side, or 20 x 20 at the origin
        // when there is no block. For one block at (30, 40): left 30-10=20, top 40-10=30, width
        // 34+20=54, height 54+20=74.
        QTest::newRow("leer") << QList<QPoint>{} << QRect(0, 0, 20, 20);
        QTest::newRow("ein Block") << QList<QPoint>{{30, 40}} << QRect(20, 30, 54, 74);
        // Left is 20-10=10 and top is 5-10=-5. Right is 100+34+10=144, giving width 134, and
        // bottom is 200+54+10=264, giving height 264+5=269.
        QTest::newRow("zwei Blöcke") << QList<QPoint>{{100, 5}, {20, 200}} << QRect(10, -5, 134, 269);
        // A negative position keeps its sign: the area is not clamped to the origin.
        QTest::newRow("links oben außerhalb") << QList<QPoint>{{-50, -8}} << QRect(-60, -18, 54, 74);
    }
    void bereich()
    {
        QFETCH(QList<QPoint>, bloecke);
        QFETCH(QRect, bereich);
        DiagrammDokument dokument;
        int nummer = 0;
        for (const QPoint &p : bloecke)
            block(dokument, QStringLiteral("ID%1").arg(++nummer), p.x(), p.y());
        QCOMPARE(Diagrammexport::bereich(dokument), bereich);
        DiagrammZeichner zeichner;
        // The picture has exactly the area's size, one pixel per diagram unit.
        QCOMPARE(Diagrammexport::bild(dokument, zeichner).size(), bereich.size());
    }

    // The picture holds the blocks and wires at their pixels, moved by the
    // area's corner; inputs without a wire are red; the order shows greyed
    // blocks that are not called.
    void bildZeigtDasDiagramm()
    {
        DiagrammDokument dokument;
        TKomponente *quelle = block(dokument, "ID1", 100, 20);
        TKomponente *ziel = block(dokument, "ID2", 108, 120, 2);
        ziel->setEingangQuelle(1, "ID1");
        block(dokument, "ID3", 200, 20, 1)->setEingangQuelle(1, "ID3"); // feeds itself: never called
        Q_UNUSED(quelle);
        DiagrammZeichner zeichner;
        QImage bild = Diagrammexport::bild(dokument, zeichner);
        const QPoint ecke = Diagrammexport::bereich(dokument).topLeft();
        // Takes diagram coordinates and subtracts the area's corner to get image coordinates.
        const auto at = [&](int x, int y) { return bild.pixelColor(QPoint(x, y) - ecke); };
        QCOMPARE(at(0 + ecke.x(), 0 + ecke.y()), DiagrammZeichner::hintergrund());
        QCOMPARE(at(100 + 5, 20 + 20), KomponentenZeichner::koerperFarbe());
        QCOMPARE(at(117, 100), QColor(Qt::black)); // the wire from ID1's output (117, 74) to ID2's input 1 (117, 120)
        QCOMPARE(at(108 + 25, 120 + 5), KomponentenZeichner::offenFarbe()); // input 2 of ID2
        QCOMPARE(at(108 + 9, 120 + 5), KomponentenZeichner::koerperFarbe()); // input 1 is wired

        // The order gives each called block a number. ID3 is missing from the hash, so it counts
        // as not called and is drawn greyed, while numbered blocks keep their body colour and show
        // their number.
        zeichner.setReihenfolge([&](const DiagrammDokument &) {
            return QHash<const TKomponente *, int>{{quelle, 1}, {ziel, 2}};
        });
        // The lambda captured bild by reference, so the pixel checks below read this new image.
        bild = Diagrammexport::bild(dokument, zeichner);
        QVERIFY(at(200 + 5, 20 + 20) != KomponentenZeichner::koerperFarbe()); // ID3 greyed
        QCOMPARE(at(100 + 5, 20 + 20), KomponentenZeichner::koerperFarbe());
        bool nummer = false; // the number's ink in the body's top right corner
        // The rectangle scanned is x 120..132 and y 31..43.
        for (int y = 20 + 11; y < 20 + 24; ++y)
            for (int x = 100 + 20; x < 100 + 33; ++x)
                nummer = nummer || bild.pixelColor(QPoint(x, y) - ecke) == KomponentenZeichner::nummernFarbe();
        QVERIFY(nummer);
    }

    void dateiarten_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("anfang");
        // The expected prefixes are each format's usual leading bytes. The "PNG groß" row shows
        // that the extension is matched regardless of case.
        QTest::newRow("png") << "d.png" << QByteArray("\x89PNG");
        QTest::newRow("PNG groß") << "d.PNG" << QByteArray("\x89PNG");
        QTest::newRow("pdf") << "d.pdf" << QByteArray("%PDF");
        QTest::newRow("svg") << "d.svg" << QByteArray("<?xml");
    }
    void dateiarten()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, anfang);
        QTemporaryDir dir;
        DiagrammDokument dokument;
        block(dokument, "ID1", 10, 10);
        DiagrammZeichner zeichner;
        const QString pfad = dir.filePath(name);
        Diagrammexport::exportieren(dokument, zeichner, pfad);
        QVERIFY(readFileBytes(pfad).startsWith(anfang));
    }

    void unbekannteEndungSchreibtNichts()
    {
        QTemporaryDir dir;
        DiagrammDokument dokument;
        DiagrammZeichner zeichner;
        const QString pfad = dir.filePath("d.gif");
        // An unknown extension is rejected with the format message and no file is created.
        QCOMPARE(errorText([&] { Diagrammexport::exportieren(dokument, zeichner, pfad); }),
                 Diagrammexport::unbekanntesFormatMeldung(pfad));
        QVERIFY(!QFile::exists(pfad));
    }

    // A write that fails half-way (the file-size limit) leaves the old file whole.
    void fehlgeschlagenesSchreibenLaesstDieAlteDatei()
    {
        QTemporaryDir dir;
        const QString pfad = dir.filePath("d.png");
        const QByteArray alt(300, 'a');
        // The old content is written while no limit is in force.
        replaceFileAtomically(pfad, alt);
        DiagrammDokument dokument;
        // The blocks are spread over x 0..950 and y 0..140, so the PNG outgrows the 1000-byte
        // limit.
        for (int i = 0; i < 20; ++i)
            block(dokument, QStringLiteral("ID%1").arg(i + 1), 50 * i, 70 * (i % 3));
        DiagrammZeichner zeichner;
        QString meldung;
        {
            // The inner scope ends the limit before the old file is read back.
            Dateigrenze grenze(1000);
            meldung = errorText([&] { Diagrammexport::exportieren(dokument, zeichner, pfad); });
        }
        QVERIFY(!meldung.isEmpty());
        QCOMPARE(readFileBytes(pfad), alt);
    }

    // On a page the diagram is scaled to fit whole, proportions kept, at the
    // top and centred across.
    void aufSeite_data()
    {
        QTest::addColumn<QSize>("seite");
        QTest::addColumn<QRect>("erwartet");
        // The diagram's area is 80 x 40.
        QTest::newRow("breite Seite") << QSize(400, 100) << QRect(100, 0, 200, 100);
        QTest::newRow("hohe Seite") << QSize(160, 500) << QRect(0, 0, 160, 80);
        QTest::newRow("gleiche Form") << QSize(240, 120) << QRect(0, 0, 240, 120);
    }
    void aufSeite()
    {
        QFETCH(QSize, seite);
        QFETCH(QRect, erwartet);
        DiagrammDokument dokument;
        TKomponente *k = block(dokument, "ID1", 0, 0);
        // 60 plus the 10 margin on each side makes 80, and 20 plus 20 makes 40.
        k->setWidth(60); // 80 x 40 with the margins
        k->setHeight(20);
        QImage bild(seite, QImage::Format_RGB32);
        bild.fill(Qt::white);
        QPainter painter(&bild);
        DiagrammZeichner zeichner;
        Diagrammexport::aufSeiteZeichnen(painter, QRectF(QPointF(0, 0), QSizeF(seite)), dokument, zeichner);
        painter.end();
        // Any pixel that is not white counts as drawn, so the expected rectangle is where the
        // scaled area landed.
        QCOMPARE(gezeichnet(bild, qRgb(255, 255, 255)), erwartet);
    }
};

QTEST_MAIN(TstDiagrammexport)
#include "tst_diagrammexport.moc"
