#include "core/translator/reihenfolge.h"

#include "core/diagram/diagrammdokument.h"
#include "core/diagram/komponentenname.h"
#include "core/text/qzerror.h"
#include "core/translator/schleifenfehler.h"

#include <QHash>

#include <vector>

namespace {

enum class Zustand : unsigned char { Offen, AufDemWeg, Platziert };

struct Schritt
{
    int komponente;
    int naechsterEingang;
};

QString nichtVerbundenMeldung(const QString &zelle, const TKomponente &k, int eingang)
{
    return QString::fromUtf8("Zelle %1, Komponente %2: Eingang %3 ist nicht verbunden.")
        .arg(zelle, k.name())
        .arg(eingang);
}

QString unbekannteQuelleMeldung(const QString &zelle, const TKomponente &k, int eingang, const QString &quelle)
{
    return QString::fromUtf8("Zelle %1, Komponente %2: Eingang %3 nennt die Komponente '%4', die es im Diagramm "
                             "nicht gibt.")
        .arg(zelle, k.name())
        .arg(eingang)
        .arg(quelle);
}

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
    bool leererEingang = false; // an input is unconnected: an empty name is named
};

Quellen quellenAufloesen(const DiagrammDokument &dokument)
{
    const QList<TKomponente *> &komponenten = dokument.komponenten();
    const int anzahl = int(komponenten.size());
    QHash<const TKomponente *, int> nummer;
    nummer.reserve(anzahl);
    std::vector<QString> namen; // read once, in order: the lookups below touch no component
    namen.reserve(size_t(anzahl));
    for (int i = 0; i < anzahl; ++i) {
        nummer.insert(komponenten.at(i), i);
        namen.push_back(komponenten.at(i)->name());
    }

    Quellen q;
    q.anfang.reserve(size_t(anzahl) + 1);
    q.genannt.assign(size_t(anzahl), false);
    QString schluessel; // reused: no allocation per lookup
    for (const TKomponente *k : komponenten) {
        q.anfang.push_back(int(q.quelle.size()));
        for (int eingang = 1; eingang <= k->eingangszahl(); ++eingang) {
            const QString &quellname = k->eingangQuelle(eingang);
            if (quellname.isEmpty()) {
                q.leererEingang = true;
                q.quelle.push_back(Quellen::KeineQuelle);
                continue;
            }
            Komponentenname::schluesselSetzen(quellname, schluessel);
            const TKomponente *quelle = dokument.findKomponenteMitSchluessel(schluessel);
            const int index = quelle ? nummer.value(quelle, Quellen::Unbekannt) : Quellen::Unbekannt;
            q.quelle.push_back(index);
            if (index >= 0 && namen[size_t(index)] == quellname)
                q.genannt[size_t(index)] = true;
        }
    }
    q.anfang.push_back(int(q.quelle.size()));
    return q;
}

// The one walk. 'nachsichtig' passes over an input the translation stops at
// (unconnected, unknown source, closing a loop) instead of throwing.
QList<const TKomponente *> reihenfolgeFinden(const DiagrammDokument &dokument, const QString &zellendatei,
                                             bool nachsichtig)
{
    const QList<TKomponente *> &komponenten = dokument.komponenten();
    const int anzahl = int(komponenten.size());
    const Quellen quellen = quellenAufloesen(dokument);

    std::vector<Zustand> zustand(size_t(anzahl), Zustand::Offen);
    std::vector<Schritt> weg;
    QList<const TKomponente *> reihenfolge;
    reihenfolge.reserve(anzahl);

    for (int start = 0; start < anzahl; ++start) {
        const TKomponente *terminal = komponenten.at(start);
        const bool genannt =
            terminal->name().isEmpty() ? quellen.leererEingang : bool(quellen.genannt[size_t(start)]);
        if (genannt || zustand[size_t(start)] != Zustand::Offen)
            continue;
        zustand[size_t(start)] = Zustand::AufDemWeg;
        weg.push_back({start, 1});
        while (!weg.empty()) {
            Schritt &oben = weg.back();
            const TKomponente *k = komponenten.at(oben.komponente);
            if (oben.naechsterEingang > k->eingangszahl()) {
                zustand[size_t(oben.komponente)] = Zustand::Platziert;
                reihenfolge.append(k);
                weg.pop_back();
                continue;
            }
            const int eingang = oben.naechsterEingang++;
            const int q = quellen.quelle[size_t(quellen.anfang[size_t(oben.komponente)] + eingang - 1)];
            if (q < 0 && nachsichtig)
                continue;
            if (q == Quellen::KeineQuelle)
                throw QzError(nichtVerbundenMeldung(zellendatei, *k, eingang));
            if (q == Quellen::Unbekannt)
                throw QzError(unbekannteQuelleMeldung(zellendatei, *k, eingang, k->eingangQuelle(eingang)));
            const TKomponente *quelle = komponenten.at(q);
            if (zustand[size_t(q)] == Zustand::Platziert)
                continue;
            if (zustand[size_t(q)] == Zustand::AufDemWeg) {
                if (nachsichtig)
                    continue;
                // The loop runs from the source back up the walk: each member
                // on the walk is fed by the one pushed after it.
                QStringList glieder{quelle->name()};
                for (auto it = weg.rbegin(); it != weg.rend() && it->komponente != q; ++it)
                    glieder << komponenten.at(it->komponente)->name();
                const QString kreis = (glieder + QStringList{quelle->name()}).join(QStringLiteral(" -> "));
                throw Schleifenfehler(QString::fromUtf8("Zelle %1: Die Komponenten %2 bilden eine Schleife, von der "
                                                        "die Komponente %3 abhängt.")
                                          .arg(zellendatei, kreis, terminal->name()),
                                      dokument.pfad(), glieder);
            }
            zustand[size_t(q)] = Zustand::AufDemWeg;
            weg.push_back({q, 1});
        }
    }
    return reihenfolge;
}

} // namespace

QList<const TKomponente *> zellenreihenfolge(const DiagrammDokument &dokument, const QString &zellendatei)
{
    return reihenfolgeFinden(dokument, zellendatei, false);
}

QHash<const TKomponente *, int> reihenfolgenummern(const DiagrammDokument &dokument)
{
    const QList<const TKomponente *> reihenfolge = reihenfolgeFinden(dokument, QString(), true);
    QHash<const TKomponente *, int> nummern;
    nummern.reserve(reihenfolge.size());
    for (int i = 0; i < reihenfolge.size(); ++i)
        nummern.insert(reihenfolge.at(i), i + 1);
    return nummern;
}
