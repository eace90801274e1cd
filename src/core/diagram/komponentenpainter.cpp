#include "core/diagram/komponentenpainter.h"

#include "core/diagram/pingeometry.h"
#include "core/diagram/tkomponente.h"

#include <QGuiApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <utility>

namespace KomponentenPainter {

namespace {

// A block is painted relative to its corner, and its rectangles are cut to
// the part within this distance of the diagram's origin: every view, print
// and export stays far inside it. So sizes taken from a file's extreme
// values (a huge _Viasice, Width or Height, a block far out) give no
// overflow: the cut pixels lie within ±2^30 of the corner, and no rectangle
// is wider than twice the reach.
constexpr qint64 kReichweite = qint64(1) << 28;
constexpr qint64 kRelativ = qint64(1) << 30;

// Cuts the block-relative pixels of the block at (links, oben) to the reach.
class Zuschnitt
{
public:
    Zuschnitt(int links, int oben) : m_x(grenzen(links)), m_y(grenzen(oben)) {}

    int x(int wert) const { return int(std::clamp<qint64>(wert, m_x.first, m_x.second)); }
    int y(int wert) const { return int(std::clamp<qint64>(wert, m_y.first, m_y.second)); }
    PinGeometry::PixelRect operator()(const PinGeometry::PixelRect &r) const
    {
        return {x(r.left), y(r.top), x(r.right), y(r.bottom)};
    }

private:
    // The reach in the block's coordinates, within ±kRelativ; a single value
    // (every rectangle empty) when the reach lies beyond that.
    static std::pair<qint64, qint64> grenzen(int ecke)
    {
        const qint64 von = std::max(-kReichweite - ecke, -kRelativ);
        const qint64 bis = std::min(kReichweite - ecke, kRelativ);
        return {von, std::max(von, bis)};
    }

    std::pair<qint64, qint64> m_x;
    std::pair<qint64, qint64> m_y;
};

// A rectangle outlined with the current pen and filled with the current brush,
// right and bottom excluded, as the old canvas drew it.
void rectangle(QPainter &painter, const PinGeometry::PixelRect &r)
{
    if (r.right <= r.left || r.bottom <= r.top)
        return;
    if (r.right - r.left == 1 || r.bottom - r.top == 1) {
        painter.fillRect(r.toQRect(), painter.pen().color());
        return;
    }
    painter.drawRect(QRect(r.left, r.top, r.right - r.left - 1, r.bottom - r.top - 1));
}

// The position in the call order, in a small box at the body's top right.
void nummerZeichnen(QPainter &painter, int nummer, const PinGeometry::PixelRect &body)
{
    QFont font = painter.font();
    font.setPixelSize(10);
    font.setBold(true);
    painter.setFont(font);
    const QString text = QString::number(nummer);
    const QFontMetrics metrics(font);
    const int breite = metrics.horizontalAdvance(text) + 3;
    const QRect box(body.right - 1 - breite, body.top + 1, breite, metrics.height());
    painter.fillRect(box, QColor(255, 255, 200));
    painter.setPen(nummernFarbe());
    painter.drawText(box, Qt::AlignCenter | Qt::TextDontClip, text);
}

} // namespace

QColor koerperFarbe()
{
    return QColor(Qt::white);
}

QColor gezogenFarbe()
{
    return QColor(255, 0, 255);
}

QColor hervorhebung()
{
    return QGuiApplication::palette().color(QPalette::Active, QPalette::Highlight);
}

QColor offenFarbe()
{
    return QColor(Qt::red);
}

QColor nummernFarbe()
{
    return QColor(0, 0, 160);
}

int indexFontHoehe()
{
    return -11;
}

Zustand eigenerZustand(const TKomponente &k)
{
    return Zustand{k.ausgewaehlt(), k.aktiverEingang(), k.wirdGezogen()};
}

void zeichnen(QPainter &painter, const TKomponente &k, const QImage &picture, const Zustand &zustand)
{
    painter.save();
    painter.translate(k.left(), k.top());
    painter.setRenderHint(QPainter::Antialiasing, false);

    const int w = k.width();
    const int h = k.height();
    const double v = k.viasice();
    const Zuschnitt zuschnitt(k.left(), k.top());

    const QColor brushColour = zustand.gezogen ? gezogenFarbe() : koerperFarbe();
    painter.setPen(QPen(zustand.ausgewaehlt ? gezogenFarbe() : QColor(Qt::black), 0));
    painter.setBrush(brushColour);

    const PinGeometry::PixelRect body = zuschnitt(PinGeometry::body(w, h, v));
    rectangle(painter, body);

    if (!picture.isNull()) {
        const PinGeometry::PixelRect p = zuschnitt(PinGeometry::picture(w, h, v));
        if (p.right > p.left && p.bottom > p.top)
            painter.drawImage(QRect(p.left, p.top, p.right - p.left, p.bottom - p.top), picture);
    }

    if (k.index() > 0) {
        QFont font = painter.font();
        font.setPixelSize(-indexFontHoehe());
        painter.setFont(font);
        const QPoint at = PinGeometry::indexText(h, v, indexFontHoehe());
        const QString text = QString::number(k.index());
        const QFontMetrics metrics(font);
        const QRect cell(zuschnitt.x(at.x()), zuschnitt.y(at.y()), metrics.horizontalAdvance(text), metrics.height());
        painter.fillRect(cell, brushColour);
        const QPen outline = painter.pen();
        painter.setPen(Qt::black);
        painter.drawText(cell, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
        painter.setPen(outline);
    }

    rectangle(painter, zuschnitt(PinGeometry::outputPin(w, h, v)));

    const int n = k.eingangszahl();
    for (int input = 1; input <= n; ++input) {
        const bool offen = zustand.offeneEingaenge & (1u << input);
        painter.setBrush(input == zustand.aktiverEingang ? hervorhebung() : offen ? offenFarbe() : brushColour);
        rectangle(painter, zuschnitt(PinGeometry::inputPin(w, v, n, input)));
    }

    if (zustand.grau) // not called: veiled in the background colour
        painter.fillRect(QRect(QPoint(zuschnitt.x(0), zuschnitt.y(0)), QPoint(zuschnitt.x(w) - 1, zuschnitt.y(h) - 1)),
                         QColor(0xF0, 0xF0, 0xF0, 170));
    if (zustand.nummer > 0)
        nummerZeichnen(painter, zustand.nummer, body);

    painter.restore();
}

} // namespace KomponentenPainter
