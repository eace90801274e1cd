#include "cli/konsole.h"

#include "core/text/dateiidentitaet.h"
#include "core/text/qzerror.h"

#include <cerrno>
#include <cstdio>

namespace {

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

} // namespace

void ausgeben(const QByteArray &bytes)
{
    errno = 0;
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
    if (!eingabe.isEmpty())
        throw QzError(ausgabeIstEingabeMeldung(QString::fromUtf8("(die Standardausgabe)"), eingabe));
#else
    Q_UNUSED(eingaben);
#endif
}

void melden(const QString &text)
{
    const QByteArray bytes = (text + QLatin1Char('\n')).toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
}
