#include "cli/konsole.h"

void ausgeben(std::FILE *ziel, const QByteArray &bytes)
{
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), ziel);
    std::fflush(ziel);
}

void melden(const QString &text)
{
    ausgeben(stderr, (text + QLatin1Char('\n')).toUtf8());
}
