// The second pass: statements to the flat list, control structures to jumps.
#include "core/simulation/rechnen.h"
#include "core/simulation/uebersetzer.h"

#include <QSet>

namespace {

// Words that can begin or form part of a statement, in lower case. zeile() uses them so that
// "Cls:Print 1" runs Cls instead of making "Cls" a label.
const QSet<QString> &anweisungswoerter()
{
    // Built once, on the first call.
    static const QSet<QString> woerter = {
        QStringLiteral("dim"),      QStringLiteral("const"),   QStringLiteral("local"),    QStringLiteral("declare"),
        QStringLiteral("sub"),      QStringLiteral("function"), QStringLiteral("end"),     QStringLiteral("endif"),
        QStringLiteral("exit"),     QStringLiteral("call"),    QStringLiteral("goto"),     QStringLiteral("gosub"),
        QStringLiteral("return"),   QStringLiteral("if"),      QStringLiteral("then"),     QStringLiteral("else"),
        QStringLiteral("elseif"),   QStringLiteral("select"),  QStringLiteral("case"),     QStringLiteral("for"),
        QStringLiteral("to"),       QStringLiteral("step"),    QStringLiteral("next"),     QStringLiteral("do"),
        QStringLiteral("loop"),     QStringLiteral("until"),   QStringLiteral("while"),    QStringLiteral("wend"),
        QStringLiteral("incr"),     QStringLiteral("decr"),    QStringLiteral("set"),      QStringLiteral("reset"),
        QStringLiteral("toggle"),   QStringLiteral("shift"),   QStringLiteral("rotate"),   QStringLiteral("data"),
        QStringLiteral("read"),     QStringLiteral("restore"), QStringLiteral("lcd"),      QStringLiteral("locate"),
        QStringLiteral("cls"),      QStringLiteral("home"),    QStringLiteral("cursor"),   QStringLiteral("shiftlcd"),
        QStringLiteral("print"),    QStringLiteral("waitms"),  QStringLiteral("waitus"),   QStringLiteral("wait"),
        QStringLiteral("waits"),    QStringLiteral("debounce"), QStringLiteral("config"),  QStringLiteral("and"),
        QStringLiteral("or"),       QStringLiteral("xor"),     QStringLiteral("not"),      QStringLiteral("mod"),
        QStringLiteral("as"),       QStringLiteral("alias"),   QStringLiteral("let"),      QStringLiteral("lowerline"),
        QStringLiteral("upperline"), QStringLiteral("deflcdchar"), QStringLiteral("display"), QStringLiteral("start"),
        QStringLiteral("stop"),     QStringLiteral("rem"),     QStringLiteral("is"),       QStringLiteral("byval"),
        QStringLiteral("byref")};
    return woerter;
}

// One open control structure on the stack. offen is a pending conditional jump, and ende and
// ausgang collect jumps; blockSchliessen points all of them at the statement after the block's
// end.
struct Block
{
    enum class Art { If, Select, For, Do, While };
    Art art = Art::If;
    // The line where the block opened, used when abschliessen reports it as unclosed.
    int quelle = 0;
    std::int32_t offen = -1;           // the jump to the next ElseIf / Else / Case
    std::vector<std::int32_t> ende;    // jumps to the end
    std::vector<std::int32_t> ausgang; // Exit jumps
    // The first statement of a loop's body, where the back jump goes.
    std::int32_t anfang = -1;
    std::int32_t variable = -1, endwert = -1, schritt = -1; // For
    std::int32_t selektor = -1;                              // Select
    // In a Select this records that Case Else has been seen.
    bool elseGesehen = false;
    std::int32_t schleife = -1; // an outer loop's number
};

// Names used in error texts such as "»If« ohne »End If«".
const char16_t *blockname(Block::Art art)
{
    switch (art) {
    case Block::Art::If: return u"If";
    case Block::Art::Select: return u"Select";
    case Block::Art::For: return u"For";
    case Block::Art::Do: return u"Do";
    case Block::Art::While: return u"While";
    }
    return u"";
}

const char16_t *blockende(Block::Art art)
{
    switch (art) {
    case Block::Art::If: return u"End If";
    case Block::Art::Select: return u"End Select";
    case Block::Art::For: return u"Next";
    case Block::Art::Do: return u"Loop";
    case Block::Art::While: return u"Wend";
    }
    return u"";
}

// A jump to a label that may come later in the program; abschliessen resolves it once every label
// is known.
struct Sprungmarke
{
    // The index of the jump statement to patch.
    std::int32_t anweisung;
    QString marke;
    QString original;
    // The source line, used to report an unknown label.
    int quelle;
    bool aussen; // a Goto at the outer level: backwards it is a loop
};

} // namespace

bool istAnweisungswort(const QString &wort)
{
    return anweisungswoerter().contains(wort);
}

// Carries the second pass across lines. bloecke is the stack of open structures, sprungmarken
// holds unresolved label jumps, and ersterAufruf records calls for the final check that every
// called sub is defined.
struct Anweisungsuebersetzer
{
    Uebersetzer &u;
    Kompilat &k;
    std::vector<Block> bloecke;
    std::size_t subBloecke = 0; // blocks open when the current sub began
    // The jump that skips the current sub's body; End Sub points it past the body.
    std::int32_t subSprung = -1;
    // The line of the open Sub, used when no End Sub follows.
    int subQuelle = 0;
    std::vector<Sprungmarke> sprungmarken;
    QHash<std::int32_t, int> ersterAufruf; // sub -> the first statement calling it
    bool programmzeile = false;           // the line is the program's own, not an included file's

