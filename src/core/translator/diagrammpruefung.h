#pragma once

#include "core/project/zelle.h"
#include "core/translator/befund.h"

class DiagrammDokument;

// The project check of one diagram cell: everything at once where the
// translation stops at the first problem.
// Errors: a line break in the cell's name, description or file name, or in
// the name or _Funktionsaufruf of a called block; an input of a called block
// that is not connected or names no block; a loop that a terminal block
// depends on (once per loop, at its first member); a called block whose name
// after "ID" is no whole number.
// Warnings: a block that no terminal depends on (it is never called); a called
// block whose function file is missing in 'funktionsverzeichnis' (when that
// is set; the file name is appended to it directly).
void diagrammPruefen(const DiagrammDokument &dokument, const Zelle &zelle, const QString &funktionsverzeichnis,
                     Befunde &befunde);
