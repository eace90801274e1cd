#include "core/diagram/komponentenzeichner.h"

#include "core/diagram/gestrecktebilder.h"
#include "core/diagram/pingeometry.h"
#include "core/diagram/tkomponente.h"

#include <QGuiApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QHash>
#include <QPalette>
#include <QStaticText>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <utility>

namespace KomponentenZeichner {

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

// Where the block's pixel edges fall on the device. Every part of a block is
// placed through it, so that at any zoom the parts meet as they do at 100 %:
// an edge two parts share lands on one device pixel edge, whatever the
// rounding, and nothing drawn inside a rectangle reaches over its frame. A
// frame is the outermost device pixel of its rectangle on each side, one
// pixel wide at every zoom. The painter's world transform is taken as scale
// and translation (the views, the export and the print use no other).
class Raster
{
public:
    explicit Raster(const QTransform &welt) : m_welt(welt) {}

    int x(int kante) const { return geraet(kante * m_welt.m11() + m_welt.dx()); }
    int y(int kante) const { return geraet(kante * m_welt.m22() + m_welt.dy()); }

    // The device pixels of a rectangle (right and bottom excluded); at least
    // one pixel either way when it is not empty, so that no part vanishes at a
    // small zoom.
    QRect rechteck(const PinGeometry::PixelRect &r) const
    {
        if (r.right <= r.left || r.bottom <= r.top)
            return {};
        const int links = x(r.left);
        const int oben = y(r.top);
        return QRect(QPoint(links, oben), QPoint(std::max(x(r.right), links + 1) - 1, std::max(y(r.bottom), oben + 1) - 1));
    }

private:
    // Device positions are kept within ±2^29, so that no width of a QRect
    // overflows; every device ends far inside.
    static int geraet(double wert)
    {
        constexpr double kGrenze = double(1 << 29);
        return int(std::floor(std::clamp(wert, -kGrenze, kGrenze) + 0.5));
    }

    QTransform m_welt;
};

// The inside of a rectangle (its device pixels) filled, frame included; the
// frame follows with rahmen() once what lies inside is drawn. Both paint in
// device pixels: the painter's world transform is the identity meanwhile.
void flaeche(QPainter &painter, const Raster &raster, const PinGeometry::PixelRect &r, const QColor &farbe)
{
    const QRect pixel = raster.rechteck(r);
    if (!pixel.isEmpty())
        painter.fillRect(pixel, farbe);
}

// The frame of a rectangle: its outermost device pixel on each side.
void rahmen(QPainter &painter, const Raster &raster, const PinGeometry::PixelRect &r, const QColor &farbe)
{
    const QRect pixel = raster.rechteck(r);
    if (pixel.isEmpty())
        return;
    painter.fillRect(QRect(pixel.left(), pixel.top(), pixel.width(), 1), farbe);
    painter.fillRect(QRect(pixel.left(), pixel.bottom(), pixel.width(), 1), farbe);
    painter.fillRect(QRect(pixel.left(), pixel.top(), 1, pixel.height()), farbe);
    painter.fillRect(QRect(pixel.right(), pixel.top(), 1, pixel.height()), farbe);
}

// A rectangle filled and framed, right and bottom excluded, as the old canvas
// drew it at 100 %. With an opaque filling the frame's colour fills the whole
// rectangle and the filling its inside: the same pixels in two fills, not five.
void rechteck(QPainter &painter, const Raster &raster, const PinGeometry::PixelRect &r, const QColor &fuellung,
              const QColor &linie)
{
    if (fuellung.alpha() != 255 || linie.alpha() != 255) {
        flaeche(painter, raster, r, fuellung);
        rahmen(painter, raster, r, linie);
        return;
    }
    const QRect pixel = raster.rechteck(r);
    if (pixel.isEmpty())
        return;
    painter.fillRect(pixel, linie);
    const QRect innen = pixel.adjusted(1, 1, -1, -1);
    if (!innen.isEmpty())
        painter.fillRect(innen, fuellung);
}

// The index numbers laid out once per font: laying out a number costs more
// than drawing the rest of its block.
class Zahlentexte
{
public:
    struct Text
    {
        QStaticText text;
        QSize groesse; // advance and font height
    };

    const Text &fuer(const QFont &font, int zahl)
    {
        if (font != m_font) {
            m_font = font;
            m_texte.clear();
        }
        auto it = m_texte.find(zahl);
        if (it == m_texte.end()) {
            if (m_texte.size() > 4096)
                m_texte.clear();
            const QString ziffern = QString::number(zahl);
            const QFontMetrics metrics(font);
            QStaticText text(ziffern);
            text.setTextFormat(Qt::PlainText);
            text.prepare(QTransform(), font);
            it = m_texte.insert(zahl, Text{text, QSize(metrics.horizontalAdvance(ziffern), metrics.height())});
        }
        return it.value();
    }

private:
    QFont m_font;
    QHash<int, Text> m_texte;
};

thread_local Zahlentexte zahlentexte;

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
    // A template is never dragged: the palette has no drag.
    return Zustand{k.ausgewaehlt(), k.aktiverEingang(), false};
}

Geraetemodus::Geraetemodus(QPainter &painter)
    : m_painter(painter), m_welt(painter.worldTransform()),
      m_kantenglaettung(painter.testRenderHint(QPainter::Antialiasing))
{
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setWorldTransform(QTransform());
}

