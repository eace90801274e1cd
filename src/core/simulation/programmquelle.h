#pragma once

#include "core/simulation/kompilat.h"

#include <QString>
#include <QStringList>

#include <vector>

// The program's lines with every `$include "FILE"` replaced by the file's
// lines, as the controller's compiler reads them. FILE is looked up in the
// function directory (the exact name first, then ignoring letter case, as on
// the system the compiler runs on). Included files are Windows-1252 text.
struct Quelltextzeile
{
    QString text;
    Quellzeile ort;
    bool einbindung = false; // an $include line: its text is not a statement
};

struct Programmquelle
{
    std::vector<Quelltextzeile> zeilen;
    QString fehler; // "Datei »F_X.bas« nicht gefunden" and the like
    int fehlerzeile = 0; // index into zeilen where the failure belongs, or -1
};

Programmquelle programmquelleLesen(const QStringList &zeilen, const QString &funktionsverzeichnis);

// The file name of an `$include "FILE"` line (any letter case, blanks allowed
// before the quote); empty when the line is no include.
QString einbindungsdatei(const QString &zeile, bool *istEinbindung);
