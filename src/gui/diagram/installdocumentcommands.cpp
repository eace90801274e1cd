/*
 * Wires the document commands into the editor's main window. It creates DocumentCommands parented
 * to the main form, a FensterDokumentQuelle over them, and the export, undo, zoom and clipboard
 * helpers, each parented to the commands so they go with them. Menu actions are enabled and
 * connected to members through small binding lambdas. The main form's hooks for opening, saving,
 * closing and edit commands are set to call into the same objects. editor.mainForm must be set
 * before the call.
 */
#include "gui/diagram/installdocumentcommands.h"

#include "gui/app/editor.h"
#include "gui/app/tmainform.h"
#include "gui/diagram/documentcommands.h"
#include "gui/diagram/exportbefehle.h"
#include "gui/diagram/fensterdokumentquelle.h"
#include "gui/diagram/undocommands.h"
#include "gui/diagram/zoombefehle.h"
#include "gui/diagram/zwischenablagebefehle.h"

#include <QAction>

void installDocumentCommands(Editor &editor)
{
    TMainForm *main = editor.mainForm;
    // Parented to main, so the commands are destroyed with the main window.
    auto *commands = new DocumentCommands(editor, main->mdiArea(), main->componentMenu(), main);
    editor.documents = commands;
    // The source is not a QObject child, so it is deleted when the commands are destroyed.
    auto *quelle = new FensterDokumentQuelle(*commands);
    editor.dokumentQuelle = quelle;
    QObject::connect(commands, &QObject::destroyed, [quelle, &editor] {
        // The editor's pointer is cleared only when it still names this source, so a source
        // installed later is left in place.
        if (editor.dokumentQuelle == quelle)
            editor.dokumentQuelle = nullptr;
        delete quelle;
    });

    // Each action is enabled here and connected with the commands as context object, so the
    // connection ends when the commands are destroyed.
    const auto bind = [main, commands](Command id, auto run) {
        QAction *action = main->action(id);
        action->setEnabled(true);
        QObject::connect(action, &QAction::triggered, commands, [commands, run] { run(*commands); });
    };
    bind(Command::Neu, [](DocumentCommands &c) { c.Neu(); });
    bind(Command::Oeffnen, [](DocumentCommands &c) { c.Oeffnen(); });
    bind(Command::Speichern, [](DocumentCommands &c) { c.Speichern(); });
    bind(Command::SpeichernUnter, [](DocumentCommands &c) { c.SpeichernUnter(); });
    bind(Command::VerbindungTrennen, [](DocumentCommands &c) { c.VerbindungTrennen(); });
    bind(Command::KomponenteLoeschen, [](DocumentCommands &c) { c.KomponenteLoeschen(); });
    bind(Command::KomponentenEigenschaften, [](DocumentCommands &c) { c.KomponentenEigenschaften(); });

    // Export, print and the call order on the diagram.
    auto *export_ = new ExportBefehle(*commands, editor.drucker, main->action(Command::Ausfuehrungsreihenfolge), commands);
    // Works like bind, but calls an ExportBefehle member through a member-function pointer and
    // drops its bool result.
    const auto bindExport = [main, export_](Command id, bool (ExportBefehle::*run)()) {
        QAction *action = main->action(id);
        action->setEnabled(true);
        QObject::connect(action, &QAction::triggered, export_, [export_, run] { (export_->*run)(); });
    };
    bindExport(Command::Exportieren, &ExportBefehle::Exportieren);
    // Without a printer, the Drucken action is neither connected nor enabled here.
    if (editor.drucker)
        bindExport(Command::Drucken, &ExportBefehle::Drucken);
    // The order action is already connected in ExportBefehle's constructor, so here it is only
    // enabled.
    main->action(Command::Ausfuehrungsreihenfolge)->setEnabled(true);
    new UndoCommands(*commands, main->action(Command::Rueckgaengig), main->action(Command::Wiederherstellen), commands);
    new ZoomBefehle(*commands, main->action(Command::Vergroessern), main->action(Command::Verkleinern),
                    main->action(Command::Originalgroesse), commands);

    // Cut, copy and paste of blocks where no text field has the focus.
    auto *ablage = new ZwischenablageBefehle(*commands, commands);
    // Paste asks whether there is something to paste; cut and copy both ask whether there is
    // something to copy.
    main->editCommandPossible = [ablage](Command id) {
        return id == Command::Einfuegen ? ablage->kannEinfuegen() : ablage->kannKopieren();
    };
    // Any id other than Ausschneiden or Kopieren pastes.
    main->editCommandRun = [ablage](Command id) {
        if (id == Command::Ausschneiden)
            ablage->ausschneiden();
        else if (id == Command::Kopieren)
            ablage->kopieren();
        else
            ablage->einfuegen();
    };
    // Each zustandGeaendert refreshes the main form's edit actions, and the call below sets their
    // first state.
    QObject::connect(ablage, &ZwischenablageBefehle::zustandGeaendert, main, &TMainForm::updateEditCommands);
    main->updateEditCommands();

    // The results of DokumentOeffnen and DokumentSpeichern are dropped. closeQueries passes its
    // answer on, so an "Abbrechen" keeps the main window open.
    main->dokumentOeffnenHook = [commands](const QString &fileName) { commands->DokumentOeffnen(fileName); };
    main->dokumentSpeichernHook = [commands](const QString &fileName) { commands->DokumentSpeichern(fileName); };
    main->closeQueries = [commands] { return commands->closeQueries(); };
}
