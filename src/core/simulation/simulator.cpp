/*
 * Puts the interpreter behind the Simulator interface. The constructor expands includes, compiles,
 * adds the user's pin names as aliases, maps output lines to block call statements and builds the
 * Maschine; an include or compile failure sets state Fehler with a located message and builds no
 * machine. durchlauf drives the machine one pass at a time and turns its halt into a state and a
 * message. setze and auswerten compile text from outside into extra entries of the shared
 * Kompilat, which a Merker cuts back when the call returns. The calls that use the machine first
 * check that there is one.
 */
#include "core/simulation/simulator.h"

#include "core/simulation/maschine.h"
#include "core/simulation/programmquelle.h"
#include "core/simulation/rechnen.h"
#include "core/simulation/simulationsmeldung.h"
#include "core/simulation/uebersetzer.h"
#include "core/text/ansi.h"

#include <QHash>
#include <QRegularExpression>

#include <cmath>

namespace {

// port 0 to 3 stands for A to D. The default port -1 marks a setting that named no pin.
struct Pinort
{
    int port = -1;
    int bit = 0;
};

// "Pind.4" -> port 3, bit 4; port -1 when the text is no pin.
Pinort pinLesen(const QString &text)
{
    static const QRegularExpression muster(QStringLiteral("^\\s*pin([a-d])\\.([0-7])\\s*$"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = muster.match(text);
    if (!m.hasMatch())
        return {};
    // Example: "pinD.4" gives 'd' - 'a' = 3 and bit 4.
    return {m.captured(1).toLower().at(0).unicode() - u'a', m.captured(2).toInt()};
}

} // namespace

struct Simulator::Daten
{
    Simulationseinstellungen einstellungen;
    Herkunftskarte herkunft;
    Uebersetzung uebersetzung;
    std::unique_ptr<Maschine> maschine;
    Zustand zustand = Zustand::Bereit;
    Simulationsfehler fehler;
    // Holds only the first Aufruf statement of each output line, in statement order.
    QHash<int, std::int32_t> blockaufrufe; // output line -> the block's call statement
    // Indexed by int(Taste) in the order Esc, Ok, Minus, Plus, which the constructor fills in the
    // same order.
    Pinort tasten[4];

    Zeilenherkunft herkunftVon(int zeile) const
    {
        return zeile >= 1 && zeile <= herkunft.size() ? herkunft[zeile - 1] : Zeilenherkunft();
    }

    // Setting Fehler here also makes durchlauf refuse to run from then on.
    void melden(int zeile, const QString &datei, int dateizeile, const QString &text)
    {
        fehler.zeile = zeile;
        fehler.herkunft = herkunftVon(zeile);
        fehler.text = simulationsmeldung(zeile, datei, dateizeile, text, fehler.herkunft);
        zustand = Zustand::Fehler;
    }

    // Expressions from outside add nodes and constants; they are dropped again.
    struct Merker
    {
        // Truncation undoes only entries appended after construction. The destructor runs on every
        // return path and when a Laufzeitfehler is caught, so outside expressions never stay in
        // the Kompilat.
        Kompilat &k;
        std::size_t knoten, argumente, texte;
        explicit Merker(Kompilat &x) : k(x), knoten(x.knoten.size()), argumente(x.argumente.size()), texte(x.texte.size()) {}
        ~Merker()
        {
            k.knoten.resize(knoten);
            k.argumente.resize(argumente);
            k.texte.resize(texte);
        }
        Merker(const Merker &) = delete;
        Merker &operator=(const Merker &) = delete;
    };
};

Simulator::Simulator(const Simulationsprogramm &programm, const Simulationseinstellungen &einstellungen)
    : d(std::make_unique<Daten>())
{
    d->einstellungen = einstellungen;
    d->herkunft = programm.herkunft;
    const Pinort tasten[4] = {pinLesen(einstellungen.tasteEsc), pinLesen(einstellungen.tasteOk),
                              pinLesen(einstellungen.tasteMinus), pinLesen(einstellungen.tastePlus)};
    std::copy(std::begin(tasten), std::end(tasten), std::begin(d->tasten));

    const Programmquelle quelle = programmquelleLesen(programm.zeilen, programm.funktionsverzeichnis);
    if (!quelle.fehler.isEmpty()) {
        // With fehlerzeile -1 the default Quellzeile is used, so the message carries no line.
        const Quellzeile ort = quelle.fehlerzeile >= 0 ? quelle.zeilen[std::size_t(quelle.fehlerzeile)].ort : Quellzeile();
        d->melden(ort.ausgabezeile, ort.datei, ort.dateizeile, quelle.fehler);
        return;
    }
    d->uebersetzung = uebersetzen(quelle);
    const Kompilat &k = d->uebersetzung.kompilat;
    if (!d->uebersetzung.fehler.isEmpty()) {
        const Quellzeile ort =
            d->uebersetzung.fehlerquelle >= 0 ? k.quellen[std::size_t(d->uebersetzung.fehlerquelle)] : Quellzeile();
        d->melden(ort.ausgabezeile, ort.datei, ort.dateizeile, d->uebersetzung.fehler);
        return;
    }
    // The user's pin names ("Lichtschranke") stand for their pins in the
    // expressions and targets given from outside, as an Alias in the program
    // would; a name the program also uses means the pin there.
    for (const auto &[pin, name] : einstellungen.pinnamen) {
        // These calls run without a Merker, so whatever they add to the Kompilat stays for the
        // aliases to point at. Pin texts that do not compile or names that are blank are skipped;
        // their error text is dropped.
        QString unbrauchbar;
        const std::int32_t platz = zielUebersetzen(d->uebersetzung, pin, &unbrauchbar);
        if (platz >= 0 && !name.trimmed().isEmpty())
            d->uebersetzung.namen.insert(name.trimmed().toLower(), Symbol{Symbol::Art::Alias, platz});
    }
    for (std::size_t i = 0; i < k.anweisungen.size(); ++i) {
        const Anweisung &a = k.anweisungen[i];
        // Every call line maps to its first call statement. A call inside an included file maps to
        // the output line of its include line.
        if (a.op == AOp::Aufruf && a.d >= 0) {
            const int zeile = k.quellen[std::size_t(a.quelle)].ausgabezeile;
            if (!d->blockaufrufe.contains(zeile))
                d->blockaufrufe.insert(zeile, std::int32_t(i));
        }
    }
    Maschine::Grenzen grenzen;
    // At least one statement per Durchlauf is allowed. The time is capped at one day and turned
    // into microseconds (1.5 ms gives 1500); a non-finite or non-positive setting gives 0.
    grenzen.anweisungen = std::max<qint64>(1, einstellungen.anweisungsgrenze);
    grenzen.aufruftiefe = einstellungen.aufruftiefe;
    grenzen.durchlaufzeitUs =
        std::isfinite(einstellungen.durchlaufzeitMs) && einstellungen.durchlaufzeitMs > 0
            ? std::int64_t(std::llround(std::min(einstellungen.durchlaufzeitMs, 86'400'000.0) * 1000.0))
            : 0;
    d->maschine = std::make_unique<Maschine>(k, grenzen);
}

Simulator::~Simulator() = default;

Simulator::Zustand Simulator::zustand() const
{
    return d->zustand;
}

const Simulationsfehler &Simulator::fehler() const
{
    return d->fehler;
}

bool Simulator::durchlauf()
{
    // Once ended or failed, the simulator never runs again; a new Simulator is needed.
    if (!d->maschine || d->zustand == Zustand::Fehler || d->zustand == Zustand::Beendet)
        return false;
    d->zustand = Zustand::Laeuft;
    switch (d->maschine->durchlauf()) {
    case Maschine::Halt::Durchlauf:
        return true;
    case Maschine::Halt::Ende:
        d->zustand = Zustand::Beendet;
        d->fehler = Simulationsfehler();
        d->fehler.text = QString::fromUtf8("Das Programm ist beendet.");
        return false;
    case Maschine::Halt::Fehler:
        break;
    }
    const Kompilat &k = d->uebersetzung.kompilat;
    const std::int32_t stelle = d->maschine->fehleranweisung();
    const Quellzeile &ort = k.quellen[std::size_t(k.anweisungen[std::size_t(stelle)].quelle)];
    // Inside a function file: the line of the block's call, the file's line in brackets.
    const std::int32_t aufruf = d->maschine->fehleraufruf();
    const int zeile = aufruf >= 0 ? k.quellen[std::size_t(k.anweisungen[std::size_t(aufruf)].quelle)].ausgabezeile
                                  : ort.ausgabezeile;
    d->melden(zeile, ort.datei, ort.dateizeile, d->maschine->fehlertext());
    return false;
}

qint64 Simulator::durchlaeufe() const
{
    return d->maschine ? d->maschine->durchlaeufe() : 0;
}

double Simulator::virtuelleZeitMs() const
{
    return d->maschine ? double(d->maschine->zeitUs()) / 1000.0 : 0.0;
}

QString Simulator::setze(const QString &ziel, const QVariant &wert)
{
    if (!d->maschine)
        return QString::fromUtf8("Das Programm läuft nicht");
    // Getadc is handled before compiling, so channels can be set whether or not the program uses
    // them. Example: "getadc( 3 )" with 512 stores 512 in channel 3.
    static const QRegularExpression adcMuster(QStringLiteral("^\\s*getadc\\s*\\(\\s*(\\d+)\\s*\\)\\s*$"),
                                              QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch adc = adcMuster.match(ziel);
    if (adc.hasMatch()) {
        bool ok = false;
        const int kanal = adc.captured(1).toInt(&ok);
        if (!ok || kanal < 0 || kanal >= int(d->maschine->adc.size()))
            return QString::fromUtf8("Getadc(%1): den Kanal gibt es nicht (0 bis 7)").arg(adc.captured(1));
        const qlonglong v = wert.toLongLong(&ok);
        if (!ok || v < 0 || v > 1023)
            return QString::fromUtf8("Getadc(%1) nimmt 0 bis 1023, nicht %2").arg(kanal).arg(wert.toString());
        d->maschine->adc[std::size_t(kanal)] = v;
        return {};
    }

    Kompilat &k = d->uebersetzung.kompilat;
    // Declared before compiling the target, so the nodes it adds are dropped on every return
    // below.
    Daten::Merker merker(k);
    QString fehler;
    const std::int32_t n = zielUebersetzen(d->uebersetzung, ziel, &fehler);
    if (n < 0)
        return fehler;
    const Knoten x = k.knoten[std::size_t(n)];
    try {
        bool ok = true;
        // Only a bit of a Pin node is set here; a bit of an ordinary variable goes through the
        // switch below.
        if (x.op == KOp::Pin || (x.op == KOp::Bit && k.knoten[std::size_t(x.a)].op == KOp::Pin)) {
            // The levels at the input pins.
            const qlonglong v = wert.toLongLong(&ok);
            if (!ok)
                return QString::fromUtf8("»%1« braucht eine Zahl, nicht »%2«").arg(ziel, wert.toString());
            if (x.op == KOp::Pin) {
                // The whole port takes the value cut to 8 bits; 257 becomes 1.
                d->maschine->eingang[std::size_t(x.k)] = std::uint8_t(v);
            } else {
                const Knoten &p = k.knoten[std::size_t(x.a)];
                // The bit number is itself an expression and is evaluated now, so it may throw.
                // Only the lowest bit of the value counts, so 2 clears the pin.
                const std::int64_t bit = d->maschine->ganz(x.b);
                if (bit < 0 || bit > 7)
                    return QString::fromUtf8("Bit %1 gibt es nicht").arg(bit);
                std::uint8_t &e = d->maschine->eingang[std::size_t(p.k)];
                e = std::uint8_t(v & 1 ? (e | (1u << bit)) : (e & ~(1u << bit)));
            }
            return {};
        }
        switch (x.art) {
        case Wertart::Ganz: {
            const qlonglong v = wert.toLongLong(&ok);
            if (!ok)
                return QString::fromUtf8("»%1« braucht eine ganze Zahl, nicht »%2«").arg(ziel, wert.toString());
            d->maschine->schreibeGanz(n, v);
            break;
        }
        case Wertart::Fliess: {
            const double v = wert.toDouble(&ok);
            if (!ok)
                return QString::fromUtf8("»%1« braucht eine Zahl, nicht »%2«").arg(ziel, wert.toString());
            d->maschine->schreibeFliess(n, v);
            break;
        }
        case Wertart::Text:
            // Text is stored as ANSI bytes, which is the form the machine's strings hold.
            d->maschine->schreibeText(n, toAnsi(wert.toString()).toStdString());
            break;
        }
    } catch (const Laufzeitfehler &f) {
        return f.text;
    }
    return {};
}

void Simulator::tasteDruecken(Taste taste, bool gedrueckt)
{
    // A key whose setting named no pin does nothing; otherwise pressing sets its bit and releasing
    // clears it.
    const Pinort &p = d->tasten[int(taste)];
    if (!d->maschine || p.port < 0)
        return;
    std::uint8_t &e = d->maschine->eingang[std::size_t(p.port)];
    e = std::uint8_t(gedrueckt ? (e | (1u << p.bit)) : (e & ~(1u << p.bit)));
}

QVariant Simulator::auswerten(const QString &ausdruck, QString *fehlertext) const
{
    QString fehler;
    QVariant ergebnis;
    if (!d->maschine) {
        fehler = QString::fromUtf8("Das Programm läuft nicht");
    } else {
        Daten::Merker merker(d->uebersetzung.kompilat);
        const std::int32_t n = ausdruckUebersetzen(d->uebersetzung, ausdruck, &fehler);
        if (n >= 0) {
            try {
                switch (d->uebersetzung.kompilat.knoten[std::size_t(n)].art) {
                case Wertart::Ganz: ergebnis = qlonglong(d->maschine->ganz(n)); break;
                // Float results are cut to float precision, which matches the controller's Single.
                case Wertart::Fliess: ergebnis = double(float(d->maschine->fliess(n))); break;
                case Wertart::Text: ergebnis = fromAnsi(QByteArray::fromStdString(d->maschine->text(n))); break;
                }
            } catch (const Laufzeitfehler &f) {
                fehler = f.text;
            }
        }
    }
    // On success an empty text is written, so a caller's earlier error text does not linger.
    if (fehlertext)
        *fehlertext = fehler;
    return ergebnis;
}

QString Simulator::anzeigezeile(int zeile) const
{
    // Without a machine the display shows one line of kSpalten blanks.
    return d->maschine ? d->maschine->anzeige().zeile(zeile) : QString(Anzeige::kSpalten, u' ');
}

QStringList Simulator::terminal() const
{
    return d->maschine ? d->maschine->terminal() : QStringList();
}

QVariant Simulator::blockwert(int ausgabezeile) const
{
    if (!d->maschine)
        return {};
    const auto a = d->blockaufrufe.constFind(ausgabezeile);
    if (a == d->blockaufrufe.constEnd())
        return {};
    std::int64_t durchlauf = -1;
    const std::int64_t wert = d->maschine->blockwert(*a, &durchlauf);
    // From the last Durchlauf, or from the one an error stopped.
    if (durchlauf < 0 || durchlauf < d->maschine->durchlaeufe() - 1)
        return {};
    return qlonglong(wert);
}
