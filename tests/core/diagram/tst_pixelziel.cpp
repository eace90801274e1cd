// Images laid straight into a raster image's pixels must come out as
// QPainter::drawImage lays them: translucent pixels blended alike, clear ones
// left, cut by the painter's clip and moved by its offset; and a painter it
// cannot serve must be left to draw by itself.

#include "core/diagram/pixelziel.h"

#include <QPaintEngine>
#include <QPainter>
#include <QRandomGenerator>
#include <QtTest>

namespace {

// A block-like image: clear edges, opaque runs, translucent pixels of every
// alpha (premultiplied, so no channel exceeds its alpha).
QImage bildMitAllem(QRandomGenerator &zufall, QSize groesse)
{
    // Each pixel draws a kind from 0 to 3. Kind 0 is clear, with alpha 0 and so every channel 0.
    // Kind 1 is translucent, with alpha 1 to 254 because bounded's upper end is exclusive. Kinds 2
    // and 3 are opaque, so about half the pixels are opaque and form runs.
    QImage bild(groesse, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x) {
            const quint32 art = zufall.bounded(4);
            const quint32 alpha = art == 0 ? 0 : art == 1 ? zufall.bounded(1, 255) : 255;
            // Each channel is drawn from 0 to alpha inclusive. For example, alpha 100 gives
            // channels 0..100.
            const auto kanal = [&] { return zufall.bounded(alpha + 1); };
            bild.setPixel(x, y, qRgba(kanal(), kanal(), kanal(), alpha));
        }
    return bild;
}

// A random background in which every pixel has alpha 255. This lets the blending of translucent
// pixels show against varied colours.
QImage hintergrund(QRandomGenerator &zufall, QImage::Format format)
{
    // At 120x90, the places {112, 84} with size 11x10, {64, 0} with height 95 and {0, 40} with
    // width 130 cross the right or bottom edge; {200, 5} lies wholly outside.
    QImage bild(120, 90, format);
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            bild.setPixel(x, y, qRgb(zufall.bounded(256), zufall.bounded(256), zufall.bounded(256)));
    return bild;
}

// A place in painter coordinates, before the translation, and the size of the image laid there.
struct Lage
{
    QPoint ort;
    QSize groesse;
};

} // namespace

