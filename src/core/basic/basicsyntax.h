#pragma once

#include <QList>
#include <QStringList>
#include <QStringView>

// The kinds of text the editor colours in the controller's BASIC.
enum class Basicart { Schluesselwort, Kommentar, Zeichenkette, Zahl, Marke, Direktive };

// One coloured stretch of a line: [start, start + laenge).
struct Basictoken
{
    int start = 0;
    int laenge = 0;
    Basicart art = Basicart::Schluesselwort;

    friend bool operator==(const Basictoken &, const Basictoken &) = default;
};

// The statement and type words of the controller's BASIC, in lower case; a
// word matches whatever its letter case.
const QStringList &basicSchluesselwoerter();
bool istBasicSchluesselwort(QStringView wort);

// Splits one line into its coloured stretches, left to right. A line is
// complete in itself (strings and comments end at the line end), so a change
// never affects the colours of another line. Text between the stretches
// (names, operators, blanks) has no kind.
//   - comment: from "'" or the statement "Rem" to the line end
//   - string: from '"' to the next '"' or the line end
//   - number: decimal digits with an optional point, "&H" hex, "&B" binary
//   - label: a name followed by ':' at the line's start (blanks before it)
//   - directive: a "$" word at the line's start ("$include"), up to a comment
QList<Basictoken> basicTokens(QStringView zeile);
