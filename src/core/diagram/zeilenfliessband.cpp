#include "core/diagram/zeilenfliessband.h"

#include "core/diagram/zeilenfreigabe.h"

#include <QScopeGuard>
#include <QThread>

#include <zlib.h>

#include <algorithm>
#include <exception>
#include <new>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace ZeilenFliessband {

namespace {

constexpr size_t kBandbytes = 256 * 1024; // a band holds about this many bytes of rows
constexpr int kPlaetze = 4;                // bands made and not yet deflated, at most
constexpr uInt kAusgabe = 1 << 16;         // bytes deflate may write per call

// zlib's stream at its fastest level, gathering what it writes.
class Deflater
{
public:
    Deflater()
    {
        // Only memory can be short here.
        if (deflateInit(&m_strom, Z_BEST_SPEED) != Z_OK)
            throw std::bad_alloc();
    }
    ~Deflater() { deflateEnd(&m_strom); }
    Deflater(const Deflater &) = delete;
    Deflater &operator=(const Deflater &) = delete;

    void schreiben(const uchar *daten, size_t laenge, int flush)
    {
        m_strom.next_in = const_cast<Bytef *>(daten);
        m_strom.avail_in = uInt(laenge);
        int ergebnis = Z_OK;
        do {
            const qsizetype bisher = m_daten.size();
            m_daten.resize(bisher + qsizetype(kAusgabe));
            m_strom.next_out = reinterpret_cast<Bytef *>(m_daten.data() + bisher);
            m_strom.avail_out = kAusgabe;
            ergebnis = deflate(&m_strom, flush);
            m_daten.resize(bisher + qsizetype(kAusgabe - m_strom.avail_out));
            if (ergebnis == Z_STREAM_ERROR) // never with a stream set up as above
                throw std::bad_alloc();
        } while (m_strom.avail_out == 0 || (flush == Z_FINISH && ergebnis != Z_STREAM_END));
    }

    QByteArray daten() && { return std::move(m_daten); }

private:
    z_stream m_strom{};
    QByteArray m_daten;
};

// What the two threads share: the slots of the bands, and how far each
// thread has come.
struct Ablauf
{
    Ablauf(int zeilenzahl, size_t bytesProZeile)
        : zeilen(zeilenzahl), zeile(bytesProZeile + 1),
          proBand(int(std::clamp<size_t>(kBandbytes / zeile, 1, size_t(zeilenzahl)))),
          baender((zeilen + proBand - 1) / proBand), plaetze(size_t(std::min(kPlaetze, baender)) * proBand * zeile)
    {
    }

    uchar *band(int b) { return plaetze.data() + size_t(b % kPlaetze) * size_t(proBand) * zeile; }
    size_t bytesIn(int b) const { return size_t(std::min(proBand, zeilen - b * proBand)) * zeile; }

    const int zeilen;
    const size_t zeile; // with the filter byte
    const int proBand;
    const int baender;
    std::vector<uchar> plaetze;

    Zeilenfreigabe gemacht;    // bands made, by the calling thread
    Zeilenfreigabe verdichtet; // bands deflated, by the helper
    std::exception_ptr fehler; // of the helper; read once it is joined
};

void verdichten(Ablauf &ablauf, Deflater &deflater, int b)
{
    deflater.schreiben(ablauf.band(b), ablauf.bytesIn(b), b + 1 == ablauf.baender ? Z_FINISH : Z_NO_FLUSH);
}

// The second thread: deflates each band once it is made.
void verdichterLaufen(Ablauf &ablauf, Deflater &deflater)
{
    try {
        for (int b = 0; b < ablauf.baender; ++b) {
            if (ablauf.gemacht.warten(b + 1) < 0)
                return; // the calling thread gave up
            verdichten(ablauf, deflater, b);
            ablauf.verdichtet.freigeben(b + 1);
        }
    } catch (...) {
        ablauf.fehler = std::current_exception();
        ablauf.verdichtet.abbrechen();
    }
}

} // namespace

std::optional<QByteArray> deflatieren(int zeilen, size_t zeilenbytes, const Zeilenwandler &wandler)
{
    Deflater deflater;
    if (zeilen <= 0) {
        deflater.schreiben(nullptr, 0, Z_FINISH);
        return std::move(deflater).daten();
    }
    Ablauf ablauf(zeilen, zeilenbytes);
    std::thread helfer;
    if (ablauf.baender > 1 && QThread::idealThreadCount() > 1) {
        try {
            helfer = std::thread(verdichterLaufen, std::ref(ablauf), std::ref(deflater));
        } catch (const std::system_error &) {
            // Without a second thread the bands are deflated in turn.
        }
    }
    const bool parallel = helfer.joinable();
    // However the run ends, the helper is gone before what it uses.
    auto anhalten = qScopeGuard([&] {
        if (!helfer.joinable())
            return;
        ablauf.gemacht.abbrechen();
        helfer.join();
    });

    const uchar *vorige = nullptr;
    for (int b = 0; b < ablauf.baender; ++b) {
        // The slot of band b is free once band b - kPlaetze is deflated.
        if (parallel && ablauf.verdichtet.warten(b + 1 - kPlaetze) < 0)
            break; // the helper failed
        uchar *zeile = ablauf.band(b);
        const size_t ende = ablauf.bytesIn(b);
        for (size_t von = 0; von < ende; von += ablauf.zeile) {
            zeile[von] = 0; // filter: none
            if (!wandler(b * ablauf.proBand + int(von / ablauf.zeile), zeile + von + 1, vorige))
                return std::nullopt;
            vorige = zeile + von + 1;
        }
        if (parallel)
            ablauf.gemacht.freigeben(b + 1);
        else
            verdichten(ablauf, deflater, b);
    }
    if (parallel) {
        anhalten.dismiss();
        helfer.join();
        if (ablauf.fehler)
            std::rethrow_exception(ablauf.fehler);
    }
    return std::move(deflater).daten();
}

} // namespace ZeilenFliessband
