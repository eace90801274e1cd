#pragma once

#include "core/settings/settingsstore.h"
#include "gui/app/editor.h"
#include "gui/app/startup.h"
#include "gui/app/tmainform.h"
#include "gui/common/scriptedaskuser.h"

#include <QTemporaryDir>

#include <memory>

// What every window test starts from: a temporary program directory, the
// settings, a scripted user and the editor. fensterErzeugen() creates the
// editor's windows once the program directory holds what the test needs
// (verzeichnisse.txt, Parametertypen.txt); the main window owns them all.
struct EditorFixture
{
    QTemporaryDir dir;
    SettingsStore settings;
    ScriptedAskUser ask;
    Editor editor;
    std::unique_ptr<TMainForm> owner;

    // 'programm': the program directory, by default the temporary one.
    void fensterErzeugen(const QString &programm = QString())
    {
        const QString verzeichnis = programm.isEmpty() ? dir.path() : programm;
        editor.settings = &settings;
        editor.ask = &ask;
        editor.programDirectory = verzeichnis;
        editor.programPath = verzeichnis + QStringLiteral("/qzedit");
        createEditorWindows(editor);
        owner.reset(editor.mainForm);
    }
    TMainForm *main() const { return editor.mainForm; }
};
