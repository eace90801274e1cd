#include "gui/settings/settingscommands.h"

#include "gui/app/editor.h"
#include "gui/app/tmainform.h"
#include "gui/settings/tverzeichniseinstellung.h"

#include <QAction>

void installSettingsCommands(Editor &editor)
{
    QAction *verzeichnisse = editor.mainForm->action(Command::Verzeichnisse);
    verzeichnisse->setEnabled(true);
    QObject::connect(verzeichnisse, &QAction::triggered, editor.mainForm, [&editor] {
        // Opens at the main window's top-left corner, modally.
        TVerzeichniseinstellung *dialog = editor.verzeichniseinstellung;
        dialog->move(editor.mainForm->frameGeometry().topLeft());
        dialog->exec();
    });
}
