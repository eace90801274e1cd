/*
 * Default bausteine(): derives a cell's blocks from the whole document dokument() returns.
 */
#include "core/diagram/dokumentquelle.h"

#include "core/diagram/zellenbausteine.h"

Zellenbausteine DokumentQuelle::bausteine(const QString &pfad)
{
    return Zellenbausteine::ausDokument(dokument(pfad));
}
