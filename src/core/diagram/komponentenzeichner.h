#pragma once

#include <QColor>

class GestreckteBilder;
class QImage;
class QPainter;
class QTransform;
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
// The same for a painter that paints in device pixels (its world transform
// the identity, antialiasing off), 'diagramm' taking diagram coordinates to
// them: switching the transform costs more than a small block, so a diagram
// switches once for all its blocks. The painter is left as it was found.
void aufGeraetZeichnen(QPainter &painter, const QTransform &diagramm, const TKomponente &komponente,
                       const QImage &picture, const Zustand &zustand, GestreckteBilder *gestreckt = nullptr);

// The font whose height is the -11 pixels the index text position assumes.
int indexFontHoehe();

} // namespace KomponentenZeichner
