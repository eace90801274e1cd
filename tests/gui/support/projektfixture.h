#pragma once

#include "editorfixture.h"
#include "gui/app/startdateien.h"
#include "core/settings/settingsstore.h"
#include "core/text/textfile.h"
#include "gui/app/tmainform.h"
#include "gui/common/scriptedaskuser.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// An editor with a scripted user on a temporary work directory 'ws' (which is
// also the program directory). Call starten() once the files are in place:
// it writes verzeichnisse.txt, creates the windows and shows the main window,
// whose first activation opens the given project: chosen in the open dialog
// it shows, or named on the command line ('befehlszeile').
struct ProjektFixture : EditorFixture
{
    QString ws = dir.path() + '/';

    void starten(const QString &projekt, const QString &kompilerparameter = QString(), bool befehlszeile = false)
    {
        writeTextLines(ws + "verzeichnisse.txt", {ws, ws + "aus.bas", "/bin/kompiler", ws + "quelle.bas", ws,
                                                   kompilerparameter, ws, "/bin/maler", "FALSE", "FALSE", "3", ws});
        if (!QFileInfo::exists(ws + "Parametertypen.txt"))
            writeTextLines(ws + "Parametertypen.txt", {"Nr", "Typname"});
        fensterErzeugen();
        main()->resize(900, 600);
        main()->move(40, 30);
        if (befehlszeile)
            main()->setStartdateien(startdateienOrdnen({projekt}));
        else
            ask.fileNames << projekt;
        main()->show();
        main()->activateWindow();
        QTRY_VERIFY(!main()->ersterStart());
    }
};
