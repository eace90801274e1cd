#pragma once

#include "core/stream/streamobject.h"

#include <QByteArray>
#include <QString>

// Writing component stream files. The mapping layer builds the root's
// StreamObject (properties in the written order, made with the StreamValue
// factories, children in order) and hands it over.
//
// The bytes of a file: the resource header (0xFF, 10, the root's class name
// in upper case cut to 63 characters and a zero byte, 0x1030, the size of the
// stream), then the stream: "TPF0" and the root record. Every value is
// written with the tag it holds. Names longer than 255 bytes are cut.
QByteArray componentStreamBytes(const StreamObject &root);

// Writes the file through a temporary file and a rename, so a failed write
// leaves an existing file whole. Throws QzError "Datei %s kann nicht erstellt
// werden" when the file cannot be created, "%s ist keine reguläre Datei" when
// something else than a file is in the way, and "Stream-Write-Fehler" when
// writing fails.
void writeComponentFile(const QString &path, const StreamObject &root);
