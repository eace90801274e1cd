/*
 * Builds, decodes and compares StreamValue. Factories pick tags by the write rules. Containers are
 * encoded at once through encodeItems into a buffer with a closing zero, and the accessors decode
 * that buffer again with StreamDecoder when asked. A scalar keeps an integer or bit pattern in
 * m_bits or a payload in m_bytes, never both. Checked accessors throw the invalid-value QzError on
 * a wrong tag; the unchecked views return empty results instead.
 */
#include "core/stream/streamvalue.h"

#include "core/stream/extendedfloat.h"
#include "core/stream/streamdecoder.h"
#include "core/stream/streamencoder.h"
#include "core/stream/streamerrors.h"
#include "core/text/ansi.h"
#include "core/text/qzerror.h"

#include <bit>
#include <cstring>
#include <limits>

namespace {

constexpr qsizetype kShortStringMax = 255;

[[noreturn]] void throwInvalidValue()
{
    throw QzError(invalidPropertyValueMessage());
}

QByteArray utf16LittleEndian(const QString &text)
{
    // Each UTF-16 unit becomes two bytes, low byte first, and surrogate pairs stay two units; for
    // example "é" (U+00E9) gives E9 00.
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    char *out = bytes.data();
    for (const QChar ch : text) {
        *out++ = char(ch.unicode() & 0xFF);
        *out++ = char(ch.unicode() >> 8);
    }
    return bytes;
}

// A container value of encoded items; write(encoder) writes them. They are
// encoded into scratch space kept by the thread and copied into a buffer of
// their exact size: a diagram has several lists per block, and each would
// otherwise keep the encoder's first allocation of 4 KiB.
template <typename Write>
StreamValue encodeItems(StreamTag tag, Write write)
{
    constexpr qsizetype kScratchKept = 1 << 20;
    thread_local QByteArray scratch;
    scratch.truncate(0);
    {
        StreamEncoder encoder(scratch);
        write(encoder);
        // The closing zero ends the item sequence and is counted in the size passed to encoded().
        encoder.byte('\0');
    }
    QByteArray body(scratch.constData(), scratch.size());
    // Above 1 MiB the scratch buffer is released, so one huge list does not hold that memory for
    // the thread's lifetime; smaller buffers are kept for reuse.
    if (scratch.capacity() > kScratchKept)
        scratch = QByteArray();
    const qsizetype size = body.size();
    return StreamValue::encoded(tag, std::move(body), 0, size);
}

QString fromUtf16LittleEndian(const QByteArray &bytes)
{
    // An odd trailing byte is ignored.
    const qsizetype count = bytes.size() / 2;
    QString text(count, Qt::Uninitialized);
    QChar *out = text.data();
    const auto *in = reinterpret_cast<const unsigned char *>(bytes.constData());
    for (qsizetype i = 0; i < count; ++i)
        out[i] = QChar(char16_t(in[2 * i] | (in[2 * i + 1] << 8)));
    return text;
}

} // namespace

StreamValue StreamValue::integer(qint64 value)
{
    StreamTag tag = StreamTag::Int64;
    // For example, 100 gets Int8, 200 gets Int16, 40000 gets Int32 and 2^32 gets Int64: the
    // smallest tag that holds the value wins.
    if (value >= std::numeric_limits<qint8>::min() && value <= std::numeric_limits<qint8>::max())
        tag = StreamTag::Int8;
    else if (value >= std::numeric_limits<qint16>::min() && value <= std::numeric_limits<qint16>::max())
        tag = StreamTag::Int16;
    else if (value >= std::numeric_limits<qint32>::min() && value <= std::numeric_limits<qint32>::max())
        tag = StreamTag::Int32;
    return fromBits(tag, value);
}

StreamValue StreamValue::string(const QString &text)
{
    QByteArray bytes = toAnsi(text);
    // The limit counts ANSI bytes after conversion, so 255 bytes give String and 256 give LString.
    const StreamTag tag = bytes.size() <= kShortStringMax ? StreamTag::String : StreamTag::LString;
    return fromBytes(tag, std::move(bytes));
}