    explicit Anweisungsuebersetzer(Uebersetzer &x) : u(x), k(x.m_k) {}

    // The index the next emitted statement will get.
    std::int32_t hier() const { return std::int32_t(k.anweisungen.size()); }

    // Appends a statement tagged with the current source line; unused operands stay -1. The
    // returned index is what verbinden later patches.
    std::int32_t aus(AOp op, std::int32_t a = -1, std::int32_t b = -1, std::int32_t c = -1, std::int32_t d = -1)
    {
        k.anweisungen.push_back(Anweisung{op, u.aktuelleQuelle, a, b, c, d});
        return hier() - 1;
    }

    // The operand that holds the target depends on the op. Conditional jumps keep their condition
    // in a, so their target goes in b; ops not listed are left unchanged.
    void verbinden(std::int32_t anweisung, std::int32_t ziel)
    {
        Anweisung &a = k.anweisungen[std::size_t(anweisung)];
        switch (a.op) {
        case AOp::Springe:
        case AOp::Gosub:
            a.a = ziel;
            break;
        case AOp::SpringeWenn:
        case AOp::SpringeWennNicht:
            a.b = ziel;
            break;
        case AOp::ForAnfang:
            a.d = ziel;
            break;
        case AOp::Debounce:
            a.c = ziel;
            break;
        default:
            break;
        }
    }

    // Outside every sub and every loop: a loop here can be the main loop.
    bool aussen() const
    {
        // A loop inside a sub is never the main loop.
        if (u.m_sub >= 0)
            return false;
        for (const Block &b : bloecke) {
            if (b.art == Block::Art::For || b.art == Block::Art::Do || b.art == Block::Art::While)
                return false;
        }
        return true;
    }

    // A condition is converted to an integer value.
    std::int32_t bedingung() { return u.alsArt(u.ausdruck(), Wertart::Ganz); }

    Block &oberster(Block::Art art, const char16_t *wort)
    {
        // Only blocks opened since the current Sub began count, so an If of the main program
        // cannot be closed inside a sub. For example, Next with no For gives "»Next« ohne »For«".
        if (bloecke.size() <= subBloecke || bloecke.back().art != art)
            u.fehler(QString::fromUtf8("»%1« ohne »%2«").arg(QStringView(wort), QStringView(blockname(art))));
        return bloecke.back();
    }

    void blockSchliessen(Block &b)
    {
        // The pending false-jump, the jumps past earlier branches and every Exit all land on
        // hier(), the first statement after the block.
        if (b.offen >= 0)
            verbinden(b.offen, hier());
        for (std::int32_t j : b.ende)
            verbinden(j, hier());
        for (std::int32_t j : b.ausgang)
            verbinden(j, hier());
        bloecke.pop_back();
    }

    // Emits the jump with no target yet; the label's word is kept for the lookup and its original
    // spelling for the error text.
    void sprungZuMarke(AOp op)
    {
        const Token &t = u.aktuell();
        if (t.art != Tokenart::Name)
            u.fehler(QString::fromUtf8("Marke erwartet"));
        u.weiter();
        // Only a Goto at the outer level is flagged; abschliessen decides whether it jumps
        // backwards.
        const bool outer = op == AOp::Springe && aussen();
        sprungmarken.push_back(Sprungmarke{aus(op), t.wort, t.original, u.aktuelleQuelle, outer});
    }

    void zuweisen(std::int32_t platz, std::int32_t wert)
    {
        const Knoten &p = u.kn(platz);
        // The value is first converted to the place's kind of value, so the constant check below
        // sees the converted node.
        wert = u.alsArt(wert, p.art);
        const Knoten &w = u.kn(wert);
        // For example, a written 300 assigned to a Byte place, if rechnen::passt rejects it, emits
        // a Fehlerstopp with the text "Konstante 300 passt nicht in Byte" in place of the
        // assignment.
        if (w.op == KOp::GanzKonst && w.b == 1 && !rechnen::passt(p.typ, w.k)) {
            // Kept for when the statement runs: a written number (or a Const
            // of one) that the place cannot hold. Computed values wrap.
            k.texte.push_back(QString::fromUtf8("Konstante %1 passt nicht in %2")
                                  .arg(w.k)
                                  .arg(typname(p.typ))
                                  .toUtf8()
                                  .toStdString());
            // The stop statement carries the index of its message in k.texte.
            aus(AOp::Fehlerstopp, std::int32_t(k.texte.size() - 1));
            return;
        }
        aus(AOp::Zuweisen, platz, wert);
    }

    static QString typname(Typ typ)
    {
        switch (typ) {
        case Typ::Bit: return QStringLiteral("Bit");
        case Typ::Byte: return QStringLiteral("Byte");
        case Typ::Integer: return QStringLiteral("Integer");
        case Typ::Word: return QStringLiteral("Word");
        case Typ::Long: return QStringLiteral("Long");
        case Typ::Single: return QStringLiteral("Single");
        case Typ::String: return QStringLiteral("String");
        }
        return {};
    }

