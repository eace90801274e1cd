#pragma once

#include "core/diagram/diagrammdokument.h"
#include "core/diagram/tkomponente.h"

#include <QStringList>

// Builds a diagram from a short text, for tables: components separated by
// "|", each "Name Funktion Index Parameternummer Quelle1 Quelle2 ...", where a
// source "~" stands for an input that is not connected. The number of sources
// is the component's input count.
inline void diagrammBauen(DiagrammDokument &dokument, const QString &text)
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

// Each block as "Name@x,y:source1,source2" (~ for an input not connected), in
// the given order, so tests compare places and wires in one line per block.
inline QStringList beschreiben(const QList<TKomponente *> &komponenten)
{
    QStringList result;
    for (const TKomponente *k : komponenten) {
        QStringList quellen;
        for (int e = 1; e <= k->eingangszahl(); ++e)
            quellen << (k->eingangQuelle(e).isEmpty() ? QStringLiteral("~") : k->eingangQuelle(e));
        result << QStringLiteral("%1@%2,%3:%4").arg(k->name()).arg(k->left()).arg(k->top()).arg(quellen.join(QLatin1Char(',')));
    }
    return result;
}
