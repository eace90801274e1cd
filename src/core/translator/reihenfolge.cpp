#include "core/translator/reihenfolge.h"

#include "core/diagram/diagrammdokument.h"
#include "core/diagram/komponentenname.h"
#include "core/diagram/textmemo.h"
#include "core/diagram/zellenbausteine.h"
#include "core/text/lesbar.h"
#include "core/text/qzerror.h"
#include "core/translator/schleifenfehler.h"

#include <QHash>

#include <algorithm>
#include <limits>
#include <vector>

namespace {

enum class Zustand : unsigned char { Offen, AufDemWeg, Platziert };

struct Schritt
{
    int komponente;
    int naechsterEingang;
};

QString nichtVerbundenMeldung(const QString &zelle, const QString &komponente, int eingang)
{
    return QString::fromUtf8("Zelle %1, Komponente %2: Eingang %3 ist nicht verbunden.")
        .arg(zelle, lesbar(komponente))
        .arg(eingang);
}

QString unbekannteQuelleMeldung(const QString &zelle, const QString &komponente, int eingang, const QString &quelle)
{
    return QString::fromUtf8("Zelle %1, Komponente %2: Eingang %3 nennt die Komponente '%4', die es im Diagramm "
                             "nicht gibt.")
        .arg(zelle, lesbar(komponente))
        .arg(eingang)
        .arg(lesbar(quelle));
}

// The number n of a name whose key is "id" followed by n in decimal without a
// leading zero (the names the editor gives), or -1. 'name' is ASCII.
int idNummer(QStringView name)
{
    const qsizetype laenge = name.size();
    if (laenge < 3 || laenge > 11 || (name[0] != u'I' && name[0] != u'i') || (name[1] != u'D' && name[1] != u'd')
        || (name[2] == u'0' && laenge > 3))
        return -1;
    qint64 n = 0;
    for (qsizetype i = 2; i < laenge; ++i) {
        const char16_t c = name[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        n = 10 * n + (c - u'0');
    }
    return n <= std::numeric_limits<int>::max() ? int(n) : -1;
}

bool istAscii(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// How "id" is written in an ASCII name of the id form: the case of its two
// letters. Two such names of one number are the same as written exactly when
// their forms agree.
unsigned char schreibweise(QStringView name)
{
    return static_cast<unsigned char>((name[0] == u'I' ? 1 : 0) | (name[1] == u'D' ? 2 : 0));
}

// The components' names for resolving the inputs, built once per walk. A name
// the editor gives ("ID" and a number) is found through a plain array indexed
// by its number; any other name through an open addressing table of (hash,
// index) over its case-folded key, the keys kept in one buffer. A lookup
// allocates nothing and touches little memory, so the cost per input stays
// the same however large the diagram grows.
class Namenstabelle
{
public:
    static constexpr int Keine = -1;

    explicit Namenstabelle(const Zellenbausteine &bausteine) : m_bausteine(bausteine)
    {
        const size_t anzahl = size_t(bausteine.anzahl());
        m_grenze = 4 * int(anzahl) + 1024; // id numbers above it go to the key table
        m_art.resize(anzahl);
        m_schreibweise.resize(anzahl);
        std::vector<int> andere; // names found through their key
        QString schluessel;
        for (size_t i = 0; i < anzahl; ++i) {
            const QStringView name = bausteine.name(int(i));
            if (name.isEmpty()) {
                m_art[i] = Art::Namenlos;
                continue;
            }
            if (istAscii(name)) {
                if (const int n = nummerUnterGrenze(name); n >= 0) {
                    m_art[i] = Art::Nummer;
                    m_schreibweise[i] = schreibweise(name);
                    nummerEintragen(n, int(i));
                    continue;
                }
            } else {
                Komponentenname::schluesselSetzen(name, schluessel);
                if (const int n = nummerUnterGrenze(schluessel); n >= 0) {
                    m_art[i] = Art::NummerAbweichend; // a key of the id form from a name that is not ASCII
                    nummerEintragen(n, int(i));
                    continue;
                }
            }
            m_art[i] = Art::Schluessel;
            andere.push_back(int(i));
        }
        size_t groesse = 16;
        while (groesse < 2 * andere.size())
            groesse *= 2;
        m_plaetze.assign(groesse, Platz{0, Keine});
        if (!andere.empty()) {
            m_anfang.assign(anzahl, 0);
            m_laenge.assign(anzahl, 0);
        }
        for (const int i : andere) {
            Komponentenname::schluesselSetzen(bausteine.name(i), schluessel);
            m_anfang[size_t(i)] = m_zeichen.size();
            m_laenge[size_t(i)] = int(schluessel.size());
            m_zeichen.insert(m_zeichen.end(), schluessel.utf16(), schluessel.utf16() + schluessel.size());
            schluesselEintragen(i, schluessel);
        }
        memoBeachten();
    }

    bool leer(int index) const { return m_art[size_t(index)] == Art::Namenlos; }

    // The component the document finds under the source name 'quelle' (not
    // empty), or Keine; 'genau' tells whether that component is named
    // exactly 'quelle' (case and all). 'schluessel' is scratch space.
    int finden(QStringView quelle, QString &schluessel, bool &genau) const
    {
        const bool ascii = istAscii(quelle);
        int ziel = Keine;
        if (ascii) {
            if (const int n = nummerUnterGrenze(quelle); n >= 0) {
                ziel = nummerZiel(n);
                genau = ziel >= 0 && m_art[size_t(ziel)] == Art::Nummer
                    ? m_schreibweise[size_t(ziel)] == schreibweise(quelle)
                    : ziel >= 0 && m_bausteine.name(ziel) == quelle;
                return std::max(ziel, Keine);
            }
        }
        Komponentenname::schluesselSetzen(quelle, schluessel);
        if (const int n = nummerUnterGrenze(schluessel); n >= 0)
            ziel = nummerZiel(n);
        else if (const Platz *platz = platzVon(schluessel, streuwert(schluessel)))
            ziel = platz->ziel;
        genau = ziel >= 0 && m_bausteine.name(ziel) == quelle;
        return std::max(ziel, Keine);
    }

private:
    enum class Art : unsigned char { Namenlos, Nummer, NummerAbweichend, Schluessel };
    static constexpr int Frei = -2; // no component has this number

    struct Platz
    {
        uint32_t streuwert;
        int index;      // the first component with this key
        int ziel = Keine; // the component the document resolves the key to
    };

    int nummerZiel(int n) const { return size_t(n) < m_nummern.size() ? m_nummern[size_t(n)] : Frei; }

    int nummerUnterGrenze(QStringView name) const
    {
        const int n = idNummer(name);
        return n < m_grenze ? n : -1;
    }

    // A key held by one component resolves to it. Two components of one key
    // (renamed directly, never through the document; a file cannot hold
    // them) or a memo of the same key: whatever the document's own lookup
    // finds.
    void nummerEintragen(int n, int index)
    {
        if (size_t(n) >= m_nummern.size())
            m_nummern.resize(std::max(size_t(n) + 1, 2 * m_nummern.size()), Frei);
        int &ziel = m_nummern[size_t(n)];
        if (ziel == Frei)
            ziel = index;
        else if (m_bausteine.dokument())
            ziel = wieDasDokument(Komponentenname::schluessel(m_bausteine.name(index).toString()));
    }

    static uint32_t streuwert(QStringView schluessel) { return uint32_t(qHash(schluessel, 0)); }

    QStringView schluesselVon(int index) const
    {
        return QStringView(m_zeichen.data() + m_anfang[size_t(index)], m_laenge[size_t(index)]);
    }

    size_t naechster(size_t p) const { return (p + 1) & (m_plaetze.size() - 1); }

    const Platz *platzVon(QStringView schluessel, uint32_t h) const
    {
        for (size_t p = h & (m_plaetze.size() - 1);; p = naechster(p)) {
            const Platz &platz = m_plaetze[p];
            if (platz.index == Keine)
                return nullptr;
            if (platz.streuwert == h && schluesselVon(platz.index) == schluessel)
                return &platz;
        }
    }

    void schluesselEintragen(int index, const QString &schluessel)
    {
        const uint32_t h = streuwert(schluessel);
        if (const Platz *da = platzVon(schluessel, h)) {
            if (m_bausteine.dokument())
                const_cast<Platz *>(da)->ziel = wieDasDokument(schluessel);
            return;
        }
        size_t p = h & (m_plaetze.size() - 1);
        while (m_plaetze[p].index != Keine)
            p = naechster(p);
        m_plaetze[p] = Platz{h, index, index};
    }

    // The memo of a file was taken after every block of its name, so the name
    // finds the memo: no block.
    void memoBeachten()
    {
        if (m_bausteine.memoName().isEmpty())
            return;
        const QString schluessel = Komponentenname::schluessel(m_bausteine.memoName());
        const int ziel = m_bausteine.dokument() ? wieDasDokument(schluessel) : Keine;
        if (const int n = nummerUnterGrenze(schluessel); n >= 0) {
            if (nummerZiel(n) != Frei)
                m_nummern[size_t(n)] = ziel;
        } else if (const Platz *da = platzVon(schluessel, streuwert(schluessel))) {
            const_cast<Platz *>(da)->ziel = ziel;
        }
    }

    int wieDasDokument(const QString &schluessel) const
    {
        const DiagrammDokument &dokument = *m_bausteine.dokument();
        const TKomponente *gefunden = dokument.findKomponenteMitSchluessel(schluessel);
        return gefunden ? int(dokument.komponenten().indexOf(const_cast<TKomponente *>(gefunden))) : Keine;
    }

    const Zellenbausteine &m_bausteine;
    int m_grenze = 0;
    std::vector<Art> m_art;
    std::vector<unsigned char> m_schreibweise;
    std::vector<int> m_nummern; // by id number: the component found, Keine or Frei
    std::vector<char16_t> m_zeichen; // the keys of the other names
    std::vector<size_t> m_anfang;
    std::vector<int> m_laenge;
    std::vector<Platz> m_plaetze;
};

// The source of every input, resolved once: the index of the component it
// names, KeineQuelle for an empty name, Unbekannt for a name no component has.
struct Quellen
{
    static constexpr int KeineQuelle = -1;
    static constexpr int Unbekannt = -2;
    std::vector<int> anfang; // inputs of component i: quelle[anfang[i] .. anfang[i + 1])
    std::vector<int> quelle;
    // Components some input names exactly as written (case and all).
    std::vector<bool> genannt;
    std::vector<bool> namenlos;
    bool leererEingang = false; // an input is unconnected: an empty name is named
};

Quellen quellenAufloesen(const Zellenbausteine &bausteine)
{
    const int anzahl = bausteine.anzahl();
    const Namenstabelle namen(bausteine);

    Quellen q;
    q.anfang.reserve(size_t(anzahl) + 1);
    q.quelle.reserve(size_t(bausteine.eingaenge()));
    q.genannt.assign(size_t(anzahl), false);
    q.namenlos.resize(size_t(anzahl));
    QString schluessel; // reused: no allocation per lookup
    for (int i = 0; i < anzahl; ++i) {
        q.namenlos[size_t(i)] = namen.leer(i);
        q.anfang.push_back(int(q.quelle.size()));
        for (int eingang = 1; eingang <= bausteine.eingangszahl(i); ++eingang) {
            const QStringView quellname = bausteine.eingangQuelle(i, eingang);
            if (quellname.isEmpty()) {
                q.leererEingang = true;
                q.quelle.push_back(Quellen::KeineQuelle);
                continue;
            }
            bool genau = false;
            const int gefunden = namen.finden(quellname, schluessel, genau);
            const int index = gefunden == Namenstabelle::Keine ? Quellen::Unbekannt : gefunden;
            q.quelle.push_back(index);
            if (genau)
                q.genannt[size_t(index)] = true;
        }
    }
    q.anfang.push_back(int(q.quelle.size()));
    return q;
}

// The one walk. 'nachsichtig' passes over an input the translation stops at
// (unconnected, unknown source, closing a loop) instead of throwing.
std::vector<int> reihenfolgeFinden(const Zellenbausteine &bausteine, const QString &zellendatei, bool nachsichtig)
{
    const int anzahl = bausteine.anzahl();
    const Quellen quellen = quellenAufloesen(bausteine);
    const auto name = [&bausteine](int i) { return bausteine.name(i).toString(); };

    std::vector<Zustand> zustand(size_t(anzahl), Zustand::Offen);
    std::vector<Schritt> weg;
    std::vector<int> reihenfolge;
    reihenfolge.reserve(size_t(anzahl));

    for (int start = 0; start < anzahl; ++start) {
        const bool genannt =
            quellen.namenlos[size_t(start)] ? quellen.leererEingang : bool(quellen.genannt[size_t(start)]);
        if (genannt || zustand[size_t(start)] != Zustand::Offen)
            continue;
        zustand[size_t(start)] = Zustand::AufDemWeg;
        weg.push_back({start, 1});
        while (!weg.empty()) {
            Schritt &oben = weg.back();
            const size_t i = size_t(oben.komponente);
            if (oben.naechsterEingang > quellen.anfang[i + 1] - quellen.anfang[i]) {
                zustand[i] = Zustand::Platziert;
                reihenfolge.push_back(oben.komponente);
                weg.pop_back();
                continue;
            }
            const int eingang = oben.naechsterEingang++;
            const int q = quellen.quelle[size_t(quellen.anfang[i] + eingang - 1)];
            if (q < 0 && nachsichtig)
                continue;
            if (q == Quellen::KeineQuelle)
                throw QzError(nichtVerbundenMeldung(zellendatei, name(int(i)), eingang));
            if (q == Quellen::Unbekannt)
                throw QzError(unbekannteQuelleMeldung(zellendatei, name(int(i)), eingang,
                                                      bausteine.eingangQuelle(int(i), eingang).toString()));
            if (zustand[size_t(q)] == Zustand::Platziert)
                continue;
            if (zustand[size_t(q)] == Zustand::AufDemWeg) {
                if (nachsichtig)
                    continue;
                // The loop runs from the source back up the walk: each member
                // on the walk is fed by the one pushed after it.
                QStringList glieder{name(q)};
                for (auto it = weg.rbegin(); it != weg.rend() && it->komponente != q; ++it)
                    glieder << name(it->komponente);
                const QString kreis = (glieder + QStringList{name(q)}).join(QStringLiteral(" -> "));
                throw Schleifenfehler(QString::fromUtf8("Zelle %1: Die Komponenten %2 bilden eine Schleife, von der "
                                                        "die Komponente %3 abhängt.")
                                          .arg(zellendatei, lesbar(kreis, 400), lesbar(name(start))),
                                      bausteine.pfad(), glieder);
            }
            zustand[size_t(q)] = Zustand::AufDemWeg;
            weg.push_back({q, 1});
        }
    }
    return reihenfolge;
}

// The components at the positions of 'reihenfolge'.
QList<const TKomponente *> komponentenIn(const DiagrammDokument &dokument, const std::vector<int> &reihenfolge)
{
    QList<const TKomponente *> komponenten;
    komponenten.reserve(qsizetype(reihenfolge.size()));
    for (const int i : reihenfolge)
        komponenten.append(dokument.komponenten().at(i));
    return komponenten;
}

} // namespace

std::vector<int> zellenreihenfolge(const Zellenbausteine &bausteine, const QString &zellendatei)
{
    return reihenfolgeFinden(bausteine, zellendatei, false);
}

QList<const TKomponente *> zellenreihenfolge(const DiagrammDokument &dokument, const QString &zellendatei)
{
    return komponentenIn(dokument, reihenfolgeFinden(Zellenbausteine::ausDokument(dokument), zellendatei, false));
}

QHash<const TKomponente *, int> reihenfolgenummern(const DiagrammDokument &dokument)
{
    const QList<const TKomponente *> reihenfolge =
        komponentenIn(dokument, reihenfolgeFinden(Zellenbausteine::ausDokument(dokument), QString(), true));
    QHash<const TKomponente *, int> nummern;
    nummern.reserve(reihenfolge.size());
    for (int i = 0; i < reihenfolge.size(); ++i)
        nummern.insert(reihenfolge.at(i), i + 1);
    return nummern;
}
