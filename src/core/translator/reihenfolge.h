#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <vector>

class DiagrammDokument;
class TKomponente;
class Zellenbausteine;

// The order in which a cell diagram's components are called: every terminal
// component (one whose name no input of the diagram names, compared exactly),
// in the document's owned order, preceded by what it depends on. Sources come
// before their consumer in input order, each preceded by its own sources,
// depth first, and a component already placed is not placed again (names of
// inputs are looked up without regard to case). Components that no terminal
// depends on are left out, so a closed ring fed to nothing emits nothing.
//
// This is the order of the first occurrences that inserting every source right
// before its consumer's first occurrence and then dropping repeats gives,
// found in one depth-first walk: time proportional to components plus wires,
// with an explicit stack, so a chain of any length does not overflow.
//
// A reached input that is not connected or names no component of the diagram,
// and a loop that a terminal depends on, throw QzError with a German message
// naming the cell ('zellendatei', as zellenText() gives it) and the component (for a loop: its members in the
// direction of the signal, as a Schleifenfehler that names the document).
// The walk runs over compact records: the blocks given as their positions
// among 'bausteine'.
std::vector<int> zellenreihenfolge(const Zellenbausteine &bausteine, const QString &zellendatei);
QList<const TKomponente *> zellenreihenfolge(const DiagrammDokument &dokument, const QString &zellendatei);

// The same walk for showing the order on the diagram: each component's
// position (from 1) in the call order. Where the translation would stop, the
// walk passes over the input (unconnected, unknown source, closing a loop), so
// the rest is still numbered; the diagram marks such inputs itself. Components
// without a number are not called.
QHash<const TKomponente *, int> reihenfolgenummern(const DiagrammDokument &dokument);
