/*
 * Paints a document's wires and then its blocks, culled against a clip rectangle by the rectangles
 * the document's geometry keeps. The optional state hook supplies each block's view state, and the
 * optional numbering hook supplies order numbers that grey out unnumbered blocks. Blocks are
 * painted through the Blockbilder cache, falling back to direct painting.
 */
#include "core/diagram/diagrammzeichner.h"

#include "core/diagram/diagrammdokument.h"
#include "core/diagram/tkomponente.h"

#include <QPainter>

#include <vector>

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
    return Geometriestand::blockRechteck(k);
}

QRect DiagrammZeichner::linienRechteck(const QLine &line)
{
    return Geometriestand::linienRechteck(line);
}

QRect DiagrammZeichner::umriss(const DiagrammDokument &dokument)
{
    QRect bereich;
    // Uniting with an empty rectangle changes nothing, so a document without blocks yields an
    // empty rectangle.
    for (const TKomponente *k : dokument.komponenten())
        bereich |= blockRechteck(*k);
    return bereich;
}

void DiagrammZeichner::VerbindungenZeichnen(QPainter &painter, const DiagrammDokument &dokument, const QRect &clip)
{
    // The lines that show go to the painter in one call: one call per line
    // cost more than drawing it.
    thread_local std::vector<QLine> linien;
    // The buffer lives on per thread and is reused, so repeated repaints do not allocate again.
    linien.clear();
    for (const Geometriestand::Drahtlinie &draht : dokument.geometrie().linien())
        if (draht.rahmen.intersects(clip))
            linien.push_back(draht.linie);
    if (linien.empty())
        return;
    painter.save();
    // Width 0 is Qt's cosmetic pen: one device pixel at any zoom.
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

DiagrammZeichner::Nummern DiagrammZeichner::nummern(const DiagrammDokument &dokument) const
{
    // Without a numbering hook the table is empty.
    return m_nummernFuer ? m_nummernFuer(dokument) : Nummern{};
}

void DiagrammZeichner::zeichnen(QPainter &painter, const DiagrammDokument &dokument, const QRect &clip)
{
    zeichnen(painter, dokument, clip, nummern(dokument));
}

void DiagrammZeichner::zeichnen(QPainter &painter, const DiagrammDokument &dokument, const QRect &clip,
                                const Nummern &nummern)
{
    // Wires go first so blocks cover their ends.
    VerbindungenZeichnen(painter, dokument, clip);
    // The blocks paint in device pixels; the transform is switched once.
    const KomponentenZeichner::Geraetemodus geraet(painter);
    const QTransform &welt = geraet.welt();
    const Pixelziel ziel(painter);
    m_blockbilder.frameBeginnt(painter.font(), KomponentenZeichner::hervorhebung());
    // Culled by the kept rectangles: a block that does not show is not touched.
    const QList<TKomponente *> &reihenfolge = dokument.zeichenreihenfolge();
    const std::vector<QRect> &rechtecke = dokument.geometrie().bloecke();
    // Blocks are drawn in index order, so later entries end up on top.
    for (size_t i = 0; i < rechtecke.size(); ++i) {
        if (!rechtecke[i].intersects(clip))
            continue;
        const TKomponente *k = reihenfolge[qsizetype(i)];
        KomponentenZeichner::Zustand zustand = m_zustandFuer ? m_zustandFuer(*k) : KomponentenZeichner::Zustand{};
        zustand.offeneEingaenge = offeneEingaenge(dokument, *k);
        if (m_nummernFuer) {
            zustand.nummer = nummern.value(k);
            // Only with a numbering hook: a block without a position gets 0 and is drawn grey.
            zustand.grau = zustand.nummer == 0;
        }
        // When the cached block pictures cannot draw this block, it is painted directly.
        if (!m_blockbilder.zeichnen(painter, ziel, welt, *k, k->bild(), zustand, m_gestreckt))
            KomponentenZeichner::aufGeraetZeichnen(painter, welt, *k, k->bild(), zustand, &m_gestreckt);
    }
}
