#include "core/diagram/zeilenfliessband.h"

#include <QTest>

#include <cstring>
#include <stdexcept>
#include <vector>

namespace {

// Row 'y' of a test picture: a few rows repeat the one before, the rest are
// runs and noise.
void zeileMachen(int y, uchar *ziel, size_t laenge)
{
    const int muster = y % 7 == 3 ? y - 1 : y;
    quint32 zustand = quint32(muster) * 2654435761u + 1;
    for (size_t i = 0; i < laenge; ++i) {
        if (i % 64 == 0)
            zustand = zustand * 1664525u + 1013904223u;
        ziel[i] = uchar(i % 64 < 40 ? muster : int(zustand >> 24) + int(i));
    }
}

// All rows with their filter bytes, as one deflate call gets them.
QByteArray alleZeilen(int zeilen, size_t laenge)
{
    QByteArray alle;
    for (int y = 0; y < zeilen; ++y) {
        alle.append(char(0));
        const qsizetype anfang = alle.size();
        alle.resize(anfang + qsizetype(laenge));
        zeileMachen(y, reinterpret_cast<uchar *>(alle.data() + anfang), laenge);
    }
    return alle;
}

} // namespace

class TstZeilenFliessband : public QObject
{
    Q_OBJECT
private slots:
    // The bands, however many and through however many slots, give the
    // stream of one deflate call over all rows; each row sees the one before.
    void wieEinAufruf_data()
    {
        QTest::addColumn<int>("zeilen");
        QTest::addColumn<int>("laenge");
        QTest::newRow("ein Byte") << 1 << 1;
        QTest::newRow("ein Band") << 30 << 100;
        QTest::newRow("viele Baender, Plaetze wieder belegt") << 3000 << 1000;
        QTest::newRow("letztes Band kurz") << 1001 << 2621;
        QTest::newRow("Zeile groesser als ein Band") << 5 << 300000;
    }
    void wieEinAufruf()
    {
        QFETCH(int, zeilen);
        QFETCH(int, laenge);
        std::vector<uchar> erwartet(static_cast<size_t>(laenge));
        int falscheVorige = 0;
        const std::optional<QByteArray> strom = ZeilenFliessband::deflatieren(
            zeilen, size_t(laenge), [&](int y, uchar *ziel, const uchar *vorige) {
                if ((y == 0) != (vorige == nullptr) ||
                    (vorige && std::memcmp(vorige, erwartet.data(), size_t(laenge)) != 0))
                    ++falscheVorige;
                zeileMachen(y, ziel, size_t(laenge));
                std::memcpy(erwartet.data(), ziel, size_t(laenge));
                return true;
            });
        QVERIFY(strom);
        QCOMPARE(falscheVorige, 0);
        const QByteArray zeilenbytes = alleZeilen(zeilen, size_t(laenge));
        // qCompress is one call of zlib at the level given, behind four bytes of length.
        QCOMPARE(*strom, qCompress(zeilenbytes, 1).mid(4));
    }

    // A wandler that stops, in the first band or a later one, ends the run
    // with nothing; one that throws hands its exception on.
    void abbruch_data()
    {
        QTest::addColumn<int>("zeile");
        QTest::newRow("erste Zeile") << 0;
        QTest::newRow("spaeteres Band") << 1500;
        QTest::newRow("letzte Zeile") << 2999;
    }
    void abbruch()
    {
        QFETCH(int, zeile);
        const auto wandler = [zeile](int y, uchar *ziel, const uchar *) {
            zeileMachen(y, ziel, 1000);
            return y != zeile;
        };
        QVERIFY(!ZeilenFliessband::deflatieren(3000, 1000, wandler));
        const auto werfend = [zeile](int y, uchar *ziel, const uchar *) {
            if (y == zeile)
                throw std::runtime_error("Zeile kaputt");
            zeileMachen(y, ziel, 1000);
            return true;
        };
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, ZeilenFliessband::deflatieren(3000, 1000, werfend));
    }
};

QTEST_GUILESS_MAIN(TstZeilenFliessband)
#include "tst_zeilenfliessband.moc"
