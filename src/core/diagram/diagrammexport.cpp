#include "core/diagram/diagrammexport.h"

#include "core/diagram/diagrammdokument.h"
#include "core/diagram/diagrammzeichner.h"
#include "core/diagram/pngkodierer.h"
#include "core/diagram/tkomponente.h"
#include "core/diagram/zeilenfreigabe.h"
#include "core/diagram/zellendatei.h"
#include "core/diagram/zoomstufen.h"
#include "core/text/dateiidentitaet.h"
#include "core/text/ersetzungsziel.h"
#include "core/text/qzerror.h"
#include "core/text/textfile.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QScopeGuard>
#include <QSvgGenerator>
#include <QThread>

#include <algorithm>
#include <exception>
#include <functional>
#include <limits>
#include <system_error>
#include <thread>

namespace Diagrammexport {

namespace {

// Screen pixels per inch: a PDF or SVG unit of the diagram is one such pixel.
constexpr int Bildschirmaufloesung = 96;

// The diagram as messages name it.
QString diagrammName(const DiagrammDokument &dokument)
{
    return dokument.pfad().isEmpty() ? dokument.caption() : dokument.pfad();
}

// Bounds of the blocks, summed in 64 bits so that no position or size
// overflows on the way.
struct Umriss
{
    qint64 links = std::numeric_limits<qint64>::max();
    qint64 oben = std::numeric_limits<qint64>::max();
    qint64 rechts = std::numeric_limits<qint64>::min();
    qint64 unten = std::numeric_limits<qint64>::min();

