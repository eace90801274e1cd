#include "core/stream/streamwriter.h"

#include "core/stream/extendedfloat.h"
#include "core/stream/streamerrors.h"
#include "core/text/ansi.h"
#include "core/text/fileerrors.h"
#include "core/text/qzerror.h"
#include "core/text/textfile.h"

namespace {

constexpr qsizetype kShortStringMax = 255;
constexpr qsizetype kResourceNameMax = 63;
constexpr quint16 kRawDataType = 10;
constexpr quint16 kMemoryFlags = 0x1030;

class StreamEncoder
{
public:
    explicit StreamEncoder(QByteArray &out) : m_out(out) {}

    void littleEndian(quint64 value, int size)
    {
        for (int i = 0; i < size; ++i)
            m_out.append(char((value >> (8 * i)) & 0xFF));
    }

    void tag(StreamTag tag) { m_out.append(char(tag)); }

    void shortBytes(const QByteArray &bytes)
    {
        const qsizetype length = std::min(bytes.size(), kShortStringMax);
        m_out.append(char(length));
        m_out.append(bytes.constData(), length);
    }

    void shortString(const QString &text)
    {
        if (isPlainAscii(text)) {
            const qsizetype length = std::min(text.size(), kShortStringMax);
            m_out.append(char(length));
            const QChar *in = text.constData();
            for (qsizetype i = 0; i < length; ++i)
                m_out.append(char(in[i].unicode()));
        } else {
            shortBytes(toAnsi(text));
        }
    }

    void longBytes(const QByteArray &bytes, int unitSize)
    {
        littleEndian(quint64(bytes.size() / unitSize), 4);
        m_out.append(bytes);
    }

    void object(const StreamObject &record)
    {
        if (record.flags != 0) {
            m_out.append(char(0xF0 | (record.flags & 0x0F)));
            if (record.flags & StreamChildPosition)
                value(StreamValue::integer(record.childPosition));
        }
        shortString(record.className);
        shortString(record.name);
        for (const StreamProperty &property : record.properties)
            this->property(property);
        m_out.append('\0');
        for (const StreamObject &child : record.children)
            object(child);
        m_out.append('\0');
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
            m_out.append('\0');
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
            QByteArray raw = item.bytes().left(kExtendedSize);
            raw.resize(kExtendedSize, '\0');
            m_out.append(raw);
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
            for (const QByteArray &member : item.rawSetMembers()) {
                if (!member.isEmpty())
                    shortBytes(member);
            }
            m_out.append('\0');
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
            m_out.append('\0');
        }
        m_out.append('\0');
    }

private:
    static bool isPlainAscii(const QString &text)
    {
        for (const QChar ch : text) {
            if (ch.unicode() >= 0x80)
                return false;
        }
        return true;
    }

    QByteArray &m_out;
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
    out.reserve(4096);
    StreamEncoder encoder(out);
    out.append(char(0xFF));
    encoder.littleEndian(kRawDataType, 2);
    out.append(resourceName(root.className));
    out.append('\0');
    encoder.littleEndian(kMemoryFlags, 2);
    const qsizetype sizeOffset = out.size();
    encoder.littleEndian(0, 4);
    const qsizetype streamStart = out.size();
    out.append("TPF0", 4);
    encoder.object(root);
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
