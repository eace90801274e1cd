// Fuzz target of the paste path: any bytes under the editor's clipboard type
// must either read into a group or fail with a QzError; a group that was read
// pastes into a document (names, wires and positions as pasting makes them),
// and the pasted blocks copy and read again to the same records.
#include "core/diagram/diagrammdokument.h"
#include "core/diagram/einfuegeposition.h"
#include "core/diagram/komponentengruppe.h"
#include "core/diagram/komponentestream.h"
#include "core/text/qzerror.h"

#include <QRect>
#include <QUndoStack>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    KomponentenGruppe gruppe;
    try {
        gruppe = KomponentenGruppe::dekodieren(bytes);
    } catch (const QzError &) {
        return 0;
    }
    (void)KomponentenGruppe::text(bytes);
    DiagrammDokument dok;
    dok.neueKomponente(QStringLiteral("ID1"));
    QList<QPoint> positionen;
    for (const auto &k : gruppe.komponenten)
        positionen.append(QPoint(k->left(), k->top()));
    const QPoint versatz =
        Einfuegeposition::versatz(gruppe.umriss(), positionen, {QPoint(0, 0)}, std::nullopt, QRect(0, 0, 800, 600));
    const QList<TKomponente *> neu = dok.einfuegen(std::move(gruppe), versatz);
    QList<StreamObject> records;
    for (const TKomponente *k : neu)
        records.append(KomponenteStream::schreiben(*k));
    KomponentenGruppe wieder;
    try {
        wieder = KomponentenGruppe::dekodieren(KomponentenGruppe::kodieren(dok, neu));
    } catch (const QzError &) {
        std::abort(); // what was pasted must copy and read again
    }
    if (wieder.komponenten.size() != std::size_t(records.size()))
        std::abort();
    for (std::size_t i = 0; i < wieder.komponenten.size(); ++i)
        if (!(KomponenteStream::schreiben(*wieder.komponenten[i]) == records.at(qsizetype(i))))
            std::abort();
    dok.undoStack().undo();
    if (dok.komponenten().size() != 1)
        std::abort();
    return 0;
}
