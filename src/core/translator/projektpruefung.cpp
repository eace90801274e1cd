#include "core/translator/projektpruefung.h"

#include "core/diagram/diagrammdokument.h"
#include "core/diagram/dokumentquelle.h"
#include "core/diagram/zellendatei.h"
#include "core/text/fileerrors.h"
#include "core/text/qzerror.h"
#include "core/translator/diagrammpruefung.h"
#include "core/translator/menuepruefung.h"

#include <QFileInfo>

Befunde projektPruefen(const Pruefauftrag &auftrag)
{
    Befunde befunde;
    if (auftrag.zellen.isEmpty())
        befunde.append({Befund::Schwere::Fehler, {}, QString::fromUtf8("Das Projekt enthält keine Zellen.")});
    for (const Zelle &zelle : auftrag.zellen) {
        const Zellendatei::Art art = Zellendatei::art(zelle.datei);
        if (art == Zellendatei::Art::Keine)
            continue;
        const QString pfad = auftrag.arbeitsverzeichnis + zelle.datei;
        const auto fehler = [&](const QString &text) {
            befunde.append({Befund::Schwere::Fehler, Zeilenherkunft::ausZelle(zelle.name, zelle.datei), text});
        };
        const QFileInfo datei(pfad);
        if (!datei.exists()) {
            fehler(QString::fromUtf8("Die Datei %1 gibt es nicht.").arg(pfad));
            continue;
        }
        if (!datei.isFile()) {
            fehler(notRegularFileMessage(pfad));
            continue;
        }
        try {
            const DiagrammDokument &dokument = auftrag.dokumente->dokument(pfad);
            if (art == Zellendatei::Art::Diagramm)
                diagrammPruefen(dokument, zelle, auftrag.funktionsverzeichnis, befunde);
        } catch (const QzError &lesefehler) {
            fehler(lesefehler.message());
        }
    }
    if (auftrag.menue)
        menuePruefen(*auftrag.menue, auftrag.typen, auftrag.zellen, auftrag.arbeitsverzeichnis, *auftrag.dokumente,
                     befunde);
    return befunde;
}
