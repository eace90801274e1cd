#include "core/settings/settingsstore.h"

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
