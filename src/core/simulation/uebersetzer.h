#pragma once

#include "core/simulation/basiclexer.h"
#include "core/simulation/kompilat.h"
#include "core/simulation/programmquelle.h"

#include <QHash>
#include <QString>

#include <initializer_list>
#include <utility>
#include <vector>

// Turns the program's lines into the compiled form in two passes. The first
// takes the declarations (Dim, Const, Alias, the heads of Sub and Function,
// Declare), the labels and the Data items, so that a name may be used above
// its declaration and a Sub may be called above its body. The second compiles
// the statements. The first failure stops the compilation.

// A name and what it stands for.
struct Symbol
{
    enum class Art { Variable, Konstante, Alias, Unterprogramm, Register, Parameter, Lokal };
    Art art = Art::Variable;
    std::int32_t index = 0; // variable, constant node, alias node, sub, register, parameter
};

// A label: the statement that follows it and the first Data item after it.
struct Marke
{
    std::int32_t anweisung = -1;
    std::int32_t daten = 0;
    int quelle = 0;
};

struct Uebersetzungsfehler
{
    QString text;
};

// The compiled program and its names, kept for expressions given later
// (scenarios, the editor's watch list).
struct Uebersetzung
{
    Kompilat kompilat;
    QHash<QString, Symbol> namen;
    QHash<QString, Marke> marken;
    QString fehler;       // empty: compiled
    int fehlerquelle = -1; // index into kompilat.quellen
};

Uebersetzung uebersetzen(const Programmquelle &quelle);

// Compiles one expression over the globals (and, for scenarios, Anzeige(N)).
// Appends nodes to the compiled form; returns the node or -1 with *fehler set.
// Calls of the program's functions are refused: watching must not run code.
std::int32_t ausdruckUebersetzen(Uebersetzung &u, const QString &text, QString *fehler);
// The same for a place that a scenario may write (a variable, an element, a
// port, a pin, a bit of them; pins are the caller's to tell from the rest);
// Getadc(N) is the caller's.
std::int32_t zielUebersetzen(Uebersetzung &u, const QString &text, QString *fehler);

// The working state of one compilation; the files ausdruecke.cpp,
// anweisungen.cpp and deklarationen.cpp share it.
class Uebersetzer
{
public:
    explicit Uebersetzer(Uebersetzung &u) : m_u(u), m_k(u.kompilat) {}

    void deklarationenSammeln(const Programmquelle &quelle); // first pass
    void anweisungenUebersetzen(const Programmquelle &quelle); // second pass

    // Expressions, for the passes and for ausdruckUebersetzen.
    void tokensSetzen(const std::vector<Token> *tokens, int pos = 0);
    std::int32_t ausdruck();
    std::int32_t ziel(bool schreiben = true);
    bool amEnde() const;
    const Token &aktuell() const;
    void fuerBeobachtung(); // scenario mode: Anzeige(N), no calls, no locals

    int aktuelleQuelle = 0;

private:
    friend struct Anweisungsuebersetzer;

    // --- tokens
    bool ist(const char16_t *wort) const;    // a name (lower case) or a sign
    bool nimm(const char16_t *wort);
    void erwarte(const char16_t *wort);
    const Token &weiter();
    int m_pos = 0;
    const std::vector<Token> *m_tokens = nullptr;

    // --- expressions (ausdruecke.cpp)
    std::int32_t stufe(std::size_t n); // binary operators of one binding strength and tighter
    std::int32_t summe();              // from + and - on: a Case value
    std::int32_t vorzeichen();
    std::int32_t vergleichsoperator(); // the KOp of "=", "<>", ... taken, or -1
    int waehle(std::initializer_list<std::pair<const char16_t *, int>> woerter); // the value of the word taken, or -1
    std::int32_t grundausdruck();
    std::int32_t nameAusdruck(const Token &name);
    std::int32_t eingebaut(const QString &name);
    std::vector<std::int32_t> argumentliste();
    std::int32_t aufrufKnoten(std::int32_t sub, const std::vector<std::int32_t> &argumente);
    std::int32_t bitzugriff(std::int32_t platz);
    std::int32_t platzVon(const Token &name, bool schreiben);
    int m_tiefe = 0;
    bool m_beobachtung = false;

public:
    // --- nodes
    std::int32_t knoten(const Knoten &k);
    std::int32_t ganzKonst(std::int64_t v, bool geschrieben = false); // geschrieben: a number as written
    std::int32_t fliessKonst(double v);
    std::int32_t textKonst(const std::string &t);
    std::int32_t alsArt(std::int32_t n, Wertart art);
    std::int32_t binaer(KOp op, std::int32_t a, std::int32_t b);
    std::int32_t einstellig(KOp op, std::int32_t a);
    bool istKonstant(std::int32_t n) const;
    bool istPlatz(std::int32_t n) const;
    const Knoten &kn(std::int32_t n) const { return m_k.knoten[std::size_t(n)]; }
    std::int32_t konstanteGanz(std::int32_t n); // a constant integer expression's value, or throw
    std::int32_t neueZelle(Typ typ, std::int32_t anzahl = 1, std::int32_t laenge = 0); // a hidden place in the scope

    // --- declarations
    Typ typLesen(std::int32_t *laenge);
    void dimVerarbeiten(bool lokal);
    void constVerarbeiten();
    void aliasVerarbeiten(const Token &name);
    std::int32_t kopfVerarbeiten(bool funktion, bool deklaration);
    void parameterAnlegen(std::int32_t sub);

    [[noreturn]] void fehler(const QString &text) const;
    const Symbol *suchen(const QString &name) const;

    Uebersetzung &m_u;
    Kompilat &m_k;
    std::int32_t m_sub = -1;                 // the sub being compiled, -1 outside
    QHash<QString, Symbol> m_lokale;          // its parameters and locals
    std::vector<std::int32_t> m_marken;       // pass 1: data index of each label, in order
};

// Whether a name (lower case) is one of the built-in functions (Len, Mid, ...,
// and Getadc and Anzeige).
bool istEingebauteFunktion(const QString &wort);

// Words that begin a statement and so cannot be a label before a ':'.
bool istAnweisungswort(const QString &wort);
