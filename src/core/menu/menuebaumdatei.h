#pragma once

#include "core/menu/menueknoten.h"

#include <QByteArray>

class MenueModell;

// The tree file (.QZ3): a component stream whose root is the tree view
// "TreeView1" (class TTreeView) with Left, Top, Width, Height, Align,
// DragMode, HideSelection, Indent, ReadOnly, TabOrder and, when the tree has
// nodes, the node list as the binary property Items.Data.
//
// Node list, all integers little-endian: the number of top-level nodes (4
// bytes), then one record per node in pre-order: record size S = 25 + L (4),
// image, selected image, state image, overlay (4 each), node data (4, written
// as 0, ignored when read), number of children (4), L (1), the text (L bytes).

struct Menuebaum
{
    MenueKnotenListe wurzeln; // nodes with their texts and image values; entries of start values
    Baumansicht ansicht;
};

// The bytes of Items.Data for the model's tree.
QByteArray knotenlisteBytes(const MenueModell &modell);
// Reads Items.Data. Throws QzError "Stream-Read-Fehler" when the data end
// inside a record and "Ungültiges Stream-Format" for negative counts, a record
// size below 25 + L, or nesting deeper than kMaxStreamNesting. Bytes after the
// last record are ignored.
MenueKnotenListe knotenlisteLesen(const QByteArray &daten);

// The whole tree file.
QByteArray baumdateiBytes(const MenueModell &modell);
// Reads a tree file's bytes; without Items.Data the tree is empty. Other
// properties than the ten written ones are ignored. Throws QzError with the
// stream reader's messages.
Menuebaum baumdateiLesen(const QByteArray &dateiBytes);
