#pragma once

#include "core/stream/streamobject.h"

#include <QByteArray>
#include <QString>

// Appends the encoded records and values of a component stream to a byte
// array. Space is reserved in large steps and filled through a pointer, so no
// byte costs a call. Every value is written with the tag it holds; lists,
// sets and collections hold their encoded items already and are copied.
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
    void raw(const char *data, qsizetype size);
    void tag(StreamTag tag) { byte(char(tag)); }

    // A length byte and at most 255 bytes.
    void shortBytes(const QByteArray &bytes);
    // The same for a name, encoded as ANSI text.
    void shortString(const QString &text);

    void object(const StreamObject &record);
    void property(const QString &name, const StreamValue &value);
    void value(const StreamValue &item);

private:
    void longBytes(const QByteArray &bytes, int unitSize);

    // Space for count more bytes at the end of the output.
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
