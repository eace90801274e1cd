#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QString>

#include <functional>

class DiagrammDokument;
class DiagrammZeichner;
class QPainter;

// The whole diagram as a picture file (PNG, SVG or PDF) and on a printed page,
// painted by the same DiagrammZeichner as the window, at the window's pixels.
namespace Diagrammexport {

enum class Format { Unbekannt, Png, Svg, Pdf };

// By the file name's extension, in any case.
Format format(const QString &pfad);
QString unbekanntesFormatMeldung(const QString &pfad);

// Space left around the blocks, in pixels.
constexpr int Rand = 10;

// How far from the origin a diagram may reach, in pixels. The painter lays
// out text in fixed point and some paths in single precision, which hold
// whole pixels only up to about this; further out blocks would be drawn in
// the wrong places or not at all, and sums of coordinates could overflow.
constexpr qint64 Zeichengrenze = qint64(1) << 24;
// The largest edge of a picture (PNG): 16384 x 16384 pixels of 4 bytes are
// already a gigabyte. SVG and PDF need no such memory and have no such bound.
constexpr int MaxBildkante = 16384;

// The part of the diagram that is exported: every block and the margin
// around them; for a diagram without blocks, just the margin at the origin.
// Throws QzError (zeichenbereichMeldung) when it reaches beyond
// ±Zeichengrenze.
QRect bereich(const DiagrammDokument &dokument);

// The size of the area drawn at the zoom (in percent), rounded up.
QSize groesse(const QRect &bereich, int zoom);

// The area at the zoom, as the window shows it at that zoom: at 100 % one
// pixel of the picture is one pixel of the diagram. Throws what bereich()
// throws, and QzError naming the size when the picture is larger than
// MaxBildkante either way or its memory cannot be had.
QImage bild(const DiagrammDokument &dokument, DiagrammZeichner &zeichner, int zoom = 100);

// Paints the area at the zoom into 'bild' (of groesse(bereich(), zoom),
// RGB32) from the top down, in bands of rows, each on the background and
// clipped to it; after each band 'fertig' learns how many rows are final and
// will not change again. Only whole pixels are clipped, never a line's ends,
// so the pixels are those of one painting of the whole.
void inBaendernZeichnen(QImage &bild, const DiagrammDokument &dokument, DiagrammZeichner &zeichner, int zoom,
                        const std::function<void(int)> &fertig);

// The bytes of the file in the given format (not Unbekannt) at the zoom;
// throws what bild() or bereich() throw.
QByteArray daten(const DiagrammDokument &dokument, DiagrammZeichner &zeichner, Format format, int zoom = 100);

// Writes the file whose kind its extension names, replacing an earlier file
// only once the new one is complete. Throws QzError with a German message, and
// writes nothing, for an unknown extension, a diagram too far out or (PNG) too
// large, an output that is the diagram's own file, and what is no regular
// file; a failed write leaves the old file whole.
void exportieren(const DiagrammDokument &dokument, DiagrammZeichner &zeichner, const QString &pfad, int zoom = 100);

// The diagram scaled to fit 'seite' (device coordinates) whole, keeping its
// proportions, at the top and centred across, on white. Call bereich() first: a diagram
// that reaches too far throws from here as well.
void aufSeiteZeichnen(QPainter &painter, const QRectF &seite, const DiagrammDokument &dokument,
                      DiagrammZeichner &zeichner);

} // namespace Diagrammexport
