/*
 * Converts between the cell list and the project file's lines, three per cell in the order
 * description, file, name, and reads or writes them through the text-line helpers.
 */
#include "core/project/projektdatei.h"

#include "core/text/textfile.h"

QList<Zelle> projektAusZeilen(const QStringList &zeilen)
{
    QList<Zelle> zellen;
    // at() is in range because i < size; value() gives empty text past the end, so five lines make
    // two cells, the second with an empty name.
    for (qsizetype i = 0; i < zeilen.size(); i += 3) {
        Zelle zelle;
        zelle.beschreibung = zeilen.at(i);
        zelle.datei = zeilen.value(i + 1);
        zelle.name = zeilen.value(i + 2);
        zellen.append(zelle);
    }
    return zellen;
}

QStringList projektZeilen(const QList<Zelle> &zellen)
{
    QStringList zeilen;
    zeilen.reserve(zellen.size() * 3);
    for (const Zelle &zelle : zellen)
        zeilen << zelle.beschreibung << zelle.datei << zelle.name;
    return zeilen;
}

QList<Zelle> projektLesen(const QString &pfad)
{
    return projektAusZeilen(readTextLines(pfad));
}

void projektSchreiben(const QString &pfad, const QList<Zelle> &zellen)
{
    writeTextLines(pfad, projektZeilen(zellen));
}
