/*
 * Builds the project panel inside the main window's left panel, records it on the editor and hands
 * the main window's project commands to it. The four menu actions are enabled and wired to the
 * panel's handlers. At the main window's first activation the open dialog is shown, and a path
 * from the command line goes straight to projektLaden without the dialog.
 */
#include "gui/project/installprojectpanel.h"

#include "gui/app/editor.h"
#include "gui/app/tmainform.h"
#include "gui/project/tframezellenbearbeiten.h"

#include <QAction>
#include <QLayout>

void installProjectPanel(Editor &editor)
{
    TMainForm *main = editor.mainForm;
    auto *frame = new TFrameZellenBearbeiten(editor, main->projectPanel());
    main->projectPanel()->layout()->addWidget(frame);
    editor.frameZellen = frame;
    // Enabled here because the panel that carries them out now exists.
    for (Command id : {Command::ProjektNeu, Command::ProjektOeffnen, Command::ProjektSpeichern,
                       Command::ProjektSpeichernUnter})
        main->action(id)->setEnabled(true);
    QObject::connect(main->action(Command::ProjektNeu), &QAction::triggered, frame,
                     &TFrameZellenBearbeiten::ActionProjektNeuExecute);
    QObject::connect(main->action(Command::ProjektOeffnen), &QAction::triggered, frame,
                     &TFrameZellenBearbeiten::ActionProjektLadenExecute);
    // "Projekt speichern" and "Projekt speichern unter" both ask for the name.
    QObject::connect(main->action(Command::ProjektSpeichern), &QAction::triggered, frame,
                     &TFrameZellenBearbeiten::ActionProjektSpeichernExecute);
    QObject::connect(main->action(Command::ProjektSpeichernUnter), &QAction::triggered, frame,
                     &TFrameZellenBearbeiten::ActionProjektSpeichernExecute);
    // At the first activation the user is asked for a project file at once; cancelling the dialog
    // leaves the panel as it was built.
    main->onFirstActivation = [frame] { frame->ActionProjektLadenExecute(); };
    // A project named on the command line is opened instead of asking.
    main->projektOeffnenHook = [frame](const QString &pfad) { frame->projektLaden(pfad); };
}
