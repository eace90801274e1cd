#pragma once

#include "core/diagram/pingeometry.h"
#include "core/diagram/tkomponente.h"

#include <QImage>
#include <QStringList>
#include <QTransform>

#include <cmath>
#include <utility>

// A picture for blocks whose every side shows: a border of three pixels in
// kBildrand around a green field, 32 x 32 like the picture square.
inline constexpr QRgb kBildrand = 0xff0000c0;

inline QImage umrandetesBild()
{
    QImage bild(32, 32, QImage::Format_RGB32);
    bild.fill(kBildrand);
    for (int y = 3; y < 29; ++y)
        for (int x = 3; x < 29; ++x)
            bild.setPixel(x, y, qRgb(0, 200, 0));
    return bild;
}

// What of a block is missing in a picture of it: the four sides of the body's
// frame (black) and of its picture's border (kBildrand), each looked for
// along the whole side. A side's diagram pixel may land on any device pixel
// it covers, or on one beside them (a scaled edge rounds either way, and a
// picture that touches the frame is squeezed inside it). 'ansicht' maps
// diagram coordinates to the picture's pixels. Empty when everything shows.
// Below a third the border of three pixels is thinner than one pixel, and
// only the frame is looked for.
inline QStringList fehlendeKanten(const QImage &bild, const QTransform &ansicht, const TKomponente &k)
{
    QStringList fehlt;
    // The device columns (or rows) that may show diagram pixel i.
    const auto spanne = [](double skala, double verschiebung, int i) {
        return std::pair<int, int>(int(std::floor(i * skala + verschiebung)) - 1,
                                   int(std::ceil((i + 1) * skala + verschiebung)));
    };
    const auto spalten = [&](int x) { return spanne(ansicht.m11(), ansicht.dx(), x); };
    const auto zeilen = [&](int y) { return spanne(ansicht.m22(), ansicht.dy(), y); };
    const auto farbeIn = [&](std::pair<int, int> xs, std::pair<int, int> ys, QRgb farbe) {
        for (int y = ys.first; y <= ys.second; ++y)
            for (int x = xs.first; x <= xs.second; ++x)
                if (bild.rect().contains(x, y) && (bild.pixel(x, y) & 0xffffff) == (farbe & 0xffffff))
                    return true;
        return false;
    };
    // The sides of a rectangle (right and bottom excluded), in the block's
    // coordinates. Along the middle half of a side each diagram pixel's middle
    // is looked at; near the corners a small zoom merges the sides with the
    // pins and the frame.
    const auto seiten = [&](const PinGeometry::PixelRect &r, QRgb farbe, const QString &was) {
        const int x0 = k.left() + r.left, y0 = k.top() + r.top;
        const int x1 = k.left() + r.right - 1, y1 = k.top() + r.bottom - 1;
        const auto mitte = [](double skala, double verschiebung, int i) {
            const int p = int(std::floor((i + 0.5) * skala + verschiebung));
            return std::pair<int, int>(p, p);
        };
        const auto pruefen = [&](const QString &seite, auto bereich, int von, int bis) {
            const int viertel = (bis - von) / 4;
            for (int i = von + viertel; i <= bis - viertel; ++i) {
                const auto [xs, ys] = bereich(i);
                if (!farbeIn(xs, ys, farbe)) {
                    fehlt << QStringLiteral("%1 %2: %3 bei %4").arg(k.name(), was, seite).arg(i);
                    return;
                }
            }
        };
        const auto zeile = [&](int y) { return mitte(ansicht.m22(), ansicht.dy(), y); };
        const auto spalte = [&](int x) { return mitte(ansicht.m11(), ansicht.dx(), x); };
        pruefen(QStringLiteral("links"), [&](int y) { return std::pair(spalten(x0), zeile(y)); }, y0 + 1, y1 - 1);
        pruefen(QStringLiteral("rechts"), [&](int y) { return std::pair(spalten(x1), zeile(y)); }, y0 + 1, y1 - 1);
        pruefen(QStringLiteral("oben"), [&](int x) { return std::pair(spalte(x), zeilen(y0)); }, x0 + 1, x1 - 1);
        pruefen(QStringLiteral("unten"), [&](int x) { return std::pair(spalte(x), zeilen(y1)); }, x0 + 1, x1 - 1);
    };
    seiten(PinGeometry::body(k.width(), k.height(), k.viasice()), qRgb(0, 0, 0), QStringLiteral("Rahmen"));
    if (!k.bild().isNull() && ansicht.m11() * 3 >= 0.99)
        seiten(PinGeometry::picture(k.width(), k.height(), k.viasice()), kBildrand, QStringLiteral("Bild"));
    return fehlt;
}