    void aufruf(std::int32_t sub)
    {
        std::vector<std::int32_t> argumente;
        const int start = u.m_pos;
        // A "(" may open the argument list or only begin the first argument. With "Foo (a+1)*2, b"
        // the list stops after "(a+1)", tokens remain, and the position is reset so that "(a+1)*2"
        // and "b" are read as plain expressions.
        if (u.ist(u"(")) {
            argumente = u.argumentliste();
            if (!u.amEnde()) {
                argumente.clear();
                u.m_pos = start;
            }
        }
        // Without parentheses, arguments are read as expressions separated by commas up to the end
        // of the statement.
        if (argumente.empty() && !u.amEnde()) {
            do {
                argumente.push_back(u.ausdruck());
            } while (u.nimm(u","));
        }
        const std::int32_t n = u.aufrufKnoten(sub, argumente);
        std::int32_t block = -1;
        // A block's call: its number is the first argument; F(Nr) after the
        // call is the block's value.
        if (programmzeile && u.m_sub < 0 && k.feldF >= 0 && !argumente.empty()) {
            const Knoten &nr = u.kn(argumente[0]);
            if (nr.op == KOp::GanzKonst && nr.k >= 0 && nr.k < k.variablen[std::size_t(k.feldF)].anzahl)
                block = std::int32_t(nr.k);
        }
        // The call statement takes the sub, two values from the call node and the block number.
        const std::int32_t a = aus(AOp::Aufruf, sub, u.kn(n).b, u.kn(n).c, block);
        // Only the first call is kept; abschliessen reports it if the sub was never defined.
        if (!ersterAufruf.contains(sub))
            ersterAufruf.insert(sub, a);
    }

    // sprung is the false-jump emitted by the caller; it is pointed past the Then part, or at the
    // Else part if there is one.
    void einzeiligesIf(std::int32_t sprung)
    {
        // If c Then a : b Else d : e — everything up to the line's end.
        while (u.m_pos < int(u.m_tokens->size()) && !u.ist(u"else")) {
            if (u.nimm(u":"))
                continue;
            anweisung();
            // After a statement, only the end of the line or Else may follow.
            if (!u.amEnde() && !u.ist(u"else"))
                u.fehler(QString::fromUtf8("Unerwartet: »%1«").arg(u.aktuell().original));
        }
        if (u.nimm(u"else")) {
            // "If x Then a Else b" becomes 0 SpringeWennNicht x→3, 1 a, 2 Springe→4, 3 b. The
            // false branch lands on b, and the Then part jumps over it.
            const std::int32_t ende = aus(AOp::Springe);
            verbinden(sprung, hier());
            while (u.m_pos < int(u.m_tokens->size())) {
                if (u.nimm(u":"))
                    continue;
                anweisung();
                if (!u.amEnde())
                    u.fehler(QString::fromUtf8("Unerwartet: »%1«").arg(u.aktuell().original));
            }
            verbinden(ende, hier());
        } else {
            verbinden(sprung, hier());
        }
    }

    // Turns one Case line into a single condition on the stored selector: the alternatives are
    // joined with Oder.
    void caseBedingung(Block &b)
    {
        // Case a, b To c, Is > d: any of them.
        std::int32_t gesamt = -1;
        do {
            std::int32_t teil;
            if (u.nimm(u"is")) {
                const std::int32_t op = u.vergleichsoperator();
                if (op < 0)
                    u.fehler(QString::fromUtf8("Vergleich nach »Is« erwartet"));
                // "Is > 5" compares the selector with the operator read after Is.
                teil = u.binaer(KOp(op), b.selektor, u.summe());
            } else {
                const std::int32_t von = u.summe();
                if (u.nimm(u"to")) {
                    const std::int32_t bis = u.summe();
                    // "3 To 5" becomes selector >= 3 And selector <= 5. So "Case 1, 3 To 5" tests
                    // (s = 1) Or (s >= 3 And s <= 5).
                    teil = u.binaer(KOp::Und, u.binaer(KOp::GroesserGleich, b.selektor, von),
                                    u.binaer(KOp::KleinerGleich, b.selektor, bis));
                } else {
                    teil = u.binaer(KOp::Gleich, b.selektor, von);
                }
            }
            gesamt = gesamt < 0 ? teil : u.binaer(KOp::Oder, gesamt, teil);
        } while (u.nimm(u","));
        // When no alternative matches, control jumps to the next Case or to End Select, whichever
        // patches this jump.
        b.offen = aus(AOp::SpringeWennNicht, gesamt);
    }

    void schleifenende(Block &b, AOp op, std::int32_t bedingung)
    {
        // The back edge; an outer loop's counts as the end of a Durchlauf.
        aus(op, op == AOp::Springe ? b.anfang : bedingung, op == AOp::Springe ? -1 : b.anfang, -1, b.schleife);
        // Closed after the back jump, so Exit jumps and a Do While false-test land past it.
        blockSchliessen(b);
    }

    void schleifeOeffnen(Block::Art art)
    {
        Block b;
        b.art = art;
        b.quelle = u.aktuelleQuelle;
        // anfang is taken before any test is emitted, so the back jump of While or "Do While" runs
        // the test again.
        b.anfang = hier();
        // Only loops outside every sub and loop are numbered, counting up through
        // k.hauptschleifen.
        if (aussen())
            b.schleife = k.hauptschleifen++;
        bloecke.push_back(b);
    }