StreamValue StreamValue::identifier(const QString &name)
{
    // Matching ignores case, so "TRUE" becomes tag 9 and toIdentifier later returns "True"; the
    // spelling of these four is not kept.
    if (name.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return fromTag(StreamTag::False);
    if (name.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return fromTag(StreamTag::True);
    if (name.compare(QLatin1String("nil"), Qt::CaseInsensitive) == 0)
        return fromTag(StreamTag::Nil);
    if (name.compare(QLatin1String("Null"), Qt::CaseInsensitive) == 0)
        return fromTag(StreamTag::Null);
    return fromBytes(StreamTag::Ident, toAnsi(name));
}

StreamValue StreamValue::boolean(bool value)
{
    return fromTag(value ? StreamTag::True : StreamTag::False);
}

StreamValue StreamValue::nil()
{
    return fromTag(StreamTag::Nil);
}

StreamValue StreamValue::null()
{
    return fromTag(StreamTag::Null);
}

StreamValue StreamValue::list(QList<StreamValue> items)
{
    return encodeItems(StreamTag::List, [&items](StreamEncoder &encoder) {
        for (const StreamValue &item : items)
            encoder.value(item);
    });
}

StreamValue StreamValue::stringList(const QStringList &texts)
{
    return encodeItems(StreamTag::List, [&texts](StreamEncoder &encoder) {
        for (const QString &text : texts)
            encoder.value(string(text));
    });
}

StreamValue StreamValue::extended(double value)
{
    return fromBytes(StreamTag::Extended, extendedFromDouble(value));
}

StreamValue StreamValue::binary(QByteArray bytes)
{
    return fromBytes(StreamTag::Binary, std::move(bytes));
}

StreamValue StreamValue::set(const QStringList &members)
{
    QList<QByteArray> bytes;
    bytes.reserve(members.size());
    for (const QString &member : members)
        bytes.append(toAnsi(member));
    // The members are converted to ANSI and handed to rawSet, which also drops empty ones.
    return rawSet(std::move(bytes));
}

StreamValue StreamValue::rawSet(QList<QByteArray> members)
{
    // An empty member would end the set: it cannot be written.
    return encodeItems(StreamTag::Set, [&members](StreamEncoder &encoder) {
        for (const QByteArray &member : members) {
            if (!member.isEmpty())
                encoder.shortBytes(member);
        }
    });
}

StreamValue StreamValue::collection(QList<StreamCollectionItem> items)
{
    return encodeItems(StreamTag::Collection, [&items](StreamEncoder &encoder) {
        for (const StreamCollectionItem &item : items) {
            // A present order value is written before the List tag; collectionItems tells the two
            // cases apart by whether the next byte is that tag.
            if (item.order)
                encoder.value(*item.order);
            encoder.tag(StreamTag::List);
            for (const StreamProperty &property : item.properties)
                encoder.property(property.name, property.value);
            // This zero closes the item's properties; encodeItems adds the one that closes the
            // collection.
            encoder.byte('\0');
        }
    });
}

StreamValue StreamValue::encoded(StreamTag tag, QByteArray buffer, qsizetype offset, qsizetype size)
{
    StreamValue value;
    value.m_tag = tag;
    value.m_bytes = std::move(buffer);
    value.m_offset = offset;
    value.m_size = size;
    return value;
}

bool StreamValue::isContainer() const
{
    return StreamDecoder::isContainer(m_tag);
}

QByteArrayView StreamValue::encodedItems() const
{
    // Non-containers have no item bytes and give an empty view.
    if (!isContainer())
        return QByteArrayView();
    return QByteArrayView(m_bytes.constData() + m_offset, m_size);
}

StreamValue StreamValue::single(float value)
{
    return fromBits(StreamTag::Single, std::bit_cast<quint32>(value));
}

StreamValue StreamValue::currency(qint64 tenThousandths)
{
    return fromBits(StreamTag::Currency, tenThousandths);
}

StreamValue StreamValue::date(double days)
{
    // The double's bit pattern is stored, not a rounded number, so the value comes back exactly.
    return fromBits(StreamTag::Date, std::bit_cast<qint64>(days));
}

StreamValue StreamValue::wideString(const QString &text)
{
    return fromBytes(StreamTag::WString, utf16LittleEndian(text));
}

StreamValue StreamValue::int64(qint64 value)
{
    return fromBits(StreamTag::Int64, value);
}

StreamValue StreamValue::fromBits(StreamTag tag, qint64 bits)
{
    StreamValue value;
    value.m_tag = tag;
    value.m_bits = bits;
    return value;
}

StreamValue StreamValue::fromBytes(StreamTag tag, QByteArray bytes)
{
    StreamValue value;
    value.m_tag = tag;
    value.m_bytes = std::move(bytes);
    return value;
}

StreamValue StreamValue::fromTag(StreamTag tag)
{
    if (StreamDecoder::isContainer(tag)) // no items
        return encoded(tag, QByteArray(1, '\0'), 0, 1);
    StreamValue value;
    value.m_tag = tag;
    return value;
}

bool StreamValue::isInteger() const
{
    return m_tag == StreamTag::Int8 || m_tag == StreamTag::Int16 || m_tag == StreamTag::Int32
           || m_tag == StreamTag::Int64;
}

bool StreamValue::isString() const
{
    return m_tag == StreamTag::String || m_tag == StreamTag::LString || m_tag == StreamTag::WString;
}

qint64 StreamValue::toInt64() const
{
    if (!isInteger())
        throwInvalidValue();
    return m_bits;
}

qint32 StreamValue::toInt32() const
{
    const qint64 value = toInt64();
    // An Int64-tagged value such as 5 passes; only the numeric range matters here, not the tag.
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        throwInvalidValue();
    return qint32(value);
}

bool StreamValue::toBool() const
{
    if (m_tag == StreamTag::True)
        return true;
    if (m_tag == StreamTag::False)
        return false;
    // Integers are not accepted as booleans: tag 2 with value 1 throws.
    throwInvalidValue();
}

QString StreamValue::toString() const
{
    if (!isString())
        throwInvalidValue();
    return text();
}

QString StreamValue::toIdentifier() const
{
    switch (m_tag) {
    case StreamTag::Ident:
        return fromAnsi(m_bytes);
    case StreamTag::False:
        return QStringLiteral("False");
    case StreamTag::True:
        return QStringLiteral("True");
    case StreamTag::Nil:
        return QStringLiteral("nil");
    case StreamTag::Null:
        return QStringLiteral("Null");
    default:
        throwInvalidValue();
    }
}

double StreamValue::toDouble() const
{
    switch (m_tag) {
    case StreamTag::Extended:
        return extendedToDouble(m_bytes);
    case StreamTag::Single:
        return singleToDouble(quint32(m_bits));
    case StreamTag::Currency:
        // For example, bits 12345 give 1.2345.
        return double(m_bits) / 10000.0;
    case StreamTag::Date:
        // The stored bits are the double itself, counted in days.
        return std::bit_cast<double>(m_bits);
    case StreamTag::Int8:
    case StreamTag::Int16:
    case StreamTag::Int32:
    case StreamTag::Int64:
        return double(m_bits);
    default:
        throwInvalidValue();
    }
}

QStringList StreamValue::toStringList() const
{
    if (m_tag != StreamTag::List)
        throwInvalidValue();
    // An empty list gives an empty QStringList.
    QStringList texts;
    // Each item's tag is checked before it is decoded, so a long list of
    // something else fails at once.
    StreamDecoder items(*this);
    while (items.peekByte() != 0) {
        const auto tag = StreamTag(items.byte());
        if (tag != StreamTag::String && tag != StreamTag::LString && tag != StreamTag::WString)
            throwInvalidValue();
        // scalar decodes only the payload, because the tag byte was consumed just above.
        texts.append(items.scalar(tag).text());
    }
    return texts;
}

QList<StreamValue> StreamValue::toList() const
{
    if (m_tag != StreamTag::List)
        throwInvalidValue();
    return items();
}

QList<StreamValue> StreamValue::items() const
{
    QList<StreamValue> result;
    if (m_tag != StreamTag::List && m_tag != StreamTag::Set)
        return result;
    StreamDecoder items(*this);
    // A zero tag byte ends a list and a zero length byte ends a set; each set member comes back as
    // a tag 7 value.
    while (items.peekByte() != 0)
        result.append(m_tag == StreamTag::List ? items.value(1) : fromBytes(StreamTag::Ident, items.shortBytes()));
    return result;
}

QString StreamValue::text() const
{
    switch (m_tag) {
    case StreamTag::String:
    case StreamTag::Ident:
    case StreamTag::LString:
        // Unlike toString, this also decodes identifiers.
        return fromAnsi(m_bytes);
    case StreamTag::WString:
        return fromUtf16LittleEndian(m_bytes);
    default:
        return QString();
    }
}

QList<StreamCollectionItem> StreamValue::collectionItems() const
{
    QList<StreamCollectionItem> result;
    if (m_tag != StreamTag::Collection)
        return result;
    StreamDecoder items(*this);
    while (items.peekByte() != 0) {
        StreamCollectionItem item;
        if (items.peekByte() != quint8(StreamTag::List))
            item.order = items.value(1);
        items.byte(); // the list tag in front of the properties
        while (items.peekByte() != 0) {
            QString name = items.shortString();
            item.properties.append(StreamProperty{std::move(name), items.value(1)});
        }
        // Consumes the zero after the item's properties.
        items.byte();
        result.append(std::move(item));
    }
    return result;
}

QStringList StreamValue::setMembers() const
{
    QStringList members;
    if (m_tag != StreamTag::Set)
        return members;
    // items() already splits the set into tag 7 values, so only their bytes are kept here.
    for (const StreamValue &member : items())
        members.append(fromAnsi(member.m_bytes));
    return members;
}

bool operator==(const StreamValue &a, const StreamValue &b)
{
    if (a.m_tag != b.m_tag)
        return false;
    if (a.isContainer())
        return a.encodedItems() == b.encodedItems();
    // A scalar fills only one of the two fields, so comparing both compares its payload.
    return a.m_bits == b.m_bits && a.m_bytes == b.m_bytes;
}
