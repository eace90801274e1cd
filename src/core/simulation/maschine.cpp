/*
 * Runs a compiled program of statements and expression nodes on a simulated controller, one pass
 * at a time. durchlauf enters ausfuehren, which steps m_pc through the statements until the main
 * loop jumps back, End is thrown, or fehler throws a Laufzeitfehler that durchlauf records; each
 * later pass resumes at the saved m_pc. Numbers live in 64-bit cells of m_speicher (Singles as
 * their float bits) and strings in m_texte, with the globals first and call frames stacked above
 * them at m_sp and m_tsp. ganz, fliess and text evaluate nodes recursively, the schreibe methods
 * narrow and store results, and functions inside expressions re-enter ausfuehren through funktion
 * until their frame is popped.
 */
#include "core/simulation/maschine.h"

#include "core/simulation/rechnen.h"
#include "core/text/ansi.h"

#include <QLocale>

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace {

// Strings of the controller hold at most this many characters.
constexpr std::size_t kTextlaenge = 254;
// Functions called inside expressions nest the machine's own loop; deeper than
// this they would eat the process's stack.
constexpr int kVerschachtelung = 200;
// The terminal keeps its last lines only.
constexpr int kTerminalzeilen = 10'000;

// The end statement, thrown through nested runs of functions.
struct Programmende
{
};

// The node kinds that name a storage place; only these can be passed by reference or written as
// text.
bool istPlatz(KOp op)
{
    return op == KOp::Global || op == KOp::Lokal || op == KOp::Ref || op == KOp::Feld;
}

std::string zahlText(std::int64_t v)
{
    return std::to_string(v);
}

// Seven significant digits in 'g' form: 0.1 gives "0.1", 1234567 gives "1234567", and 12345678
// switches to exponent form.
std::string fliessText(double f)
{
    return QByteArray::number(f, 'g', 7).toStdString();
}

// Only blanks are removed, not tabs. For example, "  ab " trimmed on both sides gives "ab" and
// trimmed only on the left gives "ab ".
std::string trimmen(const std::string &s, bool links, bool rechts)
{
    std::size_t a = 0, e = s.size();
    while (links && a < e && s[a] == ' ')
        ++a;
    while (rechts && e > a && s[e - 1] == ' ')
        --e;
    return s.substr(a, e - a);
}

// Format("1234", "00.00") -> "12.34", Format("5", "000") -> "005",
// Format("-5", "+000") -> "-005": the digits are placed into the mask from the
// right; '0' places pad with zeros, blanks with blanks, the '.' is kept.
std::string formatieren(const std::string &zahl, const std::string &maske)
{
    // Only digits and a minus sign are taken from the number, so a '.' in it is dropped. Tracing
    // "12.5" with mask "000.0": the digits are "125", placed from the right as 5, then the kept
    // '.', then 2 and 1, and the last '0' pads, giving "012.5".
    std::string ziffern;
    bool negativ = false;
    for (char c : zahl) {
        if (c == '-')
            negativ = true;
        else if (std::isdigit(static_cast<unsigned char>(c)))
            ziffern += c;
    }
    // A leading '+' in the mask forces a sign, so positive numbers get "+" as well.
    const bool vorzeichen = !maske.empty() && maske.front() == '+';
    std::string rumpf = vorzeichen ? maske.substr(1) : maske;
    std::string ergebnis(rumpf.size(), ' ');
    std::size_t d = ziffern.size();
    for (std::size_t i = rumpf.size(); i > 0; --i) {
        const char m = rumpf[i - 1];
        // A ',' in the mask is kept in place just like '.'.
        if (m == '.' || m == ',') {
            ergebnis[i - 1] = m;
            continue;
        }
        if (d > 0)
            ergebnis[i - 1] = ziffern[--d];
        else
            ergebnis[i - 1] = m == '0' ? '0' : ' ';
    }
    // Digits the mask cannot hold go in front, as nothing may be lost.
    ergebnis = ziffern.substr(0, d) + ergebnis;
    if (vorzeichen || negativ)
        ergebnis = (negativ ? "-" : "+") + ergebnis;
    // The result is cut to the controller's string length.
    return ergebnis.substr(0, kTextlaenge);
}

} // namespace

