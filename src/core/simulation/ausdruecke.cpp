// Expressions and places: precedence climbing over one statement's tokens,
// names resolved to slots, constant parts folded.
#include "core/simulation/rechnen.h"
#include "core/simulation/uebersetzer.h"

#include <algorithm>

namespace {

// Deeper expression trees are refused: the machine evaluates them by recursion.
constexpr int kHoechsteTiefe = 200;

// This token is returned once the position is past the last token, so aktuell() can always be
// read. Its wort is empty, so ist() never matches it against an operator word.
const Token &endeToken()
{
    static const Token ende = [] {
        Token t;
        t.art = Tokenart::Zeichen;
        return t;
    }();
    return ende;
}

// These are the node kinds that denote storage, and the only ones platzVon accepts as a place to
// read from or write to.
bool istPlatzOp(KOp op)
{
    return op == KOp::Global || op == KOp::Lokal || op == KOp::Ref || op == KOp::Feld || op == KOp::Bit
           || op == KOp::Pin;
}

// The built-in functions: their operation, number of arguments and result.
struct Eintrag
{
    const char16_t *name;
    KOp op;
    int stellen;     // arguments
    Wertart ergebnis;
};
// Entries are compared with the lowercased token word. stellen is the argument count checked in
// eingebaut, where Mid also accepts 2.
const Eintrag tabelle[] = {
    {u"abs", KOp::Abs, 1, Wertart::Ganz},        {u"sgn", KOp::Sgn, 1, Wertart::Ganz},
    {u"low", KOp::Low, 1, Wertart::Ganz},        {u"high", KOp::High, 1, Wertart::Ganz},
    {u"str", KOp::ZuText, 1, Wertart::Text},     {u"val", KOp::Val, 1, Wertart::Ganz},
    {u"len", KOp::Len, 1, Wertart::Ganz},        {u"left", KOp::Left, 2, Wertart::Text},
    {u"right", KOp::Right, 2, Wertart::Text},    {u"mid", KOp::Mid, 3, Wertart::Text},
    {u"chr", KOp::Chr, 1, Wertart::Text},        {u"asc", KOp::Asc, 1, Wertart::Ganz},
    {u"hex", KOp::Hex, 1, Wertart::Text},        {u"ucase", KOp::Ucase, 1, Wertart::Text},
    {u"lcase", KOp::Lcase, 1, Wertart::Text},    {u"trim", KOp::Trim, 1, Wertart::Text},
    {u"ltrim", KOp::Ltrim, 1, Wertart::Text},    {u"rtrim", KOp::Rtrim, 1, Wertart::Text},
    {u"format", KOp::Format, 2, Wertart::Text},  {u"lookup", KOp::Lookup, 2, Wertart::Ganz},
    {u"lookupstr", KOp::Lookupstr, 2, Wertart::Text}, {u"getadc", KOp::Getadc, 1, Wertart::Ganz},
    {u"space", KOp::Space, 1, Wertart::Text},    {u"string", KOp::String_, 2, Wertart::Text},
    {u"anzeige", KOp::Anzeige, 1, Wertart::Text},
};

// Linear search over the table; nullptr when the word is no built-in.
const Eintrag *eintragVon(QStringView name)
{
    for (const Eintrag &x : tabelle) {
        if (name == QStringView(x.name))
            return &x;
    }
    return nullptr;
}

} // namespace

bool istEingebauteFunktion(const QString &wort)
{
    return eintragVon(wort) != nullptr;
}

// ---------------------------------------------------------------- tokens

void Uebersetzer::tokensSetzen(const std::vector<Token> *tokens, int pos)
{
    m_tokens = tokens;
    m_pos = pos;
}

bool Uebersetzer::amEnde() const
{
    // A ':' separates statements on one line, so it ends an expression just as the end of the
    // tokens does.
    return m_pos >= int(m_tokens->size()) || (*m_tokens)[std::size_t(m_pos)].wort == u":";
}

const Token &Uebersetzer::aktuell() const
{
    if (m_pos >= int(m_tokens->size()))
        return endeToken();
    return (*m_tokens)[std::size_t(m_pos)];
}

