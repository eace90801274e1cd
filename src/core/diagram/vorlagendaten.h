#pragma once

#include <QString>

#include <memory>

class QMimeData;
class TKomponente;

// A palette template dragged onto a diagram: the drag carries the template
// as a one-block KomponentenGruppe (its fields, input descriptions and
// picture) under a MIME type of its own, so that the diagram places a copy of
// it without knowing the palette.
namespace Vorlagendaten {

extern const QString MimeTyp;

// The drag data of a template.
QMimeData *mimeDaten(const TKomponente &vorlage);
// The template the data carry; null when they carry none or do not read.
std::unique_ptr<TKomponente> lesen(const QMimeData &daten);

} // namespace Vorlagendaten
