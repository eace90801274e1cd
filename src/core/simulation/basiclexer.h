#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <string>
#include <vector>

// The words and signs of one line of the controller's BASIC, for the
// interpreter. Names keep their spelling and a lower-case key (names are not
// case-sensitive); strings are taken as the controller's 8-bit characters. A
// comment ("'" or the statement Rem) ends the line's tokens.
enum class Tokenart : std::uint8_t { Name, Ganzzahl, Fliesszahl, Text, Zeichen, Direktive };

struct Token
{
    Tokenart art = Tokenart::Zeichen;
    QString wort;         // Name, Direktive: lower case; Zeichen: the sign ("<>", "<=", ">=" are one)
    QString original;     // the text as written
    std::int64_t ganz = 0;
    double fliess = 0;
    std::string text;     // Text: the characters, Windows-1252
    int spalte = 0;       // 0-based
    bool leerDavor = false; // blanks between this token and the one before
    bool zuGross = false;   // Ganzzahl: the digits do not fit in 64 bits
};

struct Tokenzeile
{
    std::vector<Token> tokens;
    QString fehler; // a sign the language does not know, or a string without its end
};

Tokenzeile basicZerlegen(QStringView zeile);
