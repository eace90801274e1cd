// Fuzz target of the dump that qzc prints while reading: for any bytes it must
// give the record tree's text, or fail with the tree reader's message.
#include "core/stream/streamdump.h"
#include "core/stream/streamreader.h"
#include "core/text/qzerror.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    QString treeText;
    QString treeError;
    try {
        treeText = dumpStreamObject(readStreamTree(bytes));
    } catch (const QzError &error) {
        treeError = error.message();
    }
    QString dumpText;
    QString dumpError;
    try {
        dumpText = dumpComponentBytes(bytes);
    } catch (const QzError &error) {
        dumpError = error.message();
    }
    if (dumpError != treeError || (treeError.isEmpty() && dumpText != treeText))
        std::abort();
    return 0;
}
