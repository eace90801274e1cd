/*
 * Runs a whole translation of a project into one list of output lines. uebersetzen clears the
 * output, has the menu prepare itself through a MerkendeQuelle that records each requested
 * document path once, and then passes each cell in project order to zelleUebersetzen. Diagram
 * cells go to DiagrammUebersetzen, and a BASIC cell's memo lines are copied as they stand. One
 * Uebersetzungsstand is shared by all cells and collects the field size, the parameter count and
 * the include lines. Its declarations can only be written after the last cell, so they are
 * inserted at the place remembered after the first cell. Origins are built in a local list kept
 * one per output line, and they reach the caller only on success.
 */
#include "core/translator/uebersetzungslauf.h"

#include "core/diagram/diagrammdokument.h"
#include "core/diagram/dokumentquelle.h"
#include "core/diagram/zellenbausteine.h"
#include "core/diagram/zellendatei.h"
#include "core/menu/menuedateien.h"
#include "core/text/dateiidentitaet.h"
#include "core/text/fileerrors.h"
#include "core/text/lesbar.h"
#include "core/text/qzerror.h"
#include "core/text/textfile.h"
#include "core/translator/befundtext.h"
#include "core/translator/uebersetzungsmenue.h"
#include "core/translator/zellenuebersetzung.h"

#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace {

const QString Trennzeile = QStringLiteral(" ");

// Passes the requests on and notes every path asked for.
class MerkendeQuelle : public DokumentQuelle
{
public:
    // A null 'gelesen' turns the recording off, and requests are still passed on.
    MerkendeQuelle(DokumentQuelle &quelle, QStringList *gelesen) : m_quelle(quelle), m_gelesen(gelesen) {}
    DiagrammDokument &dokument(const QString &pfad) override
    {
        merken(pfad);
        return m_quelle.dokument(pfad);
    }
    Zellenbausteine bausteine(const QString &pfad) override
    {
        merken(pfad);
        return m_quelle.bausteine(pfad);
    }
    void vergessen() override { m_quelle.vergessen(); }

private:
    void merken(const QString &pfad)
    {
        // Paths are compared exactly as given, and the list keeps the order in which each path was
        // first asked for.
        if (m_gelesen && !m_bekannt.contains(pfad)) {
            m_bekannt.insert(pfad);
            m_gelesen->append(pfad);
        }
    }

    DokumentQuelle &m_quelle;
    QStringList *m_gelesen;
    QSet<QString> m_bekannt; // a menu may name one diagram many times
};

