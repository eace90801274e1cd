#pragma once

#include "core/menu/menuemodell.h"
#include "core/menu/parametertypen.h"
#include "core/project/zelle.h"

#include <QCommandLineOption>
#include <QList>
#include <QStringList>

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

// The options every project command takes, with the command's own words for
// what it reads from the settings.
QCommandLineOption settingsOption(const QString &beschreibung);
QCommandLineOption typesOption();

// What a project command reads of its project, in the order the commands
// read it: the cells, then the menu. The types are read when asked for, so a
// warning about a missing types file comes after the command's own checks.
// Throws QzError.
class Projektstand
{
public:
    Projektstand(const QString &projekt, Projekteinstellungen einstellungen, const QString &settings,
                 const QString &types);

    const Projekteinstellungen einstellungen;
    const QList<Zelle> zellen;
    MenueModell menue;
    const QString typendatei; // the one named by --types, else the work directory's

    Parametertypenliste typen() const;
    // The files the run reads, which its output must never replace.
    QStringList eingaben() const;

private:
    QString m_projekt;
    QString m_settings;
    bool m_typenGenannt;
};
