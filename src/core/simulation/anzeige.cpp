/*
 * Simulates the display's character memory. schreiben stores raw bytes at the cursor, and setzen,
 * heim and loeschen move or reset that cursor. schieben turns the shift offset, and zeile reads 16
 * cells from that offset and maps each byte through anzeigezeichen.
 */
#include "core/simulation/anzeige.h"

#include "core/simulation/kompilat.h"

QChar anzeigezeichen(std::uint8_t code)
{
    // 0xE0..0xFF of the usual character set (Greek letters, umlauts, signs);
    // 0xE2, drawn like a beta, is the German ß.
    static const char16_t oben[32] = {u'α', u'ä', u'ß', u'ε', u'µ', u'σ', u'ρ', u'g', u'√', u'¹', u'j', u'ˣ',
                                      u'¢', u'£', u'ñ', u'ö', u'p', u'q', u'θ', u'∞', u'Ω', u'ü', u'Σ', u'π',
                                      u'x', u'y', u'千', u'万', u'円', u'÷', u' ', u'█'};
    if (code < 0x08)
        return QChar(u'▯'); // the eight characters the program may define
    if (code < 0x20)
        return QChar(u' ');
    if (code == 0x5C)
        return QChar(u'¥');
    if (code == 0x7E)
        return QChar(u'→');
    if (code == 0x7F)
        return QChar(u'←');
    if (code < 0x80)
        return QChar(char16_t(code));
    // For example, 0xA1 gives U+FF61 and 0xDF gives U+FF9F.
    if (code >= 0xA1 && code <= 0xDF)
        return QChar(char16_t(0xFF61 + (code - 0xA1))); // half-width katakana in the same order
    if (code >= 0xE0)
        return QChar(oben[code - 0xE0]);
    // Codes 0x80..0xA0 show as blanks.
    return QChar(u' ');
}

Anzeige::Anzeige()
{
    loeschen();
}

void Anzeige::schreiben(const std::string &bytes)
{
    for (const char c : bytes) {
        m_speicher[std::size_t(m_zeile)][std::size_t(m_spalte)] = std::uint8_t(c);
        if (++m_spalte == kSpeicher) {
            m_spalte = 0;
            m_zeile = (m_zeile + 1) % kZeilen;
        }
    }
}

bool Anzeige::setzen(int zeile, int spalte)
{
    if (zeile < 1 || zeile > kZeilen || spalte < 1 || spalte > kSpeicher)
        return false;
    m_zeile = zeile - 1;
    m_spalte = spalte - 1;
    return true;
}

void Anzeige::loeschen()
{
    for (auto &z : m_speicher)
        z.fill(' ');
    m_zeile = 0;
    m_spalte = 0;
    m_verschiebung = 0;
}

void Anzeige::heim(int zeile)
{
    m_zeile = zeile == 2 ? 1 : 0;
    m_spalte = 0;
    m_verschiebung = 0;
}

void Anzeige::schieben(bool links)
{
    // A right shift adds 39, which is one step back modulo 40, so the offset stays in 0..39;
    // offset 0 shifted right becomes 39.
    m_verschiebung = (m_verschiebung + (links ? 1 : kSpeicher - 1)) % kSpeicher;
}

void Anzeige::cursor(int befehl)
{
    // A value matching none of the four commands changes nothing.
    switch (Cursorbefehl(befehl)) {
    case Cursorbefehl::An: m_cursor = true; break;
    case Cursorbefehl::Aus: m_cursor = false; break;
    case Cursorbefehl::Blinken: m_blinken = true; break;
    case Cursorbefehl::NichtBlinken: m_blinken = false; break;
    }
}

QString Anzeige::zeile(int zeile) const
{
    QString text;
    if (zeile < 1 || zeile > kZeilen)
        return text;
    for (int i = 0; i < kSpalten; ++i)
        text += anzeigezeichen(m_speicher[std::size_t(zeile - 1)][std::size_t((m_verschiebung + i) % kSpeicher)]);
    return text;
}