    void exitAnweisung()
    {
        Block::Art art;
        // Exit Sub or Exit Function returns at once without touching the block stack.
        if (u.nimm(u"sub") || u.nimm(u"function")) {
            if (u.m_sub < 0)
                u.fehler(QString::fromUtf8("Exit Sub außerhalb einer Sub"));
            aus(AOp::Rueckkehr);
            return;
        }
        if (u.nimm(u"for"))
            art = Block::Art::For;
        else if (u.nimm(u"do"))
            art = Block::Art::Do;
        else if (u.nimm(u"while"))
            art = Block::Art::While;
        else
            u.fehler(QString::fromUtf8("Exit For, Do, While, Sub oder Function erwartet"));
        // The innermost loop of the named kind inside the current sub is exited, so Exit For in a
        // Do within a For leaves the For. The jump is patched when that loop closes.
        for (std::size_t i = bloecke.size(); i > subBloecke; --i) {
            if (bloecke[i - 1].art == art) {
                bloecke[i - 1].ausgang.push_back(aus(AOp::Springe));
                return;
            }
        }
        u.fehler(QString::fromUtf8("Exit %1 außerhalb einer %1-Schleife").arg(QStringView(blockname(art))));
    }

    void subAnfang()
    {
        const Token &t = u.aktuell();
        if (u.m_sub >= 0)
            u.fehler(QString::fromUtf8("Sub oder Function in einer anderen"));
        const Symbol *s = u.suchen(t.wort);
        if (!s || s->art != Symbol::Art::Unterprogramm)
            u.fehler(QString::fromUtf8("Name erwartet"));
        // The rest of the header is skipped, because the parameters are taken from sub.parameter,
        // not from these tokens.
        while (!u.amEnde())
            u.weiter();
        // Execution that reaches the body from above passes it over.
        subSprung = aus(AOp::Springe);
        subQuelle = u.aktuelleQuelle;
        // Blocks already open stay below this mark, so oberster and Exit do not see them inside
        // the sub.
        subBloecke = bloecke.size();
        u.m_sub = s->index;
        Unterprogramm &sub = k.unterprogramme[std::size_t(s->index)];
        // Setting einstieg marks the sub as defined for the check in abschliessen.
        sub.einstieg = hier();
        u.m_lokale.clear();
        // Each parameter becomes a local symbol numbered by its position.
        for (std::size_t i = 0; i < sub.parameter.size(); ++i)
            u.m_lokale.insert(sub.parameter[i].name, Symbol{Symbol::Art::Parameter, std::int32_t(i)});
    }

    void subEnde()
    {
        if (u.m_sub < 0)
            u.fehler(QString::fromUtf8("»End Sub« ohne »Sub«"));
        // A block opened in the sub and still open is reported by its innermost member.
        if (bloecke.size() > subBloecke) {
            const Block &b = bloecke.back();
            u.fehler(QString::fromUtf8("»%1« ohne »%2«").arg(QStringView(blockname(b.art)), QStringView(blockende(b.art))));
        }
        aus(AOp::Rueckkehr);
        // The skip jump before the body now lands after the final Rueckkehr.
        verbinden(subSprung, hier());
        u.m_sub = -1;
        u.m_lokale.clear();
        subBloecke = 0;
    }

    void config()
    {
        const Token &t = u.aktuell();
        const QString &w = t.wort;
        // Only "porta" to "portd" and "pina" to "pind" are accepted; other ports fall through to
        // the words skipped below.
        const bool port = w.size() == 5 && w.startsWith(u"port") && w[4] >= u'a' && w[4] <= u'd';
        const bool pin = w.size() == 4 && w.startsWith(u"pin") && w[3] >= u'a' && w[3] <= u'd';
        if (port || pin) {
            // For example, "portc" gives 2.
            const int nr = w.back().unicode() - u'a';
            Knoten ddr;
            ddr.op = KOp::Global;
            ddr.art = Wertart::Ganz;
            ddr.typ = Typ::Byte;
            // The ddr node addresses the cell kPorts past k.portZelle, plus the port number.
            ddr.k = k.portZelle + kPorts + nr;
            std::int32_t platz = u.knoten(ddr);
            u.weiter();
            if (pin) {
                // Config Pinc.3 = Output: one direction bit.
                u.erwarte(u".");
                const Token &bit = u.aktuell();
                if (bit.art != Tokenart::Ganzzahl || bit.ganz > 7)
                    u.fehler(QString::fromUtf8("Bitnummer 0 bis 7 erwartet"));
                u.weiter();
                Knoten b;
                b.op = KOp::Bit;
                b.art = Wertart::Ganz;
                b.typ = Typ::Bit;
                b.a = platz;
                b.b = u.ganzKonst(bit.ganz);
                platz = u.knoten(b);
            }
            u.erwarte(u"=");
            std::int32_t wert;
            // Output sets one bit for a pin and all eight bits (255) for a port; Input clears
            // them.
            if (u.nimm(u"output"))
                wert = u.ganzKonst(pin ? 1 : 255);
            else if (u.nimm(u"input"))
                wert = u.ganzKonst(0);
            else
                wert = u.alsArt(u.ausdruck(), Wertart::Ganz);
            zuweisen(platz, wert);
            return;
        }
        if (w == u"debounce") {
            u.weiter();
            u.erwarte(u"=");
            // The time must be a constant; it is stored in microseconds, so 25 becomes 25000.
            const std::int32_t ms = u.konstanteGanz(u.ausdruck());
            if (ms < 0)
                u.fehler(QString::fromUtf8("Debounce-Zeit kleiner 0"));
            k.debounceUs = std::int64_t(ms) * 1000;
            return;
        }
        // The rest (display pins, ADC, timers, serial port) sets hardware
        // the simulation has no use for.
        while (!u.amEnde())
            u.weiter();
    }

