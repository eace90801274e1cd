#pragma once

#include "core/diagram/tkomponente.h"

#include <QByteArray>
#include <QList>
#include <QRect>
#include <QString>

#include <memory>
#include <vector>

class DiagramDocument;
class QMimeData;

// A group of placed blocks with the wires between them, as the clipboard
// carries it: component stream bytes (the resource header, "TPF0" and one
// root record) of the form
//   object Gruppe: TKomponentenGruppe
//     Herkunft = '<the document's Kennung>'
//     object ID1: TKomponente ... end      one record per block in the
//     ...                                  document's owned order: its file
//                                          record with Width and Height always,
//                                          then ShowHint, Indexbezeichnung,
//                                          IndexMax, IndexMin, EingangszahlMax
//                                          and EingangszahlMin, which no file
//                                          stores
//     object TBilder                       the blocks' pictures as PNG bytes,
//       ID1 = { ... }                      one property per block with a
//     end                                  picture, named after the block
//   end
// The pictures travel along because a block shows its template's picture even
// when no file of the picture directory holds it.
struct KomponentenGruppe
{
    // The editor's own clipboard format.
    static const QString MimeTyp;

    // The Kennung of the document the group was copied from.
    QString herkunft;
    // The blocks with their fields, pictures and (old) input sources.
    std::vector<std::unique_ptr<TKomponente>> komponenten;

    // The bytes of the given blocks of a document (in the document's owned
    // order, whatever the order of the list).
    static QByteArray kodieren(const DiagramDocument &dokument, const QList<TKomponente *> &bloecke);
    // Reads the bytes. Damaged or foreign data throws QzError; pictures are
    // never loaded from files, only from the bytes.
    static KomponentenGruppe dekodieren(const QByteArray &bytes);
    // The readable text of the bytes ("qzc dump"); empty when they do not read.
    static QString text(const QByteArray &bytes);
    // Clipboard data: the bytes under MimeTyp and the text as plain text.
    static QMimeData *mimeDaten(const DiagramDocument &dokument, const QList<TKomponente *> &bloecke);

    // The rectangle the blocks cover.
    QRect umriss() const;
};
