#include "core/diagram/komponentenname.h"

#include "core/text/qzerror.h"

namespace Komponentenname {

namespace {

bool isAsciiLetterOrUnderscore(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
        || c == QLatin1Char('_');
}

} // namespace

bool istGueltig(const QString &name)
{
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (!isAsciiLetterOrUnderscore(c) && !(digit && i > 0))
            return false;
    }
    return true;
}

void pruefeGueltig(const QString &name)
{
    if (!istGueltig(name))
        throw QzError(QStringLiteral("'%1' ist kein gültiger Komponentenname").arg(name));
}

QString doppeltMeldung(const QString &name)
{
    return QStringLiteral("Eine Komponente mit der Bezeichnung %1 existiert bereits").arg(name);
}

bool gleich(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString schluessel(const QString &name)
{
    return name.toCaseFolded();
}

void schluesselSetzen(QStringView name, QString &key)
{
    const qsizetype size = name.size();
    key.resize(size);
    const QChar *in = name.data();
    QChar *out = key.data();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = in[i].unicode();
        if (c >= 0x80) {
            key = name.toString().toCaseFolded();
            return;
        }
        out[i] = QChar(c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c);
    }
}

} // namespace Komponentenname
