/*
 * Enables the two settings commands of the main window, each opening its dialog modally at the
 * main window's position. It also installs the close hook that runs an automatic backup when that
 * setting is on.
 */
#include "gui/settings/settingscommands.h"

#include "core/settings/settingsstore.h"
#include "gui/app/editor.h"
#include "gui/app/tmainform.h"
#include "gui/settings/tformbackup.h"
#include "gui/settings/tverzeichniseinstellung.h"

#include <QAction>

namespace {

// Opens at the main window's top-left corner, modally.
void showAtMainWindow(Editor &editor, QDialog *dialog)
{
    // pos() is the top-left corner of the main window's frame.
    dialog->move(editor.mainForm->pos());
    dialog->exec();
}

} // namespace

void installSettingsCommands(Editor &editor)
{
    TMainForm *main = editor.mainForm;
    QAction *verzeichnisse = main->action(Command::Verzeichnisse);
    verzeichnisse->setEnabled(true);
    // The lambdas keep a reference to the editor, so the editor must outlive the main window's
    // actions.
    QObject::connect(verzeichnisse, &QAction::triggered, main,
                     [&editor] { showAtMainWindow(editor, editor.verzeichniseinstellung); });

    QAction *backup = main->action(Command::Backupeinstellungen);
    backup->setEnabled(true);
    QObject::connect(backup, &QAction::triggered, main, [&editor] { showAtMainWindow(editor, editor.formBackup); });
    // Runs after the palette was written, so the backup holds it.
    main->backupOnClose = [&editor] {
        if (editor.settings->automatischeDatensicherung())
            editor.formBackup->Button2Click();
    };
}
