#pragma once

#include "core/stream/streamobject.h"
#include "core/stream/streamsink.h"

#include <QByteArray>
#include <QString>

// Reading component stream files (.QZ1, .qz2, Palette.dfm, .QZ3).
//
// The reader walks the bytes once and hands every record to sinks as it goes
// (see StreamSink), so properties are applied one at a time in stream order
// and a failure is reported at its place. What was applied before a failure
// stays applied; the child being read when it failed is destroyed without
// endChild. All failures are thrown as QzError with the German text:
//   "Datei %s kann nicht geöffnet werden"  the file cannot be opened
//   "Ungültiges Stream-Format"             header or signature wrong, nesting
//                                          too deep, a bad child position
//   "Stream-Read-Fehler"                   the stream ends early (also when a
//                                          length runs past the end)
//   "Klasse %s nicht gefunden"             beginChild returned nullptr
//   "Eine Komponente mit der Bezeichnung %s existiert bereits"
//                                          a second object with that non-empty
//                                          name (names compare without regard
//                                          to case)
//   "Fehler beim Lesen von %s%s%s: %s"     setProperty threw, or the value has
//                                          an unknown tag ("Ungültiger Wert der
//                                          Eigenschaft")
//
// Mapping a concrete root object (example):
//   class KomponenteSink : public StreamSink { ... setProperty: switch on the
//       name, value.toInt32() / toString() / toStringList() ...; throw
//       QzError(propertyDoesNotExistMessage()) for unknown names };
//   class WindowSink : public StreamSink {
//       beginChild(h): if h.className == "TKomponente" return make_unique<KomponenteSink>(...);
//                      return nullptr;             // -> "Klasse %s nicht gefunden"
//       endChild(c): move the finished component into the document;
//       setProperty("PopupMenu", v): remember v.toIdentifier() and resolve it
//                      in finishRead(), after the whole stream was read };
//   WindowSink sink(document); readComponentFile(path, sink);

// Reads a whole file (resource header, "TPF0", the root record) into root.
void readComponentFile(const QString &path, StreamSink &root);

// The same from the bytes of a file.
void readComponentStream(const QByteArray &fileBytes, StreamSink &root);

// The generic record tree of a file or its bytes.
StreamObject readStreamTreeFile(const QString &path);
StreamObject readStreamTree(const QByteArray &fileBytes);

// The longest chain of nested objects or of nested values the reader accepts.
constexpr int kMaxStreamNesting = 200;
