#include "gui/diagram/fensterdokumentquelle.h"

#include "core/diagram/diagrammdokument.h"
#include "core/diagram/zellendatei.h"
#include "core/text/qzerror.h"
#include "gui/diagram/dokumentbefehle.h"
#include "gui/diagram/tmdichild.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Two names of one file: the same absolute path, letter case included (on
// this platform "Tor.QZ1" and "tor.qz1" can be two different cells).
bool gleicheDatei(const QString &a, const QString &b)
{
    return !a.isEmpty() && !b.isEmpty()
        && QDir::cleanPath(QFileInfo(a).absoluteFilePath()) == QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}

} // namespace

DiagrammDokument &FensterDokumentQuelle::dokument(const QString &pfad)
{
    for (TMDIChild *window : m_commands.dokumente()) {
        if (gleicheDatei(window->dokument().pfad(), pfad)) {
            window->nachVorne();
            window->memoUebernehmen(); // the text as typed, unsaved changes included
            return window->dokument();
        }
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
