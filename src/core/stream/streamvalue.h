#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The tag byte in front of every value of a component stream.
enum class StreamTag : quint8 {
    Null = 0,        // end of a list; as a value the identifier "Null"
    List = 1,        // values, ended by a Null tag
    Int8 = 2,        // 1-byte signed integer
    Int16 = 3,       // 2-byte signed integer
    Int32 = 4,       // 4-byte signed integer
    Extended = 5,    // 10-byte extended floating point
    String = 6,      // 1-byte length, ANSI characters
    Ident = 7,       // 1-byte length, ANSI characters
    False = 8,
    True = 9,
    Binary = 10,     // 4-byte length, bytes
    Set = 11,        // short strings, ended by an empty one
    LString = 12,    // 4-byte length, ANSI characters
    Nil = 13,        // no reference
    Collection = 14, // items, ended by a Null tag
    Single = 15,     // 4-byte float
    Currency = 16,   // 8-byte integer counting ten-thousandths
    Date = 17,       // 8-byte double, days since 30 December 1899
    WString = 18,    // 4-byte count, UTF-16LE characters
    Int64 = 19,      // 8-byte signed integer
};
constexpr int kLastStreamTag = 19;

struct StreamProperty;
struct StreamCollectionItem;

// One value of a component stream. The value keeps the tag it was read with
// and its payload exactly, so reading and writing a stream gives the same
// bytes back. The factories apply the write rules (smallest integer tag,
// tag 6 or 12 for strings, the four special identifiers).
//
// A list, set or collection holds its items encoded, as in the stream (a
// value read from a stream shares the bytes of the stream), so a value is
// small whatever it holds; the accessors decode the items when asked.
class StreamValue
{
public:
    StreamValue() = default; // the Null value

    // --- Factories that follow the write rules --------------------------
    static StreamValue integer(qint64 value);          // tag 2, 3, 4, or 19 beyond 32 bits
    static StreamValue string(const QString &text);    // tag 6 up to 255 ANSI bytes, else 12
    static StreamValue identifier(const QString &name); // tag 7; "False", "True", "nil", "Null"
                                                        // (any case) become 8, 9, 13, 0
    static StreamValue boolean(bool value);            // tag 8 or 9
    static StreamValue nil();                          // tag 13
    static StreamValue null();                         // tag 0
    static StreamValue list(QList<StreamValue> items); // tag 1
    static StreamValue stringList(const QStringList &texts); // tag 1 of strings
    static StreamValue extended(double value);         // tag 5, exact for every double
    static StreamValue binary(QByteArray bytes);        // tag 10
    static StreamValue set(const QStringList &members); // tag 11
    static StreamValue collection(QList<StreamCollectionItem> items); // tag 14
    static StreamValue single(float value);            // tag 15
    static StreamValue currency(qint64 tenThousandths); // tag 16
    static StreamValue date(double days);              // tag 17
    static StreamValue wideString(const QString &text); // tag 18
    static StreamValue int64(qint64 value);            // tag 19 whatever the value

    // --- Exact construction, used by the reader ---------------------------
    // Tags 2, 3, 4, 16, 19: the integer; tags 15 and 17: the IEEE bit pattern.
    static StreamValue fromBits(StreamTag tag, qint64 bits);
    // Tags 6, 7, 12: ANSI bytes; 10: the data; 5: the 10 raw bytes;
    // 18: the UTF-16LE bytes.
    static StreamValue fromBytes(StreamTag tag, QByteArray bytes);
    // Tags 0, 8, 9, 13.
    static StreamValue fromTag(StreamTag tag);
    // Tag 11 with the members' ANSI bytes.
    static StreamValue rawSet(QList<QByteArray> members);
    // Tags 1, 11, 14: the encoded items and the closing zero byte, which are
    // buffer[offset, offset + size).
    static StreamValue encoded(StreamTag tag, QByteArray buffer, qsizetype offset, qsizetype size);

    StreamTag tag() const { return m_tag; }

    // --- Checked accessors for the mapping layer --------------------------
    // Each throws QzError("Ungültiger Wert der Eigenschaft") when the value
    // is of the wrong kind; the reader wraps that into "Fehler beim Lesen von".
    qint32 toInt32() const;       // tags 2, 3, 4, 19 within 32 bits
    qint64 toInt64() const;       // tags 2, 3, 4, 19
    bool toBool() const;          // tags 8, 9
    QString toString() const;     // tags 6, 12, 18
    QString toIdentifier() const; // tag 7; 8, 9, 13, 0 give "False", "True", "nil", "Null"
    double toDouble() const;      // tags 5, 15, 16, 17 and the integer tags
    QStringList toStringList() const; // tag 1 holding only strings
    QList<StreamValue> toList() const; // tag 1

    // --- Unchecked views ----------------------------------------------------
    bool isInteger() const;
    bool isString() const; // tags 6, 12, 18
    qint64 bits() const { return m_bits; }              // see fromBits
    const QByteArray &bytes() const { return m_bytes; } // see fromBytes
    QString text() const;  // decoded characters of tags 6, 7, 12, 18; empty otherwise
    QList<StreamValue> items() const;                    // tag 1; tag 11: one tag 7
                                                         // value per member
    QList<StreamCollectionItem> collectionItems() const; // tag 14
    QStringList setMembers() const;                      // tag 11
    // Tags 1, 11, 14: the items as encoded in a stream, with the closing zero.
    QByteArrayView encodedItems() const;

    friend bool operator==(const StreamValue &a, const StreamValue &b);

private:
    friend class StreamDecoder;
    bool isContainer() const;

    StreamTag m_tag = StreamTag::Null;
    qint64 m_bits = 0;
    QByteArray m_bytes; // containers: the buffer that holds the encoded items
    qsizetype m_offset = 0; // containers: where the items start in m_bytes
    qsizetype m_size = 0;   // containers: their length, closing zero included
};
Q_DECLARE_TYPEINFO(StreamValue, Q_RELOCATABLE_TYPE);

// One property record: the (possibly dotted) name and its value.
struct StreamProperty
{
    QString name;
    StreamValue value;
    friend bool operator==(const StreamProperty &, const StreamProperty &) = default;
};
Q_DECLARE_TYPEINFO(StreamProperty, Q_RELOCATABLE_TYPE);

// One item of a collection: an optional order value (an integer written in
// front of the item) and the item's property records.
struct StreamCollectionItem
{
    std::optional<StreamValue> order;
    QList<StreamProperty> properties;
    friend bool operator==(const StreamCollectionItem &, const StreamCollectionItem &) = default;
};
