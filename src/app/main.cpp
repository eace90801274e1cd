#include "core/settings/settingsstore.h"
#include "gui/app/editor.h"
#include "gui/app/startup.h"
#include "gui/app/tmainform.h"
#include "gui/common/qtaskuser.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("qzedit"));
    QApplication::setApplicationDisplayName(QString::fromLatin1(kApplicationTitle));

    SettingsStore settings;
    QtAskUser ask;
    Editor editor;
    editor.settings = &settings;
    editor.ask = &ask;
    editor.programDirectory = QCoreApplication::applicationDirPath();
    editor.programPath = QCoreApplication::applicationFilePath();

    createEditorWindows(editor);
    editor.mainForm->show();
    const int result = QApplication::exec();
    delete editor.mainForm; // the other windows are its children
    return result;
}
