#pragma once

#include "core/stream/streamobject.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class DiagrammDokument;
class TKomponente;

// The document window (TMDIChild) as the root of a component stream: the
// .QZ1 diagram files and the .qz2 companions of BASIC files. Its children are
// the components in drawing order, then the text memo when there is one.
//
// Reading applies the stream to an existing document: the stored window
// properties, new components (appended) and the memo (replacing one that is
// there). A failure throws QzError with the stream's German message; the
// document keeps the properties and complete children read before it, and
// references (context menus, ActiveControl) stay unresolved.

inline const QString DiagrammKlassenname = QStringLiteral("TMDIChild");

// The root object's name made unique among the names of the other top-level
// windows: the name itself, else name_1, name_2, ... (compared without regard
// to case).
QString uniqueRootName(const QString &name, const QStringList &existingRootNames);

// The record of the document window with its children.
StreamObject diagramStreamObject(const DiagrammDokument &document);
// The bytes of a whole file.
QByteArray diagramBytes(const DiagrammDokument &document);
// Writes the file through a temporary file and a rename.
void writeDiagramFile(const QString &path, const DiagrammDokument &document);

// How a diagram is read: pictures from bildverzeichnis + _Bitmapdatei or none
// at all (a headless read); the root's stored name made unique among
// fremdeNamen. A picture that cannot be loaded never stops the read: the block
// keeps no picture and the message is added to bildfehler.
struct Leseoptionen
{
    QString bildverzeichnis;
    bool bilderLaden = true;
    QStringList fremdeNamen;
    QStringList *bildfehler = nullptr;
};
void readDiagramBytes(const QByteArray &bytes, DiagrammDokument &document, const Leseoptionen &optionen);
void readDiagramFile(const QString &path, DiagrammDokument &document, const Leseoptionen &optionen);

// Receives each block of a read as soon as its record is complete, instead of
// the document: for a reader that keeps only a part of every block (the
// translation of a file). It makes the checks of DiagrammDokument::aufnehmen
// itself and throws QzError to end the read.
using Blockempfaenger = std::function<void(std::unique_ptr<TKomponente>)>;
// The same read with the blocks handed to 'block'; the document receives the
// window's properties and the memo.
void readDiagramBytes(const QByteArray &bytes, DiagrammDokument &document, const Leseoptionen &optionen,
                      const Blockempfaenger &block);

// Reads the bytes of a file or a file into document. Pictures are loaded
// from pictureDir + _Bitmapdatei (their failures are not reported); the root
// takes the stored name made unique among existingRootNames.
void readDiagramBytes(const QByteArray &bytes, DiagrammDokument &document, const QString &pictureDir,
                      const QStringList &existingRootNames = {});
void readDiagramFile(const QString &path, DiagrammDokument &document, const QString &pictureDir,
                     const QStringList &existingRootNames = {});
