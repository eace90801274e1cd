#include "core/diagram/komponentenpainter.h"

#include "core/diagram/pingeometry.h"
#include "core/diagram/tkomponente.h"

#include <QGuiApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPalette>

#include <algorithm>

namespace KomponentenPainter {

namespace {

// Block-relative pixels are kept within this range before rectangles are
// built, so that sizes taken from a file's extreme values (a huge _Viasice,
// Width or Height) stay within int. Whatever lies beyond it is far outside
// every view and every picture the export may make.
constexpr int kReichweite = 1 << 28;

int begrenzt(int wert)
{
    return std::clamp(wert, -kReichweite, kReichweite);
}

PinGeometry::PixelRect begrenzt(const PinGeometry::PixelRect &r)
{
    return {begrenzt(r.left), begrenzt(r.top), begrenzt(r.right), begrenzt(r.bottom)};
}

// A rectangle outlined with the current pen and filled with the current brush,
// right and bottom excluded, as the old canvas drew it.
void rectangle(QPainter &painter, const PinGeometry::PixelRect &rechteck)
{
    const PinGeometry::PixelRect r = begrenzt(rechteck);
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
    const QRect box(begrenzt(body.right) - 1 - breite, begrenzt(body.top) + 1, breite, metrics.height());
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

    const QColor brushColour = zustand.gezogen ? gezogenFarbe() : koerperFarbe();
    painter.setPen(QPen(zustand.ausgewaehlt ? gezogenFarbe() : QColor(Qt::black), 0));
    painter.setBrush(brushColour);

    rectangle(painter, PinGeometry::body(w, h, v));

    if (!picture.isNull()) {
        const PinGeometry::PixelRect p = begrenzt(PinGeometry::picture(w, h, v));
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
        const QRect cell(at.x(), begrenzt(at.y()), metrics.horizontalAdvance(text), metrics.height());
        painter.fillRect(cell, brushColour);
        const QPen outline = painter.pen();
        painter.setPen(Qt::black);
        painter.drawText(cell, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
        painter.setPen(outline);
    }

    rectangle(painter, PinGeometry::outputPin(w, h, v));

    const int n = k.eingangszahl();
    for (int input = 1; input <= n; ++input) {
        const bool offen = zustand.offeneEingaenge & (1u << input);
        painter.setBrush(input == zustand.aktiverEingang ? hervorhebung() : offen ? offenFarbe() : brushColour);
        rectangle(painter, PinGeometry::inputPin(w, v, n, input));
    }

    if (zustand.grau) // not called: veiled in the background colour
        painter.fillRect(QRect(0, 0, begrenzt(w), begrenzt(h)), QColor(0xF0, 0xF0, 0xF0, 170));
    if (zustand.nummer > 0)
        nummerZeichnen(painter, zustand.nummer, PinGeometry::body(w, h, v));

    painter.restore();
}

} // namespace KomponentenPainter
