#pragma once

#include <QColor>
#include <QRect>
#include <QTransform>

class GestreckteBilder;
class QFont;
class QImage;
class QPainter;
class TKomponente;

// Draws one block on its parent's canvas at its own position: body, picture,
// index text, output pin and input pins. The painter is left as it was found.
namespace KomponentenZeichner {

// Colours of the standard scheme.
QColor koerperFarbe();    // the body: caption text colour, white
QColor gezogenFarbe();    // the body while dragged, and the outline when selected: fuchsia
QColor hervorhebung();    // the active input pin: the system highlight colour
QColor offenFarbe();      // an input pin that no wire feeds: red
QColor nummernFarbe();    // the position in the call order

// What the view shows of a block beyond its stored fields.
struct Zustand
{
    bool ausgewaehlt = false;
    int aktiverEingang = 0;
    bool gezogen = false;
    // Bit k set: input k is fed by no block of the diagram (drawn red).
    unsigned offeneEingaenge = 0;
    // Position in the call order (drawn when > 0); 'grau': not called at all.
    int nummer = 0;
    bool grau = false;
};
// The state a palette template carries itself.
Zustand eigenerZustand(const TKomponente &komponente);

// picture: the block's Bild (may be null). With 'gestreckt', the picture is
// stretched to its device pixels once and kept there; without, it is
// stretched while drawing.
void zeichnen(QPainter &painter, const TKomponente &komponente, const QImage &picture, const Zustand &zustand,
              GestreckteBilder *gestreckt = nullptr);
// Paints in device pixels until its end: the world transform is the identity
// and antialiasing off meanwhile, then both are as they were. Switching the
// transform costs more than a small block, so a diagram switches once.
class Geraetemodus
{
public:
    explicit Geraetemodus(QPainter &painter);
    ~Geraetemodus();
    Geraetemodus(const Geraetemodus &) = delete;
    Geraetemodus &operator=(const Geraetemodus &) = delete;
    // The transform set aside: diagram coordinates to device pixels.
    const QTransform &welt() const { return m_welt; }

private:
    QPainter &m_painter;
    QTransform m_welt;
    bool m_kantenglaettung;
};

// The same for a painter in device pixels (under a Geraetemodus), 'diagramm'
// taking diagram coordinates to them. The painter is left as it was found.
void aufGeraetZeichnen(QPainter &painter, const QTransform &diagramm, const TKomponente &komponente,
                       const QImage &picture, const Zustand &zustand, GestreckteBilder *gestreckt = nullptr);
// The same with 'block' taking the block's own coordinates (its corner at 0,
// 0) to device pixels: a block drawn apart from its diagram.
void teileZeichnen(QPainter &painter, const QTransform &block, const TKomponente &komponente, const QImage &picture,
                   const Zustand &zustand, GestreckteBilder *gestreckt = nullptr);
// Where the index number of the block lies in its own coordinates (the
// painter's font at the index size); empty without an index.
QRect indexZelle(const QFont &font, const TKomponente &komponente);

// The font whose height is the -11 pixels the index text position assumes.
int indexFontHoehe();

} // namespace KomponentenZeichner
