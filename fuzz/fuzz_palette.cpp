// Fuzz target of the palette mapping (Palette.dfm): any bytes must either read
// into a palette or fail with a QzError; a palette that was read must write
// and read back to the same records (see roundtrip.h).
#include "core/palette/palette.h"
#include "core/palette/palettestream.h"
#include "core/stream/streamwriter.h"
#include "roundtrip.h"

#include <cstdint>

namespace {

// No pictures: a name in the file must not reach the fuzzing machine's files.
const QString kNoPictures = QStringLiteral("/nonexistent-qz-fuzz-pictures/");

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    Palette read;
    try {
        readPaletteBytes(bytes, read, kNoPictures);
    } catch (const QzError &) {
        return 0;
    }
    Roundtrip::check(paletteStreamObject(read), [](const StreamObject &records) {
        Palette back;
        readPaletteBytes(componentStreamBytes(records), back, kNoPictures);
        return paletteStreamObject(back);
    });
    return 0;
}
