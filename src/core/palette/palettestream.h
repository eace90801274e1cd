#pragma once

#include "core/stream/streamobject.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class Palette;

// The palette page control (TPageControl "PageControl1") as the root of the
// palette file: its properties, its pages (TTabSheet) in tab order, and in
// each page its templates (TKomponente) in drawing order. Pictures are not
// stored; reading a template loads its picture from pictureDir + _Bitmapdatei.
//
// Reading first removes every page of the palette, then applies the file. A
// failure throws QzError with the stream's German message; the palette keeps
// the properties and complete pages read before it. After a complete read the
// page the file names active (else the first page) is active, the context
// menu reference is resolved, and no template is selected.

inline const QString PaletteKlassenname = QStringLiteral("TPageControl");

StreamObject paletteStreamObject(const Palette &palette);
QByteArray paletteBytes(const Palette &palette);
void writePaletteFile(const QString &path, const Palette &palette);

void readPaletteBytes(const QByteArray &bytes, Palette &palette, const QString &pictureDir,
                      const QStringList &existingRootNames = {});
void readPaletteFile(const QString &path, Palette &palette, const QString &pictureDir,
                     const QStringList &existingRootNames = {});