    void ausgabeliste(bool lcd)
    {
        // Print a; b, c; — items; a ';' at the end keeps the line open.
        std::vector<std::int32_t> teile; // in k.argumente only at the end: calls inside add theirs
        bool offen = false;
        // The list also stops at Else, so "If c Then Print a Else Print b" works.
        while (!u.amEnde() && !u.ist(u"else")) {
            std::int32_t n = u.ausdruck();
            // A number is wrapped in a ZuText node, so every item is text.
            if (u.kn(n).art != Wertart::Text) {
                Knoten z;
                z.op = KOp::ZuText;
                z.art = Wertart::Text;
                z.typ = Typ::String;
                z.a = n;
                n = u.knoten(z);
            }
            // Lcd emits one statement per item; Print collects its items for one statement.
            if (lcd)
                aus(AOp::Lcd, n);
            else
                teile.push_back(n);
            offen = false;
            // "Print a;" leaves offen set because the line ends after the separator. "Print a; b"
            // reads b, finds no separator, clears offen and stops.
            if (u.nimm(u";") || u.nimm(u","))
                offen = true;
            else
                break;
        }
        if (!lcd) {
            // Print's operands are the first index in k.argumente, the number of items and the
            // open-line flag.
            const std::int32_t start = std::int32_t(k.argumente.size());
            k.argumente.insert(k.argumente.end(), teile.begin(), teile.end());
            aus(AOp::Print, start, std::int32_t(teile.size()), offen ? 1 : 0);
        }
    }

