#pragma once

#include <QByteArray>

class QImage;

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

} // namespace PngKodierer
