/*
 * Wires the translator window into the main window. A menu model is created when the editor has
 * none, parameter types are supplied on demand, and both actions are enabled and connected.
 */
#include "gui/translator/installtranslator.h"

#include "core/menu/menuemodell.h"
#include "gui/app/editor.h"
#include "gui/app/tmainform.h"
#include "gui/menu/tformparametertypen.h"
#include "gui/translator/tformsortieren.h"

#include <QAction>

void installTranslator(Editor &editor)
{
    TMainForm *main = editor.mainForm;
    if (!editor.menue)
        editor.menue = new MenueModell(main);
    TFormsortieren *fenster = editor.formsortieren;
    // editor.formParametertypen is read at each call, so a form created later is seen; with no
    // form the list is empty. The editor must outlive the window.
    fenster->parametertypen = [&editor] {
        return editor.formParametertypen ? editor.formParametertypen->liste() : Parametertypenliste();
    };
    main->action(Command::Uebersetzen)->setEnabled(true);
    main->action(Command::Kompilieren)->setEnabled(true);
    QObject::connect(main->action(Command::Uebersetzen), &QAction::triggered, fenster,
                     &TFormsortieren::ActionUebersetzenExecute);
    QObject::connect(main->action(Command::Kompilieren), &QAction::triggered, fenster,
                     &TFormsortieren::ActionKompilierenExecute);
}
