// Fuzz target of the palette mapping (Palette.dfm): any bytes must either read
// into a palette or fail with a QzError; a palette that was read must write
// and read back to the same records.
#include "core/palette/palette.h"
#include "core/palette/palettestream.h"
#include "core/text/qzerror.h"

#include <cstdint>
#include <cstdlib>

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
    const StreamObject written = paletteStreamObject(read);
    Palette back;
    try {
        readPaletteBytes(paletteBytes(read), back, kNoPictures);
    } catch (const QzError &) {
        std::abort(); // what was read must read again after writing
    }
    if (!(paletteStreamObject(back) == written))
        std::abort();
    return 0;
}
