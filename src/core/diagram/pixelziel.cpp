/*
 * Lays premultiplied 32-bit images straight into a raster image's pixels, pixel for pixel as
 * source-over drawing would. laeufe splits each source image once into runs of opaque or
 * translucent pixels and leaves clear pixels out. The constructor checks the painter's state. Only
 * if that state qualifies does it capture the target's pixel pointer, row stride, integer device
 * offset and clip rectangles. zeichnen then walks those rectangles: it copies or blends whole runs
 * when one rectangle holds the entire image, and otherwise cuts each run to the rectangle through
 * laufZeichnen.
 */
#include "core/diagram/pixelziel.h"

#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// "Source over" for premultiplied pixels, rounded as the raster engine
// rounds: each channel of the destination times the source's missing alpha.
inline quint32 ueber(quint32 quelle, quint32 ziel)
{
    // Premultiplied source over: each destination channel is scaled by 255 minus the source alpha,
    // red and blue packed in one word and alpha and green in the other, with (x + (x >> 8) + 128)
    // >> 8 standing for x / 255 rounded; the source is then added unscaled.
    const quint32 rest = 255 - (quelle >> 24);
    quint32 rb = (ziel & 0xff00ff) * rest;
    rb = ((rb + ((rb >> 8) & 0xff00ff) + 0x800080) >> 8) & 0xff00ff;
    quint32 ag = ((ziel >> 8) & 0xff00ff) * rest;
    ag = (ag + ((ag >> 8) & 0xff00ff) + 0x800080) & 0xff00ff00;
    return quelle + (rb | ag);
}

bool ganzzahlig(double wert)
{
    // The bound keeps the later int conversion of the device offset in range, and the floor test
    // rejects fractional offsets.
    return std::abs(wert) < double(1 << 30) && wert == std::floor(wert);
}

} // namespace

Pixelziel::Laeufe Pixelziel::laeufe(const QImage &bild)
{
    Laeufe ergebnis;
    // Run fields are 16-bit, so larger images, like images of other formats, get no runs at all.
    if (bild.format() != QImage::Format_ARGB32_Premultiplied || bild.width() > 0xffff || bild.height() > 0xffff)
        return ergebnis;
    for (int y = 0; y < bild.height(); ++y) {
        const auto *zeile = reinterpret_cast<const quint32 *>(bild.constScanLine(y));
        int x = 0;
        while (x < bild.width()) {
            const quint32 alpha = zeile[x] >> 24;
            int ende = x + 1;
            // Example: alphas 0, 0, 255, 255, 128, 0 give a skipped gap, an opaque run at x 2 of
            // length 2 and a translucent run at x 4 of length 1.
            if (alpha == 0) {
                while (ende < bild.width() && (zeile[ende] >> 24) == 0)
                    ++ende;
            } else {
                const bool deckend = alpha == 255;
                while (ende < bild.width() && (zeile[ende] >> 24) != 0 && ((zeile[ende] >> 24) == 255) == deckend)
                    ++ende;
                ergebnis.push_back({quint16(y), quint16(x), quint16(ende - x), deckend});
            }
            x = ende;
        }
    }
    return ergebnis;
}

Pixelziel::Pixelziel(QPainter &painter)
{
    QPaintEngine *engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || !engine->paintDevice()
        || engine->paintDevice()->devType() != QInternal::Image)
        return;
    auto *bild = static_cast<QImage *>(engine->paintDevice());
    // Only an image nobody shares: its pixels are the ones the engine paints.
    if (bild->isNull() || !bild->isDetached()
        || (bild->format() != QImage::Format_RGB32 && bild->format() != QImage::Format_ARGB32_Premultiplied))
        return;
    if (painter.compositionMode() != QPainter::CompositionMode_SourceOver || painter.opacity() != 1.0)
        return;
    const QTransform geraet = painter.deviceTransform();
    // Scaling, rotation or any other transform beyond a translation stays with the painter.
    if (geraet.type() > QTransform::TxTranslate || !ganzzahlig(geraet.dx()) || !ganzzahlig(geraet.dy()))
        return;
    m_versatz = QPoint(int(geraet.dx()), int(geraet.dy()));

    // What may be painted: the image, within the system clip (a widget's
    // exposed region) and within the painter's own clip.
    QRegion clip(bild->rect());
    if (!engine->systemClip().isEmpty())
        clip &= engine->systemClip();
    // The painter's clip is in logical coordinates; shifting it by the integer offset puts it in
    // device pixels like the other two.
    if (painter.hasClipping())
        clip &= painter.clipRegion().translated(m_versatz);
    m_clip.assign(clip.begin(), clip.end());
    m_zeilenlaenge = bild->bytesPerLine();
    // Set last, so that every early return above leaves gueltig() false.
    m_pixel = bild->bits();
}

void Pixelziel::zeichnen(QPoint ort, const QImage &bild, const Laeufe &laeufe) const
{
    const uchar *basis = bild.constBits();
    const qsizetype zeilenlaenge = bild.bytesPerLine();
    const QPoint geraet = ort + m_versatz;
    const QRect flaeche(geraet, bild.size());
    for (const QRect &clip : m_clip) {
        if (!clip.intersects(flaeche))
            continue;
        // QRegion rectangles do not overlap, so once one holds the whole image no other rectangle
        // can touch it and the loop may end.
        if (clip.contains(flaeche)) {
            // The whole image shows: no run needs cutting.
            for (const Lauf &lauf : laeufe) {
                auto *ziel = reinterpret_cast<quint32 *>(m_pixel + (geraet.y() + lauf.y) * m_zeilenlaenge)
                             + geraet.x() + lauf.x;
                const auto *quelle = reinterpret_cast<const quint32 *>(basis + lauf.y * zeilenlaenge) + lauf.x;
                if (lauf.deckend) {
                    std::memcpy(ziel, quelle, lauf.laenge * sizeof(quint32));
                } else {
                    for (int i = 0; i < lauf.laenge; ++i)
                        ziel[i] = ueber(quelle[i], ziel[i]);
                }
            }
            return;
        }
        for (const Lauf &lauf : laeufe)
            laufZeichnen(reinterpret_cast<const quint32 *>(basis + lauf.y * zeilenlaenge), lauf, geraet, clip);
    }
}

void Pixelziel::laufZeichnen(const quint32 *zeile, const Lauf &lauf, QPoint geraet, const QRect &clip) const
{
    const int y = geraet.y() + lauf.y;
    if (y < clip.top() || y > clip.bottom())
        return;
    const int von = std::max(geraet.x() + lauf.x, clip.left());
    // clip.right() is inclusive, hence the + 1. Example: a run at x 3 of length 5, in an image at
    // device x 10, covers 13 to 17; a clip from 15 to 20 gives von 15, bis 18 and source column 5.
    const int bis = std::min(geraet.x() + lauf.x + lauf.laenge, clip.right() + 1);
    if (von >= bis)
        return;
    auto *ziel = reinterpret_cast<quint32 *>(m_pixel + y * m_zeilenlaenge) + von;
    const quint32 *quelle = zeile + (von - geraet.x());
    if (lauf.deckend) {
        std::memcpy(ziel, quelle, (bis - von) * sizeof(quint32));
    } else {
        for (int i = 0; i < bis - von; ++i)
            ziel[i] = ueber(quelle[i], ziel[i]);
    }
}