// Files of kind Keine add no lines and are not read at all.
void zelleUebersetzen(const Uebersetzungsauftrag &auftrag, DokumentQuelle &dokumente, const Zelle &zelle,
                      Uebersetzungsstand &stand, QStringList &ausgabe, Herkunftskarte *herkunft)
{
    const Zellendatei::Art art = Zellendatei::art(zelle.datei);
    if (art == Zellendatei::Art::Keine)
        return;
    // No separator is added here, so the work directory string must carry its own trailing one.
    const QString pfad = auftrag.arbeitsverzeichnis + zelle.datei;
    // Named as the project check names them: "Zelle Tor (Tor.QZ1): ...".
    const auto zellenfehler = [&zelle](const QString &text) {
        return QzError(QStringLiteral("Zelle %1: %2").arg(zellenText(zelle.name, zelle.datei), text));
    };
    const QFileInfo datei(pfad);
    if (!datei.exists())
        throw zellenfehler(QString::fromUtf8("Die Datei %1 gibt es nicht.").arg(lesbar(pfad, 400)));
    if (!datei.isFile()) // a directory, a pipe, a link to a device
        throw zellenfehler(notRegularFileMessage(lesbar(pfad, 400)));
    // Any QzError from the document source comes back prefixed with the cell's name.
    // decltype(auto) keeps the reference that dokument() returns instead of copying the document.
    const auto lesen = [&](auto &&wie) -> decltype(auto) {
        try {
            return wie();
        } catch (const QzError &fehler) {
            throw zellenfehler(fehler.message());
        }
    };
    // A BASIC-kind cell whose document has no memo adds no lines.
    if (art == Zellendatei::Art::Diagramm) {
        // The blocks only: a large diagram read as whole blocks cost several
        // times its file in memory and time.
        DiagrammUebersetzen(lesen([&] { return dokumente.bausteine(pfad); }), zelle, stand, ausgabe, herkunft);
    } else if (const TextMemo *memo = lesen([&]() -> DiagrammDokument & { return dokumente.dokument(pfad); }).memo()) {
        const QStringList text = memo->lines();
        ausgabe += text; // TextUebernehmen
        for (int zeile = 1; herkunft && zeile <= text.size(); ++zeile)
            herkunft->append(Zeilenherkunft::ausTextzeile(zelle.name, zelle.datei, zeile));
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
    // The caller's origin list is emptied up front and only replaced at the end, so after a throw
    // it stays empty.
    ausgabe.clear();
    if (auftrag.herkunft)
        auftrag.herkunft->clear();
    if (auftrag.zellen.isEmpty())
        throw QzError(QString::fromUtf8("Das Projekt enthält keine Zellen."));
    // The menu reads its diagrams through the recording source too, so they appear in 'gelesen'.
    // Both 'dokumente' and 'menue' must be set.
    MerkendeQuelle dokumente(*auftrag.dokumente, auftrag.gelesen);
    auftrag.menue->vorbereiten(dokumente);

    Uebersetzungsstand stand;
    // The origins are gathered only when asked for: one record per line of a
    // large diagram costs as much memory as the lines themselves.
    Herkunftskarte herkunftHier; // one per line of 'ausgabe'
    Herkunftskarte *herkunft = auftrag.herkunft ? &herkunftHier : nullptr;
    // The loop always runs at least once, because an empty project has already thrown, so this is
    // always set after the first cell.
    qsizetype einfuegestelle = 0;
    for (int i = 0; i < auftrag.zellen.size(); ++i) {
        if (auftrag.zelleGewaehlt)
            auftrag.zelleGewaehlt(i);
        zelleUebersetzen(auftrag, dokumente, auftrag.zellen.at(i), stand, ausgabe, herkunft);
        if (i == 0) {
            einfuegestelle = ausgabe.size();
            ausgabe << Trennzeile << QString::fromUtf8("'Die Parameter Werden in Folgender Reihenfolge als Integer übergeben:")
                    << QStringLiteral("'Komponentenname ohne Vorgestelltes ID, Index, Parameternummer, Eingang1, "
                                      "Eingang2, Eingang...")
                    << Trennzeile;
            // Four empty origins stand for the four generated header lines.
            if (herkunft)
                herkunft->append(Herkunftskarte(4));
        }
    }

    // The maxima are only final after every cell, for example feldgroesse 25 gives "Dim F(25) As
    // Integer".
    QStringList deklarationen{Trennzeile, QStringLiteral("Dim F(%1) As Integer").arg(stand.feldgroesse),
                              QStringLiteral("Const _parameterzahl =%1").arg(stand.parameterzahl), Trennzeile};
    deklarationen += stand.includeliste.zeilen();
    deklarationen << Trennzeile;
    // Inserted in place: the lines after the first cell move once, no copy of
    // the whole output is made.
    ausgabe.insert(einfuegestelle, deklarationen.size(), QString());
    std::move(deklarationen.begin(), deklarationen.end(), ausgabe.begin() + einfuegestelle);
    const QStringList daten = auftrag.menue->datenzeilen();
    ausgabe += daten;
    if (herkunft) {
        // After its strings were moved out, 'deklarationen' still has its old size, so one empty
        // origin is inserted per declaration line.
        herkunft->insert(einfuegestelle, deklarationen.size(), Zeilenherkunft());
        Herkunftskarte datenherkunft = auftrag.menue->datenherkunft();
        datenherkunft.resize(daten.size()); // a menu that knows no origins: none
        *herkunft += datenherkunft;
        Q_ASSERT(herkunft->size() == ausgabe.size());
        *auftrag.herkunft = std::move(*herkunft);
    }
}

// Without a project path only the cell files are listed, and cells with an empty file name are
// skipped.
QStringList laufeingaben(const QString &projektpfad, const QList<Zelle> &zellen, const QString &arbeitsverzeichnis)
{
    QStringList eingaben;
    if (!projektpfad.isEmpty())
        eingaben << projektpfad << menueDateiname(projektpfad, QStringLiteral(".QZ3"))
                 << menueDateiname(projektpfad, QStringLiteral(".QZ4"));
    for (const Zelle &zelle : zellen) {
        if (zelle.datei.isEmpty())
            continue;
        const QString pfad = arbeitsverzeichnis + zelle.datei;
        eingaben << pfad;
        if (Zellendatei::art(pfad) == Zellendatei::Art::Basic)
            eingaben << Zellendatei::begleitdatei(pfad);
    }
    return eingaben;
}

// The inputs are checked before writing, so a refused output leaves nothing written.
void ausgabeSchreiben(const QString &pfad, const QStringList &zeilen, const QStringList &eingaben)
{
    eingabenSchuetzen(pfad, eingaben);
    writeTextLines(pfad, zeilen);
}
