#pragma once

#include "core/diagram/komponentenzeichner.h"
#include "core/diagram/pixelziel.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QHashFunctions>
#include <QImage>

#include <array>

class GestreckteBilder;
class QPainter;
class QTransform;
class TKomponente;

// Blocks at a zoom below 100 %, drawn once per look and kept: a zoomed-out
// view shows many small blocks, and one image costs less than the parts of a
// block one by one. A kept image is placed on the device pixels the block's
// parts would take, so what shows is the same, pixel for pixel. Where that
// could differ, the block is not kept and is drawn part by part: a zoom or
// scroll position that is no multiple of 1/4096, the call order shown, a
// part outside the block, a translucent highlight.
class Blockbilder
{
public:
    // Before each frame: a new font or highlight colour draws every block anew.
    void frameBeginnt(const QFont &font, const QColor &hervorhebung);

    // Draws the block from its kept image (made when missing) and returns true,
    // or returns false when the block is to be drawn part by part. The painter
    // paints in device pixels; 'diagramm' takes diagram coordinates to them.
    // 'ziel', when valid, lays the image straight into the painter's pixels.
    bool zeichnen(QPainter &painter, const Pixelziel &ziel, const QTransform &diagramm,
                  const TKomponente &komponente, const QImage &picture, const KomponentenZeichner::Zustand &zustand,
                  GestreckteBilder &gestreckt);

private:
    // Everything the look of a block and its rounding on the device depend on.
    struct Schluessel
    {
        std::array<quint64, 9> werte{};
        friend bool operator==(const Schluessel &, const Schluessel &) = default;
        friend size_t qHash(const Schluessel &s, size_t seed = 0)
        {
            return qHashBits(s.werte.data(), sizeof(quint64) * s.werte.size(), seed);
        }
    };

    struct Bild
    {
        QImage bild;
        Pixelziel::Laeufe laeufe;
    };

    QHash<Schluessel, Bild> m_bilder;
    qint64 m_bytes = 0;
    QFont m_font;
    QColor m_hervorhebung;
};
