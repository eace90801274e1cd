#include "core/diagram/bilddekodierer.h"

#include <QFile>
#include <QImageReader>

namespace {

// The picture file as a device that notes every read asking for more than is
// left. Unbuffered, so each read of the decoder reaches it as asked.
class Bilddatei : public QFile
{
public:
    explicit Bilddatei(const QString &pfad) : QFile(pfad) {}
    bool oeffnen() { return open(QIODevice::ReadOnly | QIODevice::Unbuffered); }
    bool zuKurz() const { return m_zuKurz; }

protected:
    qint64 readData(char *data, qint64 maxlen) override
    {
        const qint64 gelesen = QFile::readData(data, maxlen);
        if (gelesen < maxlen)
            m_zuKurz = true;
        return gelesen;
    }

private:
    bool m_zuKurz = false;
};

} // namespace

QImage bildDekodieren(const QString &pfad, const char *format)
{
    Bilddatei datei(pfad);
    if (!datei.oeffnen())
        return {};
    QImageReader leser(&datei, format);
    const QImage bild = leser.read();
    if (datei.zuKurz() || datei.error() != QFileDevice::NoError)
        return {};
    return bild;
}
