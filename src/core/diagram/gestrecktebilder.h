#pragma once

#include <QHash>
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
    QHash<qint64, QImage> m_bilder;
    qint64 m_bytes = 0;
};
