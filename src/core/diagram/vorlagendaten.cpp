#include "core/diagram/vorlagendaten.h"

#include "core/diagram/diagrammdokument.h"
#include "core/diagram/komponentengruppe.h"
#include "core/diagram/tkomponente.h"
#include "core/text/qzerror.h"

#include <QMimeData>

namespace Vorlagendaten {

const QString MimeTyp = QStringLiteral("application/x-qzedit-vorlage");

QMimeData *mimeDaten(const TKomponente &vorlage)
{
    // The group codes placed blocks of a document: a copy placed in a scratch
    // document carries every field a placed copy takes from the template.
    DiagrammDokument ablage;
    TKomponente *kopie = ablage.platziereKopie(vorlage);
    auto *daten = new QMimeData;
    daten->setData(MimeTyp, KomponentenGruppe::kodieren(ablage, {kopie}));
    return daten;
}

std::unique_ptr<TKomponente> lesen(const QMimeData &daten)
{
    if (!daten.hasFormat(MimeTyp))
        return nullptr;
    try {
        KomponentenGruppe gruppe = KomponentenGruppe::dekodieren(daten.data(MimeTyp));
        if (gruppe.komponenten.size() != 1)
            return nullptr;
        return std::move(gruppe.komponenten.front());
    } catch (const QzError &) {
        return nullptr;
    }
}

} // namespace Vorlagendaten
