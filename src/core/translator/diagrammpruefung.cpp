/*
 * Checks one diagram cell and collects every finding instead of stopping at the first. It looks at
 * the cell's own texts first, then at each block in the order dokument.komponenten() gives, then
 * for loops among the called blocks. A Pruefer holds the document, the cell and the target list,
 * and appends findings with the cell or a block as their place. It also remembers which loops it
 * has already reported. reihenfolgenummern decides which blocks count as called: only blocks with
 * a number are checked further and take part in the loop search.
 */
#include "core/translator/diagrammpruefung.h"

#include "core/diagram/diagrammdokument.h"
#include "core/text/qzerror.h"
#include "core/translator/reihenfolge.h"
#include "core/translator/zellenuebersetzung.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <vector>

namespace {

bool mitZeilenumbruch(const QString &text)
{
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
}

// Holds references only, so the document, the cell and the findings list must outlive it.
class Pruefer
{
public:
    Pruefer(const DiagrammDokument &dokument, const Zelle &zelle, Befunde &befunde)
        : m_dokument(dokument), m_zelle(zelle), m_befunde(befunde)
    {
    }

    void zelle(Befund::Schwere schwere, const QString &text)
    {
        m_befunde.append({schwere, Zeilenherkunft::ausZelle(m_zelle.name, m_zelle.datei), text});
    }
    void komponente(Befund::Schwere schwere, const TKomponente &k, const QString &text)
    {
        m_befunde.append({schwere, Zeilenherkunft::ausKomponente(m_zelle.name, m_zelle.datei, k.name()), text});
    }

    // The called blocks' wires among themselves: a loop there is one that a
    // terminal depends on. One walk with an explicit stack; every back edge
    // closes a loop, reported once per set of members.
    void schleifenSuchen(const QList<const TKomponente *> &aufgerufen)
    {
        // White means not yet reached, grey means on the walk's stack now, and black means all its
        // inputs are done. Only blocks in 'aufgerufen' get a colour, so wires to any other block
        // are not followed.
        enum class Farbe : unsigned char { Weiss, Grau, Schwarz };
        QHash<const TKomponente *, Farbe> farbe;
        for (const TKomponente *k : aufgerufen)
            farbe.insert(k, Farbe::Weiss);
        struct Schritt
        {
            const TKomponente *komponente;
            // The input of this block to look at next. Inputs count from 1 to eingangszahl().
            int naechsterEingang;
        };
        std::vector<Schritt> weg;
        for (const TKomponente *start : aufgerufen) {
            if (farbe.value(start) != Farbe::Weiss)
                continue;
            farbe[start] = Farbe::Grau;
            weg.push_back({start, 1});
            while (!weg.empty()) {
                Schritt &oben = weg.back();
                const TKomponente *k = oben.komponente;
                // All inputs have been looked at, so the block leaves the walk. Once black it is
                // never entered again, so each called block is pushed at most once.
                if (oben.naechsterEingang > k->eingangszahl()) {
                    farbe[k] = Farbe::Schwarz;
                    weg.pop_back();
                    continue;
                }
                const QString name = k->eingangQuelle(oben.naechsterEingang++);
                const TKomponente *quelle = name.isEmpty() ? nullptr : m_dokument.findKomponente(name);
                // A source that is empty, unknown or not called is skipped here. The first two
                // cases are already reported by the check of each block.
                if (!quelle || !farbe.contains(quelle))
                    continue;
                if (farbe.value(quelle) == Farbe::Weiss) {
                    farbe[quelle] = Farbe::Grau;
                    weg.push_back({quelle, 1});
                } else if (farbe.value(quelle) == Farbe::Grau) {
                    schleifeMelden(quelle, weg);
                }
            }
        }
    }

private:
    template <typename Weg>
    void schleifeMelden(const TKomponente *quelle, const Weg &weg)
    {
        // From the source back up the walk: each member is fed by the one
        // pushed after it, so this is the direction of the signal.
        QStringList glieder{quelle->name()};
        for (auto it = weg.rbegin(); it != weg.rend() && it->komponente != quelle; ++it)
            glieder << it->komponente->name();
        // The sorted member names are the key. The same loop, reached from another start, lists
        // the same names in another rotation and is therefore reported only once.
        QStringList menge = glieder;
        menge.sort();
        if (m_gemeldet.contains(menge))
            return;
        m_gemeldet.insert(menge);
        // Reported at the grey source. For example, with A fed by B, B fed by A and the walk
        // starting at A: weg holds A and B, glieder becomes A, B, and the text reads "A -> B ->
        // A".
        komponente(Befund::Schwere::Fehler, *quelle,
                   QStringLiteral("Die Komponenten %1 bilden eine Schleife.")
                       .arg((glieder + QStringList{quelle->name()}).join(QStringLiteral(" -> "))));
    }

