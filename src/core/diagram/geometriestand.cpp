#include "core/diagram/geometriestand.h"

#include "core/diagram/tkomponente.h"

#include <algorithm>

namespace {

// Rectangles are kept within this distance of the origin, so that no corner,
// width or height of a QRect overflows for positions and sizes near the ends
// of the int range (a file may hold any), margins around them included. No
// view or export reaches that far.
constexpr qint64 kReichweite = qint64(1) << 29;

// The rectangle with the corners given in 64 bits (right and bottom
// included), each kept within the reach.
QRect rechteck(qint64 links, qint64 oben, qint64 rechts, qint64 unten)
{
    const auto innen = [](qint64 wert) { return int(std::clamp(wert, -kReichweite, kReichweite)); };
    return QRect(QPoint(innen(links), innen(oben)), QPoint(innen(rechts), innen(unten)));
}

// More stale blocks than this share of all computes everything anew: the
// list stays short however often blocks move between two frames.
constexpr size_t kHoechstensVeraltet = 64;

} // namespace

QRect Geometriestand::blockRechteck(const TKomponente &k)
{
    return rechteck(k.left(), k.top(), qint64(k.left()) + k.width() - 1, qint64(k.top()) + k.height() - 1);
}

QRect Geometriestand::linienRechteck(const QLine &line)
{
    return rechteck(qint64(std::min(line.x1(), line.x2())) - 1, qint64(std::min(line.y1(), line.y2())) - 1,
                    qint64(std::max(line.x1(), line.x2())) + 1, qint64(std::max(line.y1(), line.y2())) + 1);
}

Geometriestand::Drahtlinie Geometriestand::linie(const Draht &draht)
{
    const QLine line(draht.quelle->ausgangX(), draht.quelle->ausgangY(), draht.ziel->eingangX(draht.eingang),
                     draht.ziel->eingangY(draht.eingang));
    return {line, linienRechteck(line)};
}

void Geometriestand::blockVeraltet(TKomponente *komponente)
{
    if (m_alles)
        return;
    if (m_veraltet.size() >= std::max(kHoechstensVeraltet, m_bloecke.size() / 4)) {
        allesVeraltet();
        return;
    }
    m_veraltet.push_back(komponente);
}

void Geometriestand::allesVeraltet()
{
    m_alles = true;
    // The list may name blocks that left the document.
    m_veraltet.clear();
}

void Geometriestand::anschluesseAuffrischen(const QList<TKomponente *> &komponenten)
{
    if (m_alles) {
        for (TKomponente *k : komponenten)
            k->AnschluesseBerechnen();
        return;
    }
    for (TKomponente *k : m_veraltet)
        k->AnschluesseBerechnen();
}

void Geometriestand::aktualisieren(const QList<Draht> &draehte, const QList<TKomponente *> &reihenfolge)
{
    if (m_alles || m_linien.size() != size_t(draehte.size()) || m_bloecke.size() != size_t(reihenfolge.size())) {
        alleBerechnen(draehte, reihenfolge);
        return;
    }
    if (m_veraltet.empty())
        return;
    if (!m_verzeichnet) {
        m_draehteAm.clear();
        m_platz.clear();
        m_platz.reserve(reihenfolge.size());
        for (qsizetype i = 0; i < draehte.size(); ++i) {
            m_draehteAm[draehte[i].quelle].append(int(i));
            if (draehte[i].ziel != draehte[i].quelle)
                m_draehteAm[draehte[i].ziel].append(int(i));
        }
        for (qsizetype i = 0; i < reihenfolge.size(); ++i)
            m_platz.insert(reihenfolge[i], int(i));
        m_verzeichnet = true;
    }
    for (const TKomponente *k : m_veraltet) {
        const auto platz = m_platz.constFind(k);
        if (platz != m_platz.constEnd())
            m_bloecke[size_t(*platz)] = blockRechteck(*k);
        const auto am = m_draehteAm.constFind(k);
        if (am != m_draehteAm.constEnd())
            for (int i : *am)
                m_linien[size_t(i)] = linie(draehte[i]);
    }
    m_veraltet.clear();
}

void Geometriestand::alleBerechnen(const QList<Draht> &draehte, const QList<TKomponente *> &reihenfolge)
{
    m_linien.clear();
    m_linien.reserve(draehte.size());
    for (const Draht &draht : draehte)
        m_linien.push_back(linie(draht));
    m_bloecke.clear();
    m_bloecke.reserve(reihenfolge.size());
    for (const TKomponente *k : reihenfolge)
        m_bloecke.push_back(blockRechteck(*k));
    m_verzeichnet = false;
    m_veraltet.clear();
    m_alles = false;
}
