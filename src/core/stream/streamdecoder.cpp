/*
 * Decodes a tagged binary stream held in a QByteArray between m_pos and m_end. value reads one tag
 * byte. A scalar becomes a StreamValue right away. A list, set or collection is walked by
 * skipContainer only to find its end, and comes back as its encoded byte range, which the second
 * constructor can decode. skipValue and skipContainer recurse with a depth that checkDepth bounds.
 * After shareRepeatedTexts, short texts and names are decoded once per distinct byte sequence and
 * shared through InternTable.
 */
#include "core/stream/streamdecoder.h"

#include "core/stream/extendedfloat.h"
#include "core/stream/streamerrors.h"
#include "core/stream/streamreader.h"
#include "core/text/ansi.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace {

[[noreturn]] void throwInvalidValue()
{
    throw QzError(invalidPropertyValueMessage());
}

// Each distinct short text decoded once and then shared. The table stops
// growing at kMaxEntries, so a stream of ever new names costs no more than
// decoding them one by one.
template <typename Shared>
class InternTable
{
public:
    template <typename Make>
    Shared get(const char *data, qsizetype size, Make make)
    {
        // The key views the stream's bytes, and only a stored entry copies them. The transparent
        // Hash with std::equal_to<> lets find take the view without building a std::string.
        const std::string_view key(data, size_t(size));
        const auto found = m_table.find(key);
        if (found != m_table.end())
            return found->second;
        Shared made = make(data, size);
        // Once the table is full, new texts are still made and returned, just not remembered.
        if (m_table.size() < kMaxEntries)
            m_table.emplace(std::string(key), made);
        return made;
    }

private:
    static constexpr size_t kMaxEntries = 4096;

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

// Texts up to this length are shared.
constexpr qsizetype kInternMax = 64;

} // namespace

class StreamInterner
{
public:
    InternTable<QString> names;
    InternTable<QByteArray> texts;
};

void throwStreamReadError()
{
    throw StreamStructureError(streamReadErrorMessage());
}

void throwStreamFormatError()
{
    throw StreamStructureError(invalidStreamFormatMessage());
}

StreamDecoder::StreamDecoder(const QByteArray &buffer, qsizetype pos, qsizetype end)
    : m_buffer(buffer), m_pos(pos), m_end(end)
{
    // Values keep the buffer; a view of someone else's memory is copied once.
    if (!m_buffer.data_ptr().isMutable())
        m_buffer = QByteArray(buffer.constData(), buffer.size());
}

StreamDecoder::StreamDecoder(const StreamValue &container)
    : StreamDecoder(container.m_bytes, container.m_offset, container.m_offset + container.m_size)
{
}

// Defined here, where StreamInterner is a complete type, which destroying the std::unique_ptr that
// holds it requires.
StreamDecoder::~StreamDecoder() = default;

void StreamDecoder::shareRepeatedTexts()
{
    // Only the first call creates the tables, so later calls keep what is already shared.
    if (!m_interner)
        m_interner = std::make_unique<StreamInterner>();
}

quint64 StreamDecoder::littleEndian(int size)
{
    // Bytes are assembled low byte first: 0x34 0x12 gives 0x1234.
    const auto *data = reinterpret_cast<const unsigned char *>(take(size));
    quint64 value = 0;
    for (int i = 0; i < size; ++i)
        value |= quint64(data[i]) << (8 * i);
    return value;
}

QByteArray StreamDecoder::shortBytes()
{
    // The length is a single byte, so 0 to 255 bytes follow.
    const qsizetype length = byte();
    const char *data = take(length);
    // Texts longer than kInternMax are copied each time.
    if (!m_interner || length > kInternMax)
        return QByteArray(data, length);
    return m_interner->texts.get(data, length, [](const char *text, qsizetype size) { return QByteArray(text, size); });
}

QString StreamDecoder::shortString()
{
    const qsizetype length = byte();
    const char *data = take(length);
    // Names pass through the table at every length a byte allows, not only up to kInternMax.
    if (!m_interner)
        return fromAnsi(data, length);
    return m_interner->names.get(data, length, [](const char *text, qsizetype size) { return fromAnsi(text, size); });
}

qsizetype StreamDecoder::longLength(int unitSize)
{
    const quint64 count = littleEndian(4);
    // Compares against the bytes left divided by the unit before multiplying, so the product
    // cannot overflow. With 10 bytes left and unitSize 2, a count of 6 exceeds 5 and fails.
    if (count > quint64(m_end - m_pos) / quint64(unitSize))
        throwStreamReadError();
    return qsizetype(count) * unitSize;
}

