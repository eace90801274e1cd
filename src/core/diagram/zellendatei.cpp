#include "core/diagram/zellendatei.h"

#include "core/diagram/diagrammdokument.h"
#include "core/diagram/textmemo.h"
#include "core/text/ansi.h"
#include "core/text/dateigruppe.h"
#include "core/text/fileguard.h"
#include "core/text/qzerror.h"
#include "core/text/textfile.h"

#include <QFileInfo>

namespace Zellendatei {

namespace {

const QString kQz1 = QStringLiteral(".qz1");
const QString kBas = QStringLiteral(".bas");
const QString kBeideBalken = QStringLiteral("ssBoth");

// The caption and the path follow the file.
void alsDateiBenennen(DiagrammDokument &dok, const QString &pfad)
{
    dok.setCaption(pfad);
    dok.setPfad(pfad);
}

// The text of the ".bas" file into the memo; the change handler is attached
// whatever happens, so typing marks the document also after a failed read.
// A line ends at CR LF, at LF and at a lone CR, as the memo takes a text.
void textLaden(TextMemo &memo, const QString &pfad)
{
    memo.setOnChange(TextMemo::ChangeHandlerName);
    memo.setScrollBars(kBeideBalken);
    memo.setLines({});
    const QByteArray bytes = readFileBytes(pfad);
    memo.setLines(guardRead(pfad, [&bytes] { return splitTextLinesAtAnyBreak(fromAnsi(bytes)); }));
}

// Reads the component stream file of a cell (the diagram, or the companion of
// a BASIC text). An error in the stream names the file before its text; the
// errors of the file itself name it already.
void streamLesen(DiagrammDokument &dok, const QString &datei, const Leseoptionen &optionen,
                 const Blockempfaenger *block = nullptr)
{
    const QByteArray bytes = readFileBytes(datei);
    guardRead(datei, [&] {
        try {
            if (block)
                readDiagramBytes(bytes, dok, optionen, *block);
            else
                readDiagramBytes(bytes, dok, optionen);
        } catch (const QzError &fehler) {
            throw QzError(QStringLiteral("%1: %2").arg(datei, fehler.message()), fehler.art());
        }
    });
}

} // namespace

QString erweiterung(const QString &pfad)
{
    const qsizetype nameStart = std::max(pfad.lastIndexOf(QLatin1Char('/')), pfad.lastIndexOf(QLatin1Char('\\'))) + 1;
    const qsizetype dot = pfad.lastIndexOf(QLatin1Char('.'));
    return dot >= nameStart ? pfad.mid(dot).toLower() : QString();
}

Art art(const QString &pfad)
{
    const QString e = erweiterung(pfad);
    return e == kQz1 ? Art::Diagramm : e == kBas ? Art::Basic : Art::Keine;
}

QString keineZelleMeldung(const QString &pfad)
{
    return QStringLiteral("%1 ist keine Programmzelle (.qz1 oder .bas)").arg(pfad);
}

QString unpassendeErweiterungMeldung(const QString &pfad)
{
    return QStringLiteral("%1 kann nicht gespeichert werden: Diagramme werden als .qz1-Datei, BASIC-Texte als "
                          ".bas-Datei gespeichert.")
        .arg(pfad);
}

void lesen(DiagrammDokument &dok, const QString &pfad, const Leseoptionen &optionen)
{
    const Art welche = art(pfad);
    if (welche == Art::Keine)
        throw QzError(keineZelleMeldung(pfad));
    struct VerlaufLeeren
    {
        DiagrammDokument &dok;
        ~VerlaufLeeren() { dok.verlaufLeeren(); }
    } leeren{dok};
    dok.memoEntfernen();
    if (welche == Art::Diagramm) {
        if (QFileInfo::exists(pfad))
            streamLesen(dok, pfad, optionen);
        alsDateiBenennen(dok, pfad);
        return;
    }
    const QString begleiter = begleitdatei(pfad);
    if (QFileInfo::exists(begleiter)) {
        streamLesen(dok, begleiter, optionen);
        alsDateiBenennen(dok, pfad);
        // A diagram saved under a BASIC name has no memo: it stays a diagram.
        if (TextMemo *memo = dok.memo())
            textLaden(*memo, pfad);
        return;
    }
    alsDateiBenennen(dok, pfad);
    TextMemo *memo = dok.memoErzeugen();
    memo->zeigeImClientbereich();
    textLaden(*memo, pfad);
}

void diagrammLesen(DiagrammDokument &dok, const QString &pfad, const Leseoptionen &optionen,
                   const Blockempfaenger &block)
{
    if (art(pfad) != Art::Diagramm)
        throw QzError(keineZelleMeldung(pfad));
    dok.memoEntfernen();
    if (QFileInfo::exists(pfad))
        streamLesen(dok, pfad, optionen, &block);
    alsDateiBenennen(dok, pfad);
}

void schreiben(DiagrammDokument &dok, const QString &pfad)
{
    switch (art(pfad)) {
    case Art::Keine:
        throw QzError(unpassendeErweiterungMeldung(pfad));
    case Art::Diagramm:
        writeDiagramFile(pfad, dok);
        return;
    case Art::Basic:
        break;
    }
    TextMemo *memo = dok.memo();
    const QByteArray text = joinTextLines(memo ? memo->lines() : QStringList());
    if (memo)
        memo->zeigeImClientbereich();
    dateienGemeinsamErsetzen({{pfad, text}, {begleitdatei(pfad), diagramBytes(dok)}});
}

} // namespace Zellendatei
