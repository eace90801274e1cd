/*
 * Parses a component stream held in memory in one forward pass and hands each record to StreamSink
 * callbacks as it is read. readFile checks the resource header and the "TPF0" signature, then
 * reads the root header and body. A body is its properties up to a zero byte, then its children up
 * to another zero byte, and each child recurses through readChild. All methods share m_in as the
 * only read cursor, and m_namePos carries the latest name's position from readObjectHeader to the
 * duplicate check.
 */
#include "core/stream/streamreader.h"

#include "core/stream/objectnameset.h"
#include "core/stream/streamdecoder.h"
#include "core/stream/streamerrors.h"
#include "core/stream/streamtreesink.h"
#include "core/text/ansi.h"
#include "core/text/fileguard.h"
#include "core/text/qzerror.h"
#include "core/text/textfile.h"

#include <cstring>

namespace {

constexpr int kHeaderReadSize = 79;
// For a class name of 6 bytes the header is 16 bytes: 1 + 2 + 6 + 1 + 2 + 4.
constexpr int kHeaderFixedSize = 10; // 0xFF, type, zero byte, flags, size

class StreamParser
{
public:
    explicit StreamParser(const QByteArray &bytes)
        : m_in(bytes, 0, bytes.size()), m_objectNames(m_in.buffer())
    {
        m_in.shareRepeatedTexts();
    }

    void readFile(StreamSink &root)
    {
        readSignature(resourceHeaderSize());
        const StreamObjectHeader header = readObjectHeader();
        root.beginRoot(header);
        readObjectBody(root, header, 1);
        root.finishRead();
    }

private:
    qsizetype resourceHeaderSize() const
    {
        const QByteArray &bytes = m_in.buffer();
        const qsizetype available = std::min<qsizetype>(bytes.size(), kHeaderReadSize);
        const auto *data = reinterpret_cast<const unsigned char *>(bytes.constData());
        // The little-endian type word must be 10, the value the writer stores as kRawDataType.
        if (available < 3 || data[0] != 0xFF || (data[1] | (data[2] << 8)) != 10)
            throwStreamFormatError();
        // The zero ending the name must lie in the first 79 bytes, so names are limited to 75
        // bytes.
        const void *zero = std::memchr(data + 3, 0, size_t(available - 3));
        if (!zero)
            throwStreamFormatError();
        const qsizetype nameLength = static_cast<const unsigned char *>(zero) - (data + 3);
        return nameLength + kHeaderFixedSize;
    }

    void readSignature(qsizetype headerSize)
    {
        if (m_in.buffer().size() < headerSize)
            throwStreamReadError();
        m_in.take(headerSize);
        if (std::memcmp(m_in.take(4), "TPF0", 4) != 0)
            throwStreamFormatError();
    }

    StreamObjectHeader readObjectHeader()
    {
        StreamObjectHeader header;
        const quint8 first = m_in.peekByte();
        // A first byte with all four high bits set is a flag byte, not the class name's length
        // byte.
        if ((first & 0xF0) == 0xF0) {
            m_in.byte();
            header.flags = first & 0x0F;
            if (header.flags & StreamChildPosition) {
                const StreamValue position = m_in.value(1);
                if (!position.isInteger() || position.tag() == StreamTag::Int64)
                    throwStreamFormatError();
                header.childPosition = qint32(position.bits());
            }
        }
        header.className = m_in.shortString();
        // Plus one skips the length byte, so the position is the name's first byte.
        m_namePos = m_in.pos() + 1;
        const qsizetype length = m_in.byte();
        header.name = fromAnsi(m_in.take(length), length);
        return header;
    }

    void readObjectBody(StreamSink &sink, const StreamObjectHeader &header, int depth)
    {
        // Unnamed objects are named by their class in property error messages.
        const QString &label = header.name.isEmpty() ? header.className : header.name;
        while (m_in.peekByte() != 0)
            readProperty(sink, label);
        m_in.byte();
        while (m_in.peekByte() != 0)
            readChild(sink, depth + 1);
        m_in.byte();
    }

    void readProperty(StreamSink &sink, const QString &label)
    {
        const QString name = m_in.shortString();
        try {
            const StreamValue value = m_in.value(1);
            sink.setProperty(name, value);
        } catch (const StreamStructureError &) {
            throw;
        } catch (const QzError &error) {
            if (error.art() == QzError::Art::Ausgabefehler)
                throw;
            throw QzError(propertyReadErrorMessage(label, name, error.message()));
        }
    }

    void readChild(StreamSink &parent, int depth)
    {
        // The root is depth 1 and its children depth 2, so at most 200 levels are accepted.
        if (depth > kMaxStreamNesting)
            throwStreamFormatError();
        const StreamObjectHeader header = readObjectHeader();
        std::unique_ptr<StreamSink> child = parent.beginChild(header);
        if (!child)
            throw QzError(classNotFoundMessage(header.className));
        // beginChild has already run here, so on a duplicate the new child sink is destroyed by
        // unwinding without endChild. Empty names are never registered, so unnamed children never
        // clash.
        if (!header.name.isEmpty() && !m_objectNames.insert(m_namePos, header.name.size()))
            throw QzError(duplicateNameMessage(header.name));
        readObjectBody(*child, header, depth);
        parent.endChild(std::move(child));
    }

    StreamDecoder m_in;
    ObjectNameSet m_objectNames;
    qsizetype m_namePos = 0; // where the name of the last object header starts
};

} // namespace

void readComponentStream(const QByteArray &fileBytes, StreamSink &root)
{
    StreamParser(fileBytes).readFile(root);
}

void readComponentFile(const QString &path, StreamSink &root)
{
    const QByteArray bytes = readFileBytes(path);
    guardRead(path, [&] { readComponentStream(bytes, root); });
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
    const QByteArray bytes = readFileBytes(path);
    return guardRead(path, [&bytes] { return readStreamTree(bytes); });
}
