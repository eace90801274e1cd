#include "gui/menu/installmenueeditor.h"

#include "core/diagram/diagramdocument.h"
#include "core/diagram/tkomponente.h"
#include "gui/app/editor.h"
#include "gui/app/tmainform.h"
#include "gui/diagram/documentcommands.h"
#include "gui/diagram/tmdichild.h"
#include "gui/menu/tformmenue.h"
#include "gui/menu/tformparametertypen.h"
#include "gui/project/tframezellenbearbeiten.h"

#include <QAction>
#include <QFileInfo>

namespace {

// "Komponente ins Menü kopieren": the active window's current component
// becomes a new menu entry and is marked as a menu parameter (one undo step,
// which refreshes its properties dialog).
void komponenteInsMenue(Editor &editor)
{
    TMDIChild *fenster = editor.documents ? editor.documents->activeDocument() : nullptr;
    if (!fenster)
        return;
    DiagramDocument &dok = fenster->dokument();
    TKomponente *gefunden = nullptr;
    for (TKomponente *k : dok.komponenten()) {
        if (k->name() == fenster->aktuelleKomponente())
            gefunden = k;
    }
    if (!gefunden)
        return;
    editor.formMenue->komponenteUebernehmen(gefunden->name(), gefunden->beschreibung(),
                                            QFileInfo(fenster->titel()).fileName());
    dok.parameterSetzen(gefunden, gefunden->parameternummer(), true);
}

} // namespace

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
    main->action(Command::KomponenteInsMenue)->setEnabled(true);
    QObject::connect(main->action(Command::KomponenteInsMenue), &QAction::triggered, menue,
                     [&editor] { komponenteInsMenue(editor); });
    // The menu follows the open project; unsaved menu changes are asked about
    // before another project replaces them.
    if (TFrameZellenBearbeiten *panel = editor.frameZellen) {
        panel->projektWechselErlaubt = [menue] { return menue->menueSchliessenAbfrage(); };
        panel->projektGewechselt = [menue](const QString &) { menue->projektGewechselt(); };
    }
    // Unsaved menu changes are asked about once the documents agreed to close.
    main->closeQueries = [vorher = main->closeQueries, menue] {
        if (vorher && !vorher())
            return false;
        return menue->menueSchliessenAbfrage();
    };
}
