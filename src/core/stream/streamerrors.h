#pragma once

#include <QString>

// German texts of component stream failures; every one is thrown as QzError.
QString invalidStreamFormatMessage();  // "Ungültiges Stream-Format"
QString streamReadErrorMessage();      // "Stream-Read-Fehler" (the stream ends early)
QString streamWriteErrorMessage();     // "Stream-Write-Fehler"
QString classNotFoundMessage(const QString &className);  // "Klasse %s nicht gefunden"
QString duplicateNameMessage(const QString &name); // "Eine Komponente mit der Bezeichnung %s existiert bereits"
QString propertyDoesNotExistMessage();  // "Eigenschaft existiert nicht"
QString invalidPropertyValueMessage();  // "Ungültiger Wert der Eigenschaft"
// "Fehler beim Lesen von %s%s%s: %s": the object (its name, or its class name
// when it has none), ".", the property name and the inner message.
QString propertyReadErrorMessage(const QString &object, const QString &property, const QString &inner);
