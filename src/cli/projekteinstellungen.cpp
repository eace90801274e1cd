#include "cli/projekteinstellungen.h"

#include "cli/konsole.h"
#include "core/text/textfile.h"

#include <QFileInfo>

Projekteinstellungen projekteinstellungenLesen(const QString &settings, const QString &projekt)
{
    if (settings.isEmpty()) {
        const QString verzeichnis = QFileInfo(projekt).absolutePath() + QLatin1Char('/');
        const QString funktionen = verzeichnis + QStringLiteral("Funktionen/");
        return {verzeichnis, QStringLiteral("-"), QFileInfo(funktionen).isDir() ? funktionen : QString()};
    }
    const QStringList zeilen = readTextLines(settings);
    return {zeilen.value(0), zeilen.value(1), zeilen.value(6)};
}

QString typendatei(const QString &typen, const QString &arbeitsverzeichnis)
{
    return typen.isEmpty() ? arbeitsverzeichnis + QStringLiteral("Parametertypen.txt") : typen;
}

Parametertypenliste typenLesen(const QString &pfad, bool genannt)
{
    if (genannt || QFileInfo::exists(pfad))
        return parametertypenLaden(pfad);
    melden(QString::fromUtf8("Warnung: %1 gibt es nicht; alle Parametertypen werden 0.").arg(pfad));
    return {};
}
