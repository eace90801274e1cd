#pragma once

#include "core/settings/settingsstore.h"
#include "gui/app/editoraufbau.h"
#include "gui/app/tmainform.h"
#include "gui/common/scriptedaskuser.h"

#include <QSettings>
#include <QTest>
#include <QTemporaryDir>

#include <memory>

// What the tests of the whole editor start from: a temporary program
// directory, the settings, a scripted user and the editor. fensterErzeugen()
// builds the editor once the program directory holds what the test needs
// (verzeichnisse.txt, Parametertypen.txt).
struct EditorFixture
{
    QTemporaryDir dir;
    SettingsStore settings;
    ScriptedAskUser ask;
    std::unique_ptr<EditorAufbau> editor;
    QSettings *benutzer = nullptr; // the user's settings; null: none are kept
    QString wiederherstellungsbereich; // the crash recovery area; empty: none

    // 'programm': the program directory, by default the temporary one.
    void fensterErzeugen(const QString &programm = QString())
    {
        const QString verzeichnis = programm.isEmpty() ? dir.path() : programm;
        editor = std::make_unique<EditorAufbau>(
            EditorAufbau::Dienste{settings, ask, nullptr, verzeichnis, verzeichnis + QStringLiteral("/qzedit"), nullptr,
                                  benutzer, wiederherstellungsbereich});
    }
    TMainForm *main() const { return editor->mainForm(); }

    // The editor built and shown at 1000 x 800 as the active window, so that
    // keys reach its short-cuts; the questions of the start are forgotten.
    // False when the window did not become active.
    bool aktivErzeugen()
    {
        fensterErzeugen();
        main()->resize(1000, 800);
        main()->show();
        if (!QTest::qWaitForWindowActive(main()))
            return false;
        ask.asked.clear();
        return true;
    }
};
