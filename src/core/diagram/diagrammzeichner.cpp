#include "core/diagram/diagrammzeichner.h"

#include "core/diagram/diagrammdokument.h"
#include "core/diagram/pingeometry.h"
#include "core/diagram/tkomponente.h"

#include <QPainter>

#include <algorithm>
#include <vector>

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

} // namespace

QColor DiagrammZeichner::hintergrund()
{
    return QColor(0xF0, 0xF0, 0xF0); // clBtnFace
}

void DiagrammZeichner::hintergrundFuellen(QPainter &painter, const QRect &bereich)
{
    painter.fillRect(bereich, hintergrund());
}

QRect DiagrammZeichner::blockRechteck(const TKomponente &k)
{
    return rechteck(k.left(), k.top(), qint64(k.left()) + k.width() - 1, qint64(k.top()) + k.height() - 1);
}

QRect DiagrammZeichner::linienRechteck(const QLine &line)
{
    return rechteck(qint64(std::min(line.x1(), line.x2())) - 1, qint64(std::min(line.y1(), line.y2())) - 1,
                    qint64(std::max(line.x1(), line.x2())) + 1, qint64(std::max(line.y1(), line.y2())) + 1);
}

QRect DiagrammZeichner::umriss(const DiagrammDokument &dokument)
{
    QRect bereich;
    for (const TKomponente *k : dokument.komponenten())
        bereich |= blockRechteck(*k);
    return bereich;
}

void DiagrammZeichner::VerbindungenZeichnen(QPainter &painter, const DiagrammDokument &dokument, const QRect &clip)
{
    // The lines that show go to the painter in one call: one call per line
    // cost more than drawing it.
    thread_local std::vector<QLine> linien;
    linien.clear();
    for (const DiagrammDokument::Draht &draht : dokument.draehte()) {
        const QLine line(draht.quelle->ausgangX(), draht.quelle->ausgangY(), draht.ziel->eingangX(draht.eingang),
                         draht.ziel->eingangY(draht.eingang));
        if (linienRechteck(line).intersects(clip))
            linien.push_back(line);
    }
    if (linien.empty())
        return;
    painter.save();
    painter.setPen(QPen(Qt::black, 0));
    painter.drawLines(linien.data(), int(linien.size()));
    painter.restore();
}

unsigned DiagrammZeichner::offeneEingaenge(const DiagrammDokument &dokument, const TKomponente &k)
{
    // The kept wire list knows the fed inputs: no name is looked up here.
    const unsigned alle = ((2u << k.eingangszahl()) - 1) & ~1u;
    return alle & ~dokument.gespeisteEingaenge(&k);
}

void DiagrammZeichner::zeichnen(QPainter &painter, const DiagrammDokument &dokument, const QRect &clip)
{
    VerbindungenZeichnen(painter, dokument, clip);
    const QHash<const TKomponente *, int> nummern = m_nummernFuer ? m_nummernFuer(dokument)
                                                                  : QHash<const TKomponente *, int>{};
    // The blocks paint in device pixels; the transform is switched once.
    const KomponentenZeichner::Geraetemodus geraet(painter);
    const QTransform &welt = geraet.welt();
    const Pixelziel ziel(painter);
    m_blockbilder.frameBeginnt(painter.font(), KomponentenZeichner::hervorhebung());
    for (const TKomponente *k : dokument.zeichenreihenfolge()) {
        if (!blockRechteck(*k).intersects(clip))
            continue;
        KomponentenZeichner::Zustand zustand = m_zustandFuer ? m_zustandFuer(*k) : KomponentenZeichner::Zustand{};
        zustand.offeneEingaenge = offeneEingaenge(dokument, *k);
        if (m_nummernFuer) {
            zustand.nummer = nummern.value(k);
            zustand.grau = zustand.nummer == 0;
        }
        if (!m_blockbilder.zeichnen(painter, ziel, welt, *k, k->bild(), zustand, m_gestreckt))
            KomponentenZeichner::aufGeraetZeichnen(painter, welt, *k, k->bild(), zustand, &m_gestreckt);
    }
}
