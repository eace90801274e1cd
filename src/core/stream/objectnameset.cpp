/*
 * Implements a set of names that ignores case, stored as offsets into a byte buffer in an open
 * hash table with linear probing. Each entry packs offset and length into one quint64. hash and
 * equal read the bytes through one fold table, so "Form1" and "FORM1" hash alike and compare
 * equal. The table size stays a power of two, so a mask replaces a modulo.
 */
#include "core/stream/objectnameset.h"

#include "core/text/ansi.h"

#include <QString>

#include <array>
#include <cstdint>

namespace {

// The case-folded character of each ANSI byte (every one folds to a single
// character).
const std::array<char16_t, 256> &foldTable()
{
    // Built on first use from fromAnsi and case folding, so hash and equal fold each byte with one
    // lookup.
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> folded{};
        for (int byte = 0; byte < 256; ++byte) {
            const char ch = char(byte);
            folded[size_t(byte)] = fromAnsi(&ch, 1).toCaseFolded().at(0).unicode();
        }
        return folded;
    }();
    return table;
}

qsizetype offsetOf(quint64 entry)
{
    // The offset is the top 56 bits and lengthOf takes the low 8, which is why a name holds at
    // most 255 bytes.
    return qsizetype(entry >> 8);
}

qsizetype lengthOf(quint64 entry)
{
    return qsizetype(entry & 0xFF);
}

} // namespace

size_t ObjectNameSet::hash(quint64 entry) const
{
    const auto &fold = foldTable();
    const auto *name = reinterpret_cast<const unsigned char *>(m_buffer.constData() + offsetOf(entry));
    std::uint64_t value = 14695981039346656037u;
    for (qsizetype i = 0; i < lengthOf(entry); ++i)
        value = (value ^ fold[name[i]]) * 1099511628211u;
    // The mask keeps only low bits, so the high bits are mixed into them first.
    return size_t(value ^ (value >> 29));
}

bool ObjectNameSet::equal(quint64 a, quint64 b) const
{
    if (lengthOf(a) != lengthOf(b))
        return false;
    const auto &fold = foldTable();
    const auto *nameA = reinterpret_cast<const unsigned char *>(m_buffer.constData() + offsetOf(a));
    const auto *nameB = reinterpret_cast<const unsigned char *>(m_buffer.constData() + offsetOf(b));
    for (qsizetype i = 0; i < lengthOf(a); ++i) {
        if (fold[nameA[i]] != fold[nameB[i]])
            return false;
    }
    return true;
}

bool ObjectNameSet::insert(qsizetype offset, qsizetype length)
{
    // Keeps the table at most half full, and the first insert grows the empty table to 16 slots.
    // With 8 names in 16 slots, the ninth gives 18 > 16, and the table doubles to 32.
    if ((m_count + 1) * 2 > m_slots.size())
        grow();
    const quint64 entry = (quint64(offset) << 8) | quint64(length & 0xFF);
    const size_t mask = m_slots.size() - 1;
    for (size_t slot = hash(entry) & mask;; slot = (slot + 1) & mask) {
        // An entry is never 0 because length is at least 1, so 0 can mark an empty slot.
        if (m_slots[slot] == 0) {
            m_slots[slot] = entry;
            ++m_count;
            return true;
        }
        // A name equal without regard to case is already there, so the set stays unchanged.
        if (equal(m_slots[slot], entry))
            return false;
    }
}

void ObjectNameSet::grow()
{
    std::vector<quint64> old(std::max<size_t>(16, m_slots.size() * 2), 0);
    old.swap(m_slots);
    const size_t mask = m_slots.size() - 1;
    for (const quint64 entry : old) {
        if (entry == 0)
            continue;
        size_t slot = hash(entry) & mask;
        // No equality check is needed here, since the old entries are already distinct.
        while (m_slots[slot] != 0)
            slot = (slot + 1) & mask;
        m_slots[slot] = entry;
    }
}
