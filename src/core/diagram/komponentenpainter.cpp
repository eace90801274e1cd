#include "core/diagram/komponentenpainter.h"

#include "core/diagram/pingeometry.h"
#include "core/diagram/tkomponente.h"

#include <QGuiApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPalette>

namespace KomponentenPainter {

namespace {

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

    const QColor brushColour = zustand.gezogen ? gezogenFarbe() : koerperFarbe();
    painter.setPen(QPen(zustand.ausgewaehlt ? gezogenFarbe() : QColor(Qt::black), 0));
    painter.setBrush(brushColour);

    rectangle(painter, PinGeometry::body(w, h, v));

    if (!picture.isNull()) {
        const PinGeometry::PixelRect p = PinGeometry::picture(w, h, v);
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
        const QRect cell(at.x(), at.y(), metrics.horizontalAdvance(text), metrics.height());
        painter.fillRect(cell, brushColour);
        const QPen outline = painter.pen();
        painter.setPen(Qt::black);
        painter.drawText(cell, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
        painter.setPen(outline);
    }

    rectangle(painter, PinGeometry::outputPin(w, h, v));

    const int n = k.eingangszahl();
    for (int input = 1; input <= n; ++input) {
        painter.setBrush(input == zustand.aktiverEingang ? hervorhebung() : brushColour);
        rectangle(painter, PinGeometry::inputPin(w, v, n, input));
    }

    painter.restore();
}

} // namespace KomponentenPainter
