/*
 * Writes to standard output and turns every failed write into a QzError of kind Ausgabefehler,
 * with a German reason chosen by errno. ausgebenDurch lets a writer that takes a QIODevice go
 * through ausgeben(). The error of a failed write is kept on the device and thrown after the
 * writer returns. Messages to stderr are written without a check.
 */
#include "cli/konsole.h"

#include "core/text/dateiidentitaet.h"
#include "core/text/qzerror.h"

#include <QIODevice>

#include <cerrno>
#include <optional>
#include <cstdio>

namespace {

// Any other errno, including 0 when the failed call set none, gives the general input/output
// reason.
[[noreturn]] void schreibfehler(int fehler)
{
    QString grund;
    switch (fehler) {
    case ENOSPC:
        grund = QString::fromUtf8("Datenträger voll");
        break;
    case EFBIG:
        grund = QString::fromUtf8("Dateigrößenbegrenzung überschritten");
        break;
    case EPIPE:
        grund = QString::fromUtf8("der Empfänger liest nicht mehr");
        break;
    case EBADF:
        grund = QString::fromUtf8("sie ist geschlossen");
        break;
    default:
        grund = QString::fromUtf8("Ein-/Ausgabefehler");
        break;
    }
    throw QzError(QString::fromUtf8("Die Standardausgabe kann nicht geschrieben werden: %1.").arg(grund),
                  QzError::Art::Ausgabefehler);
}

// Hands every write on to ausgeben(); its failure is kept for the caller,
// since an exception must not cross QIODevice.
class Standardausgabe : public QIODevice
{
public:
    std::optional<QzError> fehler;

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *daten, qint64 laenge) override
    {
        try {
            ausgeben(QByteArray(daten, laenge));
        } catch (const QzError &f) {
            fehler = f;
            return -1;
        }
        return laenge;
    }
};

} // namespace

void ausgebenDurch(const std::function<bool(QIODevice &)> &schreiben)
{
    Standardausgabe ausgabe;
    // Opened unbuffered, so each write() reaches writeData() directly.
    ausgabe.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    const bool geschrieben = schreiben(ausgabe);
    // The stored error carries the real reason, so it wins. A false return alone is reported as
    // EIO.
    if (ausgabe.fehler)
        throw *ausgabe.fehler;
    if (!geschrieben)
        schreibfehler(EIO);
}

void ausgeben(const QByteArray &bytes)
{
    // errno is cleared so that an older value is not reported for this write.
    errno = 0;
    // ferror() also catches an earlier failure on stdout, even when this fwrite counted every
    // byte.
    if (std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) != size_t(bytes.size()) || std::ferror(stdout))
        schreibfehler(errno);
}

void ausgabeAbschliessen()
{
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        schreibfehler(errno);
}

void standardausgabeSchuetzen(const QStringList &eingaben)
{
#ifdef Q_OS_UNIX
    const QString eingabe = gleicheEingabe(QStringLiteral("/dev/stdout"), eingaben);
    // When gleicheEingabe names one of 'eingaben' for /dev/stdout, writing is refused before
    // anything is written.
    if (!eingabe.isEmpty())
        throw QzError(ausgabeIstEingabeMeldung(QString::fromUtf8("(die Standardausgabe)"), eingabe));
#else
    Q_UNUSED(eingaben);
#endif
}

void melden(const QString &text)
{
    const QByteArray bytes = (text + QLatin1Char('\n')).toUtf8();
    // The results are not checked: a failing stderr leaves nowhere to report to.
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
}
