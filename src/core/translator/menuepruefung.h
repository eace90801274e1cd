#pragma once

#include "core/menu/parametertypen.h"
#include "core/project/zelle.h"
#include "core/translator/befund.h"

class DokumentQuelle;
class MenueModell;

// The project check of the menu, entry by entry in pre-order. Each finding
// names the entry (its position from 1 and its Beschreibung) and, where its
// Modul is one of 'zellen', that cell.
// Errors: the first 16 characters of Zeile1 or Zeile2 hold a line break; the
// entry's type has a Nummer that is no whole number.
// Warnings: the type is not in 'typen'; Modul names no cell file under the
// work directory, or Komponente names no block of it (the entry's parameter
// number goes nowhere); a second entry writes the same block of the same
// module. Diagrams are read through 'dokumente'; one that cannot be read is
// left to the check of its cell.
void menuePruefen(const MenueModell &modell, const Parametertypenliste &typen, const QList<Zelle> &zellen,
                  const QString &arbeitsverzeichnis, DokumentQuelle &dokumente, Befunde &befunde);
