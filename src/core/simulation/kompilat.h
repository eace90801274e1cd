#pragma once

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

// The compiled form of a program: expression trees as nodes in one flat
// array, statements as a flat list whose jumps are indices into it, every name
// resolved to a slot. Numbers live in one array of 64-bit cells (globals first,
// then the frames of running subs), strings in a second one; a Single keeps
// its float bits in its cell.

// The declared types of the controller's BASIC.
enum class Typ : std::uint8_t { Bit, Byte, Integer, Word, Long, Single, String };

// What an expression yields: an integer (kept in 64 bits while computing), a
// 32-bit float or a string of 8-bit characters.
enum class Wertart : std::uint8_t { Ganz, Fliess, Text };

inline Wertart wertartVon(Typ typ)
{
    return typ == Typ::Single ? Wertart::Fliess : typ == Typ::String ? Wertart::Text : Wertart::Ganz;
}

// Expression nodes. Nodes that name a place (variables, elements, registers,
// bits) can also be written.
enum class KOp : std::uint8_t {
    // constants: k (integer), f (float), k = index into texte
    GanzKonst,
    FliessKonst,
    TextKonst,
    // places: Global k = cell; Lokal k = offset in the frame; Ref k = offset of
    // the frame cell that holds the packed reference; Feld k = variable, a = index
    Global,
    Lokal,
    Ref,
    Feld,
    // registers: k = port (0..3); Port and Ddr are global cells, Pin is computed
    Pin,
    // a bit of a place: a = place, b = bit number
    Bit,
    // conversions
    ZuFliess,
    ZuGanz,
    ZuText, // Str()
    // arithmetic, a and b
    Plus,
    Minus,
    Mal,
    Durch,
    Ganzdurch,
    Mod,
    Neg,
    Und,
    Oder,
    Xoder,
    Nicht,
    Gleich,
    Ungleich,
    Kleiner,
    Groesser,
    KleinerGleich,
    GroesserGleich,
    Verketten,
    // functions
    Abs,
    Sgn,
    Low,
    High,
    Val,
    Len,
    Left,
    Right,
    Mid,
    Chr,
    Asc,
    Hex,
    Ucase,
    Lcase,
    Trim,
    Ltrim,
    Rtrim,
    Format,
    Lookup,    // a = index, k = first data item
    Lookupstr, // a = index, k = first data item
    Getadc,    // a = channel
    Space,
    String_,   // a = count, b = character code
    Aufruf,    // a function: a = sub, b = first argument in argumente, c = count
    Anzeige,   // the display line a (1 or 2) as a string, for scenarios only
};

struct Knoten
{
    KOp op = KOp::GanzKonst;
    Wertart art = Wertart::Ganz;
    Typ typ = Typ::Long; // of a place: its declared type
    std::int32_t a = -1;
    std::int32_t b = -1;
    std::int32_t c = -1;
    std::int64_t k = 0;
    double f = 0;
};

// Statements. a..d are nodes, targets or counts as each one says.
enum class AOp : std::uint8_t {
    Nichts,
    Zuweisen,       // a = place, b = value, c = 1: a constant that must fit the place
    Springe,        // a = target; d >= 0: a back edge of an outer loop (its number)
    SpringeWennNicht, // a = condition, b = target
    SpringeWenn,    // a = condition, b = target
    ForAnfang,      // a = variable, b = end, c = step, d = target after the loop
    ForWeiter,      // a = variable, b = end, c = step, d = target of the body; back edge of a For loop
    Aufruf,         // a = sub, b = first argument, c = count, d = block number or -1
    Rueckkehr,      // end of a sub or function, Exit Sub/Function
    Gosub,          // a = target
    Return,
    Ende,
    Incr,           // a = place
    Decr,
    Setzen,         // a = place (a Bit node or a whole variable)
    Loeschen,
    Kippen,
    Schieben,       // a = place, b = count, c = 1 left / 0 right
    Rotieren,       // a = place, b = count, c = 1 left / 0 right
    Lesen,          // a = place (Read)
    Restore,        // a = data index
    Lcd,            // a = value
    Locate,         // a = row, b = column
    Cls,
    Home,           // a = row (1 or 2)
    Cursor,         // a = what (see Anzeige)
    Shiftlcd,       // a = 1 left / 0 right
    Print,          // a = first argument, b = count, c = 1: no line end
    Warten,         // a = value, k in argumente[b]... b = microseconds per unit
    Debounce,       // a = pin node (Bit of Pin), b = state, c = target, d = 1: Gosub
    Fehlerstopp,    // a run-time error kept for when the statement runs: a = message in texte
};

struct Anweisung
{
    AOp op = AOp::Nichts;
    std::int32_t quelle = 0; // index into Kompilat::quellen
    std::int32_t a = -1;
    std::int32_t b = -1;
    std::int32_t c = -1;
    std::int32_t d = -1;
};

// Where a statement's line comes from: the program's own line, or a line of an
// included file (then ausgabezeile is the line of the outermost $include).
struct Quellzeile
{
    int ausgabezeile = 0; // 1-based line of the program
    QString datei;        // an included file's name; empty for the program's own lines
    int dateizeile = 0;   // 1-based line in that file
};

struct Variable
{
    QString name;
    Typ typ = Typ::Integer;
    std::int32_t zelle = 0;  // first cell (numbers) or first string
    std::int32_t anzahl = 0; // elements of an array; 0: a single value
    std::int32_t laenge = 0; // String * N
};

struct Parameter
{
    QString name;
    Typ typ = Typ::Integer;
    bool byRef = true;
    std::int32_t offset = 0;     // the cell of the value (ByVal) or of the reference (ByRef)
    std::int32_t tempOffset = 0; // ByRef: where a value that is no place is kept
};

struct Unterprogramm
{
    QString name;
    bool funktion = false;
    Typ ergebnistyp = Typ::Integer;
    std::int32_t ergebnisOffset = -1;
    std::vector<Parameter> parameter;
    std::int32_t einstieg = -1;
    std::int32_t zahlen = 0; // cells of a frame
    std::int32_t texte = 0;  // strings of a frame
    bool definiert = false;
    int deklarationsquelle = 0;
};

// One Data item.
struct Datenwert
{
    bool text = false;
    bool fliess = false;
    std::int64_t ganz = 0;
    double fliesswert = 0;
    std::string zeichen;
};

// The display commands' cursor states (Cursor On/Off/Blink/Noblink).
enum class Cursorbefehl : std::int32_t { An, Aus, Blinken, NichtBlinken };

constexpr int kPorts = 4; // A to D

struct Kompilat
{
    std::vector<Knoten> knoten;
    std::vector<std::int32_t> argumente;
    std::vector<Anweisung> anweisungen;
    std::vector<Quellzeile> quellen;
    std::vector<std::string> texte; // string constants and kept messages
    std::vector<Variable> variablen;
    std::vector<Unterprogramm> unterprogramme;
    std::vector<Datenwert> daten;
    std::int32_t globaleZahlen = 0;
    std::int32_t globaleTexte = 0;
    std::int32_t portZelle = 0; // PORTA..PORTD, then DDRA..DDRD in the next four cells
    std::int32_t feldF = -1;    // the variable F, the blocks' outputs; -1 when there is none
    std::int32_t hauptschleifen = 0; // outer loops that can be the main loop
    std::int32_t debounceZustaende = 0;
    std::int64_t debounceUs = 25'000;
};
