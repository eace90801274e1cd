#pragma once

#include "core/translator/meldungsziel.h"
#include "core/translator/zeilenherkunft.h"

#include <QHash>
#include <QString>
#include <QStringList>

class Meldungsmuster;

// Where a message about a line of the translated program leads, for the
// editor's "Meldungen" (the compiler's output) and for qzc. A message about
// the output file leads through the run's map to the line's origin (or to the
// line itself where it has none); a message about an included function file
// (a file of that name in the function directory) or about another file the
// compiler was given leads to that file at that line; a message about a file
// that is none of these leads nowhere, never to the same line of another
// file. A line past the end of its file gives a note that says so.
class Meldungsherkunft
{
public:
    Meldungsherkunft() = default;
    // ausgabedatei: the output file (full path) with its number of lines and
    // the origin of each (the map of the run; shorter or empty: those lines
    // have none); funktionsverzeichnis: where the included files lie (empty:
    // none); weitereDateien: other files by full path (the compiler's source
    // when it is not the output file).
    Meldungsherkunft(QString ausgabedatei, qsizetype ausgabezeilen, Herkunftskarte herkunft,
                     QString funktionsverzeichnis, QStringList weitereDateien = {});

    // The target of line 'zeile' (from 1) of 'datei' as a message writes it:
    // a path in either platform's spelling, compared by its file name without
    // regard to case; empty for the output file.
    Meldungsziel ziel(const QString &datei, int zeile) const;
    // The target of a line of the compiler's output: the place 'muster'
    // finds in it; none (an empty target) when it names no line.
    Meldungsziel ziel(const QString &meldung, const Meldungsmuster &muster) const;

private:
    // The full path of the known file 'name' is, other than the output.
    QString bekannteDatei(const QString &name) const;
    // Lines of a known file; -1 when it cannot be read.
    qsizetype zeilenzahl(const QString &pfad) const;

    QString m_ausgabedatei;
    qsizetype m_ausgabezeilen = 0;
    Herkunftskarte m_herkunft;
    QString m_funktionsverzeichnis;
    QStringList m_weitereDateien;
    mutable QHash<QString, qsizetype> m_zeilenzahlen; // a compiler may name one file many times
};

// What the target is, as "Meldungen" shows it beside a message: "Tor / ID4",
// "Main / Zeile 3", "Menü / Torzeit", "aus.bas / Zeile 412",
// "F_UND.bas / Zeile 7", "aus.bas / Zeile 900 – hinter dem Ende"; empty when
// it leads nowhere.
QString meldungszielText(const Meldungsziel &ziel);
