// Blocks drawn from their kept images at a zoom below 100 % must show exactly
// what drawing them part by part shows: every phase of a block's corner on
// the device, every look, the first paint and the next, and after a change.

#include "core/diagram/diagrammdokument.h"
#include "core/diagram/diagrammzeichner.h"
#include "core/diagram/gestrecktebilder.h"
#include "core/diagram/komponentenzeichner.h"
#include "core/diagram/tkomponente.h"

#include <QPainter>
#include <QtTest>

namespace {

// Part by part: the wires, then each block with the look the view gives it.
QImage teilweise(const DiagrammDokument &dok, const QTransform &zoom, QSize groesse,
                 const DiagrammZeichner::ZustandFuer &zustandFuer)
{
    QImage bild(groesse, QImage::Format_RGB32);
    bild.fill(DiagrammZeichner::hintergrund());
    QPainter painter(&bild);
    painter.setTransform(zoom);
    const QRect alles(-100000, -100000, 200000, 200000);
    DiagrammZeichner::VerbindungenZeichnen(painter, dok, alles);
    GestreckteBilder gestreckt;
    for (const TKomponente *k : dok.zeichenreihenfolge()) {
        KomponentenZeichner::Zustand zustand = zustandFuer(*k);
        zustand.offeneEingaenge = DiagrammZeichner::offeneEingaenge(dok, *k);
        KomponentenZeichner::zeichnen(painter, *k, k->bild(), zustand, &gestreckt);
    }
    return bild;
}

QImage ganz(DiagrammZeichner &zeichner, const DiagrammDokument &dok, const QTransform &zoom, QSize groesse)
{
    QImage bild(groesse, QImage::Format_RGB32);
    bild.fill(DiagrammZeichner::hintergrund());
    QPainter painter(&bild);
    painter.setTransform(zoom);
    zeichner.zeichnen(painter, dok, QRect(-100000, -100000, 200000, 200000));
    return bild;
}

} // namespace

class TstBlockbilder : public QObject
{
    Q_OBJECT

private slots:
    // Each picture is found again at each size as itself: pictures made one
    // after the other, stretched to the sizes a block's picture takes at
    // 33 % (10 or 11 pixels each way, by the phase), in turns.
    void stretchedPicturesStayApart()
    {
        QList<QImage> bilder;
        for (int i = 0; i < 16; ++i) {
            QImage bild(32, 32, QImage::Format_RGB32);
            bild.fill(QColor::fromHsv(i * 22, 255, 200));
            bild.setPixel(i, 31 - i, qRgb(0, 0, 0));
            bilder << bild;
        }
        const QList<QSize> groessen{{10, 10}, {10, 11}, {11, 10}, {11, 11}};
        GestreckteBilder gestreckt;
        QStringList falsch;
        for (int runde = 0; runde < 2; ++runde)
            for (int g = 0; g < groessen.size(); ++g)
                for (int i = 0; i < bilder.size(); ++i) {
                    const QSize groesse = groessen.at((g + i) % groessen.size());
                    const QImage &bild = gestreckt.fuer(bilder.at(i), groesse);
                    if (bild != bilder.at(i).scaled(groesse, Qt::IgnoreAspectRatio, Qt::FastTransformation))
                        falsch << QStringLiteral("Bild %1 in %2 x %3").arg(i).arg(groesse.width()).arg(groesse.height());
                }
        QVERIFY2(falsch.isEmpty(), qPrintable(falsch.join(QStringLiteral(", "))));
    }

    void keptBlocksShowWhatThePartsShow_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<double>("versatz"); // scroll position in device pixels
        for (double zoom : {0.25, 0.5, 0.75, 0.33, 0.9})
            for (double versatz : {0.0, -3.0, 0.5})
                QTest::addRow("%g at %g", zoom, versatz) << zoom << versatz;
    }
    void keptBlocksShowWhatThePartsShow()
    {
        QFETCH(double, zoom);
        QFETCH(double, versatz);
        DiagrammDokument dok;
        TKomponente vorlage;
        vorlage.setEingangszahl(2);
        QImage deckend(32, 32, QImage::Format_RGB32);
        deckend.fill(Qt::yellow);
        for (int y = 0; y < 32; y += 3)
            deckend.setPixel(y, y, qRgb(0, 0, 200));
        QImage durchsichtig(32, 32, QImage::Format_ARGB32);
        durchsichtig.fill(qRgba(0, 160, 0, 90));
        vorlage.setBild(deckend);
        QList<TKomponente *> bloecke;
        // Corners on every phase of a zoom of 1/4 to 3/4, looks of every kind.
        for (int i = 0; i < 16; ++i) {
            TKomponente *k = dok.platziereKopie(vorlage, QPoint(5 + i * 61 + i % 8, 7 + (i % 4) * 83 + i % 5));
            k->setEingangszahl(i % 4);
            if (i % 3 == 1)
                k->setIndex(i * 7);
            if (i % 5 == 2)
                k->setBild(durchsichtig);
            if (i == 9)
                k->setBild(QImage());
            bloecke << k;
        }
        bloecke[5]->setEingangQuelle(1, bloecke[4]->name());
        bloecke[7]->setEingangQuelle(2, bloecke[3]->name());
        bloecke[11]->setEingangQuelle(1, QStringLiteral("ID999")); // open
        QSet<const TKomponente *> ausgewaehlt{bloecke[2], bloecke[10]};
        const TKomponente *gezogen = bloecke[6];
        const auto zustandFuer = [&](const TKomponente &k) {
            return KomponentenZeichner::Zustand{ausgewaehlt.contains(&k), &k == bloecke[13] ? 2 : 0, &k == gezogen};
        };
        DiagrammZeichner zeichner;
        zeichner.setZustandFuer(zustandFuer);
        const QTransform transform = QTransform::fromTranslate(versatz, versatz).scale(zoom, zoom);
        const QSize groesse(1000, 400);

        QCOMPARE(ganz(zeichner, dok, transform, groesse), teilweise(dok, transform, groesse, zustandFuer));
        // The next paint draws from the kept images.
        QCOMPARE(ganz(zeichner, dok, transform, groesse), teilweise(dok, transform, groesse, zustandFuer));
        // A new look is drawn anew, not taken from the old one.
        ausgewaehlt = {bloecke[3]};
        gezogen = nullptr;
        bloecke[4]->setBild(durchsichtig);
        dok.verschieben({{bloecke[8], QPoint(bloecke[8]->left() + 1, bloecke[8]->top() + 2)}});
        bloecke[12]->setIndex(3);
        QCOMPARE(ganz(zeichner, dok, transform, groesse), teilweise(dok, transform, groesse, zustandFuer));
    }
};

QTEST_MAIN(TstBlockbilder)
#include "tst_blockbilder.moc"
