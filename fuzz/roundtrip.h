#pragma once

// The round trip that the mapping targets check. Reading applies a stream to
// an object that already holds the window's defaults, and properties equal to
// their stream default (an empty Caption, no context menu) are not written, so
// the first save may give a default back on reading. Therefore:
//   - what a file's object writes must read again;
//   - reading that back keeps every written property with its value and every
//     object (it may only add properties the write left out);
//   - from then on, writing and reading changes nothing.
#include "core/stream/streamdump.h"
#include "core/stream/streamobject.h"
#include "core/text/qzerror.h"

#include <QString>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace Roundtrip {

[[noreturn]] inline void failed(const QString &why)
{
    std::fputs(why.toUtf8().constData(), stderr);
    std::fputs("\n", stderr);
    std::abort();
}

// Every property of first is in second with the same value, in the same
// order, and the objects correspond one to one.
inline bool keptIn(const StreamObject &first, const StreamObject &second)
{
    if (!(static_cast<const StreamObjectHeader &>(first) == second) || first.children.size() != second.children.size())
        return false;
    qsizetype at = 0;
    for (const StreamProperty &property : first.properties) {
        while (at < second.properties.size() && !(second.properties.at(at) == property))
            ++at;
        if (at == second.properties.size())
            return false;
        ++at;
    }
    for (qsizetype i = 0; i < first.children.size(); ++i) {
        if (!keptIn(first.children.at(i), second.children.at(i)))
            return false;
    }
    return true;
}

// written: the records of the object read from the fuzzed bytes; writeAndRead:
// writes records to a file's bytes, reads them into a new object and returns
// that object's records (throws QzError when the bytes do not read).
inline void check(const StreamObject &written, const std::function<StreamObject(const StreamObject &)> &writeAndRead)
{
    StreamObject second;
    StreamObject third;
    try {
        second = writeAndRead(written);
        third = writeAndRead(second);
    } catch (const QzError &error) {
        failed("a written file does not read: " + error.message());
    }
    if (!keptIn(written, second))
        failed("reading back loses records:\n" + dumpStreamObject(written) + "---\n" + dumpStreamObject(second));
    if (!(third == second))
        failed("records change on a second save:\n" + dumpStreamObject(second) + "---\n" + dumpStreamObject(third));
}

} // namespace Roundtrip
