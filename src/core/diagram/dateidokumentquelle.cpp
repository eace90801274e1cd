/*
 * Supplies cell-file documents for runs without windows. Each file is read once into a shared
 * document and kept under its cleaned absolute path, so every later request gets the same object
 * and sees the changes made to it. bausteine() uses a document that was already read, otherwise it
 * reads only the records of a diagram file and passes other kinds of file to the base class.
 * speichern() writes back only the documents flagged as changed.
 */
#include "core/diagram/dateidokumentquelle.h"

#include "core/diagram/diagrammdokument.h"
#include "core/diagram/zellenbausteine.h"
#include "core/diagram/zellendatei.h"
#include "core/text/fileerrors.h"
#include "core/text/qzerror.h"

#include <QDir>
#include <QFileInfo>

DateiDokumentQuelle::DateiDokumentQuelle() = default;
DateiDokumentQuelle::~DateiDokumentQuelle() = default;

QString DateiDokumentQuelle::schluesselVon(const QString &pfad)
{
    // Normalises the key so that different spellings of one file, such as "x/../a.dia" and "a.dia"
    // in the same working directory, share one entry.
    return QDir::cleanPath(QFileInfo(pfad).absoluteFilePath());
}

void DateiDokumentQuelle::vorhandenPruefen(const QString &pfad)
{
    // A missing diagram would read as an empty one.
    if (Zellendatei::art(pfad) != Zellendatei::Art::Keine && !QFileInfo::exists(pfad))
        throw QzError(cannotOpenMessage(pfad));
}

Zellenbausteine DateiDokumentQuelle::bausteine(const QString &pfad)
{
    // A document read already may have been changed (parameter numbers).
    if (const auto bekannt = m_dokumente.value(schluesselVon(pfad)))
        return Zellenbausteine::ausDokument(*bekannt);
    // A kind other than a diagram is handled by the base class; a diagram file is checked for
    // existence and read as records, without keeping a document.
    if (Zellendatei::art(pfad) != Zellendatei::Art::Diagramm)
        return DokumentQuelle::bausteine(pfad);
    vorhandenPruefen(pfad);
    return Zellenbausteine::lesen(pfad);
}

DiagrammDokument &DateiDokumentQuelle::dokument(const QString &pfad)
{
    const QString schluessel = schluesselVon(pfad);
    if (const auto bekannt = m_dokumente.value(schluessel))
        return *bekannt;
    vorhandenPruefen(pfad);
    auto dok = std::make_shared<DiagrammDokument>();
    Zellendatei::lesen(*dok, pfad, Leseoptionen{QString(), false, {}, nullptr});
    // Stored only after a successful read: a read that throws leaves no entry, and the next
    // request reads the file again.
    m_dokumente.insert(schluessel, dok);
    return *dok;
}

void DateiDokumentQuelle::speichern()
{
    for (const auto &dok : std::as_const(m_dokumente)) {
        // Documents that were not changed since they were read are not written again.
        if (!dok->geaendert())
            continue;
        Zellendatei::schreiben(*dok, dok->pfad());
        // Cleared only after the write returned; if schreiben throws, the loop ends there and this
        // document keeps its changed flag.
        dok->alsGespeichertMarkieren();
    }
}
