#pragma once

#include "core/diagram/diagramdocument.h"

#include <QStringList>

// Builds a diagram from a short text, for tables: components separated by
// "|", each "Name Funktion Index Parameternummer Quelle1 Quelle2 ...", where a
// source "~" stands for an input that is not connected. The number of sources
// is the component's input count.
inline void diagrammBauen(DiagramDocument &dokument, const QString &text)
{
    const QStringList teile = text.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    for (const QString &teil : teile) {
        const QStringList f = teil.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        TKomponente *k = dokument.neueKomponente(f.at(0));
        k->setFunktionsaufruf(f.value(1));
        k->setIndex(f.value(2).toInt());
        k->setParameternummer(f.value(3).toInt());
        const QStringList quellen = f.mid(4);
        k->setEingangszahl(int(quellen.size()));
        for (int i = 0; i < quellen.size(); ++i)
            k->setEingangQuelle(i + 1, quellen.at(i) == QLatin1String("~") ? QString() : quellen.at(i));
    }
}
