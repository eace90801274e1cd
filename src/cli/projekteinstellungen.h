#pragma once

#include "core/menu/parametertypen.h"

#include <QString>

// What qzc's project commands take from --settings and --types.
struct Projekteinstellungen
{
    QString arbeitsverzeichnis;
    QString ausgabe;              // "-" for standard output
    QString funktionsverzeichnis; // empty: not known
};

// Arbeitsverzeichnis, Ausgabedatei and Funktionsverzeichnis are lines 1, 2
// and 7 of verzeichnisse.txt. Without a settings file the project's directory
// is the work directory, the output goes to standard output, and the
// directory "Funktionen" beside the project, where there is one, holds the
// functions (the layout of a workspace). Throws QzError.
Projekteinstellungen projekteinstellungenLesen(const QString &settings, const QString &projekt);

// The types file named by --types, else Parametertypen.txt in the work
// directory.
QString typendatei(const QString &typen, const QString &arbeitsverzeichnis);

// The types of that file. A named file must be readable (QzError); the
// default one may be missing, with a warning on standard error: every type is
// 0 then.
Parametertypenliste typenLesen(const QString &pfad, bool genannt);