bool Uebersetzer::ist(const char16_t *wort) const
{
    const Token &t = aktuell();
    // Only Name and Zeichen tokens are compared, so a string or number token never matches a
    // keyword.
    return (t.art == Tokenart::Name || t.art == Tokenart::Zeichen) && t.wort == QStringView(wort);
}

bool Uebersetzer::nimm(const char16_t *wort)
{
    if (!ist(wort))
        return false;
    ++m_pos;
    return true;
}

// Returns the token it consumes. At the end the position stays put and the end token comes back.
const Token &Uebersetzer::weiter()
{
    const Token &t = aktuell();
    if (m_pos < int(m_tokens->size()))
        ++m_pos;
    return t;
}

// Both fehler calls throw. At the statement end the message reads "fehlt"; otherwise it quotes the
// token that was found.
void Uebersetzer::erwarte(const char16_t *wort)
{
    if (nimm(wort))
        return;
    if (amEnde())
        fehler(QString::fromUtf8("»%1« fehlt").arg(QStringView(wort)));
    fehler(QString::fromUtf8("»%1« erwartet statt »%2«").arg(QStringView(wort), aktuell().original));
}

void Uebersetzer::fehler(const QString &text) const
{
    // Every error aborts translation by exception. Functions such as konstanteGanz or
    // grundausdruck therefore end on a fehler call without a return.
    throw Uebersetzungsfehler{text};
}

void Uebersetzer::fuerBeobachtung()
{
    // Watching mode makes Anzeige available in eingebaut and refuses calls of user functions in
    // nameAusdruck.
    m_beobachtung = true;
}

const Symbol *Uebersetzer::suchen(const QString &name) const
{
    // Inside a sub (m_sub >= 0), locals and parameters shadow globals of the same name. Outside a
    // sub only the global table is searched.
    if (m_sub >= 0) {
        const auto l = m_lokale.constFind(name);
        if (l != m_lokale.constEnd())
            return &l.value();
    }
    const auto g = m_u.namen.constFind(name);
    return g == m_u.namen.constEnd() ? nullptr : &g.value();
}

// ---------------------------------------------------------------- nodes

std::int32_t Uebersetzer::knoten(const Knoten &k)
{
    // Nodes live in one vector and refer to each other by index. The returned index is the new
    // node's position, and it stays valid as the vector grows.
    m_k.knoten.push_back(k);
    return std::int32_t(m_k.knoten.size() - 1);
}

std::int32_t Uebersetzer::ganzKonst(std::int64_t v, bool geschrieben)
{
    Knoten k;
    k.op = KOp::GanzKonst;
    k.art = Wertart::Ganz;
    k.k = v;
    // b marks a literal written in the source (1) apart from a computed constant (-1). einstellig
    // keeps the mark through a negation, so "-5" still counts as written.
    k.b = geschrieben ? 1 : -1;
    return knoten(k);
}

std::int32_t Uebersetzer::fliessKonst(double v)
{
    Knoten k;
    k.op = KOp::FliessKonst;
    k.art = Wertart::Fliess;
    k.typ = Typ::Single;
    // Every float constant is typed Single and passes through rechnen::single, both when written
    // and when folded.
    k.f = rechnen::single(v);
    return knoten(k);
}

std::int32_t Uebersetzer::textKonst(const std::string &t)
{
    // Texts are cut to 254 characters and appended to the shared text table, and k holds their
    // index there. Each call appends, so equal literals get separate entries.
    m_k.texte.push_back(t.substr(0, 254));
    Knoten k;
    k.op = KOp::TextKonst;
    k.art = Wertart::Text;
    k.typ = Typ::String;
    k.k = std::int64_t(m_k.texte.size() - 1);
    return knoten(k);
}

bool Uebersetzer::istKonstant(std::int32_t n) const
{
    const KOp op = kn(n).op;
    return op == KOp::GanzKonst || op == KOp::FliessKonst || op == KOp::TextKonst;
}

bool Uebersetzer::istPlatz(std::int32_t n) const
{
    return istPlatzOp(kn(n).op);
}

