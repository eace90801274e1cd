#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <string>

// The simulated 2 x 16 character display. Like the usual controller chip it
// keeps 40 characters per line, of which 16 are seen from the shift offset on;
// writing past the 40th character of line 1 goes on in line 2 and back. The
// program's bytes are the chip's character codes, shown through its character
// set: ASCII, with ¥ for 0x5C and arrows for 0x7E/0x7F, half-width katakana
// at 0xA1..0xDF, Greek letters and the German ä ö ü ß at 0xE1, 0xEF, 0xF5 and
// 0xE2. A program that writes the Windows-1252 byte of "ä" (0xE4) sees what the
// chip shows for it (µ), which is what the real display would show.
class Anzeige
{
public:
    static constexpr int kZeilen = 2;
    static constexpr int kSpalten = 16;
    static constexpr int kSpeicher = 40;

    Anzeige();

    void schreiben(const std::string &bytes);
    // 1-based; false when the place is not on the display.
    bool setzen(int zeile, int spalte);
    void loeschen();
    void heim(int zeile);
    void schieben(bool links);
    void cursor(int befehl); // Cursorbefehl

    // The 16 characters seen in line 1 or 2.
    QString zeile(int zeile) const;
    int cursorZeile() const { return m_zeile + 1; }
    int cursorSpalte() const { return m_spalte + 1; }
    bool cursorSichtbar() const { return m_cursor; }
    bool cursorBlinkt() const { return m_blinken; }

private:
    std::array<std::array<std::uint8_t, kSpeicher>, kZeilen> m_speicher{};
    int m_zeile = 0;
    int m_spalte = 0;
    int m_verschiebung = 0;
    bool m_cursor = true;
    bool m_blinken = false;
};

// The character the display shows for a code.
QChar anzeigezeichen(std::uint8_t code);