    bool leer() const { return links > rechts; }
};

// Widens [min, max] to hold both ends of a block's side (a negative size
// reaches the other way).
void erweitern(qint64 &min, qint64 &max, qint64 anfang, qint64 ende)
{
    min = std::min({min, anfang, ende});
    max = std::max({max, anfang, ende});
}

Umriss umrissDerBloecke(const DiagrammDokument &dokument)
{
    Umriss u;
    for (const TKomponente *k : dokument.komponenten()) {
        // An empty block covers no pixel, but its corner is still where it
        // is painted.
        erweitern(u.links, u.rechts, k->left(), qint64(k->left()) + k->width());
        erweitern(u.oben, u.unten, k->top(), qint64(k->top()) + k->height());
    }
    return u;
}

QString zeichenbereichMeldung(const DiagrammDokument &dokument, const Umriss &u)
{
    return QString::fromUtf8("Das Diagramm %1 reicht über den zeichenbaren Bereich hinaus: seine Blöcke liegen "
                             "zwischen x = %2 und %3, y = %4 und %5; gezeichnet werden kann nur zwischen "
                             "-%6 und %6.")
        .arg(diagrammName(dokument))
        .arg(u.links)
        .arg(u.rechts)
        .arg(u.oben)
        .arg(u.unten)
        .arg(Zeichengrenze);
}

// Paints the area at the zoom with its top-left corner at the painter's
// origin, on the given ground.
void bereichZeichnen(QPainter &painter, const DiagrammDokument &dokument, DiagrammZeichner &zeichner, int zoom,
                     const QColor &grund)
{
    const QRect flaeche = bereich(dokument);
    painter.fillRect(QRectF(QPointF(0, 0), QSizeF(groesse(flaeche, zoom))), grund);
    painter.scale(zoom / 100.0, zoom / 100.0);
    painter.translate(-flaeche.topLeft());
    zeichner.zeichnen(painter, dokument, flaeche);
}

// A picture of the area's size at the zoom, not yet painted.
QImage leeresBild(const DiagrammDokument &dokument, int zoom)
{
    const QSize pixel = groesse(bereich(dokument), zoom);
    if (pixel.width() > MaxBildkante || pixel.height() > MaxBildkante)
        throw QzError(QString::fromUtf8("Das Diagramm %1 ergäbe ein Bild von %2 × %3 Pixeln; ein Bild darf höchstens "
                                        "%4 × %4 Pixel groß sein. Als SVG oder PDF lässt es sich exportieren.")
                          .arg(diagrammName(dokument))
                          .arg(pixel.width())
                          .arg(pixel.height())
                          .arg(MaxBildkante));
    QImage image(pixel, QImage::Format_RGB32);
    if (image.isNull())
        throw QzError(QString::fromUtf8("Für ein Bild von %1 × %2 Pixeln aus dem Diagramm %3 ist nicht genügend "
                                        "Arbeitsspeicher frei.")
                          .arg(pixel.width())
                          .arg(pixel.height())
                          .arg(diagrammName(dokument)));
    return image;
}

// Rows per band: about sixteen bands, so that the encoder can start early,
// yet tall enough that few blocks and wires are cut by a band's edge and
// drawn twice.
int bandhoehe(int bildhoehe)
{
    return std::max(256, (bildhoehe + 15) / 16);
}

// Painting and encoding overlap: a second thread encodes the rows of each
// band the painting has finished.
QByteArray png(const DiagrammDokument &dokument, DiagrammZeichner &zeichner, int zoom)
{
    QImage image = leeresBild(dokument, zoom);
    const PngKodierer::Bildzeilen zeilen = PngKodierer::Bildzeilen::von(image);
    Zeilenfreigabe freigabe;
    QByteArray datei;
    std::exception_ptr fehler;
    std::thread kodierer;
    if (QThread::idealThreadCount() > 1) {
        try {
            kodierer = std::thread([&] {
                try {
                    datei = PngKodierer::kodieren(zeilen, freigabe);
                } catch (...) {
                    fehler = std::current_exception();
                }
            });
        } catch (const std::system_error &) {
            // Without a second thread the picture is encoded once painted.
        }
    }
    if (!kodierer.joinable()) {
        inBaendernZeichnen(image, dokument, zeichner, zoom, [](int) {});
        return PngKodierer::kodieren(image);
    }
    // Should the painting fail, the encoder stops before the picture goes.
    auto anhalten = qScopeGuard([&] {
        freigabe.abbrechen();
        kodierer.join();
    });
    inBaendernZeichnen(image, dokument, zeichner, zoom, [&](int fertig) { freigabe.freigeben(fertig); });
    anhalten.dismiss();
    kodierer.join();
    if (fehler)
        std::rethrow_exception(fehler);
    return datei;
}

// The caption as the SVG title: characters XML cannot hold (control
// characters, a surrogate without its partner), which a caption read from a
// file may have, are left out, and the rest is escaped.
QByteArray svgTitel(const QString &caption)
{
    QString titel;
    titel.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const QChar c = caption.at(i);
        if (c.isHighSurrogate() && i + 1 < caption.size() && caption.at(i + 1).isLowSurrogate()) {
            titel += c;
            titel += caption.at(++i);
        } else if ((c.unicode() >= 0x20 || c == u'\t' || c == u'\n' || c == u'\r') && !c.isSurrogate() &&
                   c.unicode() < 0xFFFE) {
            titel += c;
        }
    }
    return "<title>" + titel.toHtmlEscaped().toUtf8() + "</title>";
}

// The generator writes a title as it stands, unescaped, so it is given none
// and its default title element is replaced by this one.
QByteArray mitTitel(QByteArray svg, const QString &caption)
{
    const qsizetype anfang = svg.indexOf("<title>");
    const qsizetype ende = anfang < 0 ? -1 : svg.indexOf("</title>", anfang);
    if (ende >= 0)
        svg.replace(anfang, ende + qsizetype(sizeof("</title>") - 1) - anfang, svgTitel(caption));
    return svg;
}

QByteArray svg(const DiagrammDokument &dokument, DiagrammZeichner &zeichner, int zoom)
{
    QByteArray bytes;
    QBuffer puffer(&bytes);
    QSvgGenerator generator;
    generator.setOutputDevice(&puffer);
    const QSize flaeche = groesse(bereich(dokument), zoom);
    generator.setSize(flaeche);
    generator.setViewBox(QRect(QPoint(0, 0), flaeche));
    generator.setResolution(Bildschirmaufloesung);
    QPainter painter(&generator);
    bereichZeichnen(painter, dokument, zeichner, zoom, DiagrammZeichner::hintergrund());
    painter.end();
    return mitTitel(bytes, dokument.caption());
}

QByteArray pdf(const DiagrammDokument &dokument, DiagrammZeichner &zeichner, int zoom)
{
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&puffer);
    writer.setResolution(Bildschirmaufloesung);
    const QSizeF punkte = QSizeF(groesse(bereich(dokument), zoom)) * 72.0 / Bildschirmaufloesung;
    writer.setPageSize(QPageSize(punkte, QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setTitle(dokument.caption());
    QPainter painter(&writer);
    bereichZeichnen(painter, dokument, zeichner, zoom, DiagrammZeichner::hintergrund());
    painter.end();
    return bytes;
}

} // namespace

Format format(const QString &pfad)
{
    const QString endung = Zellendatei::erweiterung(pfad);
    if (endung == QLatin1String(".png"))
        return Format::Png;
    if (endung == QLatin1String(".svg"))
        return Format::Svg;
    if (endung == QLatin1String(".pdf"))
        return Format::Pdf;
    return Format::Unbekannt;
}

QString unbekanntesFormatMeldung(const QString &pfad)
{
    return QString::fromUtf8("%1: Das Diagramm kann nur als PNG, SVG oder PDF exportiert werden "
                             "(Endung .png, .svg oder .pdf).")
        .arg(pfad);
}

QRect bereich(const DiagrammDokument &dokument)
{
    const Umriss u = umrissDerBloecke(dokument);
    if (u.leer())
        return QRect(0, 0, 2 * Rand, 2 * Rand);
    const auto draussen = [](qint64 wert) { return wert < -Zeichengrenze || wert > Zeichengrenze; };
    if (draussen(u.links - Rand) || draussen(u.oben - Rand) || draussen(u.rechts + Rand) || draussen(u.unten + Rand))
        throw QzError(zeichenbereichMeldung(dokument, u));
    const QRect umriss = DiagrammZeichner::umriss(dokument);
    if (umriss.isEmpty())
        return QRect(0, 0, 2 * Rand, 2 * Rand);
    return umriss.adjusted(-Rand, -Rand, Rand, Rand);
}

QSize groesse(const QRect &bereich, int zoom)
{
    // Rounded up, so that the last column and row of the area stay whole.
    const auto kante = [zoom](int pixel) { return int((qint64(pixel) * zoom + 99) / 100); };
    return QSize(kante(bereich.width()), kante(bereich.height()));
}

void inBaendernZeichnen(QImage &image, const DiagrammDokument &dokument, DiagrammZeichner &zeichner, int zoom,
                        const std::function<void(int)> &fertig)
{
    const QRect flaeche = bereich(dokument);
    QTransform welt;
    welt.scale(zoom / 100.0, zoom / 100.0);
    welt.translate(-flaeche.left(), -flaeche.top());
    const QTransform zurueck = welt.inverted();
    const DiagrammZeichner::Nummern nummern = zeichner.nummern(dokument);
    const int hoehe = bandhoehe(image.height());
    QPainter painter(&image);
    for (int oben = 0; oben < image.height(); oben += hoehe) {
        const QRect band(0, oben, image.width(), std::min(hoehe, image.height() - oben));
        painter.resetTransform();
        // A clip of its own also lets the raster engine write the wires'
        // pixels straight into the picture instead of span by span.
        painter.setClipRect(band);
        painter.fillRect(band, DiagrammZeichner::hintergrund());
        painter.setTransform(welt);
        // Culled as the window culls a repaint of a part of it.
        const QRect teil = zurueck.mapRect(QRectF(band)).toAlignedRect().adjusted(-1, -1, 1, 1);
        zeichner.zeichnen(painter, dokument, teil, nummern);
        if (band.bottom() + 1 < image.height())
            fertig(band.bottom() + 1);
    }
    painter.end();
    fertig(image.height());
}

QImage bild(const DiagrammDokument &dokument, DiagrammZeichner &zeichner, int zoom)
{
    QImage image = leeresBild(dokument, zoom);
    inBaendernZeichnen(image, dokument, zeichner, zoom, [](int) {});
    return image;
}

QByteArray daten(const DiagrammDokument &dokument, DiagrammZeichner &zeichner, Format format, int zoom)
{
    switch (format) {
    case Format::Png:
        return png(dokument, zeichner, zoom);
    case Format::Svg:
        return svg(dokument, zeichner, zoom);
    case Format::Pdf:
        return pdf(dokument, zeichner, zoom);
    case Format::Unbekannt:
        break;
    }
    return {};
}

void exportieren(const DiagrammDokument &dokument, DiagrammZeichner &zeichner, const QString &pfad, int zoom)
{
    const Format art = format(pfad);
    if (art == Format::Unbekannt)
        throw QzError(unbekanntesFormatMeldung(pfad));
    // Also through a link or another spelling, the diagram is never its own
    // picture.
    eingabenSchuetzen(pfad, {dokument.pfad()});
    ersetzungsziel(pfad); // a FIFO or device in the way is refused before the painting
    replaceFileAtomically(pfad, daten(dokument, zeichner, art, zoom));
}

void aufSeiteZeichnen(QPainter &painter, const QRectF &seite, const DiagrammDokument &dokument,
                      DiagrammZeichner &zeichner)
{
    const QSizeF flaeche = bereich(dokument).size();
    const double massstab = std::min(seite.width() / flaeche.width(), seite.height() / flaeche.height());
    painter.save();
    painter.translate(seite.left() + (seite.width() - flaeche.width() * massstab) / 2, seite.top());
    painter.scale(massstab, massstab);
    // Paper is white: the window's grey stays on the screen.
    bereichZeichnen(painter, dokument, zeichner, Zoomstufen::kOriginal, Qt::white);
    painter.restore();
}

} // namespace Diagrammexport
