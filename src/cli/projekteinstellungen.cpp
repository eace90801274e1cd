/*
 * Works out where a project command reads and writes, either from a settings file or from the
 * project's own directory, and which types file it uses. Projektstand then reads the project's
 * cells and menu, reads the types only when asked, and lists every file the run reads so that
 * output can be kept off them.
 */
#include "cli/projekteinstellungen.h"

#include "cli/konsole.h"
#include "core/menu/menuedateien.h"
#include "core/project/projektdatei.h"
#include "core/translator/uebersetzungslauf.h"
#include "core/text/textfile.h"

#include <QFileInfo>

#include <utility>

Projekteinstellungen projekteinstellungenLesen(const QString &settings, const QString &projekt)
{
    if (settings.isEmpty()) {
        // The trailing slash lets later names be appended directly, as typendatei does with
        // "Parametertypen.txt".
        const QString verzeichnis = QFileInfo(projekt).absolutePath() + QLatin1Char('/');
        const QString funktionen = verzeichnis + QStringLiteral("Funktionen/");
        // If there is no "Funktionen" directory, the field stays empty, which means the function
        // directory is not known.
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
    // A named file always goes to the loader, even when it does not exist, so its read error
    // reaches the caller.
    if (genannt || QFileInfo::exists(pfad))
        return parametertypenLaden(pfad);
    melden(QString::fromUtf8("Warnung: %1 gibt es nicht; alle Parametertypen werden 0.").arg(pfad));
    return {};
}

QCommandLineOption settingsOption(const QString &beschreibung)
{
    return QCommandLineOption(QStringLiteral("settings"), beschreibung, QStringLiteral("DATEI"));
}

QCommandLineOption typesOption()
{
    return QCommandLineOption(QStringLiteral("types"), QStringLiteral("die Datei der Parametertypen"),
                              QStringLiteral("DATEI"));
}

Projektstand::Projektstand(const QString &projekt, Projekteinstellungen gelesen, const QString &settings,
                           const QString &types)
    : einstellungen(std::move(gelesen))
    , zellen(projektLesen(projekt))
    , typendatei(::typendatei(types, einstellungen.arbeitsverzeichnis))
    , m_projekt(projekt)
    , m_settings(settings)
    , m_typenGenannt(!types.isEmpty())
{
    // The menu is loaded in the body, after the cells were read in the initializer list, which
    // keeps the order the header promises.
    menueLaden(menue, projekt);
}

Parametertypenliste Projektstand::typen() const
{
    return typenLesen(typendatei, m_typenGenannt);
}

QStringList Projektstand::eingaben() const
{
    // The settings path is appended even when it is empty, which happens when no --settings was
    // given.
    return laufeingaben(m_projekt, zellen, einstellungen.arbeitsverzeichnis) << typendatei << m_settings;
}
