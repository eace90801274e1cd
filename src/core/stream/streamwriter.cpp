#include "core/stream/streamwriter.h"

#include "core/stream/extendedfloat.h"
#include "core/stream/streamerrors.h"
#include "core/text/ansi.h"
#include "core/text/fileerrors.h"
#include "core/text/qzerror.h"
#include "core/text/textfile.h"

#include <cstring>

namespace {

constexpr qsizetype kShortStringMax = 255;
constexpr qsizetype kResourceNameMax = 63;
constexpr quint16 kRawDataType = 10;
constexpr quint16 kMemoryFlags = 0x1030;

// Appends the encoded records to a byte array. Space is reserved in large
// steps and filled through a pointer, so no byte costs a call.
class StreamEncoder
{
public:
    explicit StreamEncoder(QByteArray &out) : m_out(out), m_used(out.size()) {}
    ~StreamEncoder() { m_out.truncate(m_used); }
    StreamEncoder(const StreamEncoder &) = delete;
    StreamEncoder &operator=(const StreamEncoder &) = delete;

    void littleEndian(quint64 value, int size)
    {
        char *out = room(size);
        for (int i = 0; i < size; ++i)
            out[i] = char((value >> (8 * i)) & 0xFF);
    }

    void byte(char value) { *room(1) = value; }

    void raw(const char *data, qsizetype size)
    {
        if (size > 0)
            std::memcpy(room(size), data, size_t(size));
    }

    void tag(StreamTag tag) { byte(char(tag)); }

    void shortBytes(const QByteArray &bytes)
    {
        const qsizetype length = std::min(bytes.size(), kShortStringMax);
        byte(char(length));
        raw(bytes.constData(), length);
    }

    void shortString(const QString &text)
    {
        const qsizetype length = std::min(text.size(), kShortStringMax);
        const QChar *in = text.constData();
        for (qsizetype i = 0; i < length; ++i) {
            if (in[i].unicode() >= 0x80) {
                shortBytes(toAnsi(text));
                return;
            }
        }
        char *out = room(length + 1);
        *out++ = char(length);
        for (qsizetype i = 0; i < length; ++i)
            out[i] = char(in[i].unicode());
    }

    void longBytes(const QByteArray &bytes, int unitSize)
    {
        littleEndian(quint64(bytes.size() / unitSize), 4);
        raw(bytes.constData(), bytes.size());
    }

    void object(const StreamObject &record)
    {
        // The length byte of an empty class name would read as the end of
        // the children, that of a class name of 240 characters or more as a
        // prefix: such a record gets an empty prefix in front.
        const qsizetype classLength = std::min(record.className.size(), kShortStringMax);
        if (record.flags != 0 || classLength == 0 || classLength >= 0xF0) {
            byte(char(0xF0 | (record.flags & 0x0F)));
            if (record.flags & StreamChildPosition)
                value(StreamValue::integer(record.childPosition));
        }
        shortString(record.className);
        shortString(record.name);
        for (const StreamProperty &property : record.properties)
            this->property(property);
        byte('\0');
        for (const StreamObject &child : record.children)
            object(child);
        byte('\0');
    }

    void property(const StreamProperty &record)
    {
        shortString(record.name);
        value(record.value);
    }

    void value(const StreamValue &item)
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
            for (const StreamValue &element : item.items())
                value(element);
            byte('\0');
            break;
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
            longBytes(item.bytes().left(item.bytes().size() & ~qsizetype(1)), 2);
            break;
        case StreamTag::Set:
            for (const StreamValue &member : item.items()) {
                if (!member.bytes().isEmpty())
                    shortBytes(member.bytes());
            }
            byte('\0');
            break;
        case StreamTag::Collection:
            collection(item);
            break;
        }
    }

    void collection(const StreamValue &item)
    {
        for (const StreamCollectionItem &element : item.collectionItems()) {
            if (element.order)
                value(*element.order);
            tag(StreamTag::List);
            for (const StreamProperty &property : element.properties)
                this->property(property);
            byte('\0');
        }
        byte('\0');
    }

private:
    // Space for count more bytes at the end of the stream.
    char *room(qsizetype count)
    {
        if (m_out.size() - m_used < count)
            m_out.resize(std::max(m_used + count, m_out.size() * 2 + 4096));
        char *at = m_out.data() + m_used;
        m_used += count;
        return at;
    }

    QByteArray &m_out;
    qsizetype m_used;
};

QByteArray resourceName(const QString &className)
{
    QByteArray name = toAnsi(className).left(kResourceNameMax);
    for (char &ch : name) {
        if (ch >= 'a' && ch <= 'z')
            ch = char(ch - 'a' + 'A');
        else if (ch == '\0')
            ch = '?';
    }
    return name;
}

} // namespace

QByteArray componentStreamBytes(const StreamObject &root)
{
    QByteArray out;
    out.append(char(0xFF));
    out.append(char(kRawDataType & 0xFF)).append(char(kRawDataType >> 8));
    out.append(resourceName(root.className));
    out.append('\0');
    out.append(char(kMemoryFlags & 0xFF)).append(char(kMemoryFlags >> 8));
    const qsizetype sizeOffset = out.size();
    out.append(4, '\0');
    const qsizetype streamStart = out.size();
    out.append("TPF0", 4);
    {
        StreamEncoder encoder(out);
        encoder.object(root);
    }
    const quint64 streamSize = quint64(out.size() - streamStart);
    for (int i = 0; i < 4; ++i)
        out[sizeOffset + i] = char((streamSize >> (8 * i)) & 0xFF);
    return out;
}

void writeComponentFile(const QString &path, const StreamObject &root)
{
    const QByteArray bytes = componentStreamBytes(root);
    try {
        replaceFileAtomically(path, bytes);
    } catch (const QzError &error) {
        if (error.message() == cannotCreateMessage(path))
            throw;
        throw QzError(streamWriteErrorMessage());
    }
}