void StreamDecoder::checkDepth(int depth) const
{
    if (depth > kMaxStreamNesting)
        throwStreamFormatError();
}

StreamValue StreamDecoder::value(int depth)
{
    checkDepth(depth);
    // A byte that matches no tag is not a container, so it goes to scalar and ends in
    // throwInvalidValue.
    const auto tag = StreamTag(byte());
    if (!isContainer(tag))
        return scalar(tag);
    // start is just past the tag byte. The range ends past the container's closing 0.
    const qsizetype start = m_pos;
    skipContainer(tag, depth);
    return StreamValue::encoded(tag, m_buffer, start, m_pos - start);
}

StreamValue StreamDecoder::scalar(StreamTag tag)
{
    switch (tag) {
    case StreamTag::Null:
    case StreamTag::False:
    case StreamTag::True:
    case StreamTag::Nil:
        return StreamValue::fromTag(tag);
    case StreamTag::Int8:
        // Narrowed to the signed width, so byte 0xFF reads as -1.
        return StreamValue::fromBits(tag, qint8(littleEndian(1)));
    case StreamTag::Int16:
        return StreamValue::fromBits(tag, qint16(littleEndian(2)));
    case StreamTag::Int32:
        return StreamValue::fromBits(tag, qint32(littleEndian(4)));
    case StreamTag::Extended:
        return StreamValue::fromBytes(tag, QByteArray(take(kExtendedSize), kExtendedSize));
    case StreamTag::String:
    case StreamTag::Ident:
        return StreamValue::fromBytes(tag, shortBytes());
    case StreamTag::Binary:
    case StreamTag::LString: {
        const qsizetype length = longLength(1);
        return StreamValue::fromBytes(tag, QByteArray(take(length), length));
    }
    case StreamTag::WString: {
        const qsizetype length = longLength(2);
        return StreamValue::fromBytes(tag, QByteArray(take(length), length));
    }
    case StreamTag::Single:
        // The 4 float bits, zero-extended into 64.
        return StreamValue::fromBits(tag, qint64(littleEndian(4)));
    case StreamTag::Currency:
    case StreamTag::Date:
    case StreamTag::Int64:
        return StreamValue::fromBits(tag, qint64(littleEndian(8)));
    case StreamTag::List:
    case StreamTag::Set:
    case StreamTag::Collection:
        // Container tags are handled by value and never reach here; an unknown tag falls through
        // to the error below.
        break;
    }
    throwInvalidValue();
}

void StreamDecoder::skipValue(int depth)
{
    // Advances exactly as scalar would, without building a value.
    checkDepth(depth);
    const auto tag = StreamTag(byte());
    switch (tag) {
    case StreamTag::Null:
    case StreamTag::False:
    case StreamTag::True:
    case StreamTag::Nil:
        return;
    case StreamTag::Int8:
        take(1);
        return;
    case StreamTag::Int16:
        take(2);
        return;
    case StreamTag::Int32:
    case StreamTag::Single:
        take(4);
        return;
    case StreamTag::Currency:
    case StreamTag::Date:
    case StreamTag::Int64:
        take(8);
        return;
    case StreamTag::Extended:
        take(kExtendedSize);
        return;
    case StreamTag::String:
    case StreamTag::Ident:
        take(byte());
        return;
    case StreamTag::Binary:
    case StreamTag::LString:
        take(longLength(1));
        return;
    case StreamTag::WString:
        take(longLength(2));
        return;
    case StreamTag::List:
    case StreamTag::Set:
    case StreamTag::Collection:
        skipContainer(tag, depth);
        return;
    }
    throwInvalidValue();
}

void StreamDecoder::skipContainer(StreamTag tag, int depth)
{
    if (tag == StreamTag::List) {
        // A list ends at a 0 byte, and each element nests one level deeper.
        while (peekByte() != 0)
            skipValue(depth + 1);
    } else if (tag == StreamTag::Set) {
        // A set holds short names only, each a length byte and that many bytes.
        while (peekByte() != 0)
            take(byte());
    } else {
        // Each collection item is an optional integer value, then a List tag, then name and value
        // pairs up to a 0. The ++m_pos below skips that 0.
        while (peekByte() != 0) {
            const quint8 next = peekByte();
            if (next == quint8(StreamTag::Int8) || next == quint8(StreamTag::Int16)
                || next == quint8(StreamTag::Int32))
                skipValue(depth + 1);
            // The List tag is required, whether or not an integer came first.
            if (byte() != quint8(StreamTag::List))
                throwInvalidValue();
            while (peekByte() != 0) {
                take(byte());
                skipValue(depth + 1);
            }
            ++m_pos;
        }
    }
    // Skips the container's own closing 0.
    ++m_pos;
}
