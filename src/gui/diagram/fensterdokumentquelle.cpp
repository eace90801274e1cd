#include "gui/diagram/fensterdokumentquelle.h"

#include "core/diagram/diagrammdokument.h"
#include "core/diagram/zellendatei.h"
#include "core/text/qzerror.h"
#include "gui/diagram/dokumentbefehle.h"
#include "gui/diagram/tmdichild.h"

DiagrammDokument &FensterDokumentQuelle::dokument(const QString &pfad)
{
    if (TMDIChild *window = m_commands.offenesDokument(pfad)) {
        window->nachVorne();
        window->memoUebernehmen(); // the text as typed, unsaved changes included
        return window->dokument();
    }
    QString fehler;
    TMDIChild *window = m_commands.dokumentLesen(pfad, &fehler);
    if (!window)
        throw QzError(Zellendatei::keineZelleMeldung(pfad));
    // A picture that failed to load leaves a usable document; a read error not.
    if (!fehler.isEmpty() && window->dokument().unbenannt())
        throw QzError(fehler);
    return window->dokument();
}
