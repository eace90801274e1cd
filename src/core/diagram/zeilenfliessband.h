#pragma once

#include <QByteArray>

#include <cstddef>
#include <functional>
#include <optional>

// Compresses a picture's rows while they are being made: the calling thread
// turns rows into bytes, a second thread deflates the rows turned before.
// For an exported diagram both halves of the work take about as long, so
// the two overlap. The rows pass in bands through a few slots, so little
// memory is held however large the picture.
//
// The stream is byte for byte the one a single deflate call over all rows
// gives: zlib's output does not depend on how its input is cut.
namespace ZeilenFliessband {

// Writes row 'y' as 'zeilenbytes' bytes to 'ziel'; 'vorige' holds the bytes
// of row y - 1, or is null for the first row. False stops the run.
using Zeilenwandler = std::function<bool(int y, uchar *ziel, const uchar *vorige)>;

// The zlib stream, at zlib's fastest level, of 'zeilen' rows, each behind
// its filter byte 0 (none); nothing when the wandler stopped.
std::optional<QByteArray> deflatieren(int zeilen, size_t zeilenbytes, const Zeilenwandler &wandler);

} // namespace ZeilenFliessband
