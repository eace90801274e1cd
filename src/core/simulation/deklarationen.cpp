// The first pass: declarations, labels and Data items, so that the second
// pass finds every global name, every Sub and every label wherever it is used.
#include "core/simulation/rechnen.h"
#include "core/simulation/uebersetzer.h"

namespace {

// All arrays together; more is a typing error, not a program for a small controller.
constexpr std::int64_t kZellenHoechstens = 4'000'000;

} // namespace

// Reads a type name after "As" and returns its Typ; for String it also sets *laenge, to 254 unless
// "* N" follows. "String * 20" gives 20, and N outside 1..254 is an error. For every other type
// *laenge stays 0. The name token is consumed before it is compared, so the caller continues after
// the type.
Typ Uebersetzer::typLesen(std::int32_t *laenge)
{
    const Token &t = aktuell();
    *laenge = 0;
    if (t.art != Tokenart::Name)
        fehler(QString::fromUtf8("Typ fehlt"));
    weiter();
    const QString &w = t.wort;
    // Bit and Boolean give the same type, and so do Long and DWord.
    if (w == u"bit" || w == u"boolean")
        return Typ::Bit;
    if (w == u"byte")
        return Typ::Byte;
    if (w == u"integer")
        return Typ::Integer;
    if (w == u"word")
        return Typ::Word;
    if (w == u"long" || w == u"dword")
        return Typ::Long;
    if (w == u"single")
        return Typ::Single;
    if (w == u"string") {
        *laenge = 254;
        if (nimm(u"*")) {
            // The length must be a constant expression, so "String * (10 + 5)" is accepted as 15.
            const std::int32_t n = konstanteGanz(ausdruck());
            if (n < 1 || n > 254)
                fehler(QString::fromUtf8("Zeichenketten haben 1 bis 254 Zeichen, nicht %1").arg(n));
            *laenge = n;
        }
        return Typ::String;
    }
    fehler(QString::fromUtf8("Unbekannter Typ »%1«").arg(t.original));
}

// Handles one Dim or Local statement whose name token is already consumed; 'lokal' selects Local.
// Globals get cells in the compiled program and a Variable entry. Locals get a frame cell in the
// current sub and an entry in m_lokale only.
void Uebersetzer::dimVerarbeiten(bool lokal)
{
    // Dim a, b(10) As Byte, c As Integer: names up to "As" share its type.
    do {
        // Names collected before "As" wait here, because their type is known only after it is
        // read.
        struct Name
        {
            Token token;
            std::int32_t anzahl = 0;
        };
        std::vector<Name> namen;
        do {
            const Token &t = aktuell();
            if (t.art != Tokenart::Name)
                fehler(QString::fromUtf8("Name erwartet"));
            weiter();
            Name n{t, 0};
            if (nimm(u"(")) {
                if (lokal)
                    fehler(QString::fromUtf8("Local kennt keine Felder"));
                const std::int32_t groesse = konstanteGanz(ausdruck());
                erwarte(u")");
                if (groesse < 0 || groesse >= kZellenHoechstens)
                    fehler(QString::fromUtf8("Feldgröße %1 geht nicht").arg(groesse));
                // Dim b(10) gives anzahl 11; a plain name keeps 0, which marks a single value
                // rather than an array.
                n.anzahl = groesse + 1; // elements 0 to N
            }
            namen.push_back(n);
        } while (nimm(u","));
        erwarte(u"as");
        std::int32_t laenge = 0;
        const Typ typ = typLesen(&laenge);
        for (const Name &n : namen) {
            const QString &w = n.token.wort;
            // A local is checked only against the sub's other locals, so it may share a global's
            // name; a global may not reuse any known name.
            if (istAnweisungswort(w) || (lokal ? m_lokale.contains(w) : suchen(w) != nullptr))
                fehler(QString::fromUtf8("»%1« gibt es schon").arg(n.token.original));
            if (lokal) {
                // neueZelle is called with the type alone, and the local's length from "String *
                // N" is not passed.
                const std::int32_t platz = neueZelle(typ);
                const std::int32_t offset = std::int32_t(kn(platz).k);
                // Packs the frame offset above the type, which fits in three bits (seven Typ
                // values). Offset 5 and Single (5) give (5 << 3) | 5 = 45.
                m_lokale.insert(w, Symbol{Symbol::Art::Lokal, (offset << 3) | std::int32_t(typ)});
                continue;
            }
            Variable v;
            v.name = n.token.original;
            v.typ = typ;
            v.anzahl = n.anzahl;
            v.laenge = laenge;
            // A single value takes one cell, an array one cell per element, and the limit counts
            // number and string cells together.
            const std::int64_t zellen = std::max<std::int32_t>(1, n.anzahl);
            if (std::int64_t(m_k.globaleZahlen) + m_k.globaleTexte + zellen > kZellenHoechstens)
                fehler(QString::fromUtf8("Zu viele Variablen"));
            if (typ == Typ::String) {
                v.zelle = m_k.globaleTexte;
                m_k.globaleTexte += std::int32_t(zellen);
            } else {
                v.zelle = m_k.globaleZahlen;
                m_k.globaleZahlen += std::int32_t(zellen);
            }
            m_k.variablen.push_back(v);
            const std::int32_t index = std::int32_t(m_k.variablen.size() - 1);
            m_u.namen.insert(w, Symbol{Symbol::Art::Variable, index});
            // An array named F with an integer type becomes feldF, the blocks' outputs. A String
            // or Single F, or a plain F, does not.
            if (w == u"f" && n.anzahl > 0 && wertartVon(typ) == Wertart::Ganz)
                m_k.feldF = index;
        }
    } while (nimm(u","));
}

