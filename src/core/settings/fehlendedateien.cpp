/*
 * Turns the record of what a backup lacks into bytes and back, and reads it from a backup
 * directory. bytes() writes every work name, then every picture name, as one prefixed, escaped
 * UTF-8 line ended by CR LF. ausBytes() undoes this line by line, and lesen() hands it the bytes
 * of the record file.
 */
#include "core/settings/fehlendedateien.h"

#include "core/text/textfile.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kArbeit = QStringLiteral("Arbeit/");
const QString kBilder = QStringLiteral("Bilder/");

QByteArray zeile(const QString &verzeichnis, QString name)
{
    // '%' is replaced first so that the '%' of the later %0D and %0A is not escaped again; for
    // example "a%\nb" becomes "a%25%0Ab".
    name.replace(QLatin1Char('%'), QLatin1String("%25"))
        .replace(QLatin1Char('\r'), QLatin1String("%0D"))
        .replace(QLatin1Char('\n'), QLatin1String("%0A"));
    return (verzeichnis + name).toUtf8() + "\r\n";
}

} // namespace

QString FehlendeDateien::dateiname()
{
    return QStringLiteral("Fehlende-Dateien.txt");
}

QByteArray FehlendeDateien::bytes() const
{
    QByteArray text;
    for (const QString &name : arbeit)
        text += zeile(kArbeit, name);
    for (const QString &name : bilder)
        text += zeile(kBilder, name);
    return text;
}

FehlendeDateien FehlendeDateien::ausBytes(const QByteArray &bytes)
{
    FehlendeDateien fehlend;
    for (QByteArray line : bytes.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        // Every "%" of a name was written as %25, so decoding gives it back.
        const QString eintrag = QString::fromUtf8(QByteArray::fromPercentEncoding(line));
        // Empty lines (such as the one after the last CR LF), lines with another prefix and a bare
        // prefix without a name are skipped.
        if (eintrag.startsWith(kArbeit) && eintrag.size() > kArbeit.size())
            fehlend.arbeit << eintrag.mid(kArbeit.size());
        else if (eintrag.startsWith(kBilder) && eintrag.size() > kBilder.size())
            fehlend.bilder << eintrag.mid(kBilder.size());
    }
    return fehlend;
}

FehlendeDateien FehlendeDateien::lesen(const QString &backup)
{
    const QString pfad = backup + QDir::separator() + dateiname();
    const QFileInfo info(pfad);
    // A dangling link still goes on to readFileBytes instead of reading as an empty record.
    if (!info.exists() && !info.isSymLink())
        return {};
    return ausBytes(readFileBytes(pfad));
}
