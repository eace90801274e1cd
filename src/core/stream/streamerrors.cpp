/*
 * Builds the German message texts for component stream failures; the ones with parameters fill
 * them in with QString::arg.
 */
#include "core/stream/streamerrors.h"

QString invalidStreamFormatMessage()
{
    return QStringLiteral("Ungültiges Stream-Format");
}

QString streamReadErrorMessage()
{
    return QStringLiteral("Stream-Read-Fehler");
}

QString streamWriteErrorMessage()
{
    return QStringLiteral("Stream-Write-Fehler");
}

QString classNotFoundMessage(const QString &className)
{
    return QStringLiteral("Klasse %1 nicht gefunden").arg(className);
}

QString duplicateNameMessage(const QString &name)
{
    return QStringLiteral("Eine Komponente mit der Bezeichnung %1 existiert bereits").arg(name);
}

QString propertyDoesNotExistMessage()
{
    return QStringLiteral("Eigenschaft existiert nicht");
}

QString invalidPropertyValueMessage()
{
    return QStringLiteral("Ungültiger Wert der Eigenschaft");
}

QString propertyReadErrorMessage(const QString &object, const QString &property, const QString &inner)
{
    // A single multi-argument arg() fills in all four places in one pass, so a '%' in a name is
    // not replaced again: "Form1", "Caption" give "Fehler beim Lesen von Form1.Caption: …".
    return QStringLiteral("Fehler beim Lesen von %1%2%3: %4").arg(object, QStringLiteral("."), property, inner);
}
