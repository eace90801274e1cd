#pragma once

#include <QColor>

class QImage;
class QPainter;
class TKomponente;

// Draws one block on its parent's canvas at its own position: body, picture,
// index text, output pin and input pins. The painter is left as it was found.
namespace KomponentenPainter {

// Colours of the standard scheme.
QColor koerperFarbe();    // the body: caption text colour, white
QColor gezogenFarbe();    // the body while dragged, and the outline when selected: fuchsia
QColor hervorhebung();    // the active input pin: the system highlight colour

// picture: the block's Bild already scaled to the picture square, or the
// unscaled picture (it is then stretched while drawing); may be null.
void zeichnen(QPainter &painter, const TKomponente &komponente, const QImage &picture);

// The font whose height is the -11 pixels the index text position assumes.
int indexFontHoehe();

} // namespace KomponentenPainter
