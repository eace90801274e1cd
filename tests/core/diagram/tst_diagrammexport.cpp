#include "core/diagram/diagrammdokument.h"
#include "core/diagram/diagrammexport.h"
#include "core/diagram/diagrammzeichner.h"
#include "core/diagram/komponentenzeichner.h"
#include "core/diagram/zoomstufen.h"
#include "core/text/dateiidentitaet.h"
#include "core/text/textfile.h"

#include "blockkanten.h"
#include "dateigrenze.h"
#include "errortext.h"

#include <QGuiApplication>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <algorithm>
#include <climits>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A placed block (34 x 54, strips of 10) at x, y.
TKomponente *block(DiagrammDokument &dokument, const QString &name, int x, int y, int eingaenge = 0)
{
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
        QTest::newRow("leer") << QList<QPoint>{} << QRect(0, 0, 20, 20);
        QTest::newRow("ein Block") << QList<QPoint>{{30, 40}} << QRect(20, 30, 54, 74);
        QTest::newRow("zwei Blöcke") << QList<QPoint>{{100, 5}, {20, 200}} << QRect(10, -5, 134, 269);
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
        const auto at = [&](int x, int y) { return bild.pixelColor(QPoint(x, y) - ecke); };
        QCOMPARE(at(0 + ecke.x(), 0 + ecke.y()), DiagrammZeichner::hintergrund());
        QCOMPARE(at(100 + 5, 20 + 20), KomponentenZeichner::koerperFarbe());
        QCOMPARE(at(117, 100), QColor(Qt::black)); // the wire from ID1's output (117, 74) to ID2's input 1 (117, 120)
        QCOMPARE(at(108 + 25, 120 + 5), KomponentenZeichner::offenFarbe()); // input 2 of ID2
        QCOMPARE(at(108 + 9, 120 + 5), KomponentenZeichner::koerperFarbe()); // input 1 is wired

        zeichner.setReihenfolge([&](const DiagrammDokument &) {
            return QHash<const TKomponente *, int>{{quelle, 1}, {ziel, 2}};
        });
        bild = Diagrammexport::bild(dokument, zeichner);
        QVERIFY(at(200 + 5, 20 + 20) != KomponentenZeichner::koerperFarbe()); // ID3 greyed
        QCOMPARE(at(100 + 5, 20 + 20), KomponentenZeichner::koerperFarbe());
        bool nummer = false; // the number's ink in the body's top right corner
        for (int y = 20 + 11; y < 20 + 24; ++y)
            for (int x = 100 + 20; x < 100 + 33; ++x)
                nummer = nummer || bild.pixelColor(QPoint(x, y) - ecke) == KomponentenZeichner::nummernFarbe();
        QVERIFY(nummer);
    }

    // At every zoom the picture is the 100 % picture scaled: its size
    // rounded up, each block's frame on all four sides and its picture whole,
    // wherever the blocks lie.
    void bildBeiJedemZoom_data()
    {
        QTest::addColumn<int>("zoom");
        for (int zoom : Zoomstufen::alle())
            QTest::addRow("%d %%", zoom) << zoom;
    }
    void bildBeiJedemZoom()
    {
        QFETCH(int, zoom);
        DiagrammDokument dokument;
        QList<TKomponente *> bloecke;
        for (const QPoint &p : {QPoint(20, 20), QPoint(61, 33), QPoint(103, 87), QPoint(150, 151), QPoint(7, 201)}) {
            bloecke << block(dokument, QStringLiteral("ID%1").arg(bloecke.size() + 1), p.x(), p.y(), 2);
            bloecke.last()->setBild(umrandetesBild());
        }
        DiagrammZeichner zeichner;
        const QImage bild = Diagrammexport::bild(dokument, zeichner, zoom);
        const QRect bereich = Diagrammexport::bereich(dokument);
        QCOMPARE(bild.size(), QSize((bereich.width() * zoom + 99) / 100, (bereich.height() * zoom + 99) / 100));
        const QTransform ansicht =
            QTransform::fromScale(zoom / 100.0, zoom / 100.0).translate(-bereich.left(), -bereich.top());
        QStringList fehlt;
        for (const TKomponente *k : bloecke)
            fehlt << fehlendeKanten(bild, ansicht, *k);
        QVERIFY2(fehlt.isEmpty(), qPrintable(fehlt.join(QStringLiteral("; "))));
        // The corners of the area are background: nothing is cut at the edge.
        const QColor grund = DiagrammZeichner::hintergrund();
        QCOMPARE(bild.pixelColor(bild.width() - 1, bild.height() - 1), grund);
        QCOMPARE(bild.pixelColor(0, 0), grund);
    }

    // A tall picture is painted in bands of rows, and its PNG encoded while
    // the bands below are still being painted. Blocks (opaque and translucent
    // pictures, open inputs, numbers, a selection) and long slanted wires
    // cross the bands' edges; the picture and the file hold exactly the
    // pixels of one painting of the whole.
    void inBaendernWieImGanzen_data()
    {
        QTest::addColumn<int>("zoom");
        for (int zoom : {25, 50, 100, 150, 400})
            QTest::addRow("%d %%", zoom) << zoom;
    }
    void inBaendernWieImGanzen()
    {
        QFETCH(int, zoom);
        QImage durchscheinend(32, 32, QImage::Format_ARGB32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                durchscheinend.setPixel(x, y, qRgba(200, x * 8, y * 8, (x + y) * 4));
        DiagrammDokument dokument;
        QList<TKomponente *> bloecke;
        for (int i = 0; i < 70; ++i) {
            TKomponente *k = block(dokument, QStringLiteral("ID%1").arg(i + 1), 13 + (i * 37) % 190, 5 + i * 41, 2);
            k->setBild(i % 2 ? durchscheinend : umrandetesBild());
            if (i >= 9)
                k->setEingangQuelle(1, QStringLiteral("ID%1").arg(i - 8));
            bloecke << k;
        }
        DiagrammZeichner zeichner;
        zeichner.setReihenfolge([&](const DiagrammDokument &) {
            QHash<const TKomponente *, int> nummern;
            for (int i = 0; i < bloecke.size(); i += 2)
                nummern.insert(bloecke[i], i + 1);
            return nummern;
        });
        const TKomponente *gewaehlt = bloecke[20];
        zeichner.setZustandFuer([gewaehlt](const TKomponente &k) {
            KomponentenZeichner::Zustand zustand;
            zustand.ausgewaehlt = &k == gewaehlt;
            return zustand;
        });

        const QRect bereich = Diagrammexport::bereich(dokument);
        QImage ganz(Diagrammexport::groesse(bereich, zoom), QImage::Format_RGB32);
        {
            QPainter painter(&ganz);
            painter.fillRect(ganz.rect(), DiagrammZeichner::hintergrund());
            painter.scale(zoom / 100.0, zoom / 100.0);
            painter.translate(-bereich.topLeft());
            zeichner.zeichnen(painter, dokument, bereich);
        }
        QVERIFY(ganz.height() > 600); // more than two bands
        QCOMPARE(Diagrammexport::bild(dokument, zeichner, zoom), ganz);
        // Rows reported final are as they end up: the encoder may read them.
        QImage bild(ganz.size(), QImage::Format_RGB32);
        QImage gemeldet(ganz.size(), QImage::Format_RGB32);
        QList<int> meldungen;
        Diagrammexport::inBaendernZeichnen(bild, dokument, zeichner, zoom, [&](int fertig) {
            const int bisher = meldungen.isEmpty() ? 0 : meldungen.last();
            meldungen << fertig;
            for (int y = bisher; y < fertig; ++y)
                std::memcpy(gemeldet.scanLine(y), bild.constScanLine(y), size_t(bild.bytesPerLine()));
        });
        QVERIFY(meldungen.size() > 2);
        QVERIFY(std::is_sorted(meldungen.begin(), meldungen.end()));
        QCOMPARE(meldungen.last(), ganz.height());
        QCOMPARE(bild, ganz);
        QCOMPARE(gemeldet, ganz);
        QImage gelesen;
        QVERIFY(gelesen.loadFromData(Diagrammexport::daten(dokument, zeichner, Diagrammexport::Format::Png, zoom)));
        QCOMPARE(gelesen.convertToFormat(QImage::Format_RGB32), ganz);
    }

    // Painting that fails before the first band or halfway down stops the
    // encoder working beside it; the error comes out and the old file stays.
    void scheiterndesZeichnenHaeltDenKodiererAn_data()
    {
        QTest::addColumn<int>("block"); // the block whose state cannot be had; 0: the order numbers
        QTest::newRow("vor dem ersten Band") << 0;
        QTest::newRow("mitten im Bild") << 40;
    }
    void scheiterndesZeichnenHaeltDenKodiererAn()
    {
        QFETCH(int, block);
        DiagrammDokument dokument;
        QList<TKomponente *> bloecke;
        for (int i = 0; i < 60; ++i)
            bloecke << ::block(dokument, QStringLiteral("ID%1").arg(i + 1), 10, i * 60);
        DiagrammZeichner zeichner;
        if (block == 0)
            zeichner.setReihenfolge(
                [](const DiagrammDokument &) -> QHash<const TKomponente *, int> { throw QzError(QStringLiteral("keine Reihenfolge")); });
        const TKomponente *kaputt = block ? bloecke[block] : nullptr;
        zeichner.setZustandFuer([kaputt](const TKomponente &k) {
            if (&k == kaputt)
                throw QzError(QStringLiteral("kein Zustand"));
            return KomponentenZeichner::Zustand{};
        });
        QTemporaryDir dir;
        const QString pfad = dir.filePath("d.png");
        replaceFileAtomically(pfad, "alt");
        const QString fehler = errorText([&] { Diagrammexport::exportieren(dokument, zeichner, pfad); });
        QCOMPARE(fehler, block ? QStringLiteral("kein Zustand") : QStringLiteral("keine Reihenfolge"));
        QCOMPARE(readFileBytes(pfad), QByteArray("alt"));
    }

    void dateiarten_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("anfang");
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
        QCOMPARE(errorText([&] { Diagrammexport::exportieren(dokument, zeichner, pfad); }),
                 Diagrammexport::unbekanntesFormatMeldung(pfad));
        QVERIFY(!QFile::exists(pfad));
    }

    // A file may hold any _Viasice, Width and Height. Values beyond every view
    // paint as values merely far outside it, with nothing overflowing on the
    // way (index text, call order and the grey veil included).
    void extremeWerte_data()
    {
        QTest::addColumn<double>("viasice");
        QTest::addColumn<int>("breite");
        QTest::addColumn<int>("hoehe");
        QTest::addColumn<double>("fernViasice");
        QTest::addColumn<int>("fernBreite");
        QTest::addColumn<int>("fernHoehe");
        QTest::newRow("_Viasice riesig") << 3.4e39 << 34 << 54 << 1e9 << 34 << 54;
        QTest::newRow("_Viasice riesig negativ") << -3.4e39 << 34 << 54 << -1e9 << 34 << 54;
        QTest::newRow("größte Höhe") << 10.0 << 34 << INT_MAX << 10.0 << 34 << 1000000000;
        QTest::newRow("kleinste Höhe") << 10.0 << 34 << INT_MIN << 10.0 << 34 << -1000000000;
        QTest::newRow("größte Breite") << 10.0 << INT_MAX << 54 << 10.0 << 1000000000 << 54;
        QTest::newRow("kleinste Breite") << 10.0 << INT_MIN << 54 << 10.0 << -1000000000 << 54;
    }
    void extremeWerte()
    {
        QFETCH(double, viasice);
        QFETCH(int, breite);
        QFETCH(int, hoehe);
        QFETCH(double, fernViasice);
        QFETCH(int, fernBreite);
        QFETCH(int, fernHoehe);
        const auto zeichnen = [](double v, int w, int h, bool grau) {
            DiagrammDokument dokument;
            TKomponente *k = block(dokument, "ID1", 40, 40, 3);
            k->setViasice(v);
            k->setWidth(w);
            k->setHeight(h);
            k->setIndex(7);
            DiagrammZeichner zeichner;
            zeichner.setReihenfolge([k, grau](const DiagrammDokument &) {
                return QHash<const TKomponente *, int>{{k, grau ? 0 : 3}};
            });
            QImage bild(120, 120, QImage::Format_RGB32);
            QPainter painter(&bild);
            DiagrammZeichner::hintergrundFuellen(painter, bild.rect());
            zeichner.zeichnen(painter, dokument, bild.rect());
            painter.end();
            return bild;
        };
        for (const bool grau : {false, true})
            QCOMPARE(zeichnen(viasice, breite, hoehe, grau), zeichnen(fernViasice, fernBreite, fernHoehe, grau));
    }

    // Blocks at the ends of the int range, wired to each other, leave a view
    // of the near block as it is, and nothing overflows on the way.
    void ferneBloeckeAendernDieAnsichtNicht()
    {
        const auto ansicht = [](bool ferne) {
            DiagrammDokument dokument;
            block(dokument, "ID1", 10, 10);
            if (ferne) {
                block(dokument, "ID2", 100, INT_MAX, 1)->setEingangQuelle(1, "ID3");
                block(dokument, "ID3", INT_MIN, 200, 1)->setEingangQuelle(1, "ID4");
                block(dokument, "ID4", INT_MAX, INT_MIN, 1)->setEingangQuelle(1, "ID2");
            }
            QImage bild(80, 80, QImage::Format_RGB32);
            QPainter painter(&bild);
            DiagrammZeichner::hintergrundFuellen(painter, bild.rect());
            DiagrammZeichner zeichner;
            zeichner.zeichnen(painter, dokument, bild.rect());
            return bild;
        };
        QCOMPARE(ansicht(true), ansicht(false));
    }

    // A block a thousand million pixels high stretches its picture over half
    // of that; the part in view shows it, without a stretched copy of
    // gigabytes being made first.
    void bildEinesSehrHohenBlocks()
    {
        DiagrammDokument dokument;
        TKomponente *k = block(dokument, "ID1", 0, -500000000);
        k->setHeight(1000000000);
        QImage rot(2, 2, QImage::Format_RGB32);
        rot.fill(Qt::red);
        k->setBild(rot);
        QImage bild(40, 40, QImage::Format_RGB32);
        QPainter painter(&bild);
        DiagrammZeichner::hintergrundFuellen(painter, bild.rect());
        DiagrammZeichner zeichner;
        zeichner.zeichnen(painter, dokument, bild.rect());
        painter.end();
        QCOMPARE(bild.pixelColor(17, 20), QColor(Qt::red));
    }

    // The caption becomes the SVG title; a caption read from a file may hold
    // characters XML cannot, and the SVG must stay readable.
    void svgTitel_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("titel");
        QTest::newRow("NUL aus der Datei") << QStringLiteral("C:\\Arbeit") + QChar(0) + QStringLiteral("\\Ampel.QZ1")
                                           << QStringLiteral("C:\\Arbeit\\Ampel.QZ1");
        QTest::newRow("Steuerzeichen") << QStringLiteral("a\x01\x1f\tb") << QStringLiteral("a\tb");
        QTest::newRow("XML-Zeichen") << QStringLiteral("Tor & <Licht> \"1\"") << QStringLiteral("Tor & <Licht> \"1\"");
        QTest::newRow("Surrogat allein") << QStringLiteral("x") + QChar(0xD800) + QStringLiteral("y")
                                         << QStringLiteral("xy");
        QTest::newRow("Surrogatpaar") << QStringLiteral("x\U0001F600y") << QStringLiteral("x\U0001F600y");
    }
    void svgTitel()
    {
        QFETCH(QString, caption);
        QFETCH(QString, titel);
        DiagrammDokument dokument;
        dokument.setCaption(caption);
        block(dokument, "ID1", 10, 10);
        DiagrammZeichner zeichner;
        QXmlStreamReader xml(Diagrammexport::daten(dokument, zeichner, Diagrammexport::Format::Svg));
        QString gelesen;
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("title"))
                gelesen = xml.readElementText();
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QCOMPARE(gelesen, titel);
    }

    // A write that fails half-way (the file-size limit) leaves the old file whole.
    void fehlgeschlagenesSchreibenLaesstDieAlteDatei()
    {
        QTemporaryDir dir;
        const QString pfad = dir.filePath("d.png");
        const QByteArray alt(300, 'a');
        replaceFileAtomically(pfad, alt);
        DiagrammDokument dokument;
        for (int i = 0; i < 20; ++i)
            block(dokument, QStringLiteral("ID%1").arg(i + 1), 50 * i, 70 * (i % 3));
        DiagrammZeichner zeichner;
        QString meldung;
        {
            Dateigrenze grenze(1000);
            meldung = errorText([&] { Diagrammexport::exportieren(dokument, zeichner, pfad); });
        }
        QVERIFY(!meldung.isEmpty());
        QCOMPARE(readFileBytes(pfad), alt);
    }

    // A picture has a bound (16384 pixels each way); SVG and PDF of a big
    // diagram need no such memory and are written. A diagram that reaches
    // beyond the drawable range is refused in every format. A refusal
    // writes nothing.
    void grosseDiagramme_data()
    {
        QTest::addColumn<QList<QPoint>>("bloecke");
        QTest::addColumn<QString>("datei");
        QTest::addColumn<QString>("meldung"); // a part of the message; empty: written
        const QString zuGross = QString::fromUtf8("ergäbe ein Bild von %1 × %2 Pixeln; ein Bild darf höchstens "
                                                  "16384 × 16384 Pixel groß sein");
        const QString zuWeit = QString::fromUtf8("reicht über den zeichenbaren Bereich hinaus");
        const QList<QPoint> weit{{0, 0}, {60000, 60000}};
        QTest::newRow("60000 auseinander, png") << weit << "d.png" << zuGross.arg(60054).arg(60074);
        QTest::newRow("60000 auseinander, svg") << weit << "d.svg" << "";
        QTest::newRow("60000 auseinander, pdf") << weit << "d.pdf" << "";
        // The area is 20 pixels wider than the blocks reach.
        QTest::newRow("genau 16384 breit") << QList<QPoint>{{0, 0}, {16330, 0}} << "d.png" << "";
        QTest::newRow("16385 breit") << QList<QPoint>{{0, 0}, {16331, 0}} << "d.png" << zuGross.arg(16385).arg(74);
        QTest::newRow("16385 hoch") << QList<QPoint>{{0, -16311}, {0, 0}} << "d.png" << zuGross.arg(54).arg(16385);
        const QList<QPoint> fern{{-2000000000, -2000000000}, {2000000000, 2000000000}};
        for (const char *datei : {"d.png", "d.svg", "d.pdf"})
            QTest::newRow(qPrintable(QStringLiteral("±2·10⁹, %1").arg(datei))) << fern << datei << zuWeit;
        QTest::newRow("ein Block weit draußen") << QList<QPoint>{{2000000000, 5}} << "d.pdf" << zuWeit;
        QTest::newRow("knapp draußen") << QList<QPoint>{{int(Diagrammexport::Zeichengrenze) - 43, 0}} << "d.svg"
                                       << zuWeit;
        QTest::newRow("knapp drinnen") << QList<QPoint>{{int(Diagrammexport::Zeichengrenze) - 44, 0}} << "d.svg"
                                       << "";
    }
    void grosseDiagramme()
    {
        QFETCH(QList<QPoint>, bloecke);
        QFETCH(QString, datei);
        QFETCH(QString, meldung);
        QTemporaryDir dir;
        DiagrammDokument dokument;
        int nummer = 0;
        for (const QPoint &p : bloecke)
            block(dokument, QStringLiteral("ID%1").arg(++nummer), p.x(), p.y());
        DiagrammZeichner zeichner;
        const QString pfad = dir.filePath(datei);
        const QString fehler = errorText([&] { Diagrammexport::exportieren(dokument, zeichner, pfad); });
        if (!meldung.isEmpty()) {
            QVERIFY2(fehler.contains(meldung), qPrintable(fehler));
            QVERIFY(!QFile::exists(pfad));
            return;
        }
        QCOMPARE(fehler, QString());
        const QByteArray bytes = readFileBytes(pfad);
        const QRect bereich = Diagrammexport::bereich(dokument);
        if (datei.endsWith(".svg")) {
            // Every block's body is in the picture, each at its place.
            const QString ansicht = QStringLiteral("viewBox=\"0 0 %1 %2\"").arg(bereich.width()).arg(bereich.height());
            QVERIFY(bytes.contains(ansicht.toLatin1()));
            QCOMPARE(bytes.count("width=\"34\" height=\"34\""), bloecke.size());
            for (const QPoint &p : bloecke)
                QVERIFY(bytes.contains(QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"34\" height=\"34\"/>")
                                           .arg(p.x() - bereich.left())
                                           .arg(p.y() + 10 - bereich.top())
                                           .toLatin1()));
        } else if (datei.endsWith(".pdf")) {
            // One page of the whole area, in points.
            const QRegularExpressionMatch seite =
                QRegularExpression("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]").match(QString::fromLatin1(bytes));
            QVERIFY(seite.hasMatch());
            QCOMPARE(qRound(seite.captured(1).toDouble()), qCeil(bereich.width() * 0.75));
            QCOMPARE(qRound(seite.captured(2).toDouble()), qCeil(bereich.height() * 0.75));
        } else {
            QImage bild;
            QVERIFY(bild.loadFromData(bytes, "PNG"));
            QCOMPARE(bild.size(), bereich.size());
            // The file holds exactly the pixels painted.
            QCOMPARE(bild.convertToFormat(QImage::Format_RGB32), Diagrammexport::bild(dokument, zeichner));
        }
    }

    // The export never replaces its own diagram, also not through a link,
    // nor anything that is not a regular file.
    void nieUeberDasEigeneDiagramm_data()
    {
        QTest::addColumn<QString>("wie");
        QTest::newRow("symbolischer Verweis") << "symlink";
        QTest::newRow("harter Verweis") << "hardlink";
        QTest::newRow("FIFO") << "fifo";
    }
    void nieUeberDasEigeneDiagramm()
    {
        QFETCH(QString, wie);
        QTemporaryDir dir;
        const QString diagramm = dir.filePath("d.QZ1");
        const QString bild = dir.filePath("d.png");
        replaceFileAtomically(diagramm, "Diagramm");
        DiagrammDokument dokument;
        dokument.setPfad(diagramm);
        block(dokument, "ID1", 10, 10);
        QString erwartet = ausgabeIstEingabeMeldung(bild, diagramm);
        if (wie == "symlink")
            QVERIFY(QFile::link("d.QZ1", bild));
        else if (wie == "hardlink")
            QCOMPARE(::link(QFile::encodeName(diagramm).constData(), QFile::encodeName(bild).constData()), 0);
        else if (mkfifo(QFile::encodeName(bild).constData(), 0600) == 0)
            erwartet = QString::fromUtf8("%1 ist keine reguläre Datei").arg(bild);
        DiagrammZeichner zeichner;
        QCOMPARE(errorText([&] { Diagrammexport::exportieren(dokument, zeichner, bild); }), erwartet);
        QCOMPARE(readFileBytes(diagramm), QByteArray("Diagramm"));
        QCOMPARE(QFileInfo(bild).isFile() || QFileInfo(bild).isSymLink(), wie != "fifo");
    }

    // On a page the diagram is scaled to fit whole, proportions kept, at the
    // top and centred across, on white paper.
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
        k->setWidth(60); // 80 x 40 with the margins
        k->setHeight(20);
        QImage bild(seite, QImage::Format_RGB32);
        bild.fill(Qt::black);
        QPainter painter(&bild);
        DiagrammZeichner zeichner;
        Diagrammexport::aufSeiteZeichnen(painter, QRectF(QPointF(0, 0), QSizeF(seite)), dokument, zeichner);
        painter.end();
        QCOMPARE(gezeichnet(bild, qRgb(0, 0, 0)), erwartet);
        // On white paper: the margin is white, not the window's grey.
        QCOMPARE(bild.pixelColor(erwartet.topLeft() + QPoint(1, 1)), QColor(Qt::white));
        QCOMPARE(bild.pixelColor(erwartet.bottomRight() - QPoint(1, 1)), QColor(Qt::white));
    }
};

QTEST_MAIN(TstDiagrammexport)
#include "tst_diagrammexport.moc"
