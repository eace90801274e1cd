#include "core/translator/reihenfolge.h"

#include "core/diagram/diagrammdokument.h"
#include "core/text/qzerror.h"
#include "core/translator/schleifenfehler.h"

#include <QHash>
#include <QSet>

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

// The one walk. 'nachsichtig' passes over an input the translation stops at
// (unconnected, unknown source, closing a loop) instead of throwing.
QList<const TKomponente *> reihenfolgeFinden(const DiagrammDokument &dokument, const QString &zellendatei,
                                             bool nachsichtig)
{
    const QList<TKomponente *> &komponenten = dokument.komponenten();
    const int anzahl = int(komponenten.size());

    QHash<const TKomponente *, int> nummer;
    nummer.reserve(anzahl);
    QSet<QString> benutzteNamen; // every source name of every input, exactly as written
    for (int i = 0; i < anzahl; ++i) {
        const TKomponente *k = komponenten.at(i);
        nummer.insert(k, i);
        for (int eingang = 1; eingang <= k->eingangszahl(); ++eingang)
            benutzteNamen.insert(k->eingangQuelle(eingang));
    }

    std::vector<Zustand> zustand(size_t(anzahl), Zustand::Offen);
    std::vector<Schritt> weg;
    QList<const TKomponente *> reihenfolge;
    reihenfolge.reserve(anzahl);

    for (int start = 0; start < anzahl; ++start) {
        const TKomponente *terminal = komponenten.at(start);
        if (benutzteNamen.contains(terminal->name()) || zustand[size_t(start)] != Zustand::Offen)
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
            const QString quellname = k->eingangQuelle(eingang);
            const TKomponente *quelle = quellname.isEmpty() ? nullptr : dokument.findKomponente(quellname);
            if (!quelle && nachsichtig)
                continue;
            if (quellname.isEmpty())
                throw QzError(nichtVerbundenMeldung(zellendatei, *k, eingang));
            if (!quelle)
                throw QzError(unbekannteQuelleMeldung(zellendatei, *k, eingang, quellname));
            const int q = nummer.value(quelle);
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