Geraetemodus::~Geraetemodus()
{
    m_painter.setWorldTransform(m_welt);
    m_painter.setRenderHint(QPainter::Antialiasing, m_kantenglaettung);
}

void zeichnen(QPainter &painter, const TKomponente &k, const QImage &picture, const Zustand &zustand,
              GestreckteBilder *gestreckt)
{
    const Geraetemodus geraet(painter);
    aufGeraetZeichnen(painter, geraet.welt(), k, picture, zustand, gestreckt);
}

void aufGeraetZeichnen(QPainter &painter, const QTransform &diagramm, const TKomponente &k, const QImage &picture,
                       const Zustand &zustand, GestreckteBilder *gestreckt)
{
    // The block's corner is the origin of its parts.
    teileZeichnen(painter, QTransform(diagramm).translate(k.left(), k.top()), k, picture, zustand, gestreckt);
}

QRect indexZelle(const QFont &font, const TKomponente &k)
{
    if (k.index() <= 0)
        return {};
    QFont index = font;
    index.setPixelSize(-indexFontHoehe());
    const QPoint at = PinGeometry::indexText(k.height(), k.viasice(), indexFontHoehe());
    return QRect(at, zahlentexte.fuer(index, k.index()).groesse);
}

void teileZeichnen(QPainter &painter, const QTransform &welt, const TKomponente &k, const QImage &picture,
                   const Zustand &zustand, GestreckteBilder *gestreckt)
{
    const Raster raster(welt);

    const int w = k.width();
    const int h = k.height();
    const double v = k.viasice();
    const int n = k.eingangszahl();
    const Zuschnitt zuschnitt(k.left(), k.top());
    const PinGeometry::Teile teile = PinGeometry::teile(w, h, v, n);

    const QColor brushColour = zustand.gezogen ? gezogenFarbe() : koerperFarbe();
    const QColor linie = zustand.ausgewaehlt ? gezogenFarbe() : QColor(Qt::black);

    // The body's frame comes after what lies inside it (picture, index,
    // number): scaled, a part that touches the frame may round onto it. A
    // picture square larger than the body (odd sizes from a file) is drawn
    // over the frame, as at 100 %.
    const PinGeometry::PixelRect body = zuschnitt(teile.body);
    const PinGeometry::PixelRect bildfeld = zuschnitt(teile.picture);
    const bool bildInnen = bildfeld.left > body.left && bildfeld.top > body.top && bildfeld.right < body.right &&
                           bildfeld.bottom < body.bottom;
    const bool texte = k.index() > 0 || zustand.nummer > 0;
    // A picture inside the body is squeezed within its frame, and nothing else
    // lies in between: the frame may come first.
    const bool rahmenZuerst = !bildInnen || !texte;
    if (rahmenZuerst)
        rechteck(painter, raster, body, brushColour, linie);
    else
        flaeche(painter, raster, body, brushColour);

    if (!picture.isNull()) {
        // Below 100 % a square that touches the frame may round onto it: the
        // whole picture is then squeezed inside, never cut by the frame.
        QRect p = raster.rechteck(bildfeld);
        if (bildInnen)
            p &= raster.rechteck(body).adjusted(1, 1, -1, -1);
        if (!p.isEmpty()) {
            const QImage &bild = gestreckt ? gestreckt->fuer(picture, p.size()) : picture;
            if (bild.size() == p.size())
                painter.drawImage(p.topLeft(), bild);
            else
                painter.drawImage(p, bild);
        }
    }

    // The texts are drawn in the block's own coordinates, scaled with the view.
    if (texte) {
        painter.save();
        painter.setWorldTransform(welt);
        if (k.index() > 0) {
            QFont font = painter.font();
            font.setPixelSize(-indexFontHoehe());
            painter.setFont(font);
            const QPoint at = PinGeometry::indexText(h, v, indexFontHoehe());
            const Zahlentexte::Text &text = zahlentexte.fuer(font, k.index());
            const QRect cell(QPoint(zuschnitt.x(at.x()), zuschnitt.y(at.y())), text.groesse);
            painter.fillRect(cell, brushColour);
            painter.setPen(Qt::black);
            painter.drawStaticText(cell.topLeft(), text.text);
        }
        if (zustand.nummer > 0)
            nummerZeichnen(painter, zustand.nummer, body);
        painter.restore();
    }
    if (!rahmenZuerst)
        rahmen(painter, raster, body, linie);

    rechteck(painter, raster, zuschnitt(teile.outputPin), brushColour, linie);

    for (int input = 1; input <= n; ++input) {
        const bool offen = zustand.offeneEingaenge & (1u << input);
        const QColor fuellung = input == zustand.aktiverEingang ? hervorhebung() : offen ? offenFarbe() : brushColour;
        rechteck(painter, raster, zuschnitt(teile.inputPins[input]), fuellung, linie);
    }

    if (zustand.grau) // not called: veiled in the background colour
        flaeche(painter, raster, {zuschnitt.x(0), zuschnitt.y(0), zuschnitt.x(w), zuschnitt.y(h)},
                QColor(0xF0, 0xF0, 0xF0, 170));
}

} // namespace KomponentenZeichner
