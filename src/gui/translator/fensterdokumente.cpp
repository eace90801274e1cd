#include "gui/translator/fensterdokumente.h"

#include "core/text/fileerrors.h"
#include "core/text/qzerror.h"
#include "gui/diagram/documentcommands.h"
#include "gui/diagram/tmdichild.h"

DiagramDocument &FensterDokumente::dokument(const QString &pfad)
{
    TMDIChild *gefunden = nullptr;
    for (TMDIChild *fenster : m_dokumente.documents()) {
        if (fenster->titel() == pfad)
            gefunden = fenster;
    }
    if (!gefunden) {
        gefunden = m_dokumente.DokumentOeffnen(pfad);
        // A window whose file could not be read keeps another title; its
        // message was shown, and the run must not go on with half a document.
        if (!gefunden || gefunden->titel() != pfad)
            throw QzError(cannotOpenMessage(pfad));
    }
    gefunden->inDokumentUebernehmen();
    return gefunden->dokument();
}
