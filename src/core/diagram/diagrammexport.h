#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QString>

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

// The part of the diagram that is exported: every block and the margin
// around them; for a diagram without blocks, just the margin at the origin.
QRect bereich(const DiagrammDokument &dokument);

// The area at 100 %: one pixel of the picture is one pixel of the window.
QImage bild(const DiagrammDokument &dokument, DiagrammZeichner &zeichner);

// The bytes of the file in the given format (not Unbekannt).
QByteArray daten(const DiagrammDokument &dokument, DiagrammZeichner &zeichner, Format format);

// Writes the file whose kind its extension names, replacing an earlier file
// only once the new one is complete. Throws QzError with a German message for
// an unknown extension and for a failed write (the old file then stays whole).
void exportieren(const DiagrammDokument &dokument, DiagrammZeichner &zeichner, const QString &pfad);

// The diagram scaled to fit 'seite' (device coordinates) whole, keeping its
// proportions, at the top and centred across.
void aufSeiteZeichnen(QPainter &painter, const QRectF &seite, const DiagrammDokument &dokument,
                      DiagrammZeichner &zeichner);

} // namespace Diagrammexport
