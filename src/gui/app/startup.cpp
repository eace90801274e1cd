/*
 * Creates the editor's single-instance windows: first the main window with no parent, then each
 * other form with the main window as parent. Every created window's class name is appended to
 * editor.creationOrder. Once all windows are stored in editor, the subsystems' install functions
 * run. These install calls are where the commands left disabled by the main window get connected.
 */
#include "gui/app/startup.h"

#include "gui/app/editor.h"
#include "gui/app/tmainform.h"
#include "gui/diagram/installdocumentcommands.h"
#include "gui/menu/tformmenue.h"
#include "gui/palette/tformbildauswahl.h"
#include "gui/palette/tformdateiauswahl.h"
#include "gui/palette/tformfunktionsauswahl.h"
#include "gui/palette/tformkomponenteneigenschaften.h"
#include "gui/palette/tformpalettekomponenteneigenschaften.h"
#include "gui/palette/tformpaletteseiteverschieben.h"
#include "gui/palette/tseiteumbenennen.h"
#include "gui/menu/installmenueeditor.h"
#include "gui/menu/tformparametertypen.h"
#include "gui/palette/palettecontroller.h"
#include "gui/project/installprojectpanel.h"
#include "gui/settings/settingscommands.h"
#include "gui/settings/tformbackup.h"
#include "gui/settings/tformbackupverzeichnis.h"
#include "gui/settings/tformbackupwiederherstellen.h"
#include "gui/settings/tverzeichniseinstellung.h"
#include "gui/translator/installtranslator.h"
#include "gui/translator/tformsortieren.h"

namespace {

// Constructs the window from the editor and parent and records className in creationOrder. The
// name is the caller's string and is not checked against Window.
template <typename Window>
Window *create(Editor &editor, const char *className, QWidget *parent)
{
    auto *window = new Window(editor, parent);
    editor.creationOrder << QString::fromLatin1(className);
    return window;
}

} // namespace

void createEditorWindows(Editor &editor)
{
    // The main window comes first, because every later form gets it as parent. A null parent makes
    // it top-level.
    editor.mainForm = create<TMainForm>(editor, "TMainForm", nullptr);
    QWidget *main = editor.mainForm;
    // Each form is parented to the main window, so Qt deletes it together with the main window.
    editor.formDateiauswahl = create<TFormDateiauswahl>(editor, "TFormDateiauswahl", main);
    editor.formKomponentenEigenschaften =
        create<TFormKomponentenEigenschaften>(editor, "TFormKomponentenEigenschaften", main);
    editor.formsortieren = create<TFormsortieren>(editor, "TFormsortieren", main);
    editor.seiteumbenennen = create<TSeiteumbenennen>(editor, "TSeiteumbenennen", main);
    editor.formPaletteKomponentenEigenschaften =
        create<TFormPaletteKomponentenEigenschaften>(editor, "TFormPaletteKomponentenEigenschaften", main);
    editor.formBildauswahl = create<TFormBildauswahl>(editor, "TFormBildauswahl", main);
    editor.formBackup = create<TFormBackup>(editor, "TFormBackup", main);
    editor.verzeichniseinstellung = create<TVerzeichniseinstellung>(editor, "TVerzeichniseinstellung", main);
    editor.formBackupWiederherstellen =
        create<TFormBackupWiederherstellen>(editor, "TFormBackupWiederherstellen", main);
    editor.formBackupVerzeichnis = create<TFormBackupVerzeichnis>(editor, "TFormBackupVerzeichnis", main);
    editor.formFunktionsauswahl = create<TFormFunktionsauswahl>(editor, "TFormFunktionsauswahl", main);
    editor.formPaletteSeiteverschieben =
        create<TFormPaletteSeiteverschieben>(editor, "TFormPaletteSeiteverschieben", main);
    editor.formMenue = create<TFormMenue>(editor, "TFormMenue", main);
    editor.formParametertypen = create<TFormParametertypen>(editor, "TFormParametertypen", main);

    // These calls come only after all windows are created and stored in editor.
    installSettingsCommands(editor);
    installDocumentCommands(editor);
    installKomponentenEigenschaften(editor);
    installPalette(editor);
    installProjectPanel(editor);
    installTranslator(editor);
    installMenueEditor(editor);
}
