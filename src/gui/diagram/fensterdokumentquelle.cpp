/*
 * Resolves a path to a DiagrammDokument and prefers the document of an open window. Without one,
 * it either reads the file without a window through a DateiDokumentQuelle cache or opens the file
 * in a new window, depending on the Ungeoeffnet mode fixed at construction. Documents read without
 * a window stay cached until vergessen replaces the cache.
 */
#include "gui/diagram/fensterdokumentquelle.h"

#include "core/diagram/dateidokumentquelle.h"
#include "core/diagram/diagrammdokument.h"
#include "core/diagram/zellenbausteine.h"
#include "core/diagram/zellendatei.h"
#include "core/text/qzerror.h"
#include "gui/diagram/dokumentbefehle.h"
#include "gui/diagram/tmdichild.h"

FensterDokumentQuelle::FensterDokumentQuelle(DokumentBefehle &commands, Ungeoeffnet ungeoeffnet)
    : m_commands(commands), m_ungeoeffnet(ungeoeffnet), m_dateien(std::make_unique<DateiDokumentQuelle>())
{
}

FensterDokumentQuelle::~FensterDokumentQuelle() = default;

DiagrammDokument &FensterDokumentQuelle::dokument(const QString &pfad)
{
    // An open window wins in both modes, so callers see its unsaved edits.
    if (TMDIChild *window = m_commands.offenesDokument(pfad)) {
        if (m_ungeoeffnet == Ungeoeffnet::Oeffnen)
            window->nachVorne();
        window->memoUebernehmen(); // the text as typed, unsaved changes included
        return window->dokument();
    }
    if (m_ungeoeffnet == Ungeoeffnet::Lesen)
        return m_dateien->dokument(pfad);
    QString fehler;
    TMDIChild *window = m_commands.dokumentLesen(pfad, &fehler);
    // Null means the extension is neither .qz1 nor .bas; this is reported as no cell file.
    if (!window)
        throw QzError(Zellendatei::keineZelleMeldung(pfad));
    // A picture that failed to load leaves a usable document; a read error not.
    if (!fehler.isEmpty() && window->dokument().unbenannt())
        throw QzError(fehler);
    return window->dokument();
}

Zellenbausteine FensterDokumentQuelle::bausteine(const QString &pfad)
{
    if (m_ungeoeffnet == Ungeoeffnet::Oeffnen)
        return DokumentQuelle::bausteine(pfad);
    if (TMDIChild *window = m_commands.offenesDokument(pfad))
        return Zellenbausteine::ausDokument(window->dokument());
    return m_dateien->bausteine(pfad);
}

void FensterDokumentQuelle::vergessen()
{
    // The fresh cache drops every document read without a window, so later calls read those files
    // again.
    m_dateien = std::make_unique<DateiDokumentQuelle>();
}
