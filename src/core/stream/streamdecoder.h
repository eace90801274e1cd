#pragma once

#include "core/stream/streamvalue.h"
#include "core/text/qzerror.h"

#include <QByteArray>
#include <QString>

#include <memory>

// A failure of the stream's structure (it ends early, nesting too deep, a bad
// header); the reader never wraps it into a property message.
class StreamStructureError : public QzError
{
public:
    using QzError::QzError;
};

[[noreturn]] void throwStreamReadError();   // "Stream-Read-Fehler"
[[noreturn]] void throwStreamFormatError(); // "Ungültiges Stream-Format"

class StreamInterner;

// Reads the bytes of a component stream from one buffer. Scalars are decoded
// into values; a list, set or collection is checked to its end and becomes a
// value that shares the buffer and names its byte range, so a long list costs
// no memory of its own. Who needs the items walks them with a decoder over
// that range (StreamValue::items(), the dump), one at a time.
class StreamDecoder
{
public:
    // Reads buffer[pos, end). Values share the buffer; it must not be a raw
    // view of memory that dies before them.
    StreamDecoder(const QByteArray &buffer, qsizetype pos, qsizetype end);
    // The items of a list, set or collection value.
    explicit StreamDecoder(const StreamValue &container);
    ~StreamDecoder();
    StreamDecoder(const StreamDecoder &) = delete;
    StreamDecoder &operator=(const StreamDecoder &) = delete;

    // Shares short names and texts that repeat (property names, class
    // names, "crHandPoint"); the parser of a whole stream turns it on.
    void shareRepeatedTexts();

    qsizetype pos() const { return m_pos; }
    const QByteArray &buffer() const { return m_buffer; }

    void need(qsizetype count) const
    {
        if (count < 0 || m_end - m_pos < count)
            throwStreamReadError();
    }
    quint8 byte()
    {
        need(1);
        return quint8(m_buffer.constData()[m_pos++]);
    }
    quint8 peekByte() const
    {
        need(1);
        return quint8(m_buffer.constData()[m_pos]);
    }
    // Pointer to the next count bytes, which are then passed.
    const char *take(qsizetype count)
    {
        need(count);
        const char *at = m_buffer.constData() + m_pos;
        m_pos += count;
        return at;
    }
    quint64 littleEndian(int size);

    // A short string: the bytes of a value, and a name decoded.
    QByteArray shortBytes();
    QString shortString();

    // One value, nested at depth (1 for a property's value). Throws
    // StreamStructureError when the stream ends early or nesting passes
    // kMaxStreamNesting, QzError "Ungültiger Wert der Eigenschaft" for an
    // unknown tag.
    StreamValue value(int depth);
    // The payload of a value whose tag byte was read and is no container.
    StreamValue scalar(StreamTag tag);

    static bool isContainer(StreamTag tag)
    {
        return tag == StreamTag::List || tag == StreamTag::Set || tag == StreamTag::Collection;
    }

private:
    void checkDepth(int depth) const;
    void skipValue(int depth);
    void skipContainer(StreamTag tag, int depth);
    qsizetype longLength(int unitSize);

    QByteArray m_buffer;
    qsizetype m_pos;
    qsizetype m_end;
    std::unique_ptr<StreamInterner> m_interner;
};