    void anweisung()
    {
        const Token &t = u.aktuell();
        if (t.art == Tokenart::Direktive) {
            // $regfile, $crystal, $baud and the like: settings of the real chip.
            while (!u.amEnde())
                u.weiter();
            return;
        }
        if (t.art != Tokenart::Name)
            u.fehler(QString::fromUtf8("Unbekannte Anweisung »%1«").arg(t.original));
        u.weiter();
        const QString &w = t.wort;

        // Alias is recognised by the token after the name, as in "Led Alias Portb.1".
        if (w == u"dim" || w == u"const" || w == u"declare" || w == u"data" || u.ist(u"alias")) {
            // Taken in the first pass.
            while (!u.amEnde())
                u.weiter();
            return;
        }
        if (w == u"local") {
            if (u.m_sub < 0)
                u.fehler(QString::fromUtf8("Local steht nur in einer Sub oder Function"));
            u.dimVerarbeiten(true);
            return;
        }
        if (w == u"sub" || w == u"function")
            return subAnfang();
        if (w == u"end") {
            if (u.nimm(u"sub") || u.nimm(u"function"))
                return subEnde();
            if (u.nimm(u"if")) {
                blockSchliessen(oberster(Block::Art::If, u"End If"));
                return;
            }
            if (u.nimm(u"select")) {
                blockSchliessen(oberster(Block::Art::Select, u"End Select"));
                return;
            }
            // A bare End emits Ende, which is the same statement abschliessen appends at the end
            // of the program.
            aus(AOp::Ende);
            return;
        }
        if (w == u"endif") {
            blockSchliessen(oberster(Block::Art::If, u"Endif"));
            return;
        }
        if (w == u"exit")
            return exitAnweisung();
        if (w == u"if") {
            const std::int32_t c = bedingung();
            // "If c Goto L" jumps over the Goto when c is false.
            if (u.nimm(u"goto")) {
                // If c Goto LABEL
                const std::int32_t s = aus(AOp::SpringeWennNicht, c);
                sprungZuMarke(AOp::Springe);
                verbinden(s, hier());
                return;
            }
            u.erwarte(u"then");
            const std::int32_t sprung = aus(AOp::SpringeWennNicht, c);
            // Tokens after Then make a one-line If; a Then at the line's end opens a block.
            if (u.m_pos < int(u.m_tokens->size()))
                return einzeiligesIf(sprung);
            Block b;
            b.art = Block::Art::If;
            b.quelle = u.aktuelleQuelle;
            b.offen = sprung;
            bloecke.push_back(b);
            return;
        }
        // The branch before ElseIf jumps to End If, and the pending false-jump now lands on the
        // new condition.
        if (w == u"elseif") {
            Block &b = oberster(Block::Art::If, u"ElseIf");
            if (b.elseGesehen)
                u.fehler(QString::fromUtf8("ElseIf nach Else"));
            b.ende.push_back(aus(AOp::Springe));
            verbinden(b.offen, hier());
            const std::int32_t c = bedingung();
            u.erwarte(u"then");
            b.offen = aus(AOp::SpringeWennNicht, c);
            return;
        }
        if (w == u"else") {
            Block &b = oberster(Block::Art::If, u"Else");
            if (b.elseGesehen)
                u.fehler(QString::fromUtf8("Else doppelt"));
            b.elseGesehen = true;
            b.ende.push_back(aus(AOp::Springe));
            verbinden(b.offen, hier());
            // After Else nothing is left to test, so blockSchliessen has no false-jump to patch.
            b.offen = -1;
            return;
        }
        if (w == u"select") {
            u.erwarte(u"case");
            const std::int32_t wert = u.ausdruck();
            const Wertart art = u.kn(wert).art;
            Block b;
            b.art = Block::Art::Select;
            b.quelle = u.aktuelleQuelle;
            // The selector is evaluated once into a new cell: a String, Single or Long cell,
            // following the expression's kind. Every Case then compares that stored value.
            b.selektor = u.neueZelle(art == Wertart::Text ? Typ::String : art == Wertart::Fliess ? Typ::Single : Typ::Long);
            zuweisen(b.selektor, wert);
            bloecke.push_back(b);
            return;
        }
        if (w == u"case") {
            Block &b = oberster(Block::Art::Select, u"Case");
            if (b.elseGesehen)
                u.fehler(QString::fromUtf8("Case nach Case Else"));
            // From the second Case on, the body before it jumps to the end and the failed test
            // lands here. Before the first Case, offen is -1, so no jump is emitted.
            if (b.offen >= 0) {
                b.ende.push_back(aus(AOp::Springe));
                verbinden(b.offen, hier());
                b.offen = -1;
            }
            // Case Else has no test: its body runs when every earlier test failed.
            if (u.nimm(u"else")) {
                b.elseGesehen = true;
                return;
            }
            caseBedingung(b);
            return;
        }
        if (w == u"for") {
            const std::int32_t v = u.ziel();
            // The loop variable must be a number and must not be a single bit.
            if (u.kn(v).art == Wertart::Text || u.kn(v).op == KOp::Bit)
                u.fehler(QString::fromUtf8("For braucht eine Zahlenvariable"));
            u.erwarte(u"=");
            // The start value is assigned before the bounds are read, so a bound naming the
            // variable sees the new value.
            zuweisen(v, u.ausdruck());
            u.erwarte(u"to");
            const Wertart art = u.kn(v).art;
            std::int32_t ende = u.alsArt(u.ausdruck(), art);
            std::int32_t schritt = u.nimm(u"step") ? u.alsArt(u.ausdruck(), art) : u.alsArt(u.ganzKonst(1), art);
            // Bounds that are no constants are taken once, at the start.
            if (!u.istKonstant(ende)) {
                const std::int32_t z = u.neueZelle(art == Wertart::Fliess ? Typ::Single : Typ::Long);
                aus(AOp::Zuweisen, z, ende);
                ende = z;
            }
            if (!u.istKonstant(schritt)) {
                const std::int32_t z = u.neueZelle(art == Wertart::Fliess ? Typ::Single : Typ::Long);
                aus(AOp::Zuweisen, z, schritt);
                schritt = z;
            }
            Block b;
            b.art = Block::Art::For;
            b.quelle = u.aktuelleQuelle;
            b.variable = v;
            b.endwert = ende;
            b.schritt = schritt;
            // The For loop does not go through schleifeOeffnen, so it never gets a main-loop
            // number. blockSchliessen points its d operand at the statement after Next.
            b.offen = aus(AOp::ForAnfang, v, ende, schritt);
            // anfang lies after ForAnfang, so the jump back from ForWeiter skips the entry
            // statement.
            b.anfang = hier();
            bloecke.push_back(b);
            return;
        }
        if (w == u"next") {
            Block &b = oberster(Block::Art::For, u"Next");
            if (u.aktuell().art == Tokenart::Name)
                u.weiter(); // Next I: the name is the loop's own
            // ForWeiter gets the same variable, bound and step, plus the body's start in d.
            aus(AOp::ForWeiter, b.variable, b.endwert, b.schritt, b.anfang);
            blockSchliessen(b);
            return;
        }
        if (w == u"do") {
            schleifeOeffnen(Block::Art::Do);
            // The test of "Do While c" or "Do Until c" is an exit jump placed at anfang, so each
            // repeat runs it again.
            if (u.nimm(u"while"))
                bloecke.back().ausgang.push_back(aus(AOp::SpringeWennNicht, bedingung()));
            else if (u.nimm(u"until"))
                bloecke.back().ausgang.push_back(aus(AOp::SpringeWenn, bedingung()));
            return;
        }
        if (w == u"loop") {
            Block &b = oberster(Block::Art::Do, u"Loop");
            // Until repeats while the condition is false and While repeats while it is true; a
            // plain Loop always jumps back.
            if (u.nimm(u"until"))
                return schleifenende(b, AOp::SpringeWennNicht, bedingung());
            if (u.nimm(u"while"))
                return schleifenende(b, AOp::SpringeWenn, bedingung());
            return schleifenende(b, AOp::Springe, -1);
        }
        if (w == u"while") {
            schleifeOeffnen(Block::Art::While);
            bloecke.back().ausgang.push_back(aus(AOp::SpringeWennNicht, bedingung()));
            return;
        }
        if (w == u"wend")
            return schleifenende(oberster(Block::Art::While, u"Wend"), AOp::Springe, -1);
        if (w == u"goto")
            return sprungZuMarke(AOp::Springe);
        if (w == u"gosub")
            return sprungZuMarke(AOp::Gosub);
        if (w == u"return") {
            aus(AOp::Return);
            return;
        }
        if (w == u"call") {
            const Token &name = u.aktuell();
            const Symbol *s = name.art == Tokenart::Name ? u.suchen(name.wort) : nullptr;
            if (!s || s->art != Symbol::Art::Unterprogramm)
                u.fehler(QString::fromUtf8("Unbekannte Sub »%1«").arg(name.original));
            u.weiter();
            return aufruf(s->index);
        }
        if (w == u"incr" || w == u"decr") {
            const std::int32_t p = u.ziel();
            if (u.kn(p).art == Wertart::Text)
                u.fehler(QString::fromUtf8("%1 braucht eine Zahlenvariable").arg(t.original));
            // No check for Bit here, unlike For, only for text.
            aus(w == u"incr" ? AOp::Incr : AOp::Decr, p);
            return;
        }
        if (w == u"set" || w == u"reset" || w == u"toggle") {
            const std::int32_t p = u.ziel();
            if (u.kn(p).art != Wertart::Ganz)
                u.fehler(QString::fromUtf8("%1 braucht ein Bit oder eine ganze Zahl").arg(t.original));
            aus(w == u"set" ? AOp::Setzen : w == u"reset" ? AOp::Loeschen : AOp::Kippen, p);
            return;
        }
        if (w == u"shift" || w == u"rotate") {
            const std::int32_t p = u.ziel();
            if (u.kn(p).art != Wertart::Ganz)
                u.fehler(QString::fromUtf8("%1 braucht eine ganze Zahl").arg(t.original));
            u.erwarte(u",");
            const bool links = u.nimm(u"left");
            if (!links && !u.nimm(u"right"))
                u.fehler(QString::fromUtf8("Left oder Right erwartet"));
            // Without a count, the shift is by 1; the third operand is 1 for Left.
            const std::int32_t anzahl = u.nimm(u",") ? u.alsArt(u.ausdruck(), Wertart::Ganz) : u.ganzKonst(1);
            aus(w == u"shift" ? AOp::Schieben : AOp::Rotieren, p, anzahl, links ? 1 : 0);
            return;
        }
        if (w == u"read") {
            do {
                // Each target of "Read a, b" gets its own Lesen.
                aus(AOp::Lesen, u.ziel());
            } while (u.nimm(u","));
            return;
        }
        if (w == u"restore") {
            const Token &m = u.aktuell();
            if (m.art != Tokenart::Name)
                u.fehler(QString::fromUtf8("Marke erwartet"));
            u.weiter();
            // Unlike Goto, the label is looked up now, and its daten value goes into the
            // statement.
            const auto marke = u.m_u.marken.constFind(m.wort);
            if (marke == u.m_u.marken.constEnd())
                u.fehler(QString::fromUtf8("Unbekannte Marke »%1«").arg(m.original));
            aus(AOp::Restore, marke->daten);
            return;
        }
        if (w == u"lcd")
            return ausgabeliste(true);
        if (w == u"print")
            return ausgabeliste(false);
        if (w == u"locate") {
            const std::int32_t zeile = u.alsArt(u.ausdruck(), Wertart::Ganz);
            u.erwarte(u",");
            aus(AOp::Locate, zeile, u.alsArt(u.ausdruck(), Wertart::Ganz));
            return;
        }
        if (w == u"cls") {
            aus(AOp::Cls);
            return;
        }
        if (w == u"home" || w == u"upperline" || w == u"lowerline") {
            // The row is 2 for Lowerline, "Home Lower" and "Home L"; otherwise it is 1.
            int zeile = w == u"lowerline" ? 2 : 1;
            if (w == u"home") {
                if (u.nimm(u"lower") || u.nimm(u"l"))
                    zeile = 2;
                else if (!u.nimm(u"upper"))
                    u.nimm(u"u");
            }
            aus(AOp::Home, zeile);
            return;
        }
        if (w == u"cursor") {
            bool eins = false;
            // Each word gives its own statement, so "Cursor Off Noblink" emits two; a Cursor with
            // no word is an error.
            while (!u.amEnde()) {
                const int c = u.waehle({{u"on", int(Cursorbefehl::An)},
                                        {u"off", int(Cursorbefehl::Aus)},
                                        {u"blink", int(Cursorbefehl::Blinken)},
                                        {u"noblink", int(Cursorbefehl::NichtBlinken)}});
                if (c < 0)
                    u.fehler(QString::fromUtf8("On, Off, Blink oder Noblink erwartet"));
                aus(AOp::Cursor, c);
                eins = true;
            }
            if (!eins)
                u.fehler(QString::fromUtf8("On, Off, Blink oder Noblink erwartet"));
            return;
        }
        if (w == u"shiftlcd") {
            const bool links = u.nimm(u"left");
            if (!links && !u.nimm(u"right"))
                u.fehler(QString::fromUtf8("Left oder Right erwartet"));
            aus(AOp::Shiftlcd, links ? 1 : 0);
            return;
        }
        if (w == u"display" || w == u"deflcdchar") {
            // Switching the display and custom characters change nothing the
            // simulation shows.
            while (!u.amEnde())
                u.weiter();
            return;
        }
        // Start or Stop followed by anything other than Adc goes on to the name lookup at the end.
        if ((w == u"start" || w == u"stop") && u.nimm(u"adc"))
            return;
        if (w == u"waitms" || w == u"waitus" || w == u"wait" || w == u"waits") {
            const std::int32_t wert = u.alsArt(u.ausdruck(), Wertart::Ganz);
            // The factor turns the value into microseconds: Waitms 5 gives 5 × 1000, and Wait and
            // Waits both count seconds.
            const std::int32_t faktor = w == u"waitms" ? 1000 : w == u"waitus" ? 1 : 1'000'000;
            aus(AOp::Warten, wert, faktor);
            return;
        }
        if (w == u"debounce") {
            // Debounce Pind.4, 1, LABEL[, Sub]
            const std::int32_t pin = u.ziel(false);
            u.erwarte(u",");
            const std::int32_t zustand = u.konstanteGanz(u.ausdruck());
            u.erwarte(u",");
            const Token &m = u.aktuell();
            if (m.art != Tokenart::Name)
                u.fehler(QString::fromUtf8("Marke erwartet"));
            u.weiter();
            bool gosub = false;
            if (u.nimm(u",")) {
                if (!u.nimm(u"sub"))
                    u.fehler(QString::fromUtf8("»Sub« erwartet"));
                gosub = true;
            }
            // Each Debounce gets its own number. d packs it with the Sub flag: the third Debounce
            // with Sub gives 2 × 2 + 1 = 5.
            const std::int32_t nummer = k.debounceZustaende++;
            const std::int32_t a = aus(AOp::Debounce, pin, zustand != 0 ? 1 : 0, -1, nummer * 2 + (gosub ? 1 : 0));
            // The label is resolved in abschliessen into operand c, and it is never treated as a
            // loop.
            sprungmarken.push_back(Sprungmarke{a, m.wort, m.original, u.aktuelleQuelle, false});
            return;
        }
        if (w == u"config") {
            config();
            return;
        }
        if (w == u"let") {
            const std::int32_t p = u.ziel();
            u.erwarte(u"=");
            zuweisen(p, u.ausdruck());
            return;
        }

        const Symbol *s = u.suchen(w);
        // Inside a Function, "Name = x" assigns to it rather than calling it, because the name is
        // the current sub and "=" follows.
        if (s && s->art == Symbol::Art::Unterprogramm && !(s->index == u.m_sub && u.ist(u"=")))
            return aufruf(s->index);
        // An unknown name, or a known one with nothing after it, is not a statement.
        if (!s || u.ist(u":") || u.amEnde())
            u.fehler(QString::fromUtf8("Unbekannte Anweisung »%1«").arg(t.original));
        const std::int32_t p = u.platzVon(t, true);
        u.erwarte(u"=");
        zuweisen(p, u.ausdruck());
    }

