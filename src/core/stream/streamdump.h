#pragma once

#include "core/stream/streamobject.h"

#include <QString>

#include <functional>

// The readable text form of a component stream, as printed by "qzc dump":
//   object Name: Class          ("inherited"/"inline" for prefixes, "[n]" for a
//     Prop = value               child position; "object Class" without name)
//     object Child: Class
//     end
//   end
// Values: integers in decimal; strings in '...' with '' for a quote and #n
// outside the quotes for characters that cannot be shown; wide strings
// W'...'; identifiers bare; floats with a decimal point (single with suffix
// s, currency c, date d); lists ( ... ); binary { hex }; sets [a, b];
// collections < item ... end >. One value per line, in stream order; lines
// end with "\n".
QString dumpStreamObject(const StreamObject &root);

// Names, identifiers and set members stand bare unless they hold characters
// that cannot be shown; then they are quoted like strings ('a'#10'b'), so
// every line of the text is one line of the stream.
//
// The same text straight from a component stream file or its bytes, made
// while reading (no record tree). Throws QzError with the reader's message
// for a malformed stream, and for a file also "%s ist keine reguläre Datei"
// and "Nicht genügend Arbeitsspeicher zum Lesen von %s".
QString dumpComponentFile(const QString &path);
QString dumpComponentBytes(const QByteArray &fileBytes);
// The text of a file handed to write in pieces of about 64 K characters, so
// that it is never whole in memory. The file is checked before the first
// piece: a malformed file throws without writing anything.
void dumpComponentFile(const QString &path, const std::function<void(const QString &)> &write);

// One value in the same form (lists, binary and collections span lines,
// their inner lines indented by indent + 2 spaces).
QString dumpStreamValue(const StreamValue &value, int indent = 0);
