#pragma once

#include <QHash>
#include <QHashFunctions>
#include <QImage>
#include <QSize>

// Block pictures stretched to the device pixels they fill, kept between
// frames: stretching a picture while it is drawn costs more than drawing a
// whole block at a small zoom. A picture is found again by its cache key, so
// an edited picture is stretched anew. Blocks read from a file or placed
// from a template each hold a picture of their own, so there is room for
// every block of a large diagram at a small zoom.
class GestreckteBilder
{
public:
    // The picture stretched to 'groesse', or the picture itself when it has
    // that size already or when the size is too large to keep (the painter
    // then stretches what shows).
    const QImage &fuer(const QImage &bild, QSize groesse);

private:
    // The picture's cache key and the size, each whole: a key that mixed the
    // size into the cache key's bits would take one picture for another.
    struct Schluessel
    {
        qint64 bild = 0;
        QSize groesse;
        friend bool operator==(const Schluessel &, const Schluessel &) = default;
        friend size_t qHash(const Schluessel &s, size_t seed = 0)
        {
            return qHashMulti(seed, s.bild, s.groesse.width(), s.groesse.height());
        }
    };

    QHash<Schluessel, QImage> m_bilder;
    qint64 m_bytes = 0;
};
