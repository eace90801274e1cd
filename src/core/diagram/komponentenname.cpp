/*
 * Checks and case-folds object names and packs their folded keys into the compact Schluessel used
 * by hash tables. Schluessel holds up to seven characters and the length in two words and keeps
 * the whole folded string only for a longer key. Equality and hashing of a short key therefore
 * touch no string. ASCII names are folded character by character; other names go through
 * QString::toCaseFolded().
 */
#include "core/diagram/komponentenname.h"

#include "core/text/qzerror.h"

#include <algorithm>
#include <limits>

namespace Komponentenname {

namespace {

bool isAsciiLetterOrUnderscore(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
        || c == QLatin1Char('_');
}

} // namespace

bool istGueltig(const QString &name)
{
    // An empty name passes because the loop never runs. A digit is rejected only in first place,
    // and any non-ASCII character is rejected.
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (!isAsciiLetterOrUnderscore(c) && !(digit && i > 0))
            return false;
    }
    return true;
}

void pruefeGueltig(const QString &name)
{
    if (!istGueltig(name))
        throw QzError(QStringLiteral("'%1' ist kein gültiger Komponentenname").arg(name));
}

QString doppeltMeldung(const QString &name)
{
    return QStringLiteral("Eine Komponente mit der Bezeichnung %1 existiert bereits").arg(name);
}

bool gleich(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString schluessel(const QString &name)
{
    return name.toCaseFolded();
}

void schluesselSetzen(QStringView name, QString &key)
{
    const qsizetype size = name.size();
    // The buffer is sized first and overwritten in place. A character at or above 0x80 abandons
    // this and folds the whole name with Qt, as schluessel() does.
    key.resize(size);
    const QChar *in = name.data();
    QChar *out = key.data();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = in[i].unicode();
        if (c >= 0x80) {
            key = name.toString().toCaseFolded();
            return;
        }
        out[i] = QChar(c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c);
    }
}

int idNummer(QStringView key)
{
    // Accepts "id" plus one to nine digits with no leading zero: "id42" gives 42, while "id",
    // "id0" and "id042" give 0.
    if (key.size() < 3 || key.size() > 11 || key.at(0) != QLatin1Char('i') || key.at(1) != QLatin1Char('d')
        || key.at(2) == QLatin1Char('0'))
        return 0;
    qint64 n = 0;
    for (qsizetype i = 2; i < key.size(); ++i) {
        const char16_t c = key.at(i).unicode();
        if (c < u'0' || c > u'9')
            return 0;
        n = n * 10 + (c - u'0');
    }
    return n <= std::numeric_limits<int>::max() - 1 ? int(n) : 0;
}

Schluessel::Schluessel(const QString &gefaltet)
{
    packen(gefaltet);
    // Characters beyond the seventh are not in the words, so a long key keeps the whole string for
    // comparison.
    if (!kurz())
        m_lang = gefaltet;
}

void Schluessel::setzen(QStringView name)
{
    const bool ascii = std::all_of(name.begin(), name.end(), [](QChar c) { return c.unicode() < 0x80; });
    if (ascii && name.size() <= KurzeLaenge) {
        packen(name);
        if (!m_lang.isNull())
            m_lang = QString();
        return;
    }
    schluesselSetzen(name, m_lang);
    packen(m_lang);
    if (kurz())
        m_lang = QString(); // folded to seven characters or fewer
}

// ASCII letters are folded on the way: the name's own characters give the key.
void Schluessel::packen(QStringView text)
{
    const qsizetype laenge = text.size();
    // Word 0 holds characters 0 to 3. Word 1 holds characters 4 to 6 in its low 48 bits and the
    // length, capped at 8, in its top 16 bits. For "id42", word 0 is 'i' | 'd'<<16 | '4'<<32 |
    // '2'<<48 and word 1 is 4<<48.
    m_worte = {0, quint64(std::min<qsizetype>(laenge, KurzeLaenge + 1)) << 48};
    for (qsizetype i = 0; i < std::min<qsizetype>(laenge, KurzeLaenge); ++i) {
        const char16_t c = text.at(i).unicode();
        const char16_t gefaltet = c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
        m_worte[size_t(i / 4)] |= quint64(gefaltet) << (16 * (i % 4));
    }
}

int Schluessel::idNummer() const
{
    if (!kurz())
        return Komponentenname::idNummer(m_lang);
    // A short key has no string, so its characters are unpacked from the words before parsing.
    std::array<char16_t, KurzeLaenge> zeichen{};
    for (int i = 0; i < laenge(); ++i)
        zeichen[size_t(i)] = char16_t(m_worte[size_t(i / 4)] >> (16 * (i % 4)));
    return Komponentenname::idNummer(QStringView(zeichen.data(), laenge()));
}

size_t qHash(const Schluessel &schluessel, size_t seed) noexcept
{
    // Equal keys hash alike: a long key by its string, a short one by all 16 bytes, whose unused
    // character slots packen() leaves zero.
    if (!schluessel.kurz())
        return qHash(schluessel.m_lang, seed);
    return qHashBits(schluessel.m_worte.data(), sizeof schluessel.m_worte, seed);
}

} // namespace Komponentenname
