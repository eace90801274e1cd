/*
 * Decides per block whether a kept image can stand in for drawing its parts one by one, and then
 * draws that image. Every check that can fail returns false before anything is drawn. The key
 * packs every input that the look and the device rounding depend on. Images stay until
 * frameBeginnt sees a new font or highlight colour, or until adding one would pass the byte limit,
 * which empties the whole cache. frameBeginnt has to run before a frame so that m_font and
 * m_hervorhebung are what the images are drawn with.
 */
#include "core/diagram/blockbilder.h"

#include "core/diagram/pingeometry.h"
#include "core/diagram/tkomponente.h"

#include <QPainter>
#include <QTransform>

#include <cmath>
#include <cstring>

namespace {

// Scale and scroll position in steps of 1/4096 keep every device edge exact
// in double arithmetic, in the kept image as on the device.
constexpr double kRaster = 4096;
// No kept image for larger blocks (a zoom below 100 % makes them smaller).
constexpr int kHoechstensGross = 512;
// What the kept images may take in all.
constexpr qint64 kBytesHoechstens = qint64(32) << 20;

bool aufRaster(double wert)
{
    // Only values whose multiple of 1/4096 is whole and below 2^40 pass; e.g. 0.25 gives 1024 and
    // passes, 0.1 gives 409.6 and fails.
    const double r = wert * kRaster;
    return std::abs(r) < double(qint64(1) << 40) && r == std::floor(r);
}

quint64 bits(double wert)
{
    // The raw bit pattern lets a double sit in the integer key; equal scales give equal bits.
    quint64 b = 0;
    std::memcpy(&b, &wert, sizeof b);
    return b;
}

bool innen(const PinGeometry::PixelRect &r, int w, int h)
{
    // An empty part draws nothing and passes; any other part has to lie within the w by h block.
    return r.right <= r.left || r.bottom <= r.top
           || (r.left >= 0 && r.top >= 0 && r.right <= w && r.bottom <= h);
}

} // namespace

void Blockbilder::frameBeginnt(const QFont &font, const QColor &hervorhebung)
{
    if (font == m_font && hervorhebung == m_hervorhebung)
        return;
    m_font = font;
    m_hervorhebung = hervorhebung;
    m_bilder.clear();
    m_bytes = 0;
}

bool Blockbilder::zeichnen(QPainter &painter, const Pixelziel &ziel, const QTransform &diagramm, const TKomponente &k,
                           const QImage &picture, const KomponentenZeichner::Zustand &zustand,
                           GestreckteBilder &gestreckt)
{
    const double sx = diagramm.m11();
    const double sy = diagramm.m22();
    // Only a pure scale strictly between 0 and 1 on both axes, each on the 1/4096 raster, is kept.
    if (diagramm.type() > QTransform::TxScale || !(sx > 0 && sx < 1 && sy > 0 && sy < 1) || !aufRaster(sx)
        || !aufRaster(sy))
        return false;
    // These states are not in the key, so blocks in them are never taken from the cache.
    if (zustand.nummer > 0 || zustand.grau)
        return false;
    if (zustand.aktiverEingang > 0 && m_hervorhebung.alpha() != 255)
        return false;
    const int w = k.width();
    const int h = k.height();
    constexpr int kWeit = 1 << 27; // far from the ends of the int range
    // Sizes from 1 to 512 only; corners within 2^27 keep the translation and pixel sums far from
    // int overflow.
    if (w < 1 || h < 1 || w > kHoechstensGross || h > kHoechstensGross || std::abs(k.left()) > kWeit
        || std::abs(k.top()) > kWeit)
        return false;
    const int n = k.eingangszahl();
    const PinGeometry::Teile teile = PinGeometry::teile(w, h, k.viasice(), n);
    if (!innen(teile.body, w, h) || !innen(teile.picture, w, h) || !innen(teile.outputPin, w, h))
        return false;
    for (int input = 1; input <= n; ++input)
        if (!innen(teile.inputPins[input], w, h))
            return false;
    // A picture with alpha over the strips would blend twice.
    if (!picture.isNull() && picture.hasAlphaChannel()
        && !(teile.picture.left > teile.body.left && teile.picture.top > teile.body.top
             && teile.picture.right < teile.body.right && teile.picture.bottom < teile.body.bottom))
        return false;
    // The index cell is measured with the frame's font; a cell reaching past the block is drawn
    // part by part instead.
    const QRect zelle = KomponentenZeichner::indexZelle(m_font, k);
    if (!zelle.isEmpty() && !QRect(0, 0, w, h).contains(zelle))
        return false;

    // The block's corner on the device, split into whole pixels and the
    // phase that decides how its edges round.
    const QTransform welt = QTransform(diagramm).translate(k.left(), k.top());
    // The phase px, py lies in [0, 1) on the 1/4096 raster, so px * kRaster is a whole number
    // below 4096; e.g. dx 10.25 gives gx 10, px 0.25 and key value 1024.
    if (!aufRaster(welt.dx()) || !aufRaster(welt.dy()))
        return false;
    const double gx = std::floor(welt.dx());
    const double gy = std::floor(welt.dy());
    const double px = welt.dx() - gx;
    const double py = welt.dy() - gy;

    const Schluessel schluessel{{bits(sx),
                                bits(sy),
                                quint64(px * kRaster) | quint64(py * kRaster) << 32,
                                quint64(w) | quint64(h) << 32,
                                bits(k.viasice()),
                                quint64(n) | quint64(quint32(k.index())) << 32,
                                quint64(picture.cacheKey()),
                                quint64(zustand.ausgewaehlt) | quint64(zustand.gezogen) << 1
                                    | quint64(quint32(zustand.aktiverEingang)) << 8,
                                quint64(zustand.offeneEingaenge)}};
    auto it = m_bilder.constFind(schluessel);
    if (it == m_bilder.constEnd()) {
        // One pixel of room around the block: its frame ends on its last one.
        const int breite = int(std::floor(w * sx + px + 0.5)) + 3;
        const int hoehe = int(std::floor(h * sy + py + 0.5)) + 3;
        QImage bild(breite, hoehe, QImage::Format_ARGB32_Premultiplied);
        bild.fill(Qt::transparent);
        {
            QPainter maler(&bild);
            // The device painter's render hints, so antialiasing matches drawing the parts
            // directly.
            maler.setRenderHints(painter.renderHints());
            maler.setFont(m_font);
            // Drawn at the phase plus one pixel, so placed at (gx - 1, gy - 1) the parts land on
            // the device pixels they would take directly.
            KomponentenZeichner::teileZeichnen(maler, QTransform(sx, 0, 0, sy, px + 1, py + 1), k, picture, zustand,
                                               &gestreckt);
        }
        Pixelziel::Laeufe laeufe = Pixelziel::laeufe(bild);
        // The runs are computed once from the image and kept with it; their bytes count toward the
        // limit too.
        const qint64 bytes = bild.sizeInBytes() + qint64(laeufe.size() * sizeof(Pixelziel::Lauf));
        // Passing the limit empties the whole cache rather than single images; the new image is
        // then stored.
        if (m_bytes + bytes > kBytesHoechstens) {
            m_bilder.clear();
            m_bytes = 0;
        }
        m_bytes += bytes;
        it = m_bilder.insert(schluessel, Bild{bild, std::move(laeufe)});
    }
    // One pixel up and left, undoing the +1 offset used when drawing into the image.
    const QPoint ecke(int(gx) - 1, int(gy) - 1);
    if (ziel.gueltig())
        ziel.zeichnen(ecke, it->bild, it->laeufe);
    else
        painter.drawImage(ecke, it->bild);
    return true;
}
