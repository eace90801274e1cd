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
    return kanonisch.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : kanonisch;
}

void ZuletztGeoeffnet::hinzufuegen(const QString &pfad)
{
    if (pfad.isEmpty())
        return;
    const QString neu = schluessel(pfad);
    entfernen(neu);
    m_dateien.prepend(neu);
    while (m_dateien.size() > kHoechstzahl)
        m_dateien.removeLast();
}

void ZuletztGeoeffnet::entfernen(const QString &pfad)
{
    const QString weg = schluessel(pfad);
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
    const QString endung = QFileInfo(pfad).suffix().toLower();
    return endung == QLatin1String("qzp") || endung == QLatin1String("qz3") || endung == QLatin1String("qz4");
}
