#pragma once

#include <QString>
#include <QStringView>

// Names of the objects of a document or of the palette. A name is an
// identifier (ASCII letters, digits and underscores, not starting with a
// digit) or empty; non-empty names are unique within their owner, compared
// without regard to case.
namespace Komponentenname {

bool istGueltig(const QString &name);

// Throws QzError("'%s' ist kein gültiger Komponentenname") for a name that is
// not an identifier.
void pruefeGueltig(const QString &name);

// "Eine Komponente mit der Bezeichnung %s existiert bereits"
QString doppeltMeldung(const QString &name);

// Names are compared as the owner looks them up: without regard to case.
bool gleich(const QString &a, const QString &b);
// The key under which a name is looked up (case-folded).
QString schluessel(const QString &name);
// The same key written into 'key', whose space is reused: for an ASCII name
// (every identifier) no allocation once the buffer is large enough.
void schluesselSetzen(QStringView name, QString &key);

} // namespace Komponentenname
