#pragma once

#include "core/diagram/blockbilder.h"
#include "core/diagram/gestrecktebilder.h"
#include "core/diagram/komponentenzeichner.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QRect>

#include <functional>

class DiagrammDokument;
class QPainter;
class TKomponente;

// Paints a diagram document: the background, the wires, then the blocks in
// drawing order with their pictures. The window, the export and the print all
// paint through here, so what they show cannot differ. What a view shows
// beyond the stored fields (selection, active input, drag) comes from the
// state hook; without one every block is drawn plain.
class DiagrammZeichner
{
public:
    using ZustandFuer = std::function<KomponentenZeichner::Zustand(const TKomponente &)>;

    void setZustandFuer(ZustandFuer zustandFuer) { m_zustandFuer = std::move(zustandFuer); }

    // The call order to show: each block's position from 1, blocks without one
    // drawn greyed. Unset (the default): no order is shown.
    using NummernFuer = std::function<QHash<const TKomponente *, int>(const DiagrammDokument &)>;
    void setReihenfolge(NummernFuer nummernFuer) { m_nummernFuer = std::move(nummernFuer); }
    bool zeigtReihenfolge() const { return bool(m_nummernFuer); }
    const NummernFuer &reihenfolge() const { return m_nummernFuer; }

    // Bit k set for each input 1.._Eingangszahl whose source names no block of
    // the document: such inputs are drawn red at all times.
    static unsigned offeneEingaenge(const DiagrammDokument &dokument, const TKomponente &komponente);

    // The window background: the system's button-face colour.
    static QColor hintergrund();

    // Wires, then blocks, each only when it meets 'clip' (diagram coordinates).
    // The background is not filled: the window fills its own, the export calls
    // hintergrundFuellen().
    void zeichnen(QPainter &painter, const DiagrammDokument &dokument, const QRect &clip);
    // The same with the order numbers found before: a picture painted in
    // pieces finds them once.
    using Nummern = QHash<const TKomponente *, int>;
    void zeichnen(QPainter &painter, const DiagrammDokument &dokument, const QRect &clip, const Nummern &nummern);
    // The numbers setReihenfolge() gives; none without it.
    Nummern nummern(const DiagrammDokument &dokument) const;
    static void hintergrundFuellen(QPainter &painter, const QRect &bereich);

    // Draws all wires: for every block and each of its inputs 1.._Eingangszahl
    // whose source names a block of the document, a line from the source's
    // output pin to the input pin.
    static void VerbindungenZeichnen(QPainter &painter, const DiagrammDokument &dokument, const QRect &clip);

    // The pixels a block covers, and those a line covers (for partial
    // repaints), as Geometriestand keeps them.
    static QRect blockRechteck(const TKomponente &komponente);
    static QRect linienRechteck(const QLine &linie);

    // The rectangle all blocks cover; empty for a document without blocks.
    static QRect umriss(const DiagrammDokument &dokument);

private:
    ZustandFuer m_zustandFuer;
    NummernFuer m_nummernFuer;
    GestreckteBilder m_gestreckt;
    Blockbilder m_blockbilder;
};
