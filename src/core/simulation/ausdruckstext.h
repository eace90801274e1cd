#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

// Expressions of scenarios and traces as text, before the interpreter sees
// them: lists split, operands found, values printed.

// A list of expressions split at the commas outside parentheses and strings
// ("F(1), Mid(A, 1, 2)" gives two), each trimmed; empty pieces stay empty.
QStringList ausdruckslisteTeilen(const QString &text);

// The operands of an expression as written, each once, in order: names with
// their index and bit ("F(5)", "Portc.0", "Anzeige(1)", "Takt"), without the
// operators and with the arguments of the built-in functions looked into
// ("Len(Anzeige(1)) > 0" gives "Anzeige(1)").
QStringList ausdrucksnamen(const QString &ausdruck);

// A value as a scenario prints it: a number as it is, a text in double
// quotes, a truth as "wahr" or "falsch".
QString simulationswertText(const QVariant &wert);

