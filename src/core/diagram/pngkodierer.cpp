#include "core/diagram/pngkodierer.h"

#include "core/diagram/zeilenfliessband.h"
#include "core/diagram/zeilenfreigabe.h"

#include <QImage>

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <vector>

namespace PngKodierer {

namespace {

constexpr size_t kPalettengroesse = 256;
constexpr qsizetype kBlock = 1 << 16; // bytes per IDAT chunk

void zahl(QByteArray &ziel, quint32 wert)
{
    const char bytes[4] = {char(wert >> 24), char(wert >> 16), char(wert >> 8), char(wert)};
    ziel.append(bytes, 4);
}

// A chunk: length, type, data, and the CRC over type and data.
void chunk(QByteArray &ziel, const char *typ, QByteArrayView daten)
{
    zahl(ziel, quint32(daten.size()));
    const qsizetype anfang = ziel.size();
    ziel.append(typ, 4);
    ziel.append(daten);
    const uLong crc = crc32(0L, reinterpret_cast<const Bytef *>(ziel.constData() + anfang), uInt(4 + daten.size()));
    zahl(ziel, quint32(crc));
}

// The end of the run of 'farbe' that goes on at 'x': most of a row is one
// run of the background, so eight pixels are compared at a time.
int laufEnde(const QRgb *pixel, int x, int breite, QRgb farbe)
{
    for (; x + 8 <= breite; x += 8) {
        QRgb abweichung = 0;
        for (int i = 0; i < 8; ++i)
            abweichung |= (pixel[x + i] | 0xFF000000u) ^ farbe;
        if (abweichung != 0)
            break;
    }
    while (x < breite && (pixel[x] | 0xFF000000u) == farbe)
        ++x;
    return x;
}

// The colours met so far, in order of first appearance, and each pixel's
// index among them, row by row.
class Palette
{
public:
    const std::vector<QRgb> &farben() const { return m_farben; }

    // The indices of one row; false when the row brings the 257th colour.
    bool zeile(const QRgb *pixel, int breite, uchar *indizes)
    {
        // Runs of one colour are the rule: only a change looks the colour up.
        for (int x = 0; x < breite;) {
            const QRgb farbe = pixel[x] | 0xFF000000u;
            uchar index = 0;
            if (!nachschlagen(farbe, index))
                return false;
            const int ende = laufEnde(pixel, x + 1, breite, farbe);
            std::memset(indizes + x, index, size_t(ende - x));
            x = ende;
        }
        return true;
    }

private:
    // Open addressing over four times the palette's size, so that a colour
    // is found in about one step. A key of 0 marks a free place: every colour
    // looked up has its alpha set.
    static constexpr unsigned kTabelle = 4 * kPalettengroesse;
    static_assert((kTabelle & (kTabelle - 1)) == 0);

    bool nachschlagen(QRgb farbe, uchar &index)
    {
        unsigned platz = (farbe * 2654435761u) >> 22; // ten bits: kTabelle places
        for (; m_schluessel[platz] != 0; platz = (platz + 1) & (kTabelle - 1))
            if (m_schluessel[platz] == farbe) {
                index = m_index[platz];
                return true;
            }
        if (m_farben.size() == kPalettengroesse)
            return false;
        m_schluessel[platz] = farbe;
        m_index[platz] = uchar(m_farben.size());
        m_farben.push_back(farbe);
        index = m_index[platz];
        return true;
    }

    std::vector<QRgb> m_farben;
    std::array<QRgb, kTabelle> m_schluessel{};
    std::array<uchar, kTabelle> m_index{};
};

// Reads the rows, waiting for each one the painter has not released yet.
class Zeilenleser
{
public:
    Zeilenleser(const Bildzeilen &bild, Zeilenfreigabe *freigabe)
        : m_bild(bild), m_freigabe(freigabe), m_fertig(freigabe ? 0 : bild.hoehe)
    {
    }

    int breite() const { return m_bild.breite; }
    int hoehe() const { return m_bild.hoehe; }

