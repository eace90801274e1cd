// Fuzz target of painting and exporting a diagram: any .QZ1 bytes that read
// into a document are painted as the window paints them (a view of bounded
// size at the diagram's top left corner and at the origin, with selection,
// active inputs and the call order shown), as the print scales them onto a
// page, and exported as SVG and PDF, and as PNG where the picture is small.
// Every block that names a picture file gets a small picture, so the
// stretched picture is drawn too.
//
// Painting must end without a fault; an exported SVG is well-formed XML, a
// PDF is one, and a PNG decodes to the exported area's size.
#include "core/diagram/diagrammdokument.h"
#include "core/diagram/diagrammexport.h"
#include "core/diagram/diagrammzeichner.h"
#include "core/diagram/diagramstream.h"
#include "core/text/qzerror.h"
#include "core/translator/reihenfolge.h"
#include "guianwendung.h"
#include "roundtrip.h"

#include <QImage>
#include <QPainter>
#include <QXmlStreamReader>

#include <cstdint>

namespace {

// The picture a block with a picture file shows: small and not square, so it
// is stretched.
QImage kleinesBild()
{
    QImage bild(5, 7, QImage::Format_RGB32);
    bild.fill(Qt::darkGreen);
    bild.setPixel(2, 3, qRgb(255, 255, 0));
    return bild;
}

// The window's view: the area 'sicht' of the diagram in a picture of its size.
void ansichtZeichnen(const DiagrammDokument &dokument, DiagrammZeichner &zeichner, const QRect &sicht)
{
    QImage bild(sicht.size(), QImage::Format_RGB32);
    QPainter painter(&bild);
    painter.translate(-sicht.topLeft());
    DiagrammZeichner::hintergrundFuellen(painter, sicht);
    zeichner.zeichnen(painter, dokument, sicht);
}

// The largest PNG this target exports: bigger areas are the export's bound
// to check, not the painter's.
constexpr qint64 kPngFlaeche = 512 * 512;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    guiAnwendungStarten(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    DiagrammDokument dokument;
    try {
        readDiagramBytes(bytes, dokument, Leseoptionen{QString(), false, {}, nullptr});
    } catch (const QzError &) {
        return 0;
    }
    const QImage bild = kleinesBild();
    for (TKomponente *k : dokument.komponenten()) {
        if (!k->bitmapdatei().isEmpty())
            k->setBild(bild);
    }

    const QSize sicht(160, 120);
    DiagrammZeichner schlicht;
    DiagrammZeichner markiert;
    markiert.setReihenfolge(&reihenfolgenummern);
    markiert.setZustandFuer([](const TKomponente &k) {
        return KomponentenZeichner::Zustand{k.index() % 2 != 0, k.eingangszahl(), k.parameter()};
    });
    ansichtZeichnen(dokument, markiert, QRect(QPoint(0, 0), sicht));

    QRect bereich;
    try {
        bereich = Diagrammexport::bereich(dokument);
    } catch (const QzError &) {
        // Beyond the drawable range: every export refuses it with a message.
        try {
            Diagrammexport::daten(dokument, schlicht, Diagrammexport::Format::Svg);
        } catch (const QzError &) {
            return 0;
        }
        Roundtrip::failed(QStringLiteral("the export of a diagram beyond the drawable range was not refused"));
    }
    ansichtZeichnen(dokument, schlicht, QRect(bereich.topLeft(), sicht));

    {
        QImage seite(200, 280, QImage::Format_RGB32);
        QPainter painter(&seite);
        Diagrammexport::aufSeiteZeichnen(painter, QRectF(10, 10, 180, 260), dokument, markiert);
    }

    QXmlStreamReader svg(Diagrammexport::daten(dokument, schlicht, Diagrammexport::Format::Svg));
    while (!svg.atEnd())
        svg.readNext();
    if (svg.hasError())
        Roundtrip::failed(QStringLiteral("the SVG export is no well-formed XML: ") + svg.errorString());

    const QByteArray pdf = Diagrammexport::daten(dokument, schlicht, Diagrammexport::Format::Pdf);
    if (!pdf.startsWith("%PDF-") || !pdf.trimmed().endsWith("%%EOF"))
        Roundtrip::failed(QStringLiteral("the PDF export is no PDF file"));

    if (qint64(bereich.width()) * bereich.height() <= kPngFlaeche) {
        const QImage png = QImage::fromData(Diagrammexport::daten(dokument, schlicht, Diagrammexport::Format::Png));
        if (png.size() != bereich.size())
            Roundtrip::failed(QStringLiteral("the PNG export does not decode to the area's size"));
    }
    return 0;
}
