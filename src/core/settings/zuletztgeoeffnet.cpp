/*
 * Keeps the list of recently opened files, newest first and capped at kHoechstzahl. Each entry is
 * stored in the normalised form from schluessel. hinzufuegen removes any entry of the same key
 * before putting the file at the front, and lesen replays the stored list through hinzufuegen.
 * That way old settings are normalised, de-duplicated and capped in the same way.
 */
#include "core/settings/zuletztgeoeffnet.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {

const QString kSchluessel = QStringLiteral("ZuletztGeoeffnet");

} // namespace

QString ZuletztGeoeffnet::schluessel(const QString &pfad)
{
    const QFileInfo info(pfad);
    const QString kanonisch = info.canonicalFilePath();
    // A path that does not exist has no canonical form, so it is cleaned instead; "/a/b/../c.bas"
    // becomes "/a/c.bas".
    return kanonisch.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : kanonisch;
}

void ZuletztGeoeffnet::hinzufuegen(const QString &pfad)
{
    if (pfad.isEmpty())
        return;
    // A menu file goes in as the project of its name, which opens it.
    const QFileInfo info(pfad);
    const QString endung = info.suffix().toLower();
    // For example, "/p/Prog.qz3" is entered as "/p/Prog.QZP".
    const bool menue = endung == QLatin1String("qz3") || endung == QLatin1String("qz4");
    const QString neu =
        schluessel(menue ? info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".QZP") : pfad);
    // Removing before prepending keeps each file in the list once, now at the front.
    entfernen(neu);
    m_dateien.prepend(neu);
    while (m_dateien.size() > kHoechstzahl)
        m_dateien.removeLast();
}

void ZuletztGeoeffnet::entfernen(const QString &pfad)
{
    const QString weg = schluessel(pfad);
    // Stored entries are normalised again here, so a different spelling of the same existing file
    // also matches.
    m_dateien.removeIf([&weg](const QString &datei) { return schluessel(datei) == weg; });
}

void ZuletztGeoeffnet::lesen(const QSettings &einstellungen)
{
    const QStringList gelesen = einstellungen.value(kSchluessel).toStringList();
    m_dateien.clear();
    // Oldest first, so that the newest ends at the front.
    for (auto it = gelesen.crbegin(); it != gelesen.crend(); ++it)
        hinzufuegen(*it);
}

void ZuletztGeoeffnet::schreiben(QSettings &einstellungen) const
{
    einstellungen.setValue(kSchluessel, m_dateien);
}

bool ZuletztGeoeffnet::istProjekt(const QString &pfad)
{
    return QFileInfo(pfad).suffix().compare(QLatin1String("qzp"), Qt::CaseInsensitive) == 0;
}