    const QRgb *zeile(int y)
    {
        if (y >= m_fertig) {
            m_fertig = m_freigabe->warten(y + 1);
            if (m_fertig < 0)
                throw Abgebrochen();
        }
        return reinterpret_cast<const QRgb *>(m_bild.bits + qsizetype(y) * m_bild.bytesProZeile);
    }

private:
    const Bildzeilen m_bild;
    Zeilenfreigabe *const m_freigabe;
    int m_fertig; // rows known to be final
};

// The rows as palette indices; nothing when the picture has more than 256
// colours.
std::optional<QByteArray> mitPaletteKodieren(Zeilenleser &leser, Palette &palette)
{
    const int breite = leser.breite();
    return ZeilenFliessband::deflatieren(
        leser.hoehe(), size_t(breite), [&](int y, uchar *indizes, const uchar *vorige) {
            const QRgb *zeile = leser.zeile(y);
            // Rows repeat (the background between blocks, the sides of a block).
            if (vorige && std::memcmp(zeile, leser.zeile(y - 1), size_t(breite) * sizeof(QRgb)) == 0) {
                std::memcpy(indizes, vorige, size_t(breite));
                return true;
            }
            return palette.zeile(zeile, breite, indizes);
        });
}

QByteArray rgbKodieren(Zeilenleser &leser)
{
    const int breite = leser.breite();
    return *ZeilenFliessband::deflatieren(leser.hoehe(), 3 * size_t(breite), [&](int y, uchar *rgb, const uchar *) {
        const QRgb *zeile = leser.zeile(y);
        for (int x = 0; x < breite; ++x) {
            rgb[3 * x] = uchar(qRed(zeile[x]));
            rgb[3 * x + 1] = uchar(qGreen(zeile[x]));
            rgb[3 * x + 2] = uchar(qBlue(zeile[x]));
        }
        return true;
    });
}

QByteArray kopf(const Bildzeilen &bild, bool mitPalette)
{
    QByteArray ihdr;
    zahl(ihdr, quint32(bild.breite));
    zahl(ihdr, quint32(bild.hoehe));
    ihdr.append(char(8));                   // bits per sample
    ihdr.append(char(mitPalette ? 3 : 2));  // palette, or RGB
    ihdr.append(3, char(0));                // deflate, adaptive filters, no interlace
    return ihdr;
}

// The resolution, as the general image writer stores it.
QByteArray aufloesung(const Bildzeilen &bild)
{
    QByteArray phys;
    zahl(phys, quint32(bild.punkteProMeterX));
    zahl(phys, quint32(bild.punkteProMeterY));
    phys.append(char(1)); // per metre
    return phys;
}

// The file, reading the rows through 'freigabe' when one is given.
QByteArray dateiKodieren(const Bildzeilen &bild, Zeilenfreigabe *freigabe)
{
    Zeilenleser leser(bild, freigabe);
    Palette palette;
    std::optional<QByteArray> strom = mitPaletteKodieren(leser, palette);
    const bool mitPalette = strom.has_value();
    if (!mitPalette)
        strom = rgbKodieren(leser);
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    png.reserve(strom->size() + 4 * kPalettengroesse);
    chunk(png, "IHDR", kopf(bild, mitPalette));
    if (bild.punkteProMeterX > 0 && bild.punkteProMeterY > 0)
        chunk(png, "pHYs", aufloesung(bild));
    if (mitPalette) {
        QByteArray plte;
        for (const QRgb farbe : palette.farben()) {
            plte.append(char(qRed(farbe)));
            plte.append(char(qGreen(farbe)));
            plte.append(char(qBlue(farbe)));
        }
        chunk(png, "PLTE", plte);
    }
    // The stream cut into IDAT chunks.
    for (qsizetype von = 0; von < strom->size(); von += kBlock)
        chunk(png, "IDAT", QByteArrayView(*strom).sliced(von, std::min(kBlock, strom->size() - von)));
    chunk(png, "IEND", {});
    return png;
}

} // namespace

Bildzeilen Bildzeilen::von(const QImage &bild)
{
    Q_ASSERT(bild.format() == QImage::Format_RGB32);
    return {bild.constBits(), bild.bytesPerLine(), bild.width(), bild.height(), bild.dotsPerMeterX(),
            bild.dotsPerMeterY()};
}

QByteArray kodieren(const QImage &eingabe)
{
    if (eingabe.isNull())
        return {};
    const QImage bild = eingabe.format() == QImage::Format_RGB32 ? eingabe
                                                                 : eingabe.convertToFormat(QImage::Format_RGB32);
    return dateiKodieren(Bildzeilen::von(bild), nullptr);
}

QByteArray kodieren(const Bildzeilen &bild, Zeilenfreigabe &freigabe)
{
    return dateiKodieren(bild, &freigabe);
}

} // namespace PngKodierer