    const DiagrammDokument &m_dokument;
    const Zelle &m_zelle;
    Befunde &m_befunde;
    // Sorted member lists of the loops already reported, kept across every start of the walk.
    QSet<QStringList> m_gemeldet;
};

} // namespace

void diagrammPruefen(const DiagrammDokument &dokument, const Zelle &zelle, const QString &funktionsverzeichnis,
                     Befunde &befunde)
{
    using S = Befund::Schwere;
    Pruefer pruefer(dokument, zelle, befunde);
    // Each text of the cell is paired with the subject of its message, so all three share one
    // check.
    const std::pair<const QString *, const char *> zellentexte[] = {
        {&zelle.name, "Der Name der Zelle"}, {&zelle.beschreibung, "Die Beschreibung der Zelle"},
        {&zelle.datei, "Der Dateiname der Zelle"}};
    for (const auto &[text, was] : zellentexte) {
        if (mitZeilenumbruch(*text))
            pruefer.zelle(S::Fehler, QString::fromUtf8("%1 enthält einen Zeilenumbruch.").arg(QString::fromUtf8(was)));
    }

    // A block without a number is one that no terminal depends on. It gets only the warning and is
    // left out of every other check and of the loop search.
    const QHash<const TKomponente *, int> nummern = reihenfolgenummern(dokument);
    QList<const TKomponente *> aufgerufen;
    for (const TKomponente *k : dokument.komponenten()) {
        if (!nummern.contains(k)) {
            pruefer.komponente(S::Warnung, *k,
                               QString::fromUtf8("Die Komponente wird nie aufgerufen: keine Endkomponente hängt "
                                                 "von ihr ab."));
            continue;
        }
        aufgerufen << k;
        if (mitZeilenumbruch(k->name()))
            pruefer.komponente(S::Fehler, *k, QString::fromUtf8("Der Name enthält einen Zeilenumbruch."));
        if (mitZeilenumbruch(k->funktionsaufruf()))
            pruefer.komponente(S::Fehler, *k, QString::fromUtf8("_Funktionsaufruf enthält einen Zeilenumbruch."));
        // Each input that is missing or names no block is reported on its own, with its number.
        for (int eingang = 1; eingang <= k->eingangszahl(); ++eingang) {
            const QString quelle = k->eingangQuelle(eingang);
            if (quelle.isEmpty())
                pruefer.komponente(S::Fehler, *k, QStringLiteral("Eingang %1 ist nicht verbunden.").arg(eingang));
            else if (!dokument.findKomponente(quelle))
                pruefer.komponente(S::Fehler, *k,
                                   QString::fromUtf8("Eingang %1 nennt die Komponente '%2', die es im Diagramm "
                                                     "nicht gibt.")
                                       .arg(eingang)
                                       .arg(quelle));
        }
        // When komponentennummer throws QzError, the error becomes a finding and the check goes on
        // with the same block. The message shows the name from its third character on.
        try {
            komponentennummer(*k, zelle.datei);
        } catch (const QzError &) {
            pruefer.komponente(S::Fehler, *k,
                               QString::fromUtf8("'%1' ist kein gültiger Integerwert: der Name muss nach \"ID\" "
                                                 "eine ganze Zahl sein.")
                                   .arg(k->name().mid(2)));
        }
        // Checked only when both a directory and a call are given. The path is a plain
        // concatenation: directory /f/ with call ab.c gives /f/ab.c, but /f gives /fab.c.
        if (!funktionsverzeichnis.isEmpty() && !k->funktionsaufruf().isEmpty()) {
            const QString datei = funktionsverzeichnis + k->funktionsaufruf();
            if (!QFileInfo(datei).isFile())
                pruefer.komponente(S::Warnung, *k, QStringLiteral("Die Funktionsdatei %1 gibt es nicht.").arg(datei));
        }
    }
    // Loops are searched last, over the called blocks only, after every finding about a single
    // block is in the list.
    pruefer.schleifenSuchen(aufgerufen);
}
