#pragma once

#include <QByteArray>

#include <vector>

// The names of the objects read so far from one stream, compared without
// regard to case as the reader requires. A name is kept as its place in the
// stream's bytes (8 bytes in an open hash table), so a stream of many small
// objects costs little more than the stream itself.
class ObjectNameSet
{
public:
    // buffer holds the names; it must outlive the set.
    explicit ObjectNameSet(const QByteArray &buffer) : m_buffer(buffer) {}

    // Adds the ANSI name buffer[offset, offset + length) (length 1 to 255);
    // false when a name equal to it without regard to case is there already.
    bool insert(qsizetype offset, qsizetype length);

private:
    size_t hash(quint64 entry) const;
    bool equal(quint64 a, quint64 b) const;
    void grow();

    const QByteArray &m_buffer;
    std::vector<quint64> m_slots; // 0 empty, else (offset << 8 | length)
    size_t m_count = 0;
};
