#pragma once

#include "core/diagram/diagramstream.h"

#include <QString>

class DiagrammDokument;

// Cell documents as files: a diagram is one ".qz1" file (a component stream
// of the window); a BASIC text is the ".bas" file itself plus the companion
// name + ".qz2" (the window with its text memo). The kind is told by the
// extension, compared in lower case. Works without any window, so the editor,
// qzc and the translation read and write cells the same way.
namespace Zellendatei {

enum class Art { Keine, Diagramm, Basic };

// The extension from the last point of the file name (after the last path
// separator) on, in lower case; empty when the name has no point.
QString erweiterung(const QString &pfad);
Art art(const QString &pfad);
inline QString begleitdatei(const QString &basPfad)
{
    return basPfad + QStringLiteral(".qz2");
}
// "%s ist keine Programmzelle (.qz1 oder .bas)"
QString keineZelleMeldung(const QString &pfad);
// The message for a name under which no document can be saved.
QString unpassendeErweiterungMeldung(const QString &pfad);

// Reads the cell file into a document made from the window's design (its
// memo is replaced). A ".qz1" that does not exist gives an empty diagram. A
// ".bas" takes its layout from the companion when there is one and its text
// always from the ".bas" file, whose lines end at CR LF, LF or a lone CR. The
// path (and the caption) becomes the file's once the layout is read. Throws
// QzError with the German message, an error of the component stream preceded
// by the stream file's path ("<path>: Ungültiges Stream-Format"); the document
// then keeps what was read. The undo history is empty afterwards.
void lesen(DiagrammDokument &dok, const QString &pfad, const Leseoptionen &optionen);
// Reads a ".qz1" file as lesen() does, with the same messages, but hands
// each block to 'block' instead of taking it into the document.
void diagrammLesen(DiagrammDokument &dok, const QString &pfad, const Leseoptionen &optionen,
                   const Blockempfaenger &block);

// Writes the document under pfad: ".qz1" the stream; ".bas" the memo's lines
// (an empty text for a diagram without memo) and the companion, replaced
// together. Any other extension writes nothing and throws QzError with
// unpassendeErweiterungMeldung(). Flags, path and caption stay as they are (the
// companion holds the caption before the save).
void schreiben(DiagrammDokument &dok, const QString &pfad);

} // namespace Zellendatei
