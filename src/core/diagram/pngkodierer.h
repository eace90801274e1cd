#pragma once

#include <QByteArray>

class QImage;
class Zeilenfreigabe;

// Encodes an opaque picture (an exported diagram) as PNG, fast: a diagram of
// ten thousand blocks is a picture of tens of millions of pixels, mostly the
// flat background, for which the general image writer's filter search and
// thorough compression cost seconds and gain little. The rows go unfiltered
// through zlib's fastest level; a picture of at most 256 colours (every
// diagram without photographs) is written with a palette, a third of the
// bytes to compress. The pixels read back are exactly those given.
namespace PngKodierer {

// The PNG file of 'bild'; its alpha channel, if any, is not written.
QByteArray kodieren(const QImage &bild);

// The rows of an RGB32 picture, reached without its QImage: another thread
// may be painting it, and copying or detaching the QImage there and here
// would race.
struct Bildzeilen
{
    const uchar *bits = nullptr;
    qsizetype bytesProZeile = 0;
    int breite = 0;
    int hoehe = 0;
    int punkteProMeterX = 0;
    int punkteProMeterY = 0;

    // Of a picture in Format_RGB32, which must stay where it is, unshared,
    // until the file is made.
    static Bildzeilen von(const QImage &bild);
};

// Thrown by kodieren() below when the painting was given up.
struct Abgebrochen
{
};

// The file of a picture another thread paints from the top down: each row is
// read once 'freigabe' has released it, so that encoding and painting
// overlap.
QByteArray kodieren(const Bildzeilen &bild, Zeilenfreigabe &freigabe);

} // namespace PngKodierer