    void zeile(const Tokenzeile &tz)
    {
        u.tokensSetzen(&tz.tokens);
        // "Anfang:" with no space before the colon is a label and points at the next statement. A
        // statement word such as "Cls:" is not a label; in both cases two tokens are skipped.
        if (tz.tokens.size() >= 2 && tz.tokens[0].art == Tokenart::Name && tz.tokens[1].wort == u":"
            && !tz.tokens[1].leerDavor && !istAnweisungswort(tz.tokens[0].wort)) {
            u.m_u.marken[tz.tokens[0].wort].anweisung = hier();
            u.m_pos = 2;
        }
        // Statements on one line are separated by ":", and each must use up its tokens up to the
        // next separator.
        while (u.m_pos < int(tz.tokens.size())) {
            if (u.nimm(u":"))
                continue;
            anweisung();
            if (!u.amEnde())
                u.fehler(QString::fromUtf8("Unerwartet: »%1«").arg(u.aktuell().original));
        }
    }

    void abschliessen()
    {
        if (u.m_sub >= 0) {
            // An unclosed Sub is reported at the line of its Sub.
            u.aktuelleQuelle = subQuelle;
            u.fehler(QString::fromUtf8("»%1« ohne »End Sub«").arg(k.unterprogramme[std::size_t(u.m_sub)].name));
        }
        if (!bloecke.empty()) {
            const Block &b = bloecke.back();
            // The innermost open block is reported at the line where it opened.
            u.aktuelleQuelle = b.quelle;
            u.fehler(QString::fromUtf8("»%1« ohne »%2«").arg(QStringView(blockname(b.art)), QStringView(blockende(b.art))));
        }
        // The statement list always ends with Ende.
        aus(AOp::Ende);
        for (const Sprungmarke &s : sprungmarken) {
            const auto m = u.m_u.marken.constFind(s.marke);
            // A label that is unknown, or that was given no statement in this pass, is reported at
            // the line of the jump.
            if (m == u.m_u.marken.constEnd() || m->anweisung < 0) {
                u.aktuelleQuelle = s.quelle;
                u.fehler(QString::fromUtf8("Unbekannte Marke »%1«").arg(s.original));
            }
            verbinden(s.anweisung, m->anweisung);
            // Goto backwards at the outer level: a loop that can be the main loop.
            if (s.aussen && m->anweisung <= s.anweisung)
                k.anweisungen[std::size_t(s.anweisung)].d = k.hauptschleifen++;
        }
        for (auto it = ersterAufruf.cbegin(); it != ersterAufruf.cend(); ++it) {
            const Unterprogramm &sub = k.unterprogramme[std::size_t(it.key())];
            // A sub that is called but has no body is reported at its first call.
            if (sub.einstieg < 0) {
                u.aktuelleQuelle = k.anweisungen[std::size_t(it.value())].quelle;
                u.fehler(QString::fromUtf8("»%1« ist deklariert, aber nirgends definiert").arg(sub.name));
            }
        }
    }
};

void Uebersetzer::anweisungenUebersetzen(const Programmquelle &quelle)
{
    Anweisungsuebersetzer a(*this);
    try {
        for (std::size_t z = 0; z < quelle.zeilen.size(); ++z) {
            const Quelltextzeile &zeile = quelle.zeilen[z];
            // aktuelleQuelle is set before tokenising, so both errors and emitted statements carry
            // line index z.
            aktuelleQuelle = int(z);
            if (zeile.einbindung)
                continue;
            // Lines whose ort names no file are the program's own; aufruf looks for block calls
            // only there.
            a.programmzeile = zeile.ort.datei.isEmpty();
            const Tokenzeile tz = basicZerlegen(zeile.text);
            // A tokenising error is reported at this line before any statement is read from it.
            if (!tz.fehler.isEmpty())
                fehler(tz.fehler);
            a.zeile(tz);
        }
        a.abschliessen();
    } catch (const Uebersetzungsfehler &f) {
        m_u.fehler = f.text;
        m_u.fehlerquelle = aktuelleQuelle;
    }
}
