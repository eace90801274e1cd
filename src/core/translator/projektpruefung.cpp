/*
 * Collects every finding of a project in one pass instead of stopping at the first. Each cell is
 * checked in project order: the kind of its file, whether it exists and is a regular file, and
 * whether it can be read through auftrag.dokumente. Diagram cells then go through
 * diagrammPruefen(). After the cells come the menu entry file's size and, if there is a menu,
 * menuePruefen().
 */
#include "core/translator/projektpruefung.h"

#include "core/diagram/diagrammdokument.h"
#include "core/diagram/dokumentquelle.h"
#include "core/diagram/zellendatei.h"
#include "core/menu/menuedateien.h"
#include "core/menu/menueeintragsdatei.h"
#include "core/text/fileerrors.h"
#include "core/text/lesbar.h"
#include "core/text/qzerror.h"
#include "core/translator/diagrammpruefung.h"
#include "core/translator/menuepruefung.h"

#include <QFileInfo>

Befunde projektPruefen(const Pruefauftrag &auftrag)
{
    Befunde befunde;
    // A project without cells still gets the menu check.
    if (auftrag.zellen.isEmpty())
        befunde.append({Befund::Schwere::Fehler, {}, QString::fromUtf8("Das Projekt enthält keine Zellen.")});
    for (const Zelle &zelle : auftrag.zellen) {
        const Zellendatei::Art art = Zellendatei::art(zelle.datei);
        const QString pfad = auftrag.arbeitsverzeichnis + zelle.datei;
        const auto melden = [&](Befund::Schwere schwere, const QString &text) {
            befunde.append({schwere, Zeilenherkunft::ausZelle(zelle.name, zelle.datei), text});
        };
        const auto fehler = [&](const QString &text) { melden(Befund::Schwere::Fehler, text); };
        // A file of no known kind is only warned about, and its existence is not checked.
        if (art == Zellendatei::Art::Keine) {
            melden(Befund::Schwere::Warnung,
                   zelle.datei.isEmpty()
                       ? QString::fromUtf8("Die Zelle nennt keine Datei; sie fügt der Übersetzung nichts hinzu.")
                       : QString::fromUtf8("Die Datei %1 ist weder ein Diagramm (.QZ1) noch ein BASIC-Text (.bas); "
                                           "die Zelle fügt der Übersetzung nichts hinzu.")
                             .arg(lesbar(zelle.datei)));
            continue;
        }
        const QFileInfo datei(pfad);
        if (!datei.exists()) {
            fehler(QString::fromUtf8("Die Datei %1 gibt es nicht.").arg(pfad));
            continue;
        }
        // Existence and regular file are tested separately so each case gets its own message.
        if (!datei.isFile()) {
            fehler(notRegularFileMessage(pfad));
            continue;
        }
        try {
            // BASIC cells are read as well, so their read errors are reported; only diagrams get
            // the block check.
            const DiagrammDokument &dokument = auftrag.dokumente->dokument(pfad);
            if (art == Zellendatei::Art::Diagramm)
                diagrammPruefen(dokument, zelle, auftrag.funktionsverzeichnis, befunde);
        } catch (const QzError &lesefehler) {
            fehler(lesefehler.message());
        }
    }
    if (!auftrag.projektpfad.isEmpty()) {
        const QString eintragsdatei = menueDateiname(auftrag.projektpfad, QStringLiteral(".QZ4"));
        const QFileInfo datei(eintragsdatei);
        // A size that is not a whole number of records means the last record is cut off; the
        // remainder goes into the message.
        if (datei.isFile() && datei.size() % kEintragsgroesse != 0)
            befunde.append({Befund::Schwere::Warnung, {},
                            unvollstaendigerEintragMessage(eintragsdatei, datei.size() % kEintragsgroesse)
                                + QString::fromUtf8("; dieser Eintrag fehlt im Menü.")});
    }
    // Without a menu the menu check is skipped.
    if (auftrag.menue)
        menuePruefen(*auftrag.menue, auftrag.typen, auftrag.zellen, auftrag.arbeitsverzeichnis, *auftrag.dokumente,
                     befunde);
    return befunde;
}
