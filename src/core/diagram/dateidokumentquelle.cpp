#include "core/diagram/dateidokumentquelle.h"

#include "core/diagram/diagramdocument.h"
#include "core/diagram/zellendatei.h"
#include "core/text/fileerrors.h"
#include "core/text/qzerror.h"

#include <QDir>
#include <QFileInfo>

DateiDokumentQuelle::DateiDokumentQuelle() = default;
DateiDokumentQuelle::~DateiDokumentQuelle() = default;

DiagramDocument &DateiDokumentQuelle::dokument(const QString &pfad)
{
    const QString schluessel = QDir::cleanPath(QFileInfo(pfad).absoluteFilePath());
    if (const auto bekannt = m_dokumente.value(schluessel))
        return *bekannt;
    // A missing diagram would read as an empty one.
    if (Zellendatei::art(pfad) != Zellendatei::Art::Keine && !QFileInfo::exists(pfad))
        throw QzError(cannotOpenMessage(pfad));
    auto dok = std::make_shared<DiagramDocument>();
    Zellendatei::lesen(*dok, pfad, Leseoptionen{QString(), false, {}, nullptr});
    m_dokumente.insert(schluessel, dok);
    return *dok;
}

void DateiDokumentQuelle::speichern()
{
    for (const auto &dok : std::as_const(m_dokumente)) {
        if (!dok->geaendert())
            continue;
        Zellendatei::schreiben(*dok, dok->pfad());
        dok->alsGespeichertMarkieren();
    }
}