std::int32_t Uebersetzer::alsArt(std::int32_t n, Wertart art)
{
    const Knoten &k = kn(n);
    if (k.art == art)
        return n;
    // Text never converts in either direction, and the error names the function that would
    // convert.
    if (art == Wertart::Text || k.art == Wertart::Text)
        fehler(art == Wertart::Text ? QString::fromUtf8("Zahl statt Zeichenkette (Str() wandelt um)")
                                    : QString::fromUtf8("Zeichenkette statt Zahl (Val() wandelt um)"));
    // Numeric constants convert right away: GanzKonst 3 asked for as Fliess becomes FliessKonst
    // 3.0. Other nodes are wrapped in a ZuFliess or ZuGanz node.
    if (k.op == KOp::GanzKonst && art == Wertart::Fliess)
        return fliessKonst(double(k.k));
    if (k.op == KOp::FliessKonst && art == Wertart::Ganz)
        return ganzKonst(rechnen::ganzAus(k.f));
    Knoten z;
    z.op = art == Wertart::Fliess ? KOp::ZuFliess : KOp::ZuGanz;
    z.art = art;
    z.typ = art == Wertart::Fliess ? Typ::Single : Typ::Long;
    z.a = n;
    return knoten(z);
}

std::int32_t Uebersetzer::einstellig(KOp op, std::int32_t a)
{
    const Knoten &x = kn(a);
    // Text is refused outright, and Not is refused on a float. Neg of a float is allowed.
    if (x.art == Wertart::Text)
        fehler(QString::fromUtf8("Zeichenkette in einer Rechnung"));
    if (op == KOp::Nicht && x.art == Wertart::Fliess)
        fehler(QString::fromUtf8("Not braucht eine ganze Zahl"));
    if (x.op == KOp::GanzKonst)
        return op == KOp::Neg ? ganzKonst(rechnen::minus(0, x.k), x.b == 1) : ganzKonst(~x.k);
    if (x.op == KOp::FliessKonst)
        return fliessKonst(-x.f);
    Knoten k;
    k.op = op;
    k.art = x.art;
    k.typ = x.art == Wertart::Fliess ? Typ::Single : Typ::Long;
    k.a = a;
    return knoten(k);
}

std::int32_t Uebersetzer::binaer(KOp op, std::int32_t a, std::int32_t b)
{
    const Wertart aa = kn(a).art;
    const Wertart ba = kn(b).art;
    const bool vergleich = op == KOp::Gleich || op == KOp::Ungleich || op == KOp::Kleiner || op == KOp::Groesser
                           || op == KOp::KleinerGleich || op == KOp::GroesserGleich;
    Wertart art;
    Wertart operanden;
    if (aa == Wertart::Text || ba == Wertart::Text) {
        if (aa != ba)
            fehler(QString::fromUtf8("Zeichenkette und Zahl gemischt"));
        if (op == KOp::Plus)
            op = KOp::Verketten;
        else if (!vergleich)
            fehler(QString::fromUtf8("Mit Zeichenketten geht nur + und ein Vergleich"));
        operanden = Wertart::Text;
    } else if (aa == Wertart::Fliess || ba == Wertart::Fliess) {
        operanden = Wertart::Fliess;
        if (op == KOp::Und || op == KOp::Oder || op == KOp::Xoder || op == KOp::Mod || op == KOp::Ganzdurch)
            operanden = Wertart::Ganz;
    } else {
        operanden = Wertart::Ganz;
    }
    a = alsArt(a, operanden);
    b = alsArt(b, operanden);
    // After conversion both sides share one kind, and a comparison always yields Ganz whatever it
    // compares.
    art = vergleich ? Wertart::Ganz : operanden;

    const Knoten &x = kn(a);
    const Knoten &y = kn(b);
    // Constant parts are computed once here.
    if (vergleich && istKonstant(a) && istKonstant(b)) {
        const int o = operanden == Wertart::Ganz     ? rechnen::ordnung(x.k, y.k)
                      : operanden == Wertart::Fliess ? rechnen::ordnung(x.f, y.f)
                                                     : rechnen::ordnung(m_k.texte[std::size_t(x.k)], m_k.texte[std::size_t(y.k)]);
        return ganzKonst(rechnen::vergleich(op, o));
    }
    if (x.op == KOp::GanzKonst && y.op == KOp::GanzKonst) {
        const std::int64_t p = x.k, q = y.k;
        // Division by a constant zero is reported at translation time.
        if ((op == KOp::Durch || op == KOp::Ganzdurch || op == KOp::Mod) && q == 0)
            fehler(QString::fromUtf8("Division durch null"));
        switch (op) {
        case KOp::Plus: return ganzKonst(rechnen::plus(p, q));
        case KOp::Minus: return ganzKonst(rechnen::minus(p, q));
        case KOp::Mal: return ganzKonst(rechnen::mal(p, q));
        case KOp::Durch:
        case KOp::Ganzdurch: return ganzKonst(rechnen::durch(p, q));
        case KOp::Mod: return ganzKonst(rechnen::rest(p, q));
        case KOp::Und: return ganzKonst(p & q);
        case KOp::Oder: return ganzKonst(p | q);
        case KOp::Xoder: return ganzKonst(p ^ q);
        default: break;
        }
    }
    if (x.op == KOp::FliessKonst && y.op == KOp::FliessKonst) {
        const double p = x.f, q = y.f;
        if (op == KOp::Durch && q == 0)
            fehler(QString::fromUtf8("Division durch null"));
        switch (op) {
        case KOp::Plus: return fliessKonst(p + q);
        case KOp::Minus: return fliessKonst(p - q);
        case KOp::Mal: return fliessKonst(p * q);
        case KOp::Durch: return fliessKonst(p / q);
        default: break;
        }
    }
    // Folded joins go through textKonst again, so the 254-character cut also applies to their
    // result.
    if (x.op == KOp::TextKonst && y.op == KOp::TextKonst && op == KOp::Verketten)
        return textKonst(m_k.texte[std::size_t(x.k)] + m_k.texte[std::size_t(y.k)]);

    Knoten k;
    k.op = op;
    k.art = art;
    k.typ = art == Wertart::Fliess ? Typ::Single : art == Wertart::Text ? Typ::String : Typ::Long;
    k.a = a;
    k.b = b;
    // The operand kind is stored in c, so a comparison node, whose own art is Ganz, still knows
    // whether to compare integers, floats or texts.
    k.c = int(operanden); // comparisons: how to compare
    return knoten(k);
}

