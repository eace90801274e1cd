/*
 * Holds the settings and emits changed() after every setter call, except that setValue stays
 * silent when the text is unchanged. backupzahl() derives a number from the stored backup count
 * text.
 */
#include "core/settings/settingsstore.h"

#include <QRegularExpression>

#include <limits>

SettingsStore::SettingsStore(QObject *parent) : QObject(parent) {}

void SettingsStore::setValue(Field field, const QString &text)
{
    if (m_values[field] == text)
        return;
    m_values[field] = text;
    emit changed();
}

void SettingsStore::setReserveflag(bool on)
{
    m_reserveflag = on;
    emit changed();
}

void SettingsStore::setAutomatischeDatensicherung(bool on)
{
    m_automatischeDatensicherung = on;
    emit changed();
}

void SettingsStore::setBackupzahlText(const QString &text)
{
    m_backupzahlText = text;
    emit changed();
}

void SettingsStore::setBackupverzeichnis(const QString &text)
{
    m_backupverzeichnis = text;
    emit changed();
}

int SettingsStore::backupzahl() const
{
    static const QRegularExpression ganzeZahl(QStringLiteral("^\\s*([+-]?)[0-9]+\\s*$"));
    const QRegularExpressionMatch zahl = ganzeZahl.match(m_backupzahlText);
    if (!zahl.hasMatch())
        return 0;
    bool ok = false;
    const int wert = m_backupzahlText.trimmed().toInt(&ok);
    if (ok)
        return wert;
    // A number that matches the pattern but overflows int is clamped by its sign: "-99999999999"
    // gives the lowest int, and "99999999999" gives the highest.
    return zahl.captured(1) == QLatin1String("-") ? std::numeric_limits<int>::min()
                                                  : std::numeric_limits<int>::max();
}
