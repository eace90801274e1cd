// Fuzz target of the component stream reader: any bytes must either read or
// fail with a QzError; what reads must write back to a stream that reads as
// the same records, and must dump.
#include "core/stream/streamdump.h"
#include "core/stream/streamreader.h"
#include "core/stream/streamwriter.h"
#include "core/text/qzerror.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    StreamObject root;
    try {
        root = readStreamTree(bytes);
    } catch (const QzError &) {
        return 0;
    }
    (void)dumpStreamObject(root);
    try {
        if (!(readStreamTree(componentStreamBytes(root)) == root))
            std::abort();
    } catch (const QzError &) {
        std::abort(); // what was read must read again after writing
    }
    return 0;
}