std::int32_t Uebersetzer::konstanteGanz(std::int32_t n)
{
    const Knoten &k = kn(n);
    if (k.op == KOp::GanzKonst)
        return std::int32_t(std::clamp<std::int64_t>(k.k, INT32_MIN, INT32_MAX));
    if (k.op == KOp::FliessKonst)
        return std::int32_t(std::clamp<std::int64_t>(rechnen::ganzAus(k.f), INT32_MIN, INT32_MAX));
    // Anything that is not a numeric constant, including a text constant, throws.
    fehler(QString::fromUtf8("Hier ist ein fester Wert nötig"));
}

// ---------------------------------------------------------------- grammar

std::int32_t Uebersetzer::ausdruck()
{
    // m_tiefe counts nesting across parentheses, Not and unary signs. The sum of these must stay
    // within kHoechsteTiefe.
    if (++m_tiefe > kHoechsteTiefe)
        fehler(QString::fromUtf8("Ausdruck zu tief verschachtelt"));
    const std::int32_t n = stufe(0);
    --m_tiefe;
    return n;
}

namespace {

using Operatoren = std::initializer_list<std::pair<const char16_t *, KOp>>;

const Operatoren kVergleiche = {{u"=", KOp::Gleich},         {u"<>", KOp::Ungleich}, {u"<=", KOp::KleinerGleich},
                                {u">=", KOp::GroesserGleich}, {u"<", KOp::Kleiner},   {u">", KOp::Groesser}};

// The binary operators from the loosest to the tightest binding; the empty
// level is the unary Not.
const Operatoren kStufen[] = {{{u"or", KOp::Oder}, {u"xor", KOp::Xoder}},
                              {{u"and", KOp::Und}},
                              {},
                              kVergleiche,
                              {{u"+", KOp::Plus}, {u"-", KOp::Minus}},
                              {{u"mod", KOp::Mod}},
                              {{u"\\", KOp::Ganzdurch}},
                              {{u"*", KOp::Mal}, {u"/", KOp::Durch}}};
// This is the index of the + and - level in kStufen. summe() starts there and so parses arithmetic
// without comparisons, Not, And or Or.
constexpr std::size_t kSummenstufe = 4;

} // namespace

