/*
 * Paints the menu editor's 16×16 button icons with QPainter onto a transparent pixmap. menueSymbol
 * creates the pixmap and the painter and calls zeichnen, which switches over the MenueSymbol
 * values. Each picture is composed from small shared helpers: a sheet, plus, cross, tick, table,
 * pen and key cap. The helpers change the pen, brush and font of the painter they receive and
 * leave them changed, so each case sets what it needs before it draws.
 */
#include "gui/menu/menuesymbole.h"

#include <QPainter>
#include <QPixmap>

namespace {

// Edge length of every icon in pixels; the helpers' coordinates are laid out for this size.
constexpr int kGroesse = 16;

// A key cap with its label, as on the controller's front.
void taste(QPainter &p, const QString &beschriftung)
{
    p.setPen(QColor(60, 60, 60));
    p.setBrush(QColor(220, 220, 220));
    // Offset by half a pixel so the one-pixel antialiased outline falls on whole pixels and stays
    // sharp.
    p.drawRoundedRect(QRectF(0.5, 0.5, kGroesse - 1, kGroesse - 1), 3, 3);
    QFont schrift = p.font();
    // Labels of more than two characters, such as "ESC", get a 6-pixel font to fit the cap;
    // shorter ones get 10 pixels.
    schrift.setPixelSize(beschriftung.size() > 2 ? 6 : 10);
    schrift.setBold(true);
    p.setFont(schrift);
    p.setPen(Qt::black);
    p.drawText(QRect(0, 0, kGroesse, kGroesse), Qt::AlignCenter, beschriftung);
}

void blatt(QPainter &p)
{
    p.setPen(QColor(90, 90, 90));
    p.setBrush(Qt::white);
    p.drawRect(QRect(2, 1, 10, 13));
}

// The arms reach 3 pixels from the centre, so the plus covers 7×7 pixels around mitte.
void plus(QPainter &p, QColor farbe, QPoint mitte)
{
    p.setPen(QPen(farbe, 2));
    p.drawLine(mitte + QPoint(-3, 0), mitte + QPoint(3, 0));
    p.drawLine(mitte + QPoint(0, -3), mitte + QPoint(0, 3));
}

// Draws the two diagonals of feld; QRect's bottomRight lies one pixel inside the width, so
// QRect(7,7,7,7) spans 7 to 13.
void kreuz(QPainter &p, QColor farbe, QRect feld)
{
    p.setPen(QPen(farbe, 2));
    p.drawLine(feld.topLeft(), feld.bottomRight());
    p.drawLine(feld.topRight(), feld.bottomLeft());
}

void haken(QPainter &p)
{
    p.setPen(QPen(QColor(0, 130, 0), 2));
    p.drawPolyline(QPolygon({QPoint(2, 8), QPoint(6, 12), QPoint(13, 3)}));
}

void tabelle(QPainter &p)
{
    p.setPen(QColor(40, 70, 140));
    p.setBrush(Qt::white);
    p.drawRect(QRect(1, 2, 13, 11));
    // Horizontal rules at y = 5, 8 and 11 divide the table into rows; the vertical line below
    // separates a first column.
    for (int y = 5; y < 13; y += 3)
        p.drawLine(1, y, 14, y);
    p.drawLine(5, 2, 5, 13);
}

void stift(QPainter &p)
{
    // A thick brown shaft from lower left to upper right, with a thin black tip below it.
    p.setPen(QPen(QColor(160, 100, 20), 3));
    p.drawLine(4, 12, 12, 4);
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(2, 14, 4, 12);
}

void zeichnen(QPainter &p, MenueSymbol symbol)
{
    switch (symbol) {
    case MenueSymbol::Nummerieren:
        p.setPen(QColor(30, 30, 140));
        // A point size of 5 lets the three digits fit within the 16-pixel width.
        p.setFont(QFont(p.font().family(), 5));
        p.drawText(QRect(0, 0, kGroesse, kGroesse), Qt::AlignCenter, QStringLiteral("123"));
        break;
    case MenueSymbol::Parameternummern:
        p.setPen(Qt::black);
        p.setBrush(QColor(250, 230, 150));
        p.drawRect(QRect(8, 6, 7, 9));
        p.setPen(QPen(QColor(0, 100, 180), 2));
        p.drawLine(1, 4, 7, 10);
        p.drawLine(7, 10, 7, 6);
        p.drawLine(7, 10, 3, 10);
        break;
    case MenueSymbol::Datentabellen:
        tabelle(p);
        break;
    case MenueSymbol::NeuerEintrag:
        blatt(p);
        plus(p, QColor(0, 130, 0), QPoint(11, 11));
        break;
    case MenueSymbol::EintragLoeschen:
        blatt(p);
        kreuz(p, QColor(200, 0, 0), QRect(7, 7, 7, 7));
        break;
    case MenueSymbol::Speichern:
        p.setPen(Qt::black);
        p.setBrush(QColor(40, 60, 150));
        p.drawRect(QRect(1, 1, 13, 13));
        p.setBrush(Qt::white);
        p.drawRect(QRect(4, 1, 7, 5));
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(QRect(4, 9, 7, 5));
        break;
    case MenueSymbol::Leer:
        p.setPen(QColor(150, 150, 150));
        p.drawRect(QRect(3, 3, 9, 9));
        break;
    case MenueSymbol::Typenliste:
        tabelle(p);
        stift(p);
        break;
    case MenueSymbol::TasteESC:
        taste(p, QStringLiteral("ESC"));
        break;
    case MenueSymbol::TasteOK:
        taste(p, QStringLiteral("OK"));
        break;
    case MenueSymbol::TastePlus:
        taste(p, QStringLiteral("+"));
        break;
    case MenueSymbol::TasteMinus:
        // A single character, so taste uses the larger 10-pixel font.
        taste(p, QString(QChar(0x2212)));
        break;
    case MenueSymbol::Hilfe:
        p.setPen(QColor(0, 60, 160));
        p.setFont(QFont(p.font().family(), 10, QFont::Bold));
        p.drawText(QRect(0, 0, kGroesse, kGroesse), Qt::AlignCenter, QStringLiteral("?"));
        break;
    case MenueSymbol::ZeileEinfuegen:
        tabelle(p);
        plus(p, QColor(0, 130, 0), QPoint(11, 11));
        break;
    case MenueSymbol::ZeileLoeschen:
        tabelle(p);
        kreuz(p, QColor(200, 0, 0), QRect(8, 8, 6, 6));
        break;
    case MenueSymbol::Bearbeiten:
        stift(p);
        break;
    case MenueSymbol::Uebernehmen:
        haken(p);
        break;
    case MenueSymbol::Verwerfen:
        kreuz(p, QColor(200, 0, 0), QRect(3, 3, 10, 10));
        break;
    }
}

} // namespace

QIcon menueSymbol(MenueSymbol symbol)
{
    QPixmap bild(kGroesse, kGroesse);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    zeichnen(p, symbol);
    // The painter must be ended before the pixmap is turned into the icon.
    p.end();
    return QIcon(bild);
}
