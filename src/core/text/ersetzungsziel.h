#pragma once

#include <QString>

// The file that replacing 'pfad' must write. A regular file or a name not yet
// in use is 'pfad' itself; a symbolic link is followed to the end of its chain
// (to a regular file), so the target gets the new contents and the link stays
// a link. A link whose target does not exist is refused with
// haengenderVerweisMeldung(), as it would create a file wherever it points.
// Anything else (a FIFO, a device, a
// socket, a directory, a chain of links that never ends) is refused with
// QzError "%s ist keine reguläre Datei" naming 'pfad': replacing it by a
// regular file would cut off a reader or swap out a device.
QString ersetzungsziel(const QString &pfad);

// "%1 zeigt auf eine Datei, die es nicht gibt (%2); es wird nichts
// geschrieben.": the link as named, the missing target.
QString haengenderVerweisMeldung(const QString &verweis, const QString &ziel);
