#include "gui/menu/installmenueeditor.h"

#include "gui/app/editor.h"
#include "gui/app/tmainform.h"
#include "gui/menu/tformmenue.h"
#include "gui/menu/tformparametertypen.h"

#include <QAction>

void installMenueEditor(Editor &editor)
{
    TMainForm *main = editor.mainForm;
    TFormMenue *menue = editor.formMenue;
    TFormParametertypen *typen = editor.formParametertypen;
    for (Command id : {Command::MenueEditor, Command::MenueEditorAnzeigen}) {
        main->action(id)->setEnabled(true);
        QObject::connect(main->action(id), &QAction::triggered, menue, &TFormMenue::zeigen);
    }
    main->action(Command::Parametertypen)->setEnabled(true);
    QObject::connect(main->action(Command::Parametertypen), &QAction::triggered, typen,
                     &TFormParametertypen::ausHauptmenueOeffnen);
    // Unsaved menu changes are asked about once the documents agreed to close.
    main->closeQueries = [vorher = main->closeQueries, menue] {
        if (vorher && !vorher())
            return false;
        return menue->menueSchliessenAbfrage();
    };
}
