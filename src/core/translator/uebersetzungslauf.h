#pragma once

#include "core/project/zelle.h"
#include "core/translator/zeilenherkunft.h"

#include <QList>
#include <QStringList>

#include <functional>

class DokumentQuelle;
class Uebersetzungsmenue;

// What a translation run needs: the project's cells in project order, the work
// directory (joined directly to a cell's file name), the documents (the
// editor's open windows, or the files for qzc) and the menu.
struct Uebersetzungsauftrag
{
    QList<Zelle> zellen;
    QString arbeitsverzeichnis;
    DokumentQuelle *dokumente = nullptr;
    Uebersetzungsmenue *menue = nullptr;
    // Called with a cell's position before it is translated, so the editor's
    // project panel can select it; may be unset.
    std::function<void(int)> zelleGewaehlt;
    // When set, receives the path of every document the run asked for (the
    // cells and the diagrams the menu names), so the output can be kept off
    // them.
    QStringList *gelesen = nullptr;
    // When set, receives after a successful run the origin of every output
    // line, one per line, in order (see Zeilenherkunft); after a failure it is
    // empty.
    Herkunftskarte *herkunft = nullptr;
};

// The lines of the output file of a project: the menu prepared, every cell in
// project order (a diagram cell translated, a BASIC cell's text as it stands,
// other files nothing), the declarations and the sorted include lines after the
// first cell, the menu's data tables at the end.
//
// Throws QzError with a German message, before anything is written: a project
// without cells, a ".qz1" or ".bas" cell whose file does not exist (named with
// its path), and every error of the cell translation and of the menu.
QStringList uebersetzen(const Uebersetzungsauftrag &auftrag);
// The same into 'ausgabe', which is cleared first. After a failure it holds
// the lines appended up to the point where the run stopped (the translator
// window shows them).
void uebersetzen(const Uebersetzungsauftrag &auftrag, QStringList &ausgabe);

// The files a run of the project reads, which its output must never replace:
// the project file, its menu files (.QZ3, .QZ4) and every cell's file under
// the work directory (a BASIC cell's companion too). Callers add what else
// they read: the parameter types, the settings, Uebersetzungsauftrag::gelesen.
QStringList laufeingaben(const QString &projektpfad, const QList<Zelle> &zellen, const QString &arbeitsverzeichnis);

// Writes the lines (CR LF after each, 8-bit text) through a temporary file, so
// a failed write leaves an earlier output file as it was. An output that is
// the same file as one of 'eingaben' (also through a link or another
// spelling) is refused with QzError naming it, and nothing is written.
void ausgabeSchreiben(const QString &pfad, const QStringList &zeilen, const QStringList &eingaben = {});

