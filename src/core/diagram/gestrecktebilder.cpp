#include "core/diagram/gestrecktebilder.h"

namespace {

// The largest stretched picture kept, in pixels: a square far beyond every
// view (a Height from a file, a print at a high resolution) could ask for
// gigabytes.
constexpr qint64 kHoechstens = qint64(1) << 16;

// What the kept pictures may take in all: 100,000 blocks at 25 %, a few
// hundred at 400 %. Beyond it they are dropped and stretched anew.
constexpr qint64 kBytesHoechstens = qint64(32) << 20;

} // namespace

const QImage &GestreckteBilder::fuer(const QImage &bild, QSize groesse)
{
    if (bild.isNull() || bild.size() == groesse || groesse.isEmpty()
        || qint64(groesse.width()) * groesse.height() > kHoechstens)
        return bild;
    const Schluessel key{bild.cacheKey(), groesse};
    auto it = m_bilder.find(key);
    if (it == m_bilder.end()) {
        QImage gestreckt = bild.scaled(groesse, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        if (m_bytes + gestreckt.sizeInBytes() > kBytesHoechstens) {
            m_bilder.clear();
            m_bytes = 0;
        }
        m_bytes += gestreckt.sizeInBytes();
        it = m_bilder.insert(key, std::move(gestreckt));
    }
    return it.value();
}
