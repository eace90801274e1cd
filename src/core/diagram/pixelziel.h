#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>

#include <vector>

class QPainter;

// Small kept images (the blocks below 100 %) laid straight into the pixels of
// the raster image a painter paints on, as QPainter::drawImage would lay them
// with "source over": what shows is the same, pixel for pixel. One call of
// drawImage costs more than the few pixels of a small block, most of them
// opaque; here an image keeps its rows as runs once, and a frame copies the
// opaque runs, blends the translucent pixels and skips the clear ones.
//
// Only a raster image of 32 bits per pixel, painted with an integer offset,
// full opacity and "source over", qualifies; anything else (a printer, a
// vector file, a scaled device) keeps drawing through the painter.
class Pixelziel
{
public:
    // A row's run of pixels of one kind: all opaque, or all translucent.
    struct Lauf
    {
        quint16 y = 0;
        quint16 x = 0;
        quint16 laenge = 0;
        bool deckend = false;
    };
    using Laeufe = std::vector<Lauf>;

    // The runs of an image in Format_ARGB32_Premultiplied; clear pixels have none.
    static Laeufe laeufe(const QImage &bild);

    // Looks at the painter as it paints now: after a change of its transform,
    // clip, opacity or composition mode make a new one.
    explicit Pixelziel(QPainter &painter);

    bool gueltig() const { return m_pixel != nullptr; }

    // Lays 'bild' (with its runs) with its top left corner at 'ort', in the
    // painter's coordinates. Only when gueltig().
    void zeichnen(QPoint ort, const QImage &bild, const Laeufe &laeufe) const;

private:
    // One run cut to the clip; 'zeile' is the run's row of the image.
    void laufZeichnen(const quint32 *zeile, const Lauf &lauf, QPoint geraet, const QRect &clip) const;

    uchar *m_pixel = nullptr;
    qsizetype m_zeilenlaenge = 0;
    QPoint m_versatz;
    std::vector<QRect> m_clip; // device pixels, sorted as QRegion keeps them
};
