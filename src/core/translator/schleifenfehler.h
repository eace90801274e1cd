#pragma once

#include "core/text/qzerror.h"

#include <QStringList>

// The translation stopped on a loop that a terminal component depends on. It
// names the document (its path) and the loop's members, so the editor can
// select them in their window.
class Schleifenfehler : public QzError
{
public:
    Schleifenfehler(QString message, QString pfad, QStringList glieder)
        : QzError(std::move(message)), m_pfad(std::move(pfad)), m_glieder(std::move(glieder))
    {
    }
    const QString &pfad() const noexcept { return m_pfad; }
    // Each member once, in the direction of the signal.
    const QStringList &glieder() const noexcept { return m_glieder; }

private:
    QString m_pfad;
    QStringList m_glieder;
};