// Tries each word in order and consumes the first one that matches; -1 when none does.
int Uebersetzer::waehle(std::initializer_list<std::pair<const char16_t *, int>> woerter)
{
    for (const auto &[wort, wert] : woerter) {
        if (nimm(wort))
            return wert;
    }
    return -1;
}

std::int32_t Uebersetzer::vergleichsoperator()
{
    // Returns the KOp as an integer, or -1 when no comparison operator follows; the token is
    // consumed on a match.
    for (const auto &[wort, op] : kVergleiche) {
        if (nimm(wort))
            return std::int32_t(op);
    }
    return -1;
}

std::int32_t Uebersetzer::summe()
{
    return stufe(kSummenstufe);
}

std::int32_t Uebersetzer::stufe(std::size_t n)
{
    // Past the tightest level, unary signs and primary expressions take over.
    if (n == std::size(kStufen))
        return vorzeichen();
    // The empty level is Not. It recurses into its own level, so "not not a" works, and it binds
    // looser than comparisons: "not a = b" is not (a = b).
    if (kStufen[n].size() == 0) {
        if (!nimm(u"not"))
            return stufe(n + 1);
        if (++m_tiefe > kHoechsteTiefe)
            fehler(QString::fromUtf8("Ausdruck zu tief verschachtelt"));
        const std::int32_t a = einstellig(KOp::Nicht, stufe(n));
        --m_tiefe;
        return a;
    }
    // Each level parses the next tighter level, then loops while one of its own operators follows.
    // This builds a left-associative chain: "1-2-3" becomes (1-2)-3.
    std::int32_t a = stufe(n + 1);
    for (int schritte = 0;; ++schritte) {
        const KOp *op = nullptr;
        for (const auto &[wort, o] : kStufen[n]) {
            if (nimm(wort)) {
                op = &o;
                break;
            }
        }
        if (!op)
            return a;
        // A long chain is a deep tree for the machine's recursion.
        if (schritte > kHoechsteTiefe)
            fehler(QString::fromUtf8("Ausdruck zu lang"));
        a = binaer(*op, a, stufe(n + 1));
    }
}

std::int32_t Uebersetzer::vorzeichen()
{
    // Signs may repeat, as in "--5". A + is dropped and each - becomes a Neg, which folds for
    // constants.
    if (ist(u"-") || ist(u"+")) {
        const bool minus = weiter().wort == u"-";
        if (++m_tiefe > kHoechsteTiefe)
            fehler(QString::fromUtf8("Ausdruck zu tief verschachtelt"));
        std::int32_t n = vorzeichen();
        if (minus)
            n = einstellig(KOp::Neg, n);
        --m_tiefe;
        return n;
    }
    return grundausdruck();
}

