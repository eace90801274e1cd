#include "core/stream/streamreader.h"

#include "core/stream/extendedfloat.h"
#include "core/stream/streamerrors.h"
#include "core/stream/streamtreesink.h"
#include "core/text/ansi.h"
#include "core/text/qzerror.h"
#include "core/text/textfile.h"

#include <QSet>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

// Failures of the stream's structure; they are never wrapped into a
// property message.
class StreamStructureError : public QzError
{
public:
    using QzError::QzError;
};

[[noreturn]] void throwReadError()
{
    throw StreamStructureError(streamReadErrorMessage());
}

[[noreturn]] void throwFormatError()
{
    throw StreamStructureError(invalidStreamFormatMessage());
}

// An error of one value that is reported as a property failure.
[[noreturn]] void throwInvalidValue()
{
    throw QzError(invalidPropertyValueMessage());
}

// Names and short texts repeat a lot in a stream (property names, class
// names, "crHandPoint", empty slots); each distinct one is decoded once and
// then shared, which saves most allocations of a large read.
template <typename Shared>
class InternTable
{
public:
    template <typename Make>
    const Shared &get(const char *data, qsizetype size, Make make)
    {
        const std::string_view key(data, size_t(size));
        auto found = m_table.find(key);
        if (found == m_table.end())
            found = m_table.emplace(std::string(key), make(data, size)).first;
        return found->second;
    }

private:
    struct Hash
    {
        using is_transparent = void;
        size_t operator()(std::string_view text) const
        {
            std::uint64_t hash = 14695981039346656037u; // FNV-1a: short keys, no call
            for (const char ch : text)
                hash = (hash ^ static_cast<unsigned char>(ch)) * 1099511628211u;
            return size_t(hash);
        }
    };
    std::unordered_map<std::string, Shared, Hash, std::equal_to<>> m_table;
};

// Texts up to this length are shared through the intern tables.
constexpr qsizetype kInternMax = 64;

constexpr int kHeaderReadSize = 79;
constexpr int kHeaderFixedSize = 10; // 0xFF, type, zero byte, flags, size

class StreamParser
{
public:
    explicit StreamParser(const QByteArray &bytes)
        : m_bytes(bytes), m_pos(0), m_end(bytes.size())
    {
    }

    void readFile(StreamSink &root)
    {
        skipResourceHeader();
        readSignature();
        const StreamObjectHeader header = readObjectHeader();
        root.beginRoot(header);
        readObjectBody(root, header, 1);
        root.finishRead();
    }

private:
    void skipResourceHeader()
    {
        const qsizetype available = std::min<qsizetype>(m_end, kHeaderReadSize);
        const auto *data = reinterpret_cast<const unsigned char *>(m_bytes.constData());
        if (available < 3 || data[0] != 0xFF || (data[1] | (data[2] << 8)) != 10)
            throwFormatError();
        const void *zero = std::memchr(data + 3, 0, size_t(available - 3));
        if (!zero)
            throwFormatError();
        const qsizetype nameLength = static_cast<const unsigned char *>(zero) - (data + 3);
        m_pos = nameLength + kHeaderFixedSize;
    }

    void readSignature()
    {
        need(4);
        if (std::memcmp(m_bytes.constData() + m_pos, "TPF0", 4) != 0)
            throwFormatError();
        m_pos += 4;
    }

    void need(qsizetype count) const
    {
        if (count < 0 || m_end - m_pos < count)
            throwReadError();
    }

    quint8 byte()
    {
        need(1);
        return quint8(m_bytes.constData()[m_pos++]);
    }

    quint8 peekByte() const
    {
        need(1);
        return quint8(m_bytes.constData()[m_pos]);
    }

    quint64 littleEndian(int size)
    {
        need(size);
        const auto *data = reinterpret_cast<const unsigned char *>(m_bytes.constData() + m_pos);
        quint64 value = 0;
        for (int i = 0; i < size; ++i)
            value |= quint64(data[i]) << (8 * i);
        m_pos += size;
        return value;
    }

    QByteArray bytes(qsizetype count)
    {
        need(count);
        QByteArray result(m_bytes.constData() + m_pos, count);
        m_pos += count;
        return result;
    }

    // A short string's bytes (tags 6, 7 and set members).
    QByteArray shortBytes()
    {
        const qsizetype length = byte();
        need(length);
        const char *data = m_bytes.constData() + m_pos;
        m_pos += length;
        if (length > kInternMax)
            return QByteArray(data, length);
        return m_texts.get(data, length, [](const char *text, qsizetype size) { return QByteArray(text, size); });
    }

    // A short string decoded once, for object names, which rarely repeat.
    QString uniqueShortString()
    {
        const qsizetype length = byte();
        need(length);
        QString text = fromAnsi(m_bytes.constData() + m_pos, length);
        m_pos += length;
        return text;
    }

    // A short string decoded: names of classes and properties.
    QString shortString()
    {
        const qsizetype length = byte();
        need(length);
        const char *data = m_bytes.constData() + m_pos;
        m_pos += length;
        return m_names.get(data, length, [](const char *text, qsizetype size) { return fromAnsi(text, size); });
    }

    qsizetype longLength(int unitSize)
    {
        const quint64 count = littleEndian(4);
        if (count > quint64(m_end - m_pos) / quint64(unitSize))
            throwReadError();
        return qsizetype(count) * unitSize;
    }

    StreamObjectHeader readObjectHeader()
    {
        StreamObjectHeader header;
        const quint8 first = peekByte();
        if ((first & 0xF0) == 0xF0) {
            ++m_pos;
            header.flags = first & 0x0F;
            if (header.flags & StreamChildPosition) {
                const StreamValue position = readValue(1);
                if (!position.isInteger() || position.tag() == StreamTag::Int64)
                    throwFormatError();
                header.childPosition = qint32(position.bits());
            }
        }
        header.className = shortString();
        header.name = uniqueShortString();
        return header;
    }

