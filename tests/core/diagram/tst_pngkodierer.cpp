#include "core/diagram/pngkodierer.h"

#include <QImage>
#include <QRandomGenerator>
#include <QTest>

namespace {

// A picture of 'farben' colours: each row a run of one colour, a few rows
// alike, and one pixel per row of another colour.
QImage streifen(int farben, QSize groesse)
{
    QImage bild(groesse, QImage::Format_RGB32);
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x) {
            const int farbe = (y / 3 + (x == y % bild.width() ? 1 : 0)) % farben;
            bild.setPixel(x, y, qRgb(farbe & 0xFF, (farbe >> 8) * 40, 255 - (farbe & 0xFF)));
        }
    return bild;
}

QImage rauschen(QSize groesse)
{
    QImage bild(groesse, QImage::Format_RGB32);
    QRandomGenerator zufall(26);
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            bild.setPixel(x, y, 0xFF000000u | zufall.generate());
    return bild;
}

} // namespace

class TstPngKodierer : public QObject
{
    Q_OBJECT
private slots:
    // Read back, the file has exactly the pixels given; up to 256 colours it
    // carries a palette, beyond that RGB.
    void pixelBleiben_data()
    {
        QTest::addColumn<QImage>("bild");
        QTest::addColumn<bool>("palette");
        QImage weiss(5, 3, QImage::Format_RGB32);
        weiss.fill(Qt::white);
        QTest::newRow("eine Farbe") << weiss << true;
        QTest::newRow("ein Pixel") << weiss.copy(0, 0, 1, 1) << true;
        QTest::newRow("wenige Farben") << streifen(7, QSize(40, 30)) << true;
        QTest::newRow("genau 256 Farben") << streifen(256, QSize(20, 800)) << true;
        QTest::newRow("257 Farben") << streifen(257, QSize(20, 800)) << false;
        QTest::newRow("257. Farbe erst im letzten Pixel") << [] {
            QImage bild = streifen(256, QSize(20, 768));
            bild.setPixel(19, 767, qRgb(1, 2, 3));
            return bild;
        }() << false;
        // Found while the rows of earlier bands are being compressed.
        QTest::newRow("257. Farbe in einem spaeten Band") << [] {
            QImage bild = streifen(256, QSize(1000, 2000));
            bild.setPixel(999, 1998, qRgb(1, 2, 3));
            return bild;
        }() << false;
        // Noise compresses to several IDAT chunks.
        QTest::newRow("Rauschen") << rauschen(QSize(300, 300)) << false;
        QTest::newRow("RGB888 gegeben") << streifen(5, QSize(9, 9)).convertToFormat(QImage::Format_RGB888) << true;
    }
    void pixelBleiben()
    {
        QFETCH(QImage, bild);
        QFETCH(bool, palette);
        const QByteArray png = PngKodierer::kodieren(bild);
        QVERIFY(png.startsWith("\x89PNG\r\n\x1a\n"));
        QImage gelesen;
        QVERIFY(gelesen.loadFromData(png, "PNG"));
        QCOMPARE(gelesen.format() == QImage::Format_Indexed8, palette);
        QCOMPARE(gelesen.convertToFormat(QImage::Format_RGB32), bild.convertToFormat(QImage::Format_RGB32));
    }

    // The resolution is kept, as the image writer keeps it.
    void aufloesungBleibt()
    {
        QImage bild(4, 4, QImage::Format_RGB32);
        bild.fill(Qt::black);
        bild.setDotsPerMeterX(3780);
        bild.setDotsPerMeterY(5000);
        QImage gelesen;
        QVERIFY(gelesen.loadFromData(PngKodierer::kodieren(bild), "PNG"));
        QCOMPARE(gelesen.dotsPerMeterX(), 3780);
        QCOMPARE(gelesen.dotsPerMeterY(), 5000);
    }

    void nullBildGibtNichts() { QVERIFY(PngKodierer::kodieren(QImage()).isEmpty()); }
};

QTEST_GUILESS_MAIN(TstPngKodierer)
#include "tst_pngkodierer.moc"
