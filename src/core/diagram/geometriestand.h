#pragma once

#include <QHash>
#include <QLine>
#include <QList>
#include <QRect>
#include <QVarLengthArray>

#include <vector>

class TKomponente;

// What a frame needs of a diagram's geometry, kept between frames: each
// wire's line with the rectangle that holds it, and each block's rectangle in
// drawing order, side by side in memory. A frame then culls what it does not
// show without touching a block it does not draw. The document reports the
// blocks whose pins went stale (moved, resized); only those and their wires
// are computed anew. A change of the wires, of the set of blocks or of their
// order computes everything anew.
class Geometriestand
{
public:
    // One wire: from the output of 'quelle' to input 'eingang' of 'ziel'.
    struct Draht
    {
        TKomponente *quelle = nullptr;
        TKomponente *ziel = nullptr;
        int eingang = 0;
    };
    struct Drahtlinie
    {
        QLine linie;
        QRect rahmen;
    };

    // The pins of 'komponente' went stale.
    void blockVeraltet(TKomponente *komponente);
    // The wires, the set of blocks or their order changed.
    void allesVeraltet();

    // Brings the pins of the blocks reported stale up to date (of all blocks
    // after allesVeraltet()).
    void anschluesseAuffrischen(const QList<TKomponente *> &komponenten);
    // Brings the lines and rectangles up to date for these wires and this
    // drawing order; call anschluesseAuffrischen() first.
    void aktualisieren(const QList<Draht> &draehte, const QList<TKomponente *> &reihenfolge);

    // The wires' lines, in the order of the wires given.
    const std::vector<Drahtlinie> &linien() const { return m_linien; }
    // The blocks' rectangles, in the drawing order given.
    const std::vector<QRect> &bloecke() const { return m_bloecke; }

    // The pixels a block covers, and those a line covers (for partial
    // repaints). Corners are kept within ±2^29 pixels, far beyond every view,
    // so that extreme positions and sizes from a file give no overflow.
    static QRect blockRechteck(const TKomponente &komponente);
    static QRect linienRechteck(const QLine &linie);

private:
    static Drahtlinie linie(const Draht &draht);
    void alleBerechnen(const QList<Draht> &draehte, const QList<TKomponente *> &reihenfolge);

    bool m_alles = true;
    std::vector<TKomponente *> m_veraltet;
    std::vector<Drahtlinie> m_linien;
    std::vector<QRect> m_bloecke;
    // Built when a block first moves after everything was computed: the wires
    // at each block, and each block's place in the drawing order.
    QHash<const TKomponente *, QVarLengthArray<int, 3>> m_draehteAm;
    QHash<const TKomponente *, int> m_platz;
    bool m_verzeichnet = false;
};