// Const NAME = expression. The symbol keeps the node index of the constant expression, not its
// value, and the name must not already exist.
void Uebersetzer::constVerarbeiten()
{
    const Token &t = aktuell();
    if (t.art != Tokenart::Name)
        fehler(QString::fromUtf8("Name erwartet"));
    weiter();
    if (istAnweisungswort(t.wort) || suchen(t.wort))
        fehler(QString::fromUtf8("»%1« gibt es schon").arg(t.original));
    erwarte(u"=");
    const std::int32_t wert = ausdruck();
    if (!istKonstant(wert))
        fehler(QString::fromUtf8("Const braucht einen festen Wert"));
    m_u.namen.insert(t.wort, Symbol{Symbol::Art::Konstante, wert});
}

// NAME Alias place. The name is bound to the place node that ziel parses, so later uses of the
// name refer to that place.
void Uebersetzer::aliasVerarbeiten(const Token &name)
{
    if (istAnweisungswort(name.wort) || suchen(name.wort))
        fehler(QString::fromUtf8("»%1« gibt es schon").arg(name.original));
    const std::int32_t platz = ziel(false);
    m_u.namen.insert(name.wort, Symbol{Symbol::Art::Alias, platz});
}

std::int32_t Uebersetzer::neueZelle(Typ typ, std::int32_t anzahl, std::int32_t laenge)
{
    Knoten k;
    k.typ = typ;
    k.art = wertartVon(typ);
    k.c = laenge;
    if (m_sub >= 0) {
        Unterprogramm &u = m_k.unterprogramme[std::size_t(m_sub)];
        k.op = KOp::Lokal;
        std::int32_t &zaehler = typ == Typ::String ? u.texte : u.zahlen;
        k.k = zaehler;
        zaehler += anzahl;
    } else {
        k.op = KOp::Global;
        std::int32_t &zaehler = typ == Typ::String ? m_k.globaleTexte : m_k.globaleZahlen;
        k.k = zaehler;
        zaehler += anzahl;
    }
    return knoten(k);
}

