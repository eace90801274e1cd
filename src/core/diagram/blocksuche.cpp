/*
 * Finds blocks whose name, function call or description contains a text, ignoring letter case. The
 * one-document search walks the blocks in drawing order and tests the three fields in a fixed
 * order, so each block gives at most one hit. The project search opens each cell's file through
 * the document source and runs the one-document search on it. It then sets the cell's path and
 * name on every hit, and collects read errors as messages instead of stopping.
 */
#include "core/diagram/blocksuche.h"

#include "core/diagram/diagrammdokument.h"
#include "core/diagram/dokumentquelle.h"
#include "core/diagram/tkomponente.h"
#include "core/project/zelle.h"
#include "core/text/qzerror.h"

namespace Blocksuche {

QString feldname(Feld feld)
{
    // Each enum value has a case here; the empty string at the end is only reached for a value
    // outside the enum.
    switch (feld) {
    case Feld::Name: return QStringLiteral("Name");
    case Feld::Funktion: return QStringLiteral("Funktion");
    case Feld::Beschreibung: return QStringLiteral("Beschreibung");
    }
    return QString();
}

QList<Treffer> suchen(const DiagrammDokument &dokument, const QString &text)
{
    QList<Treffer> treffer;
    // Text (BASIC) documents have no blocks, so they give no hits, just as an empty search text
    // does.
    if (text.isEmpty() || dokument.istText())
        return treffer;
    for (const TKomponente *k : dokument.zeichenreihenfolge()) {
        const std::pair<Feld, QString> felder[] = {
            {Feld::Name, k->name()}, {Feld::Funktion, k->funktionsaufruf()}, {Feld::Beschreibung, k->beschreibung()}};
        for (const auto &[feld, inhalt] : felder) {
            if (inhalt.contains(text, Qt::CaseInsensitive)) {
                // The cell name is left empty here; the project search below fills in both the
                // path and the cell.
                treffer.append({dokument.pfad(), QString(), k->name(), feld, inhalt});
                // Stops after the first matching field, so a block never appears twice.
                break;
            }
        }
    }
    return treffer;
}

Projektsuche suchen(const QList<Zelle> &zellen, const QString &arbeitsverzeichnis, DokumentQuelle &quelle,
                    const QString &text)
{
    Projektsuche ergebnis;
    if (text.isEmpty())
        return ergebnis;
    for (const Zelle &zelle : zellen) {
        // Plain string concatenation with no separator added, e.g. "/p/" + "a.dia" gives
        // "/p/a.dia".
        const QString pfad = arbeitsverzeichnis + zelle.datei;
        try {
            // Takes each hit by value so its path and cell can be rewritten before it is appended.
            for (Treffer t : suchen(quelle.dokument(pfad), text)) {
                t.pfad = pfad;
                t.zelle = zelle.name;
                ergebnis.treffer.append(t);
            }
        } catch (const QzError &e) {
            ergebnis.fehler.append(e.message());
        }
    }
    return ergebnis;
}

} // namespace Blocksuche
