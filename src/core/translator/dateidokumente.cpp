/*
 * Loads each cell file on its first request and hands out the same DiagramDocument for that path
 * from then on. The key is the path string exactly as given.
 */
#include "core/translator/dateidokumente.h"

#include "core/diagram/diagramdocument.h"
#include "core/diagram/diagramstream.h"
#include "core/text/textfile.h"
#include "core/translator/uebersetzungslauf.h"

DateiDokumente::DateiDokumente() = default;
DateiDokumente::~DateiDokumente() = default;

DiagramDocument &DateiDokumente::dokument(const QString &pfad)
{
    // operator[] inserts an empty pointer for a new path. If reading the file throws, that empty
    // entry stays, and the next call for the path reads the file again.
    auto &eintrag = m_dokumente[pfad];
    if (eintrag)
        return *eintrag;
    auto dokument = std::make_unique<DiagramDocument>();
    dokument->memoEntfernen();
    if (zellenart(pfad) == Zellenart::Basic) {
        dokument->memoErzeugen()->setLines(readTextLines(pfad));
    } else {
        // No picture directory: the translation needs no pictures.
        readDiagramFile(pfad, *dokument, QStringLiteral("\x01kein Bildverzeichnis/"));
    }
    eintrag = std::move(dokument);
    return *eintrag;
}
