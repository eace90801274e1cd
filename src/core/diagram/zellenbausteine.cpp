#include "core/diagram/zellenbausteine.h"

#include "core/diagram/diagrammdokument.h"
#include "core/diagram/komponentenname.h"
#include "core/diagram/zellendatei.h"
#include "core/text/qzerror.h"

#include <QHash>

#include <limits>
#include <new>

// Appends blocks to the records; each function text is kept once.
class Zellenbausteine::Aufbau
{
public:
    explicit Aufbau(Zellenbausteine &bausteine) : m_bausteine(bausteine) {}

    void anhaengen(const TKomponente &komponente)
    {
        Zellenbausteine &b = m_bausteine;
        Baustein baustein;
        baustein.name = b.ablegen(komponente.name());
        const QString funktion = komponente.funktionsaufruf();
        auto stelle = m_funktionen.constFind(funktion);
        if (stelle == m_funktionen.cend()) {
            stelle = m_funktionen.insert(funktion, int(b.m_funktionen.size()));
            b.m_funktionen.push_back(funktion);
        }
        baustein.funktion = stelle.value();
        baustein.index = komponente.index();
        baustein.parameternummer = komponente.parameternummer();
        baustein.eingangszahl = komponente.eingangszahl();
        baustein.ersterEingang = int(b.m_quellen.size());
        for (int eingang = 1; eingang <= komponente.eingangszahl(); ++eingang)
            b.m_quellen.push_back(b.ablegen(komponente.eingangQuelle(eingang)));
        b.m_bausteine.push_back(baustein);
    }

private:
    Zellenbausteine &m_bausteine;
    QHash<QString, int> m_funktionen;
};

Zellenbausteine::Text Zellenbausteine::ablegen(const QString &text)
{
    if (m_zeichen.size() + size_t(text.size()) > size_t(std::numeric_limits<int>::max()))
        throw std::bad_alloc(); // reported as too little memory for the file
    const Text t{int(m_zeichen.size()), int(text.size())};
    m_zeichen.insert(m_zeichen.end(), text.utf16(), text.utf16() + text.size());
    return t;
}

Zellenbausteine Zellenbausteine::ausDokument(const DiagrammDokument &dokument)
{
    Zellenbausteine bausteine;
    bausteine.m_pfad = dokument.pfad();
    bausteine.m_dokument = &dokument;
    if (dokument.memo())
        bausteine.m_memoName = dokument.memo()->name();
    bausteine.m_bausteine.reserve(size_t(dokument.komponenten().size()));
    Aufbau aufbau(bausteine);
    for (const TKomponente *komponente : dokument.komponenten())
        aufbau.anhaengen(*komponente);
    return bausteine;
}

Zellenbausteine Zellenbausteine::lesen(const QString &pfad)
{
    Zellenbausteine bausteine;
    Aufbau aufbau(bausteine);
    // The document takes the window's properties and the memo; each block
    // is checked as the document would take it, kept as a record and freed.
    // A second object of the same name (without regard to case) the stream
    // reader has refused already, with the document's message, before it
    // read that object's body: the names need no table of their own here.
    DiagrammDokument dokument;
    Zellendatei::diagrammLesen(dokument, pfad, Leseoptionen{QString(), false, {}, nullptr},
                               [&](std::unique_ptr<TKomponente> komponente) {
                                   Komponentenname::pruefeGueltig(komponente->name());
                                   aufbau.anhaengen(*komponente);
                               });
    bausteine.m_pfad = dokument.pfad();
    if (dokument.memo())
        bausteine.m_memoName = dokument.memo()->name();
    bausteine.m_zeichen.shrink_to_fit();
    bausteine.m_bausteine.shrink_to_fit();
    bausteine.m_quellen.shrink_to_fit();
    return bausteine;
}
