#include "core/diagram/diagrammzeichner.h"

#include "core/diagram/diagrammdokument.h"
#include "core/diagram/komponentenname.h"
#include "core/diagram/pingeometry.h"
#include "core/diagram/tkomponente.h"

#include <QPainter>

#include <algorithm>

namespace {

// Rectangles are kept within this distance of the origin, so that no corner,
// width or height of a QRect overflows for positions and sizes near the ends
// of the int range (a file may hold any), margins around them included. No
// view or export reaches that far.
constexpr qint64 kReichweite = qint64(1) << 29;

// The largest picture square, in pixels, whose stretched copy is kept.
constexpr qint64 kVorgestrecktHoechstens = qint64(1) << 16;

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

const QImage &DiagrammZeichner::bildFuer(const TKomponente &k)
{
    const QImage &bild = k.bild();
    const PinGeometry::PixelRect square = PinGeometry::picture(k.width(), k.height(), k.viasice());
    const QSize size(square.right - square.left, square.bottom - square.top);
    if (bild.isNull() || bild.size() == size || size.isEmpty())
        return bild;
    // A square far beyond every view (a Height from a file) is not stretched
    // ahead, which could ask for gigabytes: the painter stretches what shows.
    if (qint64(size.width()) * size.height() > kVorgestrecktHoechstens)
        return bild;
    // Stretching a picture on every paint is slow; keep the stretched copy.
    const qint64 key = bild.cacheKey() ^ (qint64(size.width()) << 48) ^ (qint64(size.height()) << 32);
    auto it = m_gestreckt.find(key);
    if (it == m_gestreckt.end()) {
        if (m_gestreckt.size() > 512)
            m_gestreckt.clear();
        it = m_gestreckt.insert(key, bild.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    }
    return it.value();
}

void DiagrammZeichner::VerbindungenZeichnen(QPainter &painter, const DiagrammDokument &dokument, const QRect &clip)
{
    painter.save();
    painter.setPen(QPen(Qt::black, 0));
    for (const DiagrammDokument::Draht &draht : dokument.draehte()) {
        const QLine line(draht.quelle->ausgangX(), draht.quelle->ausgangY(), draht.ziel->eingangX(draht.eingang),
                         draht.ziel->eingangY(draht.eingang));
        if (linienRechteck(line).intersects(clip))
            painter.drawLine(line);
    }
    painter.restore();
}

unsigned DiagrammZeichner::offeneEingaenge(const DiagrammDokument &dokument, const TKomponente &k)
{
    unsigned offen = 0;
    thread_local QString schluessel; // reused: painting allocates no key per input
    for (int eingang = 1; eingang <= k.eingangszahl(); ++eingang) {
        const QString quelle = k.eingangQuelle(eingang);
        if (!quelle.isEmpty())
            Komponentenname::schluesselSetzen(quelle, schluessel);
        if (quelle.isEmpty() || !dokument.findKomponenteMitSchluessel(schluessel))
            offen |= 1u << eingang;
    }
    return offen;
}

void DiagrammZeichner::zeichnen(QPainter &painter, const DiagrammDokument &dokument, const QRect &clip)
{
    VerbindungenZeichnen(painter, dokument, clip);
    const QHash<const TKomponente *, int> nummern = m_nummernFuer ? m_nummernFuer(dokument)
                                                                  : QHash<const TKomponente *, int>{};
    for (const TKomponente *k : dokument.zeichenreihenfolge()) {
        if (!blockRechteck(*k).intersects(clip))
            continue;
        KomponentenZeichner::Zustand zustand = m_zustandFuer ? m_zustandFuer(*k) : KomponentenZeichner::Zustand{};
        zustand.offeneEingaenge = offeneEingaenge(dokument, *k);
        if (m_nummernFuer) {
            zustand.nummer = nummern.value(k);
            zustand.grau = zustand.nummer == 0;
        }
        KomponentenZeichner::zeichnen(painter, *k, bildFuer(*k), zustand);
    }
}
