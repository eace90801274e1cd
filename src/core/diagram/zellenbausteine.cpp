#include "core/diagram/zellenbausteine.h"

#include "core/diagram/diagrammdokument.h"
#include "core/diagram/komponentenname.h"
#include "core/diagram/zellendatei.h"
#include "core/text/qzerror.h"

#include <QSet>

void Zellenbausteine::anhaengen(const TKomponente &komponente)
{
    Baustein baustein{komponente.name(),
                      komponente.funktionsaufruf(),
                      komponente.index(),
                      komponente.parameternummer(),
                      komponente.eingangszahl(),
                      int(m_quellen.size())};
    for (int eingang = 1; eingang <= komponente.eingangszahl(); ++eingang)
        m_quellen.push_back(komponente.eingangQuelle(eingang));
    m_bausteine.push_back(std::move(baustein));
}

Zellenbausteine Zellenbausteine::ausDokument(const DiagrammDokument &dokument)
{
    Zellenbausteine bausteine;
    bausteine.m_pfad = dokument.pfad();
    bausteine.m_dokument = &dokument;
    if (dokument.memo())
        bausteine.m_memoName = dokument.memo()->name();
    bausteine.m_bausteine.reserve(size_t(dokument.komponenten().size()));
    for (const TKomponente *komponente : dokument.komponenten())
        bausteine.anhaengen(*komponente);
    return bausteine;
}

Zellenbausteine Zellenbausteine::lesen(const QString &pfad)
{
    Zellenbausteine bausteine;
    // The document takes the window's properties and the memo; each block
    // is checked as the document would take it, kept as a record and freed.
    DiagrammDokument dokument;
    QSet<QString> schluessel;
    QSet<QString> funktionen; // one text for the many blocks of one function
    QString schluesselpuffer;
    Zellendatei::diagrammLesen(dokument, pfad, Leseoptionen{QString(), false, {}, nullptr},
                               [&](std::unique_ptr<TKomponente> komponente) {
                                   const QString &name = komponente->name();
                                   Komponentenname::pruefeGueltig(name);
                                   if (!name.isEmpty()) {
                                       Komponentenname::schluesselSetzen(name, schluesselpuffer);
                                       if (dokument.nameVergeben(name) || schluessel.contains(schluesselpuffer))
                                           throw QzError(Komponentenname::doppeltMeldung(name));
                                       schluessel.insert(schluesselpuffer);
                                   }
                                   bausteine.anhaengen(*komponente);
                                   QString &funktion = bausteine.m_bausteine.back().funktionsaufruf;
                                   funktion = *funktionen.insert(funktion);
                               });
    bausteine.m_pfad = dokument.pfad();
    if (dokument.memo())
        bausteine.m_memoName = dokument.memo()->name();
    bausteine.m_bausteine.shrink_to_fit();
    bausteine.m_quellen.shrink_to_fit();
    return bausteine;
}