std::int32_t Uebersetzer::grundausdruck()
{
    const Token &t = aktuell();
    if (amEnde())
        fehler(QString::fromUtf8("Ausdruck fehlt"));
    switch (t.art) {
    case Tokenart::Ganzzahl:
        weiter();
        // Numbers beyond 32 bits are no number of the controller.
        if (t.zuGross || t.ganz > 0xFFFF'FFFFLL)
            fehler(QString::fromUtf8("Zahl »%1« ist zu groß").arg(t.original));
        return ganzKonst(t.ganz, true);
    case Tokenart::Fliesszahl:
        weiter();
        return fliessKonst(t.fliess);
    case Tokenart::Text:
        weiter();
        return textKonst(t.text);
    case Tokenart::Name:
        weiter();
        return nameAusdruck(t);
    // Directives, and punctuation other than '(', fall through to the error below.
    case Tokenart::Direktive:
        break;
    case Tokenart::Zeichen:
        if (t.wort == u"(") {
            weiter();
            const std::int32_t n = ausdruck();
            erwarte(u")");
            return n;
        }
        break;
    }
    fehler(QString::fromUtf8("Unerwartet: »%1«").arg(t.original));
}

// "()" gives an empty list. Otherwise comma-separated expressions are read until ')'.
std::vector<std::int32_t> Uebersetzer::argumentliste()
{
    std::vector<std::int32_t> argumente;
    erwarte(u"(");
    if (nimm(u")"))
        return argumente;
    do {
        argumente.push_back(ausdruck());
    } while (nimm(u","));
    erwarte(u")");
    return argumente;
}

std::int32_t Uebersetzer::bitzugriff(std::int32_t platz)
{
    // Only a '.' with no space before it starts a bit access; otherwise the place is returned
    // unchanged.
    if (!ist(u".") || aktuell().leerDavor)
        return platz;
    weiter();
    const Token &t = aktuell();
    // The bit number may be an integer literal, a name, or a parenthesised expression.
    std::int32_t bit;
    if (t.art == Tokenart::Ganzzahl) {
        weiter();
        bit = ganzKonst(t.ganz);
    } else if (t.art == Tokenart::Name) {
        weiter();
        bit = alsArt(nameAusdruck(t), Wertart::Ganz);
    } else if (ist(u"(")) {
        weiter();
        bit = alsArt(ausdruck(), Wertart::Ganz);
        erwarte(u")");
    } else {
        fehler(QString::fromUtf8("Bitnummer fehlt nach ».«"));
    }
    if (kn(platz).art != Wertart::Ganz)
        fehler(QString::fromUtf8("Bitzugriff nur auf ganze Zahlen"));
    // A constant bit number is checked against the bit width of the place's type. A computed bit
    // number is not range-checked here.
    if (kn(bit).op == KOp::GanzKonst && (kn(bit).k < 0 || kn(bit).k >= rechnen::bitbreite(kn(platz).typ)))
        fehler(QString::fromUtf8("Bit %1 gibt es nicht").arg(kn(bit).k));
    Knoten k;
    k.op = KOp::Bit;
    k.art = Wertart::Ganz;
    k.typ = Typ::Bit;
    k.a = platz;
    k.b = bit;
    return knoten(k);
}

std::int32_t Uebersetzer::platzVon(const Token &name, bool schreiben)
{
    const std::int32_t n = nameAusdruck(name);
    if (!istPlatz(n))
        fehler(QString::fromUtf8("»%1« kann keinen Wert aufnehmen").arg(name.original));
    if (schreiben) {
        const Knoten &k = kn(n);
        // A pin is an input, whether written directly or through one of its bits, so it can only
        // be read.
        if (k.op == KOp::Pin || (k.op == KOp::Bit && kn(k.a).op == KOp::Pin))
            fehler(QString::fromUtf8("»%1« ist ein Eingang und kann nicht beschrieben werden").arg(name.original));
    }
    return n;
}

std::int32_t Uebersetzer::ziel(bool schreiben)
{
    // Consumes the name token, then resolves it as a place.
    const Token &t = aktuell();
    if (t.art != Tokenart::Name)
        fehler(amEnde() ? QString::fromUtf8("Variable fehlt")
                        : QString::fromUtf8("Variable erwartet statt »%1«").arg(t.original));
    weiter();
    return platzVon(t, schreiben);
}

std::int32_t Uebersetzer::aufrufKnoten(std::int32_t sub, const std::vector<std::int32_t> &argumente)
{
    const Unterprogramm &u = m_k.unterprogramme[std::size_t(sub)];
    if (argumente.size() != u.parameter.size())
        fehler(QString::fromUtf8("»%1« erwartet %2 Argumente, nicht %3")
                   .arg(u.name)
                   .arg(u.parameter.size())
                   .arg(argumente.size()));
    // Arguments go into the shared m_k.argumente table. The call node stores the sub in a, the
    // first argument's slot in b and the count in c.
    const std::int32_t start = std::int32_t(m_k.argumente.size());
    for (std::size_t i = 0; i < argumente.size(); ++i) {
        const Parameter &p = u.parameter[i];
        std::int32_t arg = argumente[i];
        // A place of the same kind goes by reference; anything else is a value.
        arg = alsArt(arg, wertartVon(p.typ));
        m_k.argumente.push_back(arg);
    }
    Knoten k;
    k.op = KOp::Aufruf;
    k.art = wertartVon(u.ergebnistyp);
    k.typ = u.ergebnistyp;
    k.a = sub;
    k.b = start;
    k.c = std::int32_t(argumente.size());
    return knoten(k);
}

std::int32_t Uebersetzer::nameAusdruck(const Token &name)
{
    const QString &w = name.wort;
    // When '(' follows, a built-in gets the name first. Otherwise the symbol table decides by the
    // symbol's kind.
    if (ist(u"(")) {
        const std::int32_t e = eingebaut(w);
        if (e >= 0)
            return e;
    }
    const Symbol *s = suchen(w);
    if (!s)
        fehler(QString::fromUtf8("Unbekannter Name »%1«").arg(name.original));
    switch (s->art) {
    case Symbol::Art::Konstante:
        // A constant's symbol index is the node it was built as, so that node is reused as it is.
        return s->index;
    case Symbol::Art::Alias:
        // An alias holds the node of the place it stands for, and that place may still take a bit.
        return bitzugriff(s->index);
    case Symbol::Art::Register: {
        // The index encodes port*3 + kind. Kind 2 is the input pin. Kinds 0 and 1 are cells in a
        // block at portZelle, laid out kind by kind with kPorts entries each. Example: index 7
        // gives port 2 and kind 1, so cell portZelle + kPorts + 2.
        const int port = s->index / 3;
        const int art = s->index % 3;
        Knoten k;
        k.art = Wertart::Ganz;
        k.typ = Typ::Byte;
        if (art == 2) {
            k.op = KOp::Pin;
            k.k = port;
        } else {
            k.op = KOp::Global;
            k.k = m_k.portZelle + art * kPorts + port;
        }
        return bitzugriff(knoten(k));
    }
    case Symbol::Art::Variable: {
        const Variable &v = m_k.variablen[std::size_t(s->index)];
        Knoten k;
        k.art = wertartVon(v.typ);
        k.typ = v.typ;
        k.c = v.laenge;
        // An array is always used with an index, which is converted to Ganz and kept in a.
        if (v.anzahl > 0) {
            if (!ist(u"("))
                fehler(QString::fromUtf8("»%1« ist ein Feld: Index fehlt").arg(name.original));
            weiter();
            k.a = alsArt(ausdruck(), Wertart::Ganz);
            erwarte(u")");
            k.op = KOp::Feld;
            k.k = s->index;
        } else {
            k.op = KOp::Global;
            k.k = v.zelle;
        }
        return bitzugriff(knoten(k));
    }
    case Symbol::Art::Parameter:
    case Symbol::Art::Lokal: {
        const Unterprogramm &u = m_k.unterprogramme[std::size_t(m_sub)];
        Knoten k;
        if (s->art == Symbol::Art::Parameter) {
            const Parameter &p = u.parameter[std::size_t(s->index)];
            k.typ = p.typ;
            k.op = p.byRef ? KOp::Ref : KOp::Lokal;
            k.k = p.offset;
        } else {
            // index: offset << 3 | type
            k.typ = Typ(s->index & 7);
            k.op = KOp::Lokal;
            k.k = s->index >> 3;
        }
        k.art = wertartVon(k.typ);
        return bitzugriff(knoten(k));
    }
    case Symbol::Art::Unterprogramm: {
        const Unterprogramm &u = m_k.unterprogramme[std::size_t(s->index)];
        // Inside a function its name without arguments is the result.
        if (s->index == m_sub && u.funktion && !ist(u"(")) {
            Knoten k;
            k.typ = u.ergebnistyp;
            k.art = wertartVon(u.ergebnistyp);
            k.op = KOp::Lokal;
            k.k = u.ergebnisOffset;
            return bitzugriff(knoten(k));
        }
        if (!u.funktion)
            fehler(QString::fromUtf8("»%1« ist eine Sub und hat keinen Wert").arg(name.original));
        // Watching mode only reads values, so user functions are not called there.
        if (m_beobachtung)
            fehler(QString::fromUtf8("Hier wird keine Funktion aufgerufen: »%1«").arg(name.original));
        std::vector<std::int32_t> argumente;
        if (ist(u"("))
            argumente = argumentliste();
        return aufrufKnoten(s->index, argumente);
    }
    }
    fehler(QString::fromUtf8("Unbekannter Name »%1«").arg(name.original));
}

// The built-in functions; -1 when the name is none of them.
std::int32_t Uebersetzer::eingebaut(const QString &name)
{
    const Eintrag *e = eintragVon(name);
    // Anzeige exists only in watching mode. Elsewhere the name goes on to the symbol table.
    if (!e || (e->op == KOp::Anzeige && !m_beobachtung))
        return -1;
    // A user's array or function of the same name wins.
    if (suchen(name))
        return -1;

    Knoten k;
    k.op = e->op;
    k.art = e->ergebnis;
    k.typ = e->ergebnis == Wertart::Text ? Typ::String : Typ::Long;
    // start marks the '(' so that every function except Lookup can rewind and read an ordinary
    // argument list.
    const int start = m_pos;
    erwarte(u"(");
    if (e->op == KOp::Lookup || e->op == KOp::Lookupstr) {
        // Lookup(index, LABEL): the label names a Data table.
        k.a = alsArt(ausdruck(), Wertart::Ganz);
        erwarte(u",");
        const Token &marke = aktuell();
        if (marke.art != Tokenart::Name)
            fehler(QString::fromUtf8("Marke erwartet"));
        weiter();
        const auto m = m_u.marken.constFind(marke.wort);
        if (m == m_u.marken.constEnd())
            fehler(QString::fromUtf8("Unbekannte Marke »%1«").arg(marke.original));
        // The node keeps the label's Data table in k, and the index expression in a.
        k.k = m->daten;
        erwarte(u")");
        return knoten(k);
    }
    m_pos = start;
    const std::vector<std::int32_t> argumente = argumentliste();
    // Mid(s, start) takes the rest of s.
    if (int(argumente.size()) != e->stellen && !(e->op == KOp::Mid && argumente.size() == 2))
        fehler(QString::fromUtf8("»%1« erwartet %2 Argumente, nicht %3")
                   .arg(QStringView(e->name))
                   .arg(e->stellen)
                   .arg(argumente.size()));
    // Every table entry needs at least one argument, so index 0 exists once the count check has
    // passed.
    std::int32_t a = argumente[0];
    switch (e->op) {
    case KOp::Abs:
    case KOp::Sgn: {
        // Abs and Sgn keep a float a float.
        if (kn(a).art == Wertart::Text)
            fehler(QString::fromUtf8("Zeichenkette statt Zahl"));
        k.art = kn(a).art;
        k.typ = k.art == Wertart::Fliess ? Typ::Single : Typ::Long;
        if (e->op == KOp::Sgn)
            k.art = Wertart::Ganz, k.typ = Typ::Long;
        break;
    }
    case KOp::ZuText:
        if (kn(a).art == Wertart::Text)
            fehler(QString::fromUtf8("Str braucht eine Zahl"));
        break;
    case KOp::Low:
    case KOp::High:
    case KOp::Chr:
    case KOp::Hex:
    case KOp::Getadc:
    case KOp::Space:
    case KOp::Anzeige:
        if (e->op == KOp::Hex)
            k.c = int(kn(a).typ); // the width of the digits follows the type
        a = alsArt(a, Wertart::Ganz);
        break;
    case KOp::Val:
        k.art = Wertart::Fliess; // "3.5" stays 3.5; integer places cut it
        k.typ = Typ::Single;
        [[fallthrough]];
    // The remaining functions take a text as their first argument; only String takes its count
    // first.
    default:
        if (e->op != KOp::String_)
            a = alsArt(a, Wertart::Text);
        else
            a = alsArt(a, Wertart::Ganz);
        break;
    }
    k.a = a;
    // String with a text second argument uses that text's first character and sets c to 1. A
    // numeric second argument goes through the branch below as Ganz.
    if (e->op == KOp::String_ && kn(argumente[1]).art == Wertart::Text) {
        k.b = argumente[1]; // String(3, "x"): its first character
        k.c = 1;
    } else if (argumente.size() > 1) {
        // Format's second argument is its pattern text; for Left, Right, Mid, Lookup and the
        // numeric form of String it is an integer.
        k.b = alsArt(argumente[1], e->op == KOp::Format ? Wertart::Text : Wertart::Ganz);
    }
    // Only Mid takes a third argument, its length.
    if (argumente.size() > 2)
        k.c = alsArt(argumente[2], Wertart::Ganz);
    return knoten(k);
}
