#pragma once

#include <QImage>
#include <QString>

// Decodes a picture file (BMP, ICO) in the given format. Returns a null image
// when the file cannot be read, does not decode, or ends before the picture
// does: the decoders stop at a read past the end of a cut-off file and leave
// the rest of the picture as the memory happened to be, which would show
// (and export) whatever the memory held.
QImage bildDekodieren(const QString &pfad, const char *format);
