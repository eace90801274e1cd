#include "core/translator/reihenfolge.h"

#include "core/diagram/diagrammdokument.h"
#include "core/diagram/komponentenname.h"
#include "core/diagram/textmemo.h"
#include "core/diagram/zellenbausteine.h"
#include "core/text/qzerror.h"
#include "core/translator/schleifenfehler.h"

#include <QHash>

#include <unordered_map>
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
        .arg(zelle, komponente)
        .arg(eingang);
}

QString unbekannteQuelleMeldung(const QString &zelle, const QString &komponente, int eingang, const QString &quelle)
{
    return QString::fromUtf8("Zelle %1, Komponente %2: Eingang %3 nennt die Komponente '%4', die es im Diagramm "
                             "nicht gibt.")
        .arg(zelle, komponente)
        .arg(eingang)
        .arg(quelle);
}

// The components' names for resolving the inputs, built once per walk: each
// case-folded key beside the name as written, all in one buffer, and an open
// addressing table of (hash, index). A lookup touches the table and one spot
// of the buffer and allocates nothing, so the cost per input stays the same
// however large the diagram grows (a table of strings scattered over the heap
// cost more per lookup the larger it got).
class Namenstabelle
{
public:
    static constexpr int Keine = -1;

    explicit Namenstabelle(const Zellenbausteine &bausteine)
    {
        const size_t anzahl = size_t(bausteine.anzahl());
        m_anfang.reserve(anzahl + 1);
        m_laenge.reserve(anzahl);
        size_t groesse = 16;
        while (groesse < 2 * anzahl)
            groesse *= 2;
        m_plaetze.assign(groesse, Platz{0, Keine});
        QString schluessel;
        for (size_t i = 0; i < anzahl; ++i) {
            const QString &name = bausteine.baustein(int(i)).name;
            Komponentenname::schluesselSetzen(name, schluessel);
            m_anfang.push_back(m_zeichen.size());
            m_zeichen.insert(m_zeichen.end(), schluessel.utf16(), schluessel.utf16() + schluessel.size());
            m_laenge.push_back(int(schluessel.size()));
            m_exakt.push_back(name.size() == schluessel.size());
            if (m_exakt.back())
                m_zeichen.insert(m_zeichen.end(), name.utf16(), name.utf16() + name.size());
            else
                m_abweichend.emplace(int(i), name); // a name whose key is longer or shorter (not ASCII)
            if (!schluessel.isEmpty())
                eintragen(int(i), schluessel, bausteine);
        }
        m_anfang.push_back(m_zeichen.size());
        memoBeachten(bausteine);
    }

    // The index of the component the document finds under 'schluessel', or Keine.
    int finden(QStringView schluessel) const
    {
        const Platz *platz = platzVon(schluessel, streuwert(schluessel));
        return platz ? platz->ziel : Keine;
    }

    bool leer(int index) const { return m_laenge[size_t(index)] == 0; }

    // True when component 'index' is named exactly 'name' (case and all).
    bool heisstGenau(int index, const QString &name) const
    {
        if (!m_exakt[size_t(index)])
            return m_abweichend.at(index) == name;
        const int n = m_laenge[size_t(index)];
        return name.size() == n
            && QStringView(m_zeichen.data() + m_anfang[size_t(index)] + n, n) == QStringView(name);
    }

private:
    struct Platz
    {
        uint32_t streuwert;
        int index;      // the first component with this key
        int ziel = Keine; // the component the document resolves the key to
    };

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

    // A key held by one component resolves to it. Two components of one key
    // (renamed directly, never through the document; a file cannot hold
    // them) or a memo of the same key: whatever the document's own lookup
    // finds.
    void eintragen(int index, const QString &schluessel, const Zellenbausteine &bausteine)
    {
        const uint32_t h = streuwert(schluessel);
        if (const Platz *da = platzVon(schluessel, h)) {
            if (bausteine.dokument())
                const_cast<Platz *>(da)->ziel = wieDasDokument(schluessel, *bausteine.dokument());
            return;
        }
        size_t p = h & (m_plaetze.size() - 1);
        while (m_plaetze[p].index != Keine)
            p = naechster(p);
        m_plaetze[p] = Platz{h, index, index};
    }

    // The memo of a file was taken after every block of its name, so the name
    // finds the memo: no block.
    void memoBeachten(const Zellenbausteine &bausteine)
    {
        if (bausteine.memoName().isEmpty())
            return;
        const QString schluessel = Komponentenname::schluessel(bausteine.memoName());
        if (const Platz *da = platzVon(schluessel, streuwert(schluessel)))
            const_cast<Platz *>(da)->ziel =
                bausteine.dokument() ? wieDasDokument(schluessel, *bausteine.dokument()) : Keine;
    }

    static int wieDasDokument(const QString &schluessel, const DiagrammDokument &dokument)
    {
        const TKomponente *gefunden = dokument.findKomponenteMitSchluessel(schluessel);
        return gefunden ? int(dokument.komponenten().indexOf(const_cast<TKomponente *>(gefunden))) : Keine;
    }

    std::vector<char16_t> m_zeichen; // per component: its key, then its name when as long
    std::vector<size_t> m_anfang;
    std::vector<int> m_laenge;
    std::vector<bool> m_exakt;
    std::unordered_map<int, QString> m_abweichend;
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
    q.genannt.assign(size_t(anzahl), false);
    q.namenlos.resize(size_t(anzahl));
    QString schluessel; // reused: no allocation per lookup
    for (int i = 0; i < anzahl; ++i) {
        q.namenlos[size_t(i)] = namen.leer(i);
        q.anfang.push_back(int(q.quelle.size()));
        for (int eingang = 1; eingang <= bausteine.baustein(i).eingangszahl; ++eingang) {
            const QString &quellname = bausteine.eingangQuelle(i, eingang);
            if (quellname.isEmpty()) {
                q.leererEingang = true;
                q.quelle.push_back(Quellen::KeineQuelle);
                continue;
            }
            Komponentenname::schluesselSetzen(quellname, schluessel);
            const int gefunden = namen.finden(schluessel);
            const int index = gefunden == Namenstabelle::Keine ? Quellen::Unbekannt : gefunden;
            q.quelle.push_back(index);
            if (index >= 0 && namen.heisstGenau(index, quellname))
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
    const auto name = [&bausteine](int i) -> const QString & { return bausteine.baustein(i).name; };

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
                                                      bausteine.eingangQuelle(int(i), eingang)));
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
                                          .arg(zellendatei, kreis, name(start)),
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