Maschine::Maschine(const Kompilat &kompilat, const Grenzen &grenzen) : m_k(kompilat), m_grenzen(grenzen)
{
    // The depth is kept between 1 and 100000 before it sizes the memory below.
    m_grenzen.aufruftiefe = std::clamp(m_grenzen.aufruftiefe, 1, 100'000);
    // rahmen and trahmen become the largest number of cells and strings any single sub needs.
    std::int64_t rahmen = 0, trahmen = 0;
    for (const Unterprogramm &u : m_k.unterprogramme) {
        rahmen = std::max<std::int64_t>(rahmen, u.zahlen);
        trahmen = std::max<std::int64_t>(trahmen, u.texte);
    }
    // The frames of the deepest allowed chain of calls, so a cell never moves.
    m_speicher.assign(std::size_t(m_k.globaleZahlen + rahmen * (m_grenzen.aufruftiefe + 1)), 0);
    m_texte.assign(std::size_t(m_k.globaleTexte + trahmen * (m_grenzen.aufruftiefe + 1)), std::string());
    // Frames grow upward from just past the globals.
    m_sp = m_k.globaleZahlen;
    m_tsp = m_k.globaleTexte;
    // One state per Debounce statement, holding whether its press has already been taken.
    m_debounce.assign(std::size_t(m_k.debounceZustaende), 0);
    // Indexed by statement number; filled in by rueckkehr and read by blockwert.
    m_blockwert.assign(m_k.anweisungen.size(), 0);
    // -1 marks a statement whose value was never recorded.
    m_blockDurchlauf.assign(m_k.anweisungen.size(), -1);
    // Single variables start as 0.0, whose bits are 0 as well.
}

void Maschine::fehler(const QString &text) const
{
    // Never returns, which is why the evaluators can end with a call to fehler and no return.
    throw Laufzeitfehler{text};
}

Maschine::Halt Maschine::durchlauf()
{
    // Once the program has ended or failed, every later call reports the same state and runs
    // nothing.
    if (m_beendet)
        return Halt::Ende;
    if (!m_fehlertext.isEmpty())
        return Halt::Fehler;
    // The statement counter restarts each pass, so the limit applies per pass and includes
    // statements run inside nested functions.
    m_zaehler = 0;
    m_verschachtelung = 0;
    m_durchlaufFertig = false;
    try {
        // With limit 0 the check after Rueckkehr can never hold, so this returns only at the main
        // loop's jump or through an exception.
        ausfuehren(0);
    } catch (const Programmende &) {
        m_beendet = true;
        // End counts as a finished pass but adds no pass time to the clock.
        ++m_durchlaeufe;
        return Halt::Ende;
    } catch (const Laufzeitfehler &f) {
        m_fehlertext = f.text;
        // m_pc still points at the failing statement, since no handler moved it before the throw.
        m_fehleranweisung = m_pc;
        // The statement of the program's own text that led here: the
        // innermost call from it, or the statement itself.
        m_fehleraufruf = -1;
        // A statement counts as the program's own when its source entry has an empty file name.
        const auto eigen = [this](std::int32_t a) {
            return a >= 0 && m_k.quellen[std::size_t(m_k.anweisungen[std::size_t(a)].quelle)].datei.isEmpty();
        };
        if (eigen(m_pc)) {
            m_fehleraufruf = m_pc;
        } else {
            // The stack is searched from the innermost frame outward, and it is still intact
            // because nothing popped it after the throw.
            for (std::size_t i = m_stapel.size(); i > 0; --i) {
                if (eigen(m_stapel[i - 1].aufrufstelle)) {
                    m_fehleraufruf = m_stapel[i - 1].aufrufstelle;
                    break;
                }
            }
        }
        return Halt::Fehler;
    }
    ++m_durchlaeufe;
    // Each completed pass advances the simulated clock by a fixed pass time on top of any waits.
    m_zeitUs += m_grenzen.durchlaufzeitUs;
    return Halt::Durchlauf;
}

// Tells whether a loop-back jump numbered nummer ends a pass. Jumps taken inside a sub or Gosub
// never count. The first numbered jump taken at the top level fixes the main loop, and from then
// on only that number matches.
bool Maschine::hauptschleife(std::int32_t nummer)
{
    if (!m_stapel.empty())
        return false;
    if (m_hauptschleife < 0)
        m_hauptschleife = nummer;
    return m_hauptschleife == nummer;
}

// Executes statements from m_pc until the main loop closes a pass or, inside funktion, until
// Rueckkehr drops the stack below grenze. Everything else leaves by exception.
void Maschine::ausfuehren(std::size_t grenze)
{
    const Anweisung *code = m_k.anweisungen.data();
    for (;;) {
        const Anweisung &s = code[m_pc];
        // m_zaehler is shared with nested function runs, so a loop inside a function also hits
        // this limit. The number is formatted with German digit grouping.
        if (++m_zaehler > m_grenzen.anweisungen)
            fehler(QString::fromUtf8("Durchlauf nach %1 Anweisungen abgebrochen (Endlosschleife?)")
                       .arg(QLocale(QLocale::German).toString(qlonglong(m_grenzen.anweisungen))));
        switch (s.op) {
        case AOp::Nichts:
            ++m_pc;
            break;
        case AOp::Zuweisen:
            zuweisen(s.a, s.b);
            ++m_pc;
            break;
        case AOp::Springe:
            m_pc = s.a;
            // d holds the jump's loop number, or a negative value when it is not a loop-back. m_pc
            // already holds the target, so the next pass starts at the loop head.
            if (s.d >= 0 && hauptschleife(s.d)) {
                m_durchlaufFertig = true;
                return;
            }
            break;
        case AOp::SpringeWennNicht:
        case AOp::SpringeWenn:
            // The branch is taken when the truth of a matches the kind of jump: SpringeWenn jumps
            // on nonzero, SpringeWennNicht jumps on zero.
            if ((ganz(s.a) != 0) == (s.op == AOp::SpringeWenn)) {
                m_pc = s.b;
                if (s.d >= 0 && hauptschleife(s.d)) {
                    m_durchlaufFertig = true;
                    return;
                }
            } else {
                ++m_pc;
            }
            break;
        // a is the counter, b the end value, c the step and d the statement after the loop. A step
        // of zero counts as upward. For example, For i = 1 To 0 finds 1 > 0 and skips the body
        // entirely.
        case AOp::ForAnfang: {
            bool vorbei;
            if (m_k.knoten[std::size_t(s.a)].art == Wertart::Fliess) {
                const double v = fliess(s.a), e = fliess(s.b), st = fliess(s.c);
                vorbei = st >= 0 ? v > e : v < e;
            } else {
                const std::int64_t v = ganz(s.a), e = ganz(s.b), st = ganz(s.c);
                vorbei = st >= 0 ? v > e : v < e;
            }
            m_pc = vorbei ? s.d : m_pc + 1;
            break;
        }
        case AOp::ForWeiter: {
            // The next value is compared before it is stored, so a Byte loop
            // to 255 ends instead of wrapping round to 0.
            bool vorbei;
            if (m_k.knoten[std::size_t(s.a)].art == Wertart::Fliess) {
                const double st = fliess(s.c);
                const double neu = rechnen::single(fliess(s.a) + st);
                const double e = fliess(s.b);
                schreibeFliess(s.a, neu);
                vorbei = st >= 0 ? neu > e : neu < e;
            } else {
                const std::int64_t st = ganz(s.c);
                const std::int64_t neu = rechnen::plus(ganz(s.a), st);
                const std::int64_t e = ganz(s.b);
                schreibeGanz(s.a, neu);
                vorbei = st >= 0 ? neu > e : neu < e;
            }
            // While not past the end, control returns to d, the first statement of the body.
            m_pc = vorbei ? m_pc + 1 : s.d;
            break;
        }
        case AOp::Aufruf:
            // a is the sub, b the first of c argument nodes. The return address is the statement
            // after the call.
            rahmenAufbauen(s.a, s.b, s.c, m_pc + 1);
            // Recorded for error reporting and for the value that rueckkehr stores per call.
            m_stapel.back().aufrufstelle = m_pc;
            m_pc = m_k.unterprogramme[std::size_t(s.a)].einstieg;
            break;
        case AOp::Rueckkehr:
            rueckkehr();
            // Only true when this was the frame funktion built, whose return address is -1.
            // funktion then restores m_pc itself.
            if (m_stapel.size() < grenze)
                return;
            break;
        case AOp::Gosub:
            if (int(m_stapel.size()) >= m_grenzen.aufruftiefe)
                fehler(QString::fromUtf8("Mehr als %1 Aufrufe ineinander (Gosub oder Sub)").arg(m_grenzen.aufruftiefe));
            // A Gosub frame keeps the current bases and stack tops, so it takes no cells but still
            // counts toward the depth limit.
            m_stapel.push_back(Rahmen{m_pc + 1, m_pc, m_basis, m_tbasis, m_sp, m_tsp, true});
            m_pc = s.a;
            break;
        case AOp::Return:
            // Only a Gosub frame can be popped here; Return with only a sub's frame on top is an
            // error.
            if (m_stapel.empty() || !m_stapel.back().gosub)
                fehler(QString::fromUtf8("Return ohne Gosub"));
            m_pc = m_stapel.back().ruecksprung;
            m_stapel.pop_back();
            break;
        case AOp::Ende:
            // Thrown through any nested funktion calls up to durchlauf.
            throw Programmende{};
        case AOp::Incr:
        case AOp::Decr: {
            const std::int64_t schritt = s.op == AOp::Incr ? 1 : -1;
            // A Single steps by 1.0, while whole types go through rechnen::plus and are narrowed
            // on store.
            if (m_k.knoten[std::size_t(s.a)].art == Wertart::Fliess)
                schreibeFliess(s.a, fliess(s.a) + double(schritt));
            else
                schreibeGanz(s.a, rechnen::plus(ganz(s.a), schritt));
            ++m_pc;
            break;
        }
        case AOp::Setzen:
        case AOp::Loeschen:
        case AOp::Kippen: {
            // A whole variable: its bit 0.
            const std::int64_t v = ganz(s.a);
            // For example, with v = 6: Setzen gives 7, Loeschen gives 6 and Kippen gives 7.
            schreibeGanz(s.a, s.op == AOp::Setzen ? (v | 1) : s.op == AOp::Loeschen ? (v & ~std::int64_t(1)) : (v ^ 1));
            ++m_pc;
            break;
        }
        case AOp::Schieben:
        case AOp::Rotieren: {
            // The count is clamped to 0..64 before the cast to int, and s.c == 1 is passed on as
            // the direction flag.
            const std::int64_t n = std::clamp<std::int64_t>(ganz(s.b), 0, 64);
            const std::int64_t v = ganz(s.a);
            if (s.op == AOp::Schieben)
                schreibeGanz(s.a, rechnen::schieben(v, int(n), s.c == 1));
            else
                schreibeGanz(s.a, rechnen::rotieren(m_k.knoten[std::size_t(s.a)].typ, v, int(n), s.c == 1));
            ++m_pc;
            break;
        }
        case AOp::Lesen:
            lesen(s.a);
            ++m_pc;
            break;
        case AOp::Restore:
            // a is an index into the data table, from which the next Read takes its value.
            m_datenzeiger = std::size_t(s.a);
            ++m_pc;
            break;
        case AOp::Lcd:
            m_anzeige.schreiben(text(s.a));
            ++m_pc;
            break;
        case AOp::Locate: {
            const std::int64_t z = ganz(s.a), sp = ganz(s.b);
            // The position is clamped to -1..99 before the cast so huge values cannot wrap into
            // range; setzen decides whether the spot exists.
            if (!m_anzeige.setzen(int(std::clamp<std::int64_t>(z, -1, 99)), int(std::clamp<std::int64_t>(sp, -1, 99))))
                fehler(QString::fromUtf8("Locate %1,%2 liegt nicht auf der Anzeige (2 Zeilen, 40 Stellen je Zeile)")
                           .arg(z)
                           .arg(sp));
            ++m_pc;
            break;
        }
        case AOp::Cls:
            m_anzeige.loeschen();
            ++m_pc;
            break;
        case AOp::Home:
            m_anzeige.heim(s.a);
            ++m_pc;
            break;
        case AOp::Cursor:
            m_anzeige.cursor(s.a);
            ++m_pc;
            break;
        case AOp::Shiftlcd:
            m_anzeige.schieben(s.a == 1);
            ++m_pc;
            break;
        case AOp::Print:
            drucken(s);
            ++m_pc;
            break;
        case AOp::Warten:
            // b is the number of microseconds per unit of the wait.
            warten(ganz(s.a), s.b);
            ++m_pc;
            break;
        // a is the pin expression, b the wanted state and c the target. d holds the state index
        // times two, plus one for the Gosub form.
        case AOp::Debounce: {
            // The branch is taken once per press: when the pin reads the state
            // after the settling time and did not at the statement before.
            std::uint8_t &gedrueckt = m_debounce[std::size_t(s.d / 2)];
            const bool gleich = (ganz(s.a) != 0) == (s.b != 0);
            if (!gleich) {
                // Leaving the wanted state rearms the statement for the next press.
                gedrueckt = 0;
                ++m_pc;
                break;
            }
            if (gedrueckt) {
                ++m_pc;
                break;
            }
            // The settling time is added to the clock and the pin is read again.
            m_zeitUs += m_k.debounceUs;
            if ((ganz(s.a) != 0) != (s.b != 0)) {
                ++m_pc;
                break;
            }
            gedrueckt = 1;
            // An odd d is the Gosub form: a return frame brings a later Return back to the
            // statement after this one.
            if (s.d % 2 == 1) {
                if (int(m_stapel.size()) >= m_grenzen.aufruftiefe)
                    fehler(QString::fromUtf8("Mehr als %1 Aufrufe ineinander (Gosub oder Sub)").arg(m_grenzen.aufruftiefe));
                m_stapel.push_back(Rahmen{m_pc + 1, m_pc, m_basis, m_tbasis, m_sp, m_tsp, true});
            }
            m_pc = s.c;
            break;
        }
        case AOp::Fehlerstopp:
            // a indexes the text table, where the message for this stop is kept.
            fehler(QString::fromStdString(m_k.texte[std::size_t(s.a)]));
        }
    }
}

// Pushes a sub's frame and fills its parameters. The arguments are evaluated while m_basis still
// points at the caller's frame, since the new bases are set only at the end.
void Maschine::rahmenAufbauen(std::int32_t sub, std::int32_t argumente, std::int32_t anzahl, std::int32_t ruecksprung)
{
    if (int(m_stapel.size()) >= m_grenzen.aufruftiefe)
        fehler(QString::fromUtf8("Mehr als %1 Aufrufe ineinander (Gosub oder Sub)").arg(m_grenzen.aufruftiefe));
    const Unterprogramm &u = m_k.unterprogramme[std::size_t(sub)];
    const std::int32_t basis = m_sp, tbasis = m_tsp;
    // The frame is taken before the arguments are computed, so a function
    // called by an argument builds its own frame above it.
    std::fill_n(m_speicher.begin() + basis, u.zahlen, 0);
    for (std::int32_t i = 0; i < u.texte; ++i)
        m_texte[std::size_t(tbasis + i)].clear();
    m_sp += u.zahlen;
    m_tsp += u.texte;
    for (std::int32_t i = 0; i < anzahl; ++i) {
        const Parameter &p = u.parameter[std::size_t(i)];
        const std::int32_t n = m_k.argumente[std::size_t(argumente + i)];
        const Knoten &x = m_k.knoten[std::size_t(n)];
        const bool istText = p.typ == Typ::String;
        // By reference only when the argument is a place of the same value kind; otherwise a
        // temporary is passed.
        if (p.byRef && istPlatz(x.op) && x.art == wertartVon(p.typ)) {
            // By reference: where the place is, and its own type.
            std::int64_t ref;
            if (istText) {
                ref = std::int64_t(textIndex(x));
            } else if (x.op == KOp::Ref) {
                // A Ref argument passes on the caller's reference, which is already encoded.
                ref = m_speicher[std::size_t(m_basis + x.k)];
            } else {
                const std::size_t ort = x.op == KOp::Global  ? std::size_t(x.k)
                                        : x.op == KOp::Lokal ? std::size_t(m_basis + x.k)
                                                             : feldIndex(x);
                // A number reference packs the cell index above three type bits: for example, cell
                // 42 becomes 336 plus the type's number.
                ref = (std::int64_t(ort) << 3) | std::int64_t(x.typ);
            }
            m_speicher[std::size_t(basis + p.offset)] = ref;
            continue;
        }
        // A by-reference parameter without a matching place gets its value in a temporary slot,
        // and its reference points there, so the sub's writes stay in the frame.
        const std::int32_t wert = p.byRef ? p.tempOffset : p.offset;
        if (istText) {
            m_texte[std::size_t(tbasis + wert)] = text(n).substr(0, kTextlaenge);
        } else if (p.typ == Typ::Single) {
            m_speicher[std::size_t(basis + wert)] = rechnen::alsZelle(float(fliess(n)));
        } else {
            // Whole-number arguments are narrowed to the parameter's type.
            m_speicher[std::size_t(basis + wert)] = rechnen::aufBreite(p.typ, ganz(n));
        }
        if (p.byRef)
            m_speicher[std::size_t(basis + p.offset)] =
                istText ? std::int64_t(tbasis + wert) : (std::int64_t(basis + wert) << 3) | std::int64_t(p.typ);
    }
    // The frame stores the caller's bases together with its own start as sp and tsp, so popping it
    // frees exactly these cells.
    m_stapel.push_back(Rahmen{ruecksprung, -1, m_basis, m_tbasis, basis, tbasis, false});
    m_basis = basis;
    m_tbasis = tbasis;
}

// Pops the sub's frame, restores the caller's bases and stack tops, and continues at the return
// address. For a function frame that address is -1 and funktion sets m_pc back.
void Maschine::rueckkehr()
{
    // Gosubs left open inside the sub end with it.
    while (!m_stapel.empty() && m_stapel.back().gosub)
        m_stapel.pop_back();
    if (m_stapel.empty())
        fehler(QString::fromUtf8("Rückkehr ohne Aufruf"));
    const Rahmen r = m_stapel.back();
    m_stapel.pop_back();
    m_basis = r.basis;
    m_tbasis = r.tbasis;
    m_sp = r.sp;
    m_tsp = r.tsp;
    m_pc = r.ruecksprung;
    // For a call statement with d >= 0, the cell at offset d of variable feldF is stored for that
    // statement, together with the pass number, and read back later through blockwert.
    if (r.aufrufstelle >= 0) {
        const Anweisung &a = m_k.anweisungen[std::size_t(r.aufrufstelle)];
        if (a.op == AOp::Aufruf && a.d >= 0) {
            const Variable &f = m_k.variablen[std::size_t(m_k.feldF)];
            m_blockwert[std::size_t(r.aufrufstelle)] = m_speicher[std::size_t(f.zelle + a.d)];
            m_blockDurchlauf[std::size_t(r.aufrufstelle)] = m_durchlaeufe;
        }
    }
}

// Runs a function from inside an expression by nesting ausfuehren. It saves m_pc and the stack
// depth, builds the frame, and runs until the frame is popped. A Single result is written to *f
// and a String result to *t; the raw cell is returned for whole types.
std::int64_t Maschine::funktion(std::int32_t n, double *f, std::string *t)
{
    const Knoten &x = m_k.knoten[std::size_t(n)];
    // This limits C++ recursion, not the program's call depth. An exception leaves the counter
    // raised, and durchlauf resets it at the next pass.
    if (m_verschachtelung >= kVerschachtelung)
        fehler(QString::fromUtf8("Funktionen zu tief ineinander aufgerufen"));
    const Unterprogramm &u = m_k.unterprogramme[std::size_t(x.a)];
    const std::int32_t pc = m_pc;
    const std::size_t tiefe = m_stapel.size();
    rahmenAufbauen(x.a, x.b, x.c, -1);
    m_stapel.back().aufrufstelle = pc;
    // Read after rahmenAufbauen, so these are the new frame's bases, needed to find the result
    // once it has been popped.
    const std::int32_t basis = m_basis, tbasis = m_tbasis;
    m_pc = u.einstieg;
    ++m_verschachtelung;
    // Returns as soon as Rueckkehr brings the stack back to tiefe.
    ausfuehren(tiefe + 1);
    --m_verschachtelung;
    m_pc = pc;
    // The frame is gone but its cells are untouched until the next call.
    if (u.ergebnistyp == Typ::String) {
        *t = m_texte[std::size_t(tbasis + u.ergebnisOffset)];
        return 0;
    }
    const std::int64_t zelle = m_speicher[std::size_t(basis + u.ergebnisOffset)];
    if (u.ergebnistyp == Typ::Single)
        *f = rechnen::ausZelle(zelle);
    return zelle;
}

// x.k names the variable and x.a the index expression, which must lie in 0..anzahl-1. The result
// is an absolute index into m_speicher, or into m_texte for string arrays.
std::size_t Maschine::feldIndex(const Knoten &x)
{
    const Variable &v = m_k.variablen[std::size_t(x.k)];
    const std::int64_t i = ganz(x.a);
    if (i < 0 || i >= v.anzahl)
        fehler(QString::fromUtf8("Index %1 liegt außerhalb von %2(0 bis %3)").arg(i).arg(v.name).arg(v.anzahl - 1));
    return std::size_t(v.zelle + i);
}

// Ref holds a plain string index, which is why its value is used as is.
std::size_t Maschine::textIndex(const Knoten &x)
{
    switch (x.op) {
    case KOp::Global: return std::size_t(x.k);
    case KOp::Lokal: return std::size_t(m_tbasis + x.k);
    case KOp::Ref: return std::size_t(m_speicher[std::size_t(m_basis + x.k)]);
    default: return feldIndex(x);
    }
}

// The port cells hold kPorts output registers followed by kPorts direction registers; a set
// direction bit marks an output.
std::int64_t Maschine::pin(int port) const
{
    const std::int64_t ausgang = m_speicher[std::size_t(m_k.portZelle + port)];
    const std::int64_t richtung = m_speicher[std::size_t(m_k.portZelle + kPorts + port)];
    // An output pin reads what the program drives, an input what comes in.
    return (eingang[std::size_t(port)] & ~richtung & 0xFF) | (ausgang & richtung);
}

// Evaluates a node as a whole number, recursing into its operands. Every error leaves through
// fehler.
std::int64_t Maschine::ganz(std::int32_t n)
{
    const Knoten &x = m_k.knoten[std::size_t(n)];
    switch (x.op) {
    case KOp::GanzKonst: return x.k;
    case KOp::Global: return m_speicher[std::size_t(x.k)];
    case KOp::Lokal: return m_speicher[std::size_t(m_basis + x.k)];
    // The cell index is the reference with its three type bits shifted off.
    case KOp::Ref: return m_speicher[std::size_t(m_speicher[std::size_t(m_basis + x.k)] >> 3)];
    case KOp::Feld: return m_speicher[feldIndex(x)];
    case KOp::Pin: return pin(int(x.k));
    case KOp::Bit: {
        const std::int64_t v = ganz(x.a);
        const std::int64_t b = ganz(x.b);
        // The bit number must fit the operand's type width.
        if (b < 0 || b >= rechnen::bitbreite(m_k.knoten[std::size_t(x.a)].typ))
            fehler(QString::fromUtf8("Bit %1 gibt es nicht").arg(b));
        return (v >> b) & 1;
    }
    case KOp::ZuGanz: return rechnen::ganzAus(fliess(x.a));
    case KOp::Plus: return rechnen::plus(ganz(x.a), ganz(x.b));
    case KOp::Minus: return rechnen::minus(ganz(x.a), ganz(x.b));
    case KOp::Mal: return rechnen::mal(ganz(x.a), ganz(x.b));
    case KOp::Durch:
    case KOp::Ganzdurch:
    case KOp::Mod: {
        const std::int64_t a = ganz(x.a), b = ganz(x.b);
        if (b == 0)
            fehler(QString::fromUtf8("Division durch null"));
        // Durch and Ganzdurch both divide as whole numbers here.
        return x.op == KOp::Mod ? rechnen::rest(a, b) : rechnen::durch(a, b);
    }
    case KOp::Neg: return rechnen::minus(0, ganz(x.a));
    case KOp::Und: return ganz(x.a) & ganz(x.b);
    case KOp::Oder: return ganz(x.a) | ganz(x.b);
    case KOp::Xoder: return ganz(x.a) ^ ganz(x.b);
    case KOp::Nicht: return ~ganz(x.a);
    case KOp::Gleich:
    case KOp::Ungleich:
    case KOp::Kleiner:
    case KOp::Groesser:
    case KOp::KleinerGleich:
    case KOp::GroesserGleich: {
        // x.c holds the value kind of the operands, which chooses how they are ordered.
        switch (Wertart(x.c)) {
        case Wertart::Ganz: return rechnen::vergleich(x.op, rechnen::ordnung(ganz(x.a), ganz(x.b)));
        case Wertart::Fliess: return rechnen::vergleich(x.op, rechnen::ordnung(fliess(x.a), fliess(x.b)));
        case Wertart::Text: return rechnen::vergleich(x.op, rechnen::ordnung(text(x.a), text(x.b)));
        }
        // Falls through to the internal error below.
        break;
    }
    case KOp::Abs: {
        const std::int64_t v = ganz(x.a);
        return v < 0 ? rechnen::minus(0, v) : v;
    }
    case KOp::Sgn: {
        if (m_k.knoten[std::size_t(x.a)].art == Wertart::Fliess) {
            const double f = fliess(x.a);
            return f < 0 ? -1 : f > 0 ? 1 : 0;
        }
        const std::int64_t v = ganz(x.a);
        return v < 0 ? -1 : v > 0 ? 1 : 0;
    }
    case KOp::Low: return ganz(x.a) & 0xFF;
    // For example, 0x1234 gives Low 0x34 and High 0x12.
    case KOp::High: return (ganz(x.a) >> 8) & 0xFF;
    case KOp::Len: return std::int64_t(text(x.a).size());
    case KOp::Asc: {
        const std::string t = text(x.a);
        // The first byte is read unsigned, and an empty string gives 0.
        return t.empty() ? 0 : std::uint8_t(t[0]);
    }
    case KOp::Lookup: {
        const std::int64_t i = ganz(x.a);
        // x.k is where this Lookup's entries start in the data table, and i is the offset from it.
        const std::int64_t stelle = x.k + i;
        if (i < 0 || stelle >= std::int64_t(m_k.daten.size()))
            fehler(QString::fromUtf8("Lookup: Eintrag %1 gibt es nicht").arg(i));
        const Datenwert &d = m_k.daten[std::size_t(stelle)];
        if (d.text)
            fehler(QString::fromUtf8("Lookup: Eintrag %1 ist eine Zeichenkette").arg(i));
        return d.fliess ? rechnen::ganzAus(d.fliesswert) : d.ganz;
    }
    case KOp::Getadc: {
        const std::int64_t kanal = ganz(x.a);
        if (kanal < 0 || kanal >= std::int64_t(adc.size()))
            fehler(QString::fromUtf8("Getadc(%1): den Kanal gibt es nicht (0 bis 7)").arg(kanal));
        return adc[std::size_t(kanal)];
    }
    case KOp::Aufruf: {
        double f = 0;
        std::string t;
        // Only the raw cell is needed here; f and t are scratch space for funktion.
        return funktion(n, &f, &t);
    }
    default:
        break;
    }
    fehler(QString::fromUtf8("Interner Fehler: kein ganzzahliger Ausdruck"));
}

// Evaluates a node as a Single, rounding each arithmetic result to float precision with
// rechnen::single.
double Maschine::fliess(std::int32_t n)
{
    const Knoten &x = m_k.knoten[std::size_t(n)];
    switch (x.op) {
    case KOp::FliessKonst: return x.f;
    case KOp::Global: return rechnen::ausZelle(m_speicher[std::size_t(x.k)]);
    case KOp::Lokal: return rechnen::ausZelle(m_speicher[std::size_t(m_basis + x.k)]);
    case KOp::Ref: return rechnen::ausZelle(m_speicher[std::size_t(m_speicher[std::size_t(m_basis + x.k)] >> 3)]);
    case KOp::Feld: return rechnen::ausZelle(m_speicher[feldIndex(x)]);
    case KOp::ZuFliess: return rechnen::single(double(ganz(x.a)));
    case KOp::Plus: return rechnen::single(fliess(x.a) + fliess(x.b));
    case KOp::Minus: return rechnen::single(fliess(x.a) - fliess(x.b));
    case KOp::Mal: return rechnen::single(fliess(x.a) * fliess(x.b));
    case KOp::Durch: {
        const double a = fliess(x.a), b = fliess(x.b);
        if (b == 0)
            fehler(QString::fromUtf8("Division durch null"));
        return rechnen::single(a / b);
    }
    // Negation and Abs need no rounding, since they keep a float value exact.
    case KOp::Neg: return -fliess(x.a);
    case KOp::Abs: return std::abs(fliess(x.a));
    case KOp::Val: {
        bool ok = false;
        // Surrounding blanks are ignored, and anything QByteArray cannot parse as a whole gives
        // 0.0: " 3.5 " gives 3.5, while "3.5x" gives 0.
        const double v = QByteArray::fromStdString(trimmen(text(x.a), true, true)).toDouble(&ok);
        return ok ? rechnen::single(v) : 0.0;
    }
    case KOp::Aufruf: {
        double f = 0;
        std::string t;
        funktion(n, &f, &t);
        return f;
    }
    default:
        break;
    }
    fehler(QString::fromUtf8("Interner Fehler: kein Ausdruck mit Komma"));
}

// Evaluates a node as a string. Results that can grow are kept to kTextlaenge characters.
std::string Maschine::text(std::int32_t n)
{
    const Knoten &x = m_k.knoten[std::size_t(n)];
    switch (x.op) {
    case KOp::TextKonst: return m_k.texte[std::size_t(x.k)];
    case KOp::Global:
    case KOp::Lokal:
    case KOp::Ref:
    case KOp::Feld: return m_texte[textIndex(x)];
    case KOp::Verketten: {
        std::string t = text(x.a);
        t += text(x.b);
        if (t.size() > kTextlaenge)
            t.resize(kTextlaenge);
        return t;
    }
    case KOp::ZuText:
        if (m_k.knoten[std::size_t(x.a)].art == Wertart::Fliess)
            return fliessText(fliess(x.a));
        return zahlText(ganz(x.a));
    case KOp::Left:
    case KOp::Right: {
        const std::string t = text(x.a);
        // The count is clamped to the string, so Left("abc", 9) gives "abc" and a negative count
        // gives "".
        const std::size_t anzahl = std::size_t(std::clamp<std::int64_t>(ganz(x.b), 0, std::int64_t(t.size())));
        return x.op == KOp::Left ? t.substr(0, anzahl) : t.substr(t.size() - anzahl);
    }
    case KOp::Mid: {
        const std::string t = text(x.a);
        const std::int64_t start = ganz(x.b);
        // A negative x.c means no count was given, which takes the rest of the string.
        const std::int64_t anzahl = x.c >= 0 ? ganz(x.c) : std::int64_t(t.size());
        if (start < 1 || start > std::int64_t(t.size()) || anzahl <= 0)
            return {};
        // The start is 1-based: Mid("Hallo", 2, 3) gives "all". substr itself stops at the end of
        // the string.
        return t.substr(std::size_t(start - 1), std::size_t(std::min<std::int64_t>(anzahl, std::int64_t(t.size()))));
    }
    // Only the low byte of the value is used.
    case KOp::Chr: return std::string(1, char(std::uint8_t(ganz(x.a))));
    case KOp::Hex: {
        const Typ typ = x.c >= 0 ? Typ(x.c) : Typ::Long;
        // For example, Hex(255) for a Byte gives "FF", and Hex(-1) as Long gives "FFFFFFFF".
        const int stellen = typ == Typ::Byte || typ == Typ::Bit ? 2 : typ == Typ::Integer || typ == Typ::Word ? 4 : 8;
        const std::uint64_t v = std::uint64_t(ganz(x.a));
        std::string t;
        for (int i = stellen - 1; i >= 0; --i)
            t += "0123456789ABCDEF"[(v >> (4 * i)) & 0xF];
        return t;
    }
    case KOp::Ucase:
    case KOp::Lcase: {
        // Through the code page, so that ä becomes Ä.
        const QString t = fromAnsi(QByteArray::fromStdString(text(x.a)));
        return toAnsi(x.op == KOp::Ucase ? t.toUpper() : t.toLower()).left(qsizetype(kTextlaenge)).toStdString();
    }
    case KOp::Trim: return trimmen(text(x.a), true, true);
    case KOp::Ltrim: return trimmen(text(x.a), true, false);
    case KOp::Rtrim: return trimmen(text(x.a), false, true);
    case KOp::Format: return formatieren(text(x.a), text(x.b));
    case KOp::Lookupstr: {
        const std::int64_t i = ganz(x.a);
        const std::int64_t stelle = x.k + i;
        if (i < 0 || stelle >= std::int64_t(m_k.daten.size()))
            fehler(QString::fromUtf8("Lookupstr: Eintrag %1 gibt es nicht").arg(i));
        const Datenwert &d = m_k.daten[std::size_t(stelle)];
        if (!d.text)
            fehler(QString::fromUtf8("Lookupstr: Eintrag %1 ist keine Zeichenkette").arg(i));
        return d.zeichen;
    }
    case KOp::Space:
        return std::string(std::size_t(std::clamp<std::int64_t>(ganz(x.a), 0, kTextlaenge)), ' ');
    case KOp::String_: {
        const std::size_t anzahl = std::size_t(std::clamp<std::int64_t>(ganz(x.a), 0, kTextlaenge));
        char zeichen;
        // x.c == 1 means the fill character is the first one of a string, with a blank for an
        // empty string; otherwise b is a character code.
        if (x.c == 1) {
            const std::string t = text(x.b);
            zeichen = t.empty() ? ' ' : t[0];
        } else {
            zeichen = char(std::uint8_t(ganz(x.b)));
        }
        return std::string(anzahl, zeichen);
    }
    case KOp::Anzeige: {
        const std::int64_t z = ganz(x.a);
        if (z < 1 || z > Anzeige::kZeilen)
            fehler(QString::fromUtf8("Anzeige(%1): die Anzeige hat die Zeilen 1 und 2").arg(z));
        // The line is converted back to the code page's bytes.
        return toAnsi(m_anzeige.zeile(int(z))).toStdString();
    }
    case KOp::Aufruf: {
        double f = 0;
        std::string t;
        funktion(n, &f, &t);
        return t;
    }
    default:
        break;
    }
    fehler(QString::fromUtf8("Interner Fehler: kein Zeichenkettenausdruck"));
}

// Stores a whole number narrowed to the place's type. A Ref takes its type from the reference's
// low three bits.
void Maschine::schreibeGanz(std::int32_t n, std::int64_t v)
{
    const Knoten &x = m_k.knoten[std::size_t(n)];
    switch (x.op) {
    case KOp::Global:
        m_speicher[std::size_t(x.k)] = rechnen::aufBreite(x.typ, v);
        return;
    case KOp::Lokal:
        m_speicher[std::size_t(m_basis + x.k)] = rechnen::aufBreite(x.typ, v);
        return;
    case KOp::Ref: {
        const std::int64_t ref = m_speicher[std::size_t(m_basis + x.k)];
        m_speicher[std::size_t(ref >> 3)] = rechnen::aufBreite(Typ(ref & 7), v);
        return;
    }
    case KOp::Feld:
        m_speicher[feldIndex(x)] = rechnen::aufBreite(x.typ, v);
        return;
    case KOp::Bit: {
        const std::int64_t b = ganz(x.b);
        if (b < 0 || b >= rechnen::bitbreite(m_k.knoten[std::size_t(x.a)].typ))
            fehler(QString::fromUtf8("Bit %1 gibt es nicht").arg(b));
        const std::int64_t alt = ganz(x.a);
        const std::int64_t maske = std::int64_t(1) << b;
        // Only bit 0 of v matters; the changed value is written back through the operand itself.
        schreibeGanz(x.a, (v & 1) ? (alt | maske) : (alt & ~maske));
        return;
    }
    default:
        break;
    }
    fehler(QString::fromUtf8("Hier kann nichts gespeichert werden"));
}

// The value is stored as float bits, so it is rounded to Single precision here.
void Maschine::schreibeFliess(std::int32_t n, double v)
{
    const Knoten &x = m_k.knoten[std::size_t(n)];
    const std::int64_t zelle = rechnen::alsZelle(float(v));
    switch (x.op) {
    case KOp::Global: m_speicher[std::size_t(x.k)] = zelle; return;
    case KOp::Lokal: m_speicher[std::size_t(m_basis + x.k)] = zelle; return;
    case KOp::Ref: m_speicher[std::size_t(m_speicher[std::size_t(m_basis + x.k)] >> 3)] = zelle; return;
    case KOp::Feld: m_speicher[feldIndex(x)] = zelle; return;
    default: break;
    }
    fehler(QString::fromUtf8("Hier kann nichts gespeichert werden"));
}

void Maschine::schreibeText(std::int32_t n, const std::string &v)
{
    const Knoten &x = m_k.knoten[std::size_t(n)];
    if (!istPlatz(x.op))
        fehler(QString::fromUtf8("Hier kann nichts gespeichert werden"));
    // A positive x.c is the place's own length limit; otherwise the controller's limit of 254
    // applies.
    const std::size_t grenze = x.c > 0 ? std::size_t(x.c) : kTextlaenge;
    m_texte[textIndex(x)] = v.substr(0, grenze);
}

void Maschine::zuweisen(std::int32_t platz, std::int32_t wert)
{
    // The kind of the target decides which evaluator reads the value.
    switch (m_k.knoten[std::size_t(platz)].art) {
    case Wertart::Ganz: schreibeGanz(platz, ganz(wert)); return;
    case Wertart::Fliess: schreibeFliess(platz, fliess(wert)); return;
    case Wertart::Text: schreibeText(platz, text(wert)); return;
    }
}

void Maschine::lesen(std::int32_t platz)
{
    if (m_datenzeiger >= m_k.daten.size())
        fehler(QString::fromUtf8("Read: keine Data-Werte mehr"));
    // The pointer moves on before the kind check, so a failed Read still uses up its entry.
    const Datenwert &d = m_k.daten[m_datenzeiger++];
    const Wertart art = m_k.knoten[std::size_t(platz)].art;
    if (d.text != (art == Wertart::Text))
        fehler(d.text ? QString::fromUtf8("Read: Zeichenkette für eine Zahlenvariable")
                      : QString::fromUtf8("Read: Zahl für eine Zeichenkette"));
    if (art == Wertart::Text)
        schreibeText(platz, d.zeichen);
    else if (art == Wertart::Fliess)
        schreibeFliess(platz, d.fliess ? d.fliesswert : double(d.ganz));
    else
        schreibeGanz(platz, d.fliess ? rechnen::ganzAus(d.fliesswert) : d.ganz);
}

void Maschine::warten(std::int64_t wert, std::int64_t faktor)
{
    // Negative waits do nothing; a day at most per statement.
    const std::int64_t us = std::clamp<std::int64_t>(wert, 0, 86'400'000'000LL / faktor) * faktor;
    m_zeitUs += us;
}

// Joins all arguments into one line. s.c == 1 leaves the line open so the next Print continues it,
// until it reaches 4096 characters, at which point it is written out anyway.
void Maschine::drucken(const Anweisung &s)
{
    QString zeile;
    for (std::int32_t i = 0; i < s.b; ++i)
        zeile += fromAnsi(QByteArray::fromStdString(text(m_k.argumente[std::size_t(s.a + i)])));
    m_offeneZeile += zeile;
    if (s.c == 1) {
        m_zeileOffen = true;
        if (m_offeneZeile.size() < 4096)
            return;
    }
    m_terminal.append(m_offeneZeile);
    m_offeneZeile.clear();
    m_zeileOffen = false;
    // Only the newest 10000 lines are kept.
    if (m_terminal.size() > kTerminalzeilen)
        m_terminal.remove(0, m_terminal.size() - kTerminalzeilen);
}

QStringList Maschine::terminal() const
{
    // The open line is shown as the last line without being closed.
    QStringList zeilen = m_terminal;
    if (m_zeileOffen)
        zeilen.append(m_offeneZeile);
    return zeilen;
}

std::int64_t Maschine::blockwert(std::int32_t anweisung, std::int64_t *durchlauf) const
{
    // A statement number out of range reports pass -1 and value 0.
    if (anweisung < 0 || std::size_t(anweisung) >= m_blockwert.size()) {
        *durchlauf = -1;
        return 0;
    }
    *durchlauf = m_blockDurchlauf[std::size_t(anweisung)];
    return m_blockwert[std::size_t(anweisung)];
}