// Sub NAME[(PARAMETERS)], Function NAME[(PARAMETERS)] As TYPE, and the same
// after Declare. Returns the sub.
std::int32_t Uebersetzer::kopfVerarbeiten(bool funktion, bool deklaration)
{
    const Token &t = aktuell();
    if (t.art != Tokenart::Name)
        fehler(QString::fromUtf8("Name erwartet"));
    weiter();
    Unterprogramm neu;
    neu.name = t.original;
    neu.funktion = funktion;
    neu.deklarationsquelle = aktuelleQuelle;
    // "Sub S" and "Sub S()" both give no parameters; only a non-empty list is parsed.
    if (nimm(u"(") && !nimm(u")")) {
        do {
            Parameter p;
            // A parameter without ByVal stays ByRef, the default in Parameter.
            if (nimm(u"byval"))
                p.byRef = false;
            else
                nimm(u"byref");
            const Token &pn = aktuell();
            if (pn.art != Tokenart::Name)
                fehler(QString::fromUtf8("Parametername erwartet"));
            weiter();
            p.name = pn.wort;
            if (ist(u"("))
                fehler(QString::fromUtf8("Felder als Parameter gehen nicht"));
            erwarte(u"as");
            std::int32_t laenge = 0;
            p.typ = typLesen(&laenge);
            for (const Parameter &andere : neu.parameter) {
                if (andere.name == p.name)
                    fehler(QString::fromUtf8("Parameter »%1« doppelt").arg(pn.original));
            }
            neu.parameter.push_back(p);
        } while (nimm(u","));
        erwarte(u")");
    }
    if (funktion) {
        erwarte(u"as");
        std::int32_t laenge = 0;
        neu.ergebnistyp = typLesen(&laenge);
    }
    if (!amEnde())
        fehler(QString::fromUtf8("Unerwartet: »%1«").arg(aktuell().original));

    // The frame: ByVal values, ByRef references with a spare cell each for a
    // value that is no place, then the result; locals follow in pass two.
    for (Parameter &p : neu.parameter) {
        // For Sub S(ByRef a As Byte, ByVal s As String), a gets number cell 0 for its reference
        // and number cell 1 as its spare. s gets string 0.
        if (p.byRef) {
            // A reference always occupies a number cell, even for a String parameter.
            p.offset = neu.zahlen++;
            p.tempOffset = p.typ == Typ::String ? neu.texte++ : neu.zahlen++;
        } else {
            p.offset = p.typ == Typ::String ? neu.texte++ : neu.zahlen++;
        }
    }
    if (funktion)
        neu.ergebnisOffset = neu.ergebnistyp == Typ::String ? neu.texte++ : neu.zahlen++;

    // The frame is laid out before this lookup. A matching earlier header has the same types and
    // ByRef flags, so its layout equals the discarded one.
    const Symbol *vorhanden = suchen(t.wort);
    if (vorhanden && vorhanden->art != Symbol::Art::Unterprogramm)
        fehler(QString::fromUtf8("»%1« gibt es schon").arg(t.original));
    if (!vorhanden && istAnweisungswort(t.wort))
        fehler(QString::fromUtf8("»%1« ist ein Wort der Sprache").arg(t.original));
    if (vorhanden) {
        Unterprogramm &alt = m_k.unterprogramme[std::size_t(vorhanden->index)];
        bool gleich = alt.funktion == neu.funktion && alt.parameter.size() == neu.parameter.size()
                      && (!funktion || alt.ergebnistyp == neu.ergebnistyp);
        for (std::size_t i = 0; gleich && i < neu.parameter.size(); ++i)
            gleich = alt.parameter[i].typ == neu.parameter[i].typ && alt.parameter[i].byRef == neu.parameter[i].byRef;
        if (!gleich)
            fehler(QString::fromUtf8("»%1« passt nicht zu seiner Deklaration").arg(t.original));
        // A Declare repeated after the definition changes nothing, but a second body is an error.
        if (!deklaration) {
            if (alt.definiert)
                fehler(QString::fromUtf8("»%1« ist schon definiert").arg(t.original));
            alt.definiert = true;
        }
        return vorhanden->index;
    }
    neu.definiert = !deklaration;
    m_k.unterprogramme.push_back(neu);
    const std::int32_t index = std::int32_t(m_k.unterprogramme.size() - 1);
    m_u.namen.insert(t.wort, Symbol{Symbol::Art::Unterprogramm, index});
    return index;
}

