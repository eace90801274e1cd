#include "core/diagram/pngkodierer.h"

#include <QHash>
#include <QImage>

#include <zlib.h>

#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace PngKodierer {

namespace {

constexpr int kPalettengroesse = 256;
constexpr uInt kBlock = 1 << 16; // bytes per IDAT chunk

void zahl(QByteArray &ziel, quint32 wert)
{
    const char bytes[4] = {char(wert >> 24), char(wert >> 16), char(wert >> 8), char(wert)};
    ziel.append(bytes, 4);
}

// A chunk: length, type, data, and the CRC over type and data.
void chunk(QByteArray &ziel, const char *typ, const QByteArray &daten)
{
    zahl(ziel, quint32(daten.size()));
    const qsizetype anfang = ziel.size();
    ziel.append(typ, 4);
    ziel.append(daten);
    const uLong crc = crc32(0L, reinterpret_cast<const Bytef *>(ziel.constData() + anfang), uInt(4 + daten.size()));
    zahl(ziel, quint32(crc));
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
        QRgb letzte = pixel[0] | 0xFF000000u;
        if (!nachschlagen(letzte, indizes[0]))
            return false;
        for (int x = 1; x < breite; ++x) {
            const QRgb farbe = pixel[x] | 0xFF000000u;
            if (farbe == letzte) {
                indizes[x] = indizes[x - 1];
                continue;
            }
            if (!nachschlagen(farbe, indizes[x]))
                return false;
            letzte = farbe;
        }
        return true;
    }

private:
    bool nachschlagen(QRgb farbe, uchar &index)
    {
        auto it = m_index.constFind(farbe);
        if (it == m_index.constEnd()) {
            if (m_farben.size() == kPalettengroesse)
                return false;
            it = m_index.insert(farbe, uchar(m_farben.size()));
            m_farben.push_back(farbe);
        }
        index = it.value();
        return true;
    }

    std::vector<QRgb> m_farben;
    QHash<QRgb, uchar> m_index;
};

// Deflates the rows, each behind its filter byte 0 (none).
class Bildstrom
{
public:
    Bildstrom() : m_puffer(qsizetype(kBlock), char(0))
    {
        // Only memory can be short here; without a stream nothing is written.
        if (deflateInit(&m_strom, Z_BEST_SPEED) != Z_OK)
            throw std::bad_alloc();
    }
    ~Bildstrom() { deflateEnd(&m_strom); }
    Bildstrom(const Bildstrom &) = delete;
    Bildstrom &operator=(const Bildstrom &) = delete;

    void zeile(const uchar *daten, size_t laenge)
    {
        static const uchar ohneFilter = 0;
        schreiben(&ohneFilter, 1, Z_NO_FLUSH);
        schreiben(daten, laenge, Z_NO_FLUSH);
    }

    // The whole stream, cut into IDAT chunks.
    void ende(QByteArray &ziel)
    {
        schreiben(nullptr, 0, Z_FINISH);
        for (qsizetype von = 0; von < m_daten.size(); von += qsizetype(kBlock))
            chunk(ziel, "IDAT", m_daten.mid(von, qsizetype(kBlock)));
    }

private:
    void schreiben(const uchar *daten, size_t laenge, int flush)
    {
        m_strom.next_in = const_cast<Bytef *>(daten);
        m_strom.avail_in = uInt(laenge);
        int ergebnis = Z_OK;
        do {
            m_strom.next_out = reinterpret_cast<Bytef *>(m_puffer.data());
            m_strom.avail_out = kBlock;
            ergebnis = deflate(&m_strom, flush);
            if (ergebnis == Z_STREAM_ERROR) // never with a stream set up as above
                throw std::bad_alloc();
            m_daten.append(m_puffer.constData(), qsizetype(kBlock - m_strom.avail_out));
        } while (m_strom.avail_out == 0 || (flush == Z_FINISH && ergebnis != Z_STREAM_END));
    }

    z_stream m_strom{};
    QByteArray m_puffer;
    QByteArray m_daten;
};

// The rows as palette indices into 'strom'; false when the picture has more
// than 256 colours.
bool mitPaletteSchreiben(const QImage &bild, Palette &palette, Bildstrom &strom)
{
    const int breite = bild.width();
    std::vector<uchar> indizes(static_cast<size_t>(breite));
    const QRgb *vorige = nullptr;
    for (int y = 0; y < bild.height(); ++y) {
        const QRgb *zeile = reinterpret_cast<const QRgb *>(bild.constScanLine(y));
        // Rows repeat (the background between blocks, the sides of a block).
        const bool wieVorige = vorige && std::memcmp(zeile, vorige, size_t(breite) * sizeof(QRgb)) == 0;
        if (!wieVorige && !palette.zeile(zeile, breite, indizes.data()))
            return false;
        strom.zeile(indizes.data(), indizes.size());
        vorige = zeile;
    }
    return true;
}

void rgbSchreiben(const QImage &bild, Bildstrom &strom)
{
    const size_t breite = size_t(bild.width());
    std::vector<uchar> rgb(3 * breite);
    for (int y = 0; y < bild.height(); ++y) {
        const QRgb *zeile = reinterpret_cast<const QRgb *>(bild.constScanLine(y));
        for (size_t x = 0; x < breite; ++x) {
            rgb[3 * x] = uchar(qRed(zeile[x]));
            rgb[3 * x + 1] = uchar(qGreen(zeile[x]));
            rgb[3 * x + 2] = uchar(qBlue(zeile[x]));
        }
        strom.zeile(rgb.data(), rgb.size());
    }
}

QByteArray kopf(const QImage &bild, bool mitPalette)
{
    QByteArray ihdr;
    zahl(ihdr, quint32(bild.width()));
    zahl(ihdr, quint32(bild.height()));
    ihdr.append(char(8));                   // bits per sample
    ihdr.append(char(mitPalette ? 3 : 2));  // palette, or RGB
    ihdr.append(3, char(0));                // deflate, adaptive filters, no interlace
    return ihdr;
}

// The resolution, as the general image writer stores it.
QByteArray aufloesung(const QImage &bild)
{
    QByteArray phys;
    zahl(phys, quint32(bild.dotsPerMeterX()));
    zahl(phys, quint32(bild.dotsPerMeterY()));
    phys.append(char(1)); // per metre
    return phys;
}

} // namespace

QByteArray kodieren(const QImage &eingabe)
{
    if (eingabe.isNull())
        return {};
    const QImage bild = eingabe.format() == QImage::Format_RGB32 ? eingabe
                                                                 : eingabe.convertToFormat(QImage::Format_RGB32);
    Palette palette;
    auto strom = std::make_unique<Bildstrom>();
    const bool mitPalette = mitPaletteSchreiben(bild, palette, *strom);
    if (!mitPalette) {
        strom = std::make_unique<Bildstrom>();
        rgbSchreiben(bild, *strom);
    }
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    chunk(png, "IHDR", kopf(bild, mitPalette));
    if (bild.dotsPerMeterX() > 0 && bild.dotsPerMeterY() > 0)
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
    strom->ende(png);
    chunk(png, "IEND", {});
    return png;
}

} // namespace PngKodierer