    void readObjectBody(StreamSink &sink, const StreamObjectHeader &header, int depth)
    {
        const QString &label = header.name.isEmpty() ? header.className : header.name;
        while (peekByte() != 0)
            readProperty(sink, label);
        ++m_pos;
        while (peekByte() != 0)
            readChild(sink, depth + 1);
        ++m_pos;
    }

    void readProperty(StreamSink &sink, const QString &label)
    {
        const QString name = shortString();
        try {
            const StreamValue value = readValue(1);
            sink.setProperty(name, value);
        } catch (const StreamStructureError &) {
            throw;
        } catch (const QzError &error) {
            throw QzError(propertyReadErrorMessage(label, name, error.message()));
        }
    }

    void readChild(StreamSink &parent, int depth)
    {
        if (depth > kMaxStreamNesting)
            throwFormatError();
        const StreamObjectHeader header = readObjectHeader();
        std::unique_ptr<StreamSink> child = parent.beginChild(header);
        if (!child)
            throw QzError(classNotFoundMessage(header.className));
        if (!header.name.isEmpty()) {
            const QString key = header.name.toCaseFolded();
            if (m_objectNames.contains(key))
                throw QzError(duplicateNameMessage(header.name));
            m_objectNames.insert(key);
        }
        readObjectBody(*child, header, depth);
        parent.endChild(std::move(child));
    }

    StreamValue readValue(int depth)
    {
        if (depth > kMaxStreamNesting)
            throwFormatError();
        const quint8 tag = byte();
        switch (StreamTag(tag)) {
        case StreamTag::Null:
        case StreamTag::False:
        case StreamTag::True:
        case StreamTag::Nil:
            return StreamValue::fromTag(StreamTag(tag));
        case StreamTag::List: {
            // The items gather on a stack shared by all lists, so that each
            // list is allocated once with its final size.
            const size_t first = m_listStack.size();
            while (peekByte() != 0)
                m_listStack.push_back(readValue(depth + 1));
            ++m_pos;
            QList<StreamValue> items;
            items.reserve(qsizetype(m_listStack.size() - first));
            for (size_t i = first; i < m_listStack.size(); ++i)
                items.append(std::move(m_listStack[i]));
            m_listStack.resize(first);
            return StreamValue::list(std::move(items));
        }
        case StreamTag::Int8:
            return StreamValue::fromBits(StreamTag::Int8, qint8(littleEndian(1)));
        case StreamTag::Int16:
            return StreamValue::fromBits(StreamTag::Int16, qint16(littleEndian(2)));
        case StreamTag::Int32:
            return StreamValue::fromBits(StreamTag::Int32, qint32(littleEndian(4)));
        case StreamTag::Extended:
            return StreamValue::fromBytes(StreamTag::Extended, bytes(kExtendedSize));
        case StreamTag::String:
        case StreamTag::Ident:
            return StreamValue::fromBytes(StreamTag(tag), shortBytes());
        case StreamTag::Binary:
        case StreamTag::LString:
            return StreamValue::fromBytes(StreamTag(tag), bytes(longLength(1)));
        case StreamTag::WString:
            return StreamValue::fromBytes(StreamTag::WString, bytes(longLength(2)));
        case StreamTag::Set: {
            QList<QByteArray> members;
            while (peekByte() != 0)
                members.append(shortBytes());
            ++m_pos;
            return StreamValue::rawSet(std::move(members));
        }
        case StreamTag::Collection:
            return readCollection(depth);
        case StreamTag::Single:
            return StreamValue::fromBits(StreamTag::Single, qint64(littleEndian(4)));
        case StreamTag::Currency:
        case StreamTag::Date:
        case StreamTag::Int64:
            return StreamValue::fromBits(StreamTag(tag), qint64(littleEndian(8)));
        }
        throwInvalidValue();
    }

    StreamValue readCollection(int depth)
    {
        QList<StreamCollectionItem> items;
        while (peekByte() != 0) {
            StreamCollectionItem item;
            const quint8 next = peekByte();
            if (next == quint8(StreamTag::Int8) || next == quint8(StreamTag::Int16)
                || next == quint8(StreamTag::Int32))
                item.order = readValue(depth + 1);
            if (byte() != quint8(StreamTag::List))
                throwInvalidValue();
            while (peekByte() != 0) {
                QString name = shortString();
                StreamValue value = readValue(depth + 1);
                item.properties.append(StreamProperty{std::move(name), std::move(value)});
            }
            ++m_pos;
            items.append(std::move(item));
        }
        ++m_pos;
        return StreamValue::collection(std::move(items));
    }

    const QByteArray &m_bytes;
    qsizetype m_pos;
    const qsizetype m_end;
    QSet<QString> m_objectNames; // case-folded
    std::vector<StreamValue> m_listStack;
    InternTable<QString> m_names;
    InternTable<QByteArray> m_texts;
};

} // namespace

void readComponentStream(const QByteArray &fileBytes, StreamSink &root)
{
    StreamParser(fileBytes).readFile(root);
}

void readComponentFile(const QString &path, StreamSink &root)
{
    readComponentStream(readFileBytes(path), root);
}

StreamObject readStreamTree(const QByteArray &fileBytes)
{
    StreamObject root;
    StreamTreeSink sink(root);
    readComponentStream(fileBytes, sink);
    return root;
}

StreamObject readStreamTreeFile(const QString &path)
{
    return readStreamTree(readFileBytes(path));
}
