/*
 * Maps a project path to its two menu files and moves the menu model to and from them. Loading
 * reads both files completely before touching the model, then replaces the tree, gives entries out
 * by pre-order index and clears the history. Saving builds both byte images first and replaces the
 * files together.
 */
#include "core/menu/menuedateien.h"

#include "core/menu/menuebaumdatei.h"
#include "core/menu/menueeintragsdatei.h"
#include "core/menu/menuemodell.h"
#include "core/text/dateigruppe.h"
#include "core/text/qzerror.h"
#include "core/text/textfile.h"

#include <QFileInfo>

#include <optional>

QString menueDateiname(const QString &projektpfad, const QString &endung)
{
    // Either slash counts as a separator, and a dot marks an extension only after the last one.
    // "C:/a.b/Noname" has its dot in a directory, so ".QZ3" is appended, while "dir/proj.qz"
    // becomes "dir/proj.QZ3".
    const qsizetype trenner = qMax(projektpfad.lastIndexOf(QLatin1Char('/')), projektpfad.lastIndexOf(QLatin1Char('\\')));
    const qsizetype punkt = projektpfad.lastIndexOf(QLatin1Char('.'));
    const QString stamm = punkt > trenner ? projektpfad.left(punkt) : projektpfad;
    return stamm + endung;
}

QString eintragsdateiZuKurzMessage(const QString &pfad)
{
    return QStringLiteral("Lesen über das Dateiende hinaus: %1").arg(pfad);
}

void menueLaden(MenueModell &modell, const QString &projektpfad)
{
    const QString baumpfad = menueDateiname(projektpfad, QStringLiteral(".QZ3"));
    const QString eintragspfad = menueDateiname(projektpfad, QStringLiteral(".QZ4"));

    std::optional<Menuebaum> baum;
    if (QFileInfo::exists(baumpfad))
        baum = baumdateiLesen(readFileBytes(baumpfad));
    std::optional<QList<Menueeintrag>> eintraege;
    if (QFileInfo::exists(eintragspfad))
        eintraege = eintraegeLesen(readFileBytes(eintragspfad));

    if (!baum && !eintraege)
        return;
    if (baum) {
        modell.setAnsicht(baum->ansicht);
        modell.baumErsetzen(std::move(baum->wurzeln));
    }
    const QList<MenueKnoten *> knoten = modell.vorordnung();
    const qsizetype gelesen = eintraege ? eintraege->size() : 0;
    for (qsizetype k = 0; k < knoten.size() && k < gelesen; ++k)
        modell.setEintrag(knoten[k], eintraege->at(k));
    // Reading is no step the user could undo.
    modell.verlaufLeeren();
    // The model matches the files only when both gave everything it holds.
    modell.setGeaendert(!baum || gelesen < knoten.size());
    // This error comes after the model was updated and its history cleared. A short entry file
    // therefore still leaves the tree and records read, with the modified flag set.
    if (eintraege && gelesen < knoten.size())
        throw QzError(eintragsdateiZuKurzMessage(eintragspfad));
}

void menueSpeichern(MenueModell &modell, const QString &projektpfad)
{
    dateienGemeinsamErsetzen({
        {menueDateiname(projektpfad, QStringLiteral(".QZ3")), baumdateiBytes(modell)},
        {menueDateiname(projektpfad, QStringLiteral(".QZ4")), eintragsdateiBytes(modell)},
    });
    // Reached only when dateienGemeinsamErsetzen returned without throwing.
    modell.setGeaendert(false);
}