class TstPixelziel : public QObject
{
    Q_OBJECT

private slots:
    // Two target formats times six painter states. zweiTeile and andere each join two rectangles,
    // so neither clip is a single rectangle.
    void laysImagesAsTheRasterEngineDoes_data()
    {
        QTest::addColumn<QImage::Format>("format");
        QTest::addColumn<QPoint>("versatz"); // the painter's translation
        QTest::addColumn<QRegion>("clip");   // the painter's; empty: none
        QTest::addColumn<QRegion>("system"); // the engine's (a widget's exposed region); empty: none
        const QRegion zweiTeile = QRegion(10, 5, 50, 40) + QRegion(70, 30, 30, 50);
        const QRegion andere = QRegion(0, 0, 40, 90) + QRegion(40, 20, 80, 15);
        for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
            const char *name = format == QImage::Format_RGB32 ? "rgb32" : "argb32pm";
            QTest::addRow("%s", name) << format << QPoint() << QRegion() << QRegion();
            QTest::addRow("%s moved", name) << format << QPoint(13, -7) << QRegion() << QRegion();
            QTest::addRow("%s clipped", name) << format << QPoint() << zweiTeile << QRegion();
            QTest::addRow("%s moved and clipped", name) << format << QPoint(-4, 9) << zweiTeile << QRegion();
            QTest::addRow("%s system clip", name) << format << QPoint(5, 2) << QRegion() << andere;
            QTest::addRow("%s both clips", name) << format << QPoint(5, 2) << zweiTeile << andere;
        }
    }
    void laysImagesAsTheRasterEngineDoes()
    {
        QFETCH(QImage::Format, format);
        QFETCH(QPoint, versatz);
        QFETCH(QRegion, clip);
        QFETCH(QRegion, system);
        // A fixed seed, so the background and the images are the same on every run.
        QRandomGenerator zufall(4711);
        QImage erwartet = hintergrund(zufall, format);
        // copy() gives direkt its own pixels, so both passes start from the same background
        // without sharing it.
        QImage direkt = erwartet.copy();
        // Inside, across every edge of the target and of the clip, outside.
        const QList<Lage> lagen{{{20, 10}, {13, 17}}, {{-5, -3}, {9, 8}},  {{112, 84}, {11, 10}},
                                {{55, 35}, {20, 12}}, {{200, 5}, {5, 5}},  {{30, 20}, {14, 18}},
                                {{64, 0}, {12, 95}},  {{0, 40}, {130, 3}}};
        // The images are made once and laid by both passes, so only the way of drawing differs.
        QList<QImage> bilder;
        for (const Lage &lage : lagen)
            bilder << bildMitAllem(zufall, lage.groesse);

        // Both passes set up the painter the same way. The system clip is set on the engine before
        // the QPainter begins on the image. An empty region means no system clip.
        const auto malen = [&](QImage &ziel, bool direktMalen) {
            ziel.paintEngine()->setSystemClip(system);
            QPainter painter(&ziel);
            painter.translate(versatz);
            if (!clip.isEmpty())
                painter.setClipRegion(clip);
            // Pixelziel is built only after the translation and the clip are set, so the painter's
            // state is complete by then.
            const Pixelziel pixelziel(painter);
            QVERIFY(pixelziel.gueltig());
            for (int i = 0; i < lagen.size(); ++i) {
                if (direktMalen)
                    pixelziel.zeichnen(lagen[i].ort, bilder[i], Pixelziel::laeufe(bilder[i]));
                else
                    painter.drawImage(lagen[i].ort, bilder[i]);
            }
        };
        malen(erwartet, false);
        malen(direkt, true);
        // QImage comparison is pixel by pixel, so any difference in blending, clipping or offset
        // fails.
        QCOMPARE(direkt, erwartet);
    }

    // Row 0: a clear pixel, two opaque ones (run x=1, length 2), a translucent one (run x=3,
    // length 1), a clear one, and opaque black (run x=5, length 1). Opaque black counts as opaque:
    // only alpha decides. Row 1: alphas 0x01 and 0x80 merge into one translucent run of length 2,
    // followed by clear pixels. That makes 4 runs in all.
    void runsCoverExactlyTheVisiblePixels()
    {
        QImage bild(6, 2, QImage::Format_ARGB32_Premultiplied);
        const quint32 zeilen[2][6] = {{0, 0xff102030, 0xff405060, 0x80404040, 0, 0xff000000},
                                      {0x01010101, 0x80000000, 0, 0, 0, 0}};
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 6; ++x)
                bild.setPixel(x, y, zeilen[y][x]);
        const Pixelziel::Laeufe laeufe = Pixelziel::laeufe(bild);
        QCOMPARE(laeufe.size(), size_t(4));
        const auto pruefen = [&](int i, int y, int x, int laenge, bool deckend) {
            QCOMPARE(int(laeufe[i].y), y);
            QCOMPARE(int(laeufe[i].x), x);
            QCOMPARE(int(laeufe[i].laenge), laenge);
            QCOMPARE(laeufe[i].deckend, deckend);
        };
        pruefen(0, 0, 1, 2, true);
        pruefen(1, 0, 3, 1, false);
        pruefen(2, 0, 5, 1, true);
        pruefen(3, 1, 0, 2, false);
        // Another format has no runs: it is drawn through the painter.
        QVERIFY(Pixelziel::laeufe(bild.convertToFormat(QImage::Format_ARGB32)).empty());
    }

    // Only an integer translation on RGB32 at full opacity is served. A premultiplied target is
    // served too, as the raster test above shows.
    void leavesToThePainterWhatItCannotServe_data()
    {
        QTest::addColumn<QImage::Format>("format");
        QTest::addColumn<QTransform>("transform");
        QTest::addColumn<qreal>("deckkraft");
        QTest::addColumn<bool>("gueltig");
        QTest::addRow("served") << QImage::Format_RGB32 << QTransform::fromTranslate(3, 4) << 1.0 << true;
        QTest::addRow("not premultiplied") << QImage::Format_ARGB32 << QTransform() << 1.0 << false;
        QTest::addRow("16 bits") << QImage::Format_RGB16 << QTransform() << 1.0 << false;
        QTest::addRow("scaled") << QImage::Format_RGB32 << QTransform::fromScale(0.5, 0.5) << 1.0 << false;
        // A translation of half a pixel is not whole pixels, so it is refused like scaling.
        QTest::addRow("half a pixel") << QImage::Format_RGB32 << QTransform::fromTranslate(0.5, 0) << 1.0 << false;
        QTest::addRow("translucent") << QImage::Format_RGB32 << QTransform() << 0.5 << false;
    }
    void leavesToThePainterWhatItCannotServe()
    {
        QFETCH(QImage::Format, format);
        QFETCH(QTransform, transform);
        QFETCH(qreal, deckkraft);
        QFETCH(bool, gueltig);
        // The image is never filled; only the target format and the painter state matter.
        QImage bild(20, 20, format);
        QPainter painter(&bild);
        painter.setTransform(transform);
        painter.setOpacity(deckkraft);
        QCOMPARE(Pixelziel(painter).gueltig(), gueltig);
    }

    // The copy is taken while the painter is active on bild. Drawing into bild's pixels must leave
    // the copy white.
    void leavesACopyAlone()
    {
        QImage bild(20, 20, QImage::Format_RGB32);
        bild.fill(Qt::white);
        QImage schwarz(4, 4, QImage::Format_ARGB32_Premultiplied);
        schwarz.fill(Qt::black);
        {
            QPainter painter(&bild);
            const QImage kopie = bild; // taken while the engine paints on 'bild'
            const Pixelziel ziel(painter);
            QVERIFY(ziel.gueltig());
            ziel.zeichnen(QPoint(1, 1), schwarz, Pixelziel::laeufe(schwarz));
            QCOMPARE(kopie.pixel(1, 1), qRgb(255, 255, 255));
        }
        // After the painter's scope ends, bild carries the black image at (1, 1).
        QCOMPARE(bild.pixel(1, 1), qRgb(0, 0, 0));
    }
};

QTEST_MAIN(TstPixelziel)
#include "tst_pixelziel.moc"
