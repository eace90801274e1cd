#include "core/translator/uebersetzungslauf.h"

#include "core/diagram/diagramdocument.h"
#include "core/diagram/dokumentquelle.h"
#include "core/diagram/zellendatei.h"
#include "core/text/fileerrors.h"
#include "core/text/qzerror.h"
#include "core/text/textfile.h"
#include "core/translator/uebersetzungsmenue.h"
#include "core/translator/zellenuebersetzung.h"

#include <QFileInfo>

#include <algorithm>

namespace {

const QString Trennzeile = QStringLiteral(" ");

void zelleUebersetzen(const Uebersetzungsauftrag &auftrag, const Zelle &zelle, Uebersetzungsstand &stand,
                      QStringList &ausgabe)
{
    const Zellendatei::Art art = Zellendatei::art(zelle.datei);
    if (art == Zellendatei::Art::Keine)
        return;
    const QString pfad = auftrag.arbeitsverzeichnis + zelle.datei;
    const QFileInfo datei(pfad);
    if (!datei.exists())
        throw QzError(QString::fromUtf8("Die Datei %1 der Zelle '%2' gibt es nicht.").arg(pfad, zelle.name));
    if (!datei.isFile()) // a directory, a pipe, a link to a device
        throw QzError(notRegularFileMessage(pfad));
    const DiagramDocument &dokument = auftrag.dokumente->dokument(pfad);
    if (art == Zellendatei::Art::Diagramm) {
        DiagrammUebersetzen(dokument, zelle, stand, ausgabe);
    } else if (const TextMemo *memo = dokument.memo()) {
        ausgabe += memo->lines(); // TextUebernehmen
    }
}

} // namespace

QStringList uebersetzen(const Uebersetzungsauftrag &auftrag)
{
    QStringList ausgabe;
    uebersetzen(auftrag, ausgabe);
    return ausgabe;
}

void uebersetzen(const Uebersetzungsauftrag &auftrag, QStringList &ausgabe)
{
    ausgabe.clear();
    if (auftrag.zellen.isEmpty())
        throw QzError(QString::fromUtf8("Das Projekt enthält keine Zellen."));
    auftrag.menue->vorbereiten(*auftrag.dokumente);

    Uebersetzungsstand stand;
    qsizetype einfuegestelle = 0;
    for (int i = 0; i < auftrag.zellen.size(); ++i) {
        if (auftrag.zelleGewaehlt)
            auftrag.zelleGewaehlt(i);
        zelleUebersetzen(auftrag, auftrag.zellen.at(i), stand, ausgabe);
        if (i == 0) {
            einfuegestelle = ausgabe.size();
            ausgabe << Trennzeile << QString::fromUtf8("'Die Parameter Werden in Folgender Reihenfolge als Integer übergeben:")
                    << QStringLiteral("'Komponentenname ohne Vorgestelltes ID, Index, Parameternummer, Eingang1, "
                                      "Eingang2, Eingang...")
                    << Trennzeile;
        }
    }

    QStringList deklarationen{Trennzeile, QStringLiteral("Dim F(%1) As Integer").arg(stand.feldgroesse),
                              QStringLiteral("Const _parameterzahl =%1").arg(stand.parameterzahl), Trennzeile};
    deklarationen += stand.includeliste.zeilen();
    deklarationen << Trennzeile;
    ausgabe = ausgabe.mid(0, einfuegestelle) + deklarationen + ausgabe.mid(einfuegestelle);
    ausgabe += auftrag.menue->datenzeilen();
}

void ausgabeSchreiben(const QString &pfad, const QStringList &zeilen)
{
    writeTextLines(pfad, zeilen);
}
