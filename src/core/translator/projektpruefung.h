#pragma once

#include "core/menu/parametertypen.h"
#include "core/project/zelle.h"
#include "core/translator/befund.h"

class DokumentQuelle;
class MenueModell;

// What the project check reads: the cells in project order, the work
// directory, the documents (the editor's open windows, or the files for qzc),
// the menu and the parameter types, and the function directory (empty: the
// function files are not looked for).
struct Pruefauftrag
{
    QList<Zelle> zellen;
    QString arbeitsverzeichnis;
    DokumentQuelle *dokumente = nullptr;
    const MenueModell *menue = nullptr; // may be null: no menu to check
    Parametertypenliste typen;
    QString funktionsverzeichnis;
    QString projektpfad; // the .QZP; its menu entry file is looked at (empty: not)
};

// Every problem of the project at once, cell by cell in project order, then
// the menu's (see diagrammPruefen() and menuePruefen()). Errors of a cell
// itself: a project without cells, a ".qz1" or ".bas" cell whose file does not
// exist, is no regular file or cannot be read. Warnings: a cell whose file is
// neither a diagram nor a BASIC text (it adds nothing to the output), a menu
// entry file that ends in a cut record (which the menu leaves out). The
// documents are only read.
Befunde projektPruefen(const Pruefauftrag &auftrag);
