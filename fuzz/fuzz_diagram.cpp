// Fuzz target of the diagram mapping (.QZ1, .qz2): any bytes must either read
// into a document or fail with a QzError; a document that was read must write
// and read back to the same records (see roundtrip.h).
#include "core/diagram/diagrammdokument.h"
#include "core/diagram/diagramstream.h"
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
    DiagrammDokument read;
    try {
        readDiagramBytes(bytes, read, kNoPictures);
    } catch (const QzError &) {
        return 0;
    }
    Roundtrip::check(diagramStreamObject(read), [](const StreamObject &records) {
        DiagrammDokument back;
        readDiagramBytes(componentStreamBytes(records), back, kNoPictures);
        return diagramStreamObject(back);
    });
    return 0;
}
