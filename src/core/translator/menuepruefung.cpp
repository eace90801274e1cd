/*
 * Checks each menu entry, in pre-order, and appends a finding for every problem. Each finding
 * carries one Zeilenherkunft built for the entry: its position from 1, its description and, where
 * its Modul matches a cell's file, that cell. The checks are, in order: line breaks in the visible
 * part of both text lines, the parameter type, then module, block and duplicate writes. Only an
 * existing block enters the hash of blocks already written.
 */
#include "core/translator/menuepruefung.h"

#include "core/diagram/diagrammdokument.h"
#include "core/diagram/dokumentquelle.h"
#include "core/diagram/zellendatei.h"
#include "core/menu/menueknoten.h"
#include "core/menu/menuemodell.h"
#include "core/text/qzerror.h"

#include <QFileInfo>
#include <QHash>

namespace {

// Only these first characters are checked, so a line break after them is not reported.
constexpr int kZeilenbreite = 16; // what the tables take of Zeile1 and Zeile2

bool typBekannt(const Parametertypenliste &typen, const QString &typ)
{
    for (const Parametertyp &t : typen) {
        if (gleicherTypname(t.typname(), typ))
            return true;
    }
    return false;
}

} // namespace

void menuePruefen(const MenueModell &modell, const Parametertypenliste &typen, const QList<Zelle> &zellen,
                  const QString &arbeitsverzeichnis, DokumentQuelle &dokumente, Befunde &befunde)
{
    using S = Befund::Schwere;
    const QList<MenueKnoten *> knoten = modell.vorordnung();
    // The first entry that writes a block, by module file and block name.
    QHash<QPair<QString, QString>, int> geschrieben;
    for (int k = 0; k < knoten.size(); ++k) {
        const Menueeintrag &eintrag = knoten.at(k)->eintrag();
        const QString modul = eintrag.modul().trimmed();
        // An entry's position is its index in pre-order plus one.
        Zeilenherkunft ort = Zeilenherkunft::ausMenueeintrag(k + 1, eintrag.beschreibung());
        for (const Zelle &zelle : zellen) {
            // A cell matches only when its file equals the trimmed Modul exactly.
            if (!modul.isEmpty() && zelle.datei == modul) {
                ort.zelle = zelle.name;
                ort.datei = zelle.datei;
                break;
            }
        }
        // With no matching cell, the finding still names the module as its file.
        if (ort.datei.isEmpty())
            ort.datei = modul;
        // The lambda captures 'ort' by reference, so every finding of this entry carries the same
        // place.
        const auto melden = [&](S schwere, const QString &text) { befunde.append({schwere, ort, text}); };

        for (MenueFeld feld : {MenueFeld::Zeile1, MenueFeld::Zeile2}) {
            const QString text = eintrag.text(feld).left(kZeilenbreite);
            if (text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n')))
                melden(S::Fehler, QString::fromUtf8("%1 enthält einen Zeilenumbruch.").arg(feldname(feld)));
        }
        if (!typBekannt(typen, eintrag.typ())) {
            melden(S::Warnung, QString::fromUtf8("Den Typ '%1' gibt es in der Liste der Parametertypen nicht; "
                                                 "er wird 0.")
                                   .arg(eintrag.typ()));
        } else {
            try {
                // The conversion is run only to see whether it throws; its result is not used.
                ParametertypToInteger(typen, eintrag.typ());
            } catch (const QzError &fehler) {
                melden(S::Fehler, fehler.message());
            }
        }

        if (modul.isEmpty())
            continue;
        const QString pfad = arbeitsverzeichnis + eintrag.modul();
        // A module whose name is not a cell file kind gets the same warning as a missing file.
        if (Zellendatei::art(pfad) == Zellendatei::Art::Keine || !QFileInfo(pfad).isFile()) {
            melden(S::Warnung, QString::fromUtf8("Das Modul %1 gibt es nicht; die Parameternummer geht ins Leere.")
                                   .arg(eintrag.modul()));
            continue;
        }
        const DiagrammDokument *dokument = nullptr;
        try {
            dokument = &dokumente.dokument(pfad);
        } catch (const QzError &) {
            // A diagram that cannot be read gives no finding here.
            continue;
        }
        bool gefunden = false;
        // Names are compared exactly, and the loop stops comparing once a match is found.
        for (const TKomponente *komponente : dokument->komponenten())
            gefunden = gefunden || komponente->name() == eintrag.komponente();
        if (!gefunden) {
            melden(S::Warnung, QString::fromUtf8("Die Komponente '%1' gibt es in %2 nicht mehr; die "
                                                 "Parameternummer geht ins Leere.")
                                   .arg(eintrag.komponente(), eintrag.modul()));
            continue;
        }
        // The key uses the absolute path, so two spellings of one module's path count as the same
        // block.
        const QPair<QString, QString> ziel{QFileInfo(pfad).absoluteFilePath(), eintrag.komponente()};
        if (geschrieben.contains(ziel)) {
            // The first writer stays in the hash, so a third entry writing the block also names
            // the first one.
            const int erster = geschrieben.value(ziel);
            melden(S::Warnung, QString::fromUtf8("Schreibt dieselbe Komponente %1 in %2 wie Menüeintrag %3 '%4'; "
                                                 "die Komponente erhält nur die letzte Nummer.")
                                   .arg(eintrag.komponente(), eintrag.modul())
                                   .arg(erster + 1)
                                   .arg(knoten.at(erster)->eintrag().beschreibung()));
        } else {
            geschrieben.insert(ziel, k);
        }
    }
}
