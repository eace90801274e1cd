#pragma once

#include <QStringList>

// qzc export DIAGRAMM.QZ1 AUSGABE.(png|svg|pdf) [--pictures VERZEICHNIS] [--order]
// [--zoom PROZENT]: the whole diagram as a picture file, painted as the
// editor's window paints it at that zoom (25 to 400, default 100). 'argumente' are the words after "export". Returns the exit status: 0
// done, 1 a German message on stderr and an earlier output file left whole, 2 a
// wrong call. A picture that cannot be loaded never stops the export.
// Painting text needs a QGuiApplication (the offscreen platform does).
int exportBefehl(const QStringList &argumente);
