#pragma once

#include <QString>

#include <optional>

// A decimal integer as the editor's numeric fields and the parameter type
// numbers take it: an optional "+" or "-" and at least one digit, nothing else
// (no blanks), within the signed 32-bit range. Anything else gives nullopt.
std::optional<qint32> dezimalzahl(const QString &text);
