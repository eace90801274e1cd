/*
 * Encodes records and values in the component stream format through StreamEncoder's room() buffer.
 * object() writes an optional prefix, the class and object names, the properties and a zero byte,
 * then the children (recursively) and another zero. value() writes a tag and then a payload whose
 * width that tag fixes. Short strings and names are cut to 255 bytes.
 */
#include "core/stream/streamencoder.h"

#include "core/stream/extendedfloat.h"
#include "core/text/ansi.h"

#include <cstring>

namespace {

// The length goes into one byte, so 255 is the most it can state.
constexpr qsizetype kShortStringMax = 255;

} // namespace

void StreamEncoder::raw(const char *data, qsizetype size)
{
    // With a size of zero, room() is not called and nothing is copied.
    if (size > 0)
        std::memcpy(room(size), data, size_t(size));
}

void StreamEncoder::shortBytes(const QByteArray &bytes)
{
    // Longer byte arrays are cut to their first 255 bytes.
    const qsizetype length = std::min(bytes.size(), kShortStringMax);
    byte(char(length));
    raw(bytes.constData(), length);
}

void StreamEncoder::shortString(const QString &text)
{
    const qsizetype length = std::min(text.size(), kShortStringMax);
    const QChar *in = text.constData();
    for (qsizetype i = 0; i < length; ++i) {
        // One character at 0x80 or above sends the whole text through toAnsi; pure ASCII text is
        // written unit by unit without any conversion.
        if (in[i].unicode() >= 0x80) {
            shortBytes(toAnsi(text));
            return;
        }
    }
    // One room() call reserves the length byte and all the characters.
    char *out = room(length + 1);
    *out++ = char(length);
    for (qsizetype i = 0; i < length; ++i)
        out[i] = char(in[i].unicode());
}

void StreamEncoder::longBytes(const QByteArray &bytes, int unitSize)
{
    // The count is in units, not bytes: 10 bytes of a wide string give 5.
    littleEndian(quint64(bytes.size() / unitSize), 4);
    raw(bytes.constData(), bytes.size());
}

void StreamEncoder::object(const StreamObject &record)
{
    // The length byte of an empty class name would read as the end of the
    // children, that of a class name of 240 characters or more as a prefix:
    // such a record gets an empty prefix in front.
    const qsizetype classLength = std::min(record.className.size(), kShortStringMax);
    // With flags 0 and the class name "TForm", no prefix is written; otherwise the flags keep only
    // their low four bits.
    if (record.flags != 0 || classLength == 0 || classLength >= 0xF0) {
        byte(char(0xF0 | (record.flags & 0x0F)));
        // The child position is written as a tagged integer value, the way a property value would
        // be.
        if (record.flags & StreamChildPosition)
            value(StreamValue::integer(record.childPosition));
    }
    shortString(record.className);
    shortString(record.name);
    for (const StreamProperty &entry : record.properties)
        property(entry.name, entry.value);
    // This zero ends the properties; the one after the children ends the record.
    byte('\0');
    for (const StreamObject &child : record.children)
        object(child);
    byte('\0');
}

void StreamEncoder::property(const QString &name, const StreamValue &item)
{
    shortString(name);
    value(item);
}

void StreamEncoder::value(const StreamValue &item)
{
    const StreamTag kind = item.tag();
    tag(kind);
    switch (kind) {
    case StreamTag::Null:
    case StreamTag::False:
    case StreamTag::True:
    case StreamTag::Nil:
        break;
    case StreamTag::List:
    case StreamTag::Set:
    case StreamTag::Collection: {
        // Containers already hold their encoded items and are copied unchanged.
        const QByteArrayView body = item.encodedItems();
        raw(body.data(), body.size());
        break;
    }
    case StreamTag::Int8:
        littleEndian(quint64(item.bits()), 1);
        break;
    case StreamTag::Int16:
        littleEndian(quint64(item.bits()), 2);
        break;
    case StreamTag::Int32:
    case StreamTag::Single:
        littleEndian(quint64(item.bits()), 4);
        break;
    case StreamTag::Currency:
    case StreamTag::Date:
    case StreamTag::Int64:
        littleEndian(quint64(item.bits()), 8);
        break;
    case StreamTag::Extended: {
        // Extended always takes kExtendedSize bytes: shorter data is padded with zeros and longer
        // data is cut.
        QByteArray bytes = item.bytes().left(kExtendedSize);
        bytes.resize(kExtendedSize, '\0');
        raw(bytes.constData(), kExtendedSize);
        break;
    }
    case StreamTag::String:
    case StreamTag::Ident:
        shortBytes(item.bytes());
        break;
    case StreamTag::Binary:
    case StreamTag::LString:
        longBytes(item.bytes(), 1);
        break;
    case StreamTag::WString:
        // An odd trailing byte is dropped, so the stored unit count matches the bytes that are
        // written.
        longBytes(item.bytes().left(item.bytes().size() & ~qsizetype(1)), 2);
        break;
    }
}