// First pass over the program's own lines. It registers the port registers, labels, Dim, Const,
// Declare, Sub and Function headers, Data items and Alias names, and skips every other statement.
// The first error is stored with its line index and ends the pass.
void Uebersetzer::deklarationenSammeln(const Programmquelle &quelle)
{
    static const char16_t *const ports[kPorts] = {u"a", u"b", u"c", u"d"};
    m_k.portZelle = m_k.globaleZahlen;
    // Eight cells are reserved: PORTA..PORTD, then DDRA..DDRD.
    m_k.globaleZahlen += 2 * kPorts;
    for (int p = 0; p < kPorts; ++p) {
        const QString buchstabe = QString::fromUtf16(ports[p]);
        // The register index is the port times 3 plus 0, 1 or 2, so ddrc is 2 * 3 + 1 = 7.
        m_u.namen.insert(QStringLiteral("port") + buchstabe, Symbol{Symbol::Art::Register, p * 3});
        m_u.namen.insert(QStringLiteral("ddr") + buchstabe, Symbol{Symbol::Art::Register, p * 3 + 1});
        m_u.namen.insert(QStringLiteral("pin") + buchstabe, Symbol{Symbol::Art::Register, p * 3 + 2});
    }

    bool inSub = false;
    for (std::size_t z = 0; z < quelle.zeilen.size(); ++z) {
        const Quelltextzeile &zeile = quelle.zeilen[z];
        // Lines from included files are skipped here.
        if (zeile.einbindung)
            continue;
        aktuelleQuelle = int(z);
        const Tokenzeile tz = basicZerlegen(zeile.text);
        if (!tz.fehler.isEmpty())
            continue; // the second pass names it at its place
        // The token list is local to this iteration, so it is set again for each line.
        tokensSetzen(&tz.tokens);
        try {
            // A label: NAME: at the line's start.
            if (tz.tokens.size() >= 2 && tz.tokens[0].art == Tokenart::Name && tz.tokens[1].wort == u":"
                && !tz.tokens[1].leerDavor && !istAnweisungswort(tz.tokens[0].wort)) {
                const Token &name = tz.tokens[0];
                if (m_u.marken.contains(name.wort))
                    fehler(QString::fromUtf8("Marke »%1« gibt es schon").arg(name.original));
                // The label records how many Data items come before it.
                m_u.marken.insert(name.wort, Marke{-1, std::int32_t(m_k.daten.size()), int(z)});
                // Parsing resumes after the label and its colon.
                m_pos = 2;
            }
            while (m_pos < int(tz.tokens.size())) {
                if (nimm(u":"))
                    continue;
                const Token &t = weiter();
                if (t.wort == u"dim") {
                    dimVerarbeiten(false);
                } else if (t.wort == u"const") {
                    constVerarbeiten();
                } else if (t.wort == u"declare") {
                    const bool funktion = nimm(u"function");
                    if (!funktion)
                        erwarte(u"sub");
                    kopfVerarbeiten(funktion, true);
                } else if ((t.wort == u"sub" || t.wort == u"function") && !inSub) {
                    kopfVerarbeiten(t.wort == u"function", false);
                    inSub = true;
                } else if (t.wort == u"end" && (nimm(u"sub") || nimm(u"function"))) {
                    inSub = false;
                } else if (t.wort == u"data") {
                    do {
                        bool minus = false;
                        // Leading signs combine, so "- - 5" is +5 and "-5" is -5. A minus before a
                        // string is an error.
                        while (ist(u"-") || ist(u"+"))
                            minus ^= weiter().wort == u"-";
                        const Token &w = aktuell();
                        Datenwert d;
                        if (w.art == Tokenart::Text && !minus) {
                            d.text = true;
                            d.zeichen = w.text;
                        } else if (w.art == Tokenart::Ganzzahl) {
                            d.ganz = minus ? rechnen::minus(0, w.ganz) : w.ganz;
                        } else if (w.art == Tokenart::Fliesszahl) {
                            d.fliess = true;
                            d.fliesswert = minus ? -w.fliess : w.fliess;
                        } else {
                            fehler(QString::fromUtf8("Data: Zahl oder Zeichenkette erwartet"));
                        }
                        // Consumes the item whose value was just read.
                        weiter();
                        m_k.daten.push_back(d);
                    } while (nimm(u","));
                } else if (t.art == Tokenart::Name && ist(u"alias")) {
                    weiter();
                    aliasVerarbeiten(t);
                } else {
                    // Not a declaration: the rest of the statement is the second pass's.
                    while (!amEnde())
                        weiter();
                    // The loop then moves past the ':' where amEnde stopped and continues with the
                    // next statement.
                    continue;
                }
                if (!amEnde())
                    fehler(QString::fromUtf8("Unerwartet: »%1«").arg(aktuell().original));
            }
        } catch (const Uebersetzungsfehler &f) {
            m_u.fehler = f.text;
            m_u.fehlerquelle = int(z);
            return;
        }
    }
}
