#include "gui/app/editoraufbau.h"

#include "core/diagram/diagrammdokument.h"
#include "core/menu/menuedateien.h"
#include "core/palette/palette.h"
#include "core/settings/fileoperations.h"
#include "core/settings/settingsstore.h"
#include "gui/app/aenderungsaufsicht.h"
#include "gui/app/tmainform.h"
#include "gui/app/wiederherstellung.h"
#include "gui/app/zuletztmenue.h"
#include "gui/common/askuser.h"
#include "gui/diagram/auswahlbefehle.h"
#include "gui/diagram/blocksuchfenster.h"
#include "gui/diagram/dokumentbefehle.h"
#include "gui/diagram/exportbefehle.h"
#include "gui/diagram/fensterdokumentquelle.h"
#include "gui/diagram/rueckgaengigbefehle.h"
#include "gui/diagram/textbefehle.h"
#include "gui/diagram/tmdichild.h"
#include "gui/diagram/zoombefehle.h"
#include "gui/diagram/zwischenablagebefehle.h"
#include "gui/menu/tformmenue.h"
#include "gui/menu/tformparametertypen.h"
#include "gui/palette/palettecontroller.h"
#include "gui/palette/tformbildauswahl.h"
#include "gui/palette/tformdateiauswahl.h"
#include "gui/palette/tformfunktionsauswahl.h"
#include "gui/palette/tformkomponenteneigenschaften.h"
#include "gui/palette/tformpalettekomponenteneigenschaften.h"
#include "gui/palette/tformpaletteseiteverschieben.h"
#include "gui/palette/tseiteumbenennen.h"
#include "gui/project/tframezellenbearbeiten.h"
#include "gui/settings/tformbackup.h"
#include "gui/settings/tformbackupverzeichnis.h"
#include "gui/settings/tformbackupwiederherstellen.h"
#include "gui/settings/tverzeichniseinstellung.h"
#include "gui/text/textansicht.h"
#include "gui/translator/herkunftsanzeige.h"
#include "gui/translator/meldungsfenster.h"
#include "gui/translator/tformsortieren.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStatusBar>
#include <QUndoGroup>
#include <QUndoStack>

namespace {

// Enables a main window command and runs 'run' on 'receiver' when it is
// triggered.
template <typename Receiver, typename Run>
void binden(TMainForm &main, Befehl id, Receiver *receiver, Run run)
{
    QAction *action = main.action(id);
    action->setEnabled(true);
    QObject::connect(action, &QAction::triggered, receiver, run);
}

// Opens at the main window's top-left corner, modally.
void amHauptfensterZeigen(const TMainForm &main, QDialog &dialog)
{
    dialog.move(main.pos());
    dialog.exec();
}

} // namespace

EditorAufbau::EditorAufbau(const Dienste &dienste) : m_dienste(dienste)
{
    fensterErzeugen();
    dokumenteVerbinden();
    paletteVerbinden();
    einstellungenVerbinden();
    projektVerbinden();
    uebersetzerVerbinden();
    menueVerbinden();
    zuletztVerbinden();
    aenderungenVerbinden();
    wiederherstellungVerbinden();
}

EditorAufbau::~EditorAufbau()
{
    delete m_mainForm; // the other windows and the subsystems' objects are its children
}

DokumentQuelle *EditorAufbau::dokumentQuelle() const
{
    return m_dokumentQuelle.get();
}

template <typename Window>
Window *EditorAufbau::erzeugt(const char *className, Window *window)
{
    m_creationOrder << QString::fromLatin1(className);
    return window;
}

void EditorAufbau::fensterErzeugen()
{
    SettingsStore &settings = m_dienste.settings;
    AskUser &ask = m_dienste.ask;
    FileOperations &dateien = m_dienste.fileOperations ? *m_dienste.fileOperations : FileOperations::real();
    const QString &programm = m_dienste.programDirectory;

    m_mainForm = erzeugt("TMainForm", new TMainForm(ask, *this, *this, m_dienste.programPath, programm));
    TMainForm *main = m_mainForm;
    // The document windows and their documents, which several windows use.
    m_dokumente = new DokumentBefehle(settings, ask, main->mdiArea(), main->componentMenu(), main);
    // The translation and the check read the cells without opening windows;
    // the menu editor's parameter numbers go into windows the user can save.
    using Ungeoeffnet = FensterDokumentQuelle::Ungeoeffnet;
    m_dokumentQuelle = std::make_unique<FensterDokumentQuelle>(*m_dokumente, Ungeoeffnet::Lesen);
    m_menueQuelle = std::make_unique<FensterDokumentQuelle>(*m_dokumente, Ungeoeffnet::Oeffnen);
    // The "Meldungen" panel at the bottom, hidden until something is reported.
    m_meldungen = new Meldungsfenster(main);
    main->addDockWidget(Qt::BottomDockWidgetArea, m_meldungen);
    m_meldungen->hide();

    // The windows in their fixed order; a window may read the ones before it.
    m_formDateiauswahl = erzeugt("TFormDateiauswahl", new TFormDateiauswahl(settings, main));
    m_formKomponentenEigenschaften = erzeugt(
        "TFormKomponentenEigenschaften", new TFormKomponentenEigenschaften(settings, ask, *m_dokumente, main));
    m_formsortieren =
        erzeugt("TFormsortieren", new TFormsortieren(settings, ask, m_projekt, m_menue, m_parametertypen,
                                                     *m_dokumentQuelle, *m_dokumente, *m_meldungen, programm, main));
    m_seiteumbenennen = erzeugt("TSeiteumbenennen", new TSeiteumbenennen(ask, main));
    m_formPaletteKomponentenEigenschaften = erzeugt("TFormPaletteKomponentenEigenschaften",
                                                    new TFormPaletteKomponentenEigenschaften(settings, ask, main));
    m_formBildauswahl = erzeugt("TFormBildauswahl", new TFormBildauswahl(settings, ask, main));
    m_formBackup = erzeugt("TFormBackup", new TFormBackup(settings, ask, dateien, main));
    m_verzeichniseinstellung =
        erzeugt("TVerzeichniseinstellung", new TVerzeichniseinstellung(settings, ask, programm, main));
    m_formBackupWiederherstellen =
        erzeugt("TFormBackupWiederherstellen",
                new TFormBackupWiederherstellen(settings, ask, dateien, *m_formBackup, main));
    m_formBackupVerzeichnis = erzeugt("TFormBackupVerzeichnis", new TFormBackupVerzeichnis(main));
    m_formFunktionsauswahl = erzeugt("TFormFunktionsauswahl", new TFormFunktionsauswahl(settings, ask, main));
    m_formPaletteSeiteverschieben =
        erzeugt("TFormPaletteSeiteverschieben", new TFormPaletteSeiteverschieben(main));
    m_formMenue = erzeugt("TFormMenue", new TFormMenue(m_menue, m_parametertypen, settings, ask, *m_dokumente,
                                                       *m_menueQuelle, main));
    m_formParametertypen =
        erzeugt("TFormParametertypen", new TFormParametertypen(m_parametertypen, ask, programm, main));

    // The translator's output file, shown read-only.
    m_ausgabeansicht = new Textansicht(ask, main);

    // The project panel in the main window's left panel.
    m_frameZellen = new TFrameZellenBearbeiten(m_projekt, settings, ask, *m_dokumente, *m_formDateiauswahl, *this,
                                               main->projectPanel());
    main->projectPanel()->layout()->addWidget(m_frameZellen);
}

// "&Neu", "Ö&ffnen", "&Speichern", "Speichern &unter...", the component
// menu's "Verbindung trennen", "Komponente Loeschen" and
// "Komponenten-Eigenschaften", the main window's DokumentOeffnen /
// DokumentSpeichern, export, print and the call order, undo and redo, the zoom
// commands of "&Ansicht", find, replace and go to line in a BASIC text, the
// block search, cut, copy, paste, delete and select all of blocks, and
// "Funktion öffnen" from the component menu and the function picker.
void EditorAufbau::dokumenteVerbinden()
{
    TMainForm &main = *m_mainForm;
    DokumentBefehle *dokumente = m_dokumente;
    binden(main, Befehl::Neu, dokumente, [dokumente] { dokumente->Neu(); });
    binden(main, Befehl::Oeffnen, dokumente, &DokumentBefehle::Oeffnen);
    binden(main, Befehl::Speichern, dokumente, &DokumentBefehle::Speichern);
    binden(main, Befehl::SpeichernUnter, dokumente, &DokumentBefehle::SpeichernUnter);
    binden(main, Befehl::VerbindungTrennen, dokumente, &DokumentBefehle::VerbindungTrennen);
    binden(main, Befehl::KomponenteLoeschen, dokumente, &DokumentBefehle::KomponenteLoeschen);
    binden(main, Befehl::KomponentenEigenschaften, dokumente, &DokumentBefehle::KomponentenEigenschaften);
    binden(main, Befehl::FunktionOeffnen, dokumente, &DokumentBefehle::FunktionOeffnen);
    QObject::connect(m_formFunktionsauswahl, &TFormFunktionsauswahl::funktionOeffnenGewuenscht, dokumente,
                     [dokumente](const QString &pfad) { dokumente->funktionsdateiOeffnen(pfad); });
    QObject::connect(&main, &TMainForm::dokumentOeffnenGewuenscht, dokumente,
                     [dokumente](const QString &fileName) { dokumente->DokumentOeffnen(fileName); });
    QObject::connect(&main, &TMainForm::dokumentSpeichernGewuenscht, dokumente,
                     [dokumente](const QString &fileName) { dokumente->DokumentSpeichern(fileName); });

    auto *export_ = new ExportBefehle(*dokumente, m_dienste.ask, m_dienste.drucker,
                                      main.action(Befehl::Ausfuehrungsreihenfolge), dokumente);
    binden(main, Befehl::Exportieren, export_, &ExportBefehle::Exportieren);
    if (m_dienste.drucker)
        binden(main, Befehl::Drucken, export_, &ExportBefehle::Drucken);
    main.action(Befehl::Ausfuehrungsreihenfolge)->setEnabled(true);
    // One undo group: the commands act on the stack of what the user edits now.
    m_rueckgaengig = new RueckgaengigBefehle(*dokumente, *new QUndoGroup(dokumente), main.action(Befehl::Rueckgaengig),
                                             main.action(Befehl::Wiederherstellen), dokumente);
    auto *zoom = new ZoomBefehle(*dokumente, main.action(Befehl::Vergroessern), main.action(Befehl::Verkleinern),
                                 main.action(Befehl::Originalgroesse), main.action(Befehl::Einpassen), dokumente);
    // The active diagram's zoom at the right of the status bar.
    auto *zoomAnzeige = new QLabel(zoom->anzeige());
    zoomAnzeige->setObjectName(QStringLiteral("ZoomAnzeige"));
    main.statusBar()->addPermanentWidget(zoomAnzeige);
    QObject::connect(zoom, &ZoomBefehle::anzeigeGeaendert, zoomAnzeige, &QLabel::setText);

    new TextBefehle(*dokumente,
                    {main.action(Befehl::Suchen), main.action(Befehl::Ersetzen), main.action(Befehl::WeiterSuchen),
                     main.action(Befehl::RueckwaertsSuchen), main.action(Befehl::GeheZuZeile)},
                    dokumente);
    new Blocksuchfenster(m_dienste.settings, m_dienste.ask, *dokumente, m_projekt, *main.action(Befehl::Suchen),
                         *main.action(Befehl::WeiterSuchen), *main.action(Befehl::RueckwaertsSuchen), &main);

    new AuswahlBefehle(*dokumente, *main.action(Befehl::Loeschen), *main.action(Befehl::AllesAuswaehlen), dokumente);
    m_ablage = new ZwischenablageBefehle(*dokumente, m_dienste.ask, dokumente);
    QObject::connect(m_ablage, &ZwischenablageBefehle::zustandGeaendert, &main, &TMainForm::updateEditCommands);
    main.updateEditCommands();

    // The pickers come after the properties windows in the creation order.
    m_formKomponentenEigenschaften->setAuswahlfenster(m_formBildauswahl, m_formFunktionsauswahl);
    m_formPaletteKomponentenEigenschaften->setAuswahlfenster(m_formBildauswahl, m_formFunktionsauswahl);
}

// The palette strip in the main window's page control and its commands, read
// at the first showing and after a restore that brought a palette back, a
// template placed into the active document by a double click, and undo.
void EditorAufbau::paletteVerbinden()
{
    TMainForm &main = *m_mainForm;
    PaletteBefehle befehle;
    befehle.seiteNeu = main.action(Befehl::SeiteNeu);
    befehle.seiteLoeschen = main.action(Befehl::SeiteLoeschen);
    befehle.seiteUmbenennen = main.action(Befehl::SeiteUmbenennen);
    befehle.seiteVerschieben = main.action(Befehl::SeiteVerschieben);
    befehle.seiteKomponenteNeu = main.action(Befehl::SeiteKomponenteNeu);
    befehle.vorlageKomponenteNeu = main.action(Befehl::VorlageKomponenteNeu);
    befehle.vorlageKomponenteLoeschen = main.action(Befehl::VorlageKomponenteLoeschen);
    befehle.vorlageKomponenteEigenschaften = main.action(Befehl::VorlageKomponenteEigenschaften);
    befehle.paletteSpeichern = main.action(Befehl::PaletteSpeichern);
    befehle.paletteVerwerfen = main.action(Befehl::PaletteVerwerfen);
    befehle.seitenMenue = main.pageMenu();
    befehle.vorlagenMenue = main.templateMenu();
    PaletteController *palette = m_palette = new PaletteController(
        m_dienste.settings, m_dienste.ask, *main.pageControl(), befehle,
        {*m_seiteumbenennen, *m_formPaletteSeiteverschieben, *m_formPaletteKomponentenEigenschaften}, &main);
    DokumentBefehle *dokumente = m_dokumente;
    QObject::connect(palette, &PaletteController::vorlagePlatzieren, dokumente,
                     [dokumente](const TKomponente &vorlage) { dokumente->vorlagePlatzieren(vorlage); });
    QObject::connect(&main, &TMainForm::erstmalsGezeigt, palette, [palette] { palette->laden(true); });
    QObject::connect(m_formBackupWiederherstellen, &TFormBackupWiederherstellen::paletteWiederhergestellt, palette,
                     [palette] { palette->laden(false); });
    // After a palette edit undo and redo act on the palette, in its
    // properties window too, until the user goes to another place.
    QUndoStack &stapel = palette->palette().undoStack();
    m_rueckgaengig->stapelNachBearbeitung(stapel);
    m_rueckgaengig->fensterStapel(m_formPaletteKomponentenEigenschaften, stapel);
    m_formPaletteKomponentenEigenschaften->addActions(
        {main.action(Befehl::Rueckgaengig), main.action(Befehl::Wiederherstellen)});
}

// "Verzeichnisse" and "Backupeinstellungen", the backup window's neighbours,
// and the automatic backup when the main window closes.
void EditorAufbau::einstellungenVerbinden()
{
    TMainForm &main = *m_mainForm;
    TVerzeichniseinstellung *verzeichnisse = m_verzeichniseinstellung;
    TFormBackup *backup = m_formBackup;
    binden(main, Befehl::Verzeichnisse, verzeichnisse,
           [&main, verzeichnisse] { amHauptfensterZeigen(main, *verzeichnisse); });
    QObject::connect(verzeichnisse, &TVerzeichniseinstellung::hilfeGewuenscht, &main, &TMainForm::showHelp);
    binden(main, Befehl::Backupeinstellungen, backup, [&main, backup] { amHauptfensterZeigen(main, *backup); });
    QObject::connect(backup, &TFormBackup::verzeichnisWaehlen, m_formBackupVerzeichnis,
                     &TFormBackupVerzeichnis::waehlen);
    QObject::connect(m_formBackupVerzeichnis, &TFormBackupVerzeichnis::gewaehlt, backup,
                     &TFormBackup::setVerzeichnis);
    QObject::connect(backup, &TFormBackup::wiederherstellenGewuenscht, m_formBackupWiederherstellen,
                     &QDialog::exec);
    // Closing the backup window writes every setting, also those typed into
    // the directory settings and never saved there.
    QObject::connect(backup, &TFormBackup::geschlossen, verzeichnisse,
                     &TVerzeichniseinstellung::EinstellungenSpeichern);
    // The main window closes after the palette was written, so the backup
    // holds it.
    const SettingsStore *settings = &m_dienste.settings;
    QObject::connect(&main, &TMainForm::schliesst, backup, [settings, backup] {
        if (settings->automatischeDatensicherung())
            backup->Button2Click();
    });
}

// The project commands of "Datei", the project asked for (or the one named on
// the command line opened) at the first activation, undo in the project panel.
void EditorAufbau::projektVerbinden()
{
    TMainForm &main = *m_mainForm;
    TFrameZellenBearbeiten *panel = m_frameZellen;
    // While the project panel has the focus, and after an edit of the project
    // (its tool bar takes no focus), undo and redo act on the project.
    m_rueckgaengig->bereichStapel(panel, m_projekt.undoStack());
    m_rueckgaengig->stapelNachBearbeitung(m_projekt.undoStack());
    binden(main, Befehl::ProjektNeu, panel, &TFrameZellenBearbeiten::ActionProjektNeuExecute);
    binden(main, Befehl::ProjektOeffnen, panel, &TFrameZellenBearbeiten::ActionProjektLadenExecute);
    // "Projekt speichern" and "Projekt speichern unter" both ask for the name.
    binden(main, Befehl::ProjektSpeichern, panel, &TFrameZellenBearbeiten::ActionProjektSpeichernExecute);
    binden(main, Befehl::ProjektSpeichernUnter, panel, &TFrameZellenBearbeiten::ActionProjektSpeichernExecute);
    QObject::connect(&main, &TMainForm::projektAbfragen, panel, &TFrameZellenBearbeiten::ActionProjektLadenExecute);
    QObject::connect(&main, &TMainForm::projektOeffnenGewuenscht, panel, &TFrameZellenBearbeiten::projektLaden);
}

// "Übersetzen", "Kompilieren" and "Projekt prüfen"; the run selects each cell
// in the project panel as it translates it; "Ausgabe öffnen" shows the output
// file. A double-click in the "Meldungen" panel leads to the block, the BASIC
// line, the menu entry (in the menu editor) or the line of the output file.
void EditorAufbau::uebersetzerVerbinden()
{
    TMainForm &main = *m_mainForm;
    TFormsortieren *uebersetzer = m_formsortieren;
    binden(main, Befehl::Uebersetzen, uebersetzer, &TFormsortieren::ActionUebersetzenExecute);
    binden(main, Befehl::Kompilieren, uebersetzer, &TFormsortieren::ActionKompilierenExecute);
    binden(main, Befehl::ProjektPruefen, uebersetzer, &TFormsortieren::ActionProjektPruefenExecute);
    Meldungsfenster *meldungen = m_meldungen;
    binden(main, Befehl::Meldungen, meldungen, &Meldungsfenster::zeigen);
    Herkunftsanzeige *anzeige = m_herkunftsanzeige =
        new Herkunftsanzeige(m_dienste.settings, m_dienste.ask, *m_dokumente, *m_ausgabeansicht, &main);
    QObject::connect(meldungen, &Meldungsfenster::zielGewaehlt, anzeige, &Herkunftsanzeige::zeigen);
    TFormMenue *menue = m_formMenue;
    MenueModell *modell = &m_menue;
    QObject::connect(anzeige, &Herkunftsanzeige::menueeintragZeigen, menue, [menue, modell](int position) {
        menue->zeigen();
        if (MenueKnoten *knoten = modell->vorordnung().value(position - 1))
            menue->auswaehlen(knoten);
    });
    Textansicht *ansicht = m_ausgabeansicht;
    QObject::connect(uebersetzer, &TFormsortieren::ausgabeOeffnenGewuenscht, ansicht,
                     [ansicht](const QString &pfad) { ansicht->zeigen(pfad); });
}

// "Menü-Editor", its tool button, "Komponente ins Menü kopieren" and
// "Werkzeuge" / "Parametertypen"; the menu follows the open project; the type
// names go from the parameter types window to the menu editor's type field.
void EditorAufbau::menueVerbinden()
{
    TMainForm &main = *m_mainForm;
    TFormMenue *menue = m_formMenue;
    TFormParametertypen *typen = m_formParametertypen;
    binden(main, Befehl::MenueEditor, menue, &TFormMenue::zeigen);
    binden(main, Befehl::MenueEditorAnzeigen, menue, &TFormMenue::zeigen);
    binden(main, Befehl::Parametertypen, typen, &TFormParametertypen::ausHauptmenueOeffnen);
    binden(main, Befehl::KomponenteInsMenue, menue, &TFormMenue::komponenteInsMenue);
    QObject::connect(m_frameZellen, &TFrameZellenBearbeiten::projektGewechselt, menue,
                     [menue] { menue->projektGewechselt(); });
    QObject::connect(menue, &TFormMenue::parametertypenBearbeitenGewuenscht, typen,
                     &TFormParametertypen::ausMenueeditorOeffnen);
    QObject::connect(typen, &TFormParametertypen::typnamenGeaendert, menue, &TFormMenue::setTypnamen);
    QObject::connect(typen, &TFormParametertypen::typGewaehlt, menue, &TFormMenue::typSetzen);
    typen->gelesenenNamenMelden();
    // While the menu editor is the active window, undo and redo (and their
    // keys there) act on the menu.
    m_rueckgaengig->fensterStapel(menue, m_menue.undoStack());
    menue->addActions({main.action(Befehl::Rueckgaengig), main.action(Befehl::Wiederherstellen)});
}

// "Zuletzt geöffnet" in "Datei", before "&Beenden": the projects the panel
// opens and the documents opened or saved under a name go in; an entry opens
// as the project or as a document (the open window of that file, if any).
void EditorAufbau::zuletztVerbinden()
{
    TMainForm &main = *m_mainForm;
    QMenu *datei = main.menu(Befehlsort::MenuDatei);
    const QList<QAction *> eintraege = datei->actions();
    const qsizetype beenden = eintraege.indexOf(main.action(Befehl::Beenden));
    QAction *vor = beenden > 0 && eintraege.at(beenden - 1)->isSeparator() ? eintraege.at(beenden - 1)
                                                                            : main.action(Befehl::Beenden);
    ZuletztMenue *zuletzt = m_zuletzt = new ZuletztMenue(*datei, vor, m_dienste.benutzer, &main);
    TFrameZellenBearbeiten *panel = m_frameZellen;
    DokumentBefehle *dokumente = m_dokumente;
    QObject::connect(panel, &TFrameZellenBearbeiten::projektGewechselt, zuletzt, &ZuletztMenue::geoeffnet);
    QObject::connect(dokumente, &DokumentBefehle::dateiGeoeffnet, zuletzt, &ZuletztMenue::geoeffnet);
    QObject::connect(zuletzt, &ZuletztMenue::projektOeffnenGewuenscht, panel, &TFrameZellenBearbeiten::projektLaden);
    QObject::connect(zuletzt, &ZuletztMenue::dokumentOeffnenGewuenscht, dokumente, [dokumente](const QString &pfad) {
        const QFileInfo gewaehlt(pfad);
        for (TMDIChild *fenster : dokumente->dokumente()) {
            if (!fenster->unbenannt() && QFileInfo(fenster->titel()) == gewaehlt) {
                dokumente->mdiArea()->setActiveSubWindow(fenster->subWindow());
                return;
            }
        }
        dokumente->DokumentOeffnen(pfad);
    });
}

// Files changed by another program: the document windows (followed by the
// document commands themselves), the open project's file and menu files, and
// the palette file; each save asks before it writes over a newer file.
void EditorAufbau::aenderungenVerbinden()
{
    TMainForm &main = *m_mainForm;
    Aenderungsaufsicht *aufsicht = m_aufsicht =
        new Aenderungsaufsicht(*m_dokumente, m_dienste.ask, main, *main.statusBar(), &main);
    TFormMenue *menue = m_formMenue;
    menue->schreibfreigabe = [aufsicht, menue](const QStringList &dateien) {
        return aufsicht->ueberschreibenErlaubt(dateien, menue);
    };
    QObject::connect(menue, &TFormMenue::gespeichert, aufsicht, [this] { menueBeobachten(); });
    QObject::connect(m_frameZellen, &TFrameZellenBearbeiten::projektGewechselt, aufsicht, [this] {
        projektBeobachten();
        menueBeobachten();
    });
    QObject::connect(m_frameZellen, &TFrameZellenBearbeiten::projektGespeichert, aufsicht, [this] { projektBeobachten(); });
    // After the palette controller has read or written the file.
    QObject::connect(&main, &TMainForm::erstmalsGezeigt, aufsicht, [this] { paletteBeobachten(); });
    for (QAction *action : {main.action(Befehl::PaletteSpeichern), main.action(Befehl::PaletteVerwerfen)})
        QObject::connect(action, &QAction::triggered, aufsicht, [this] { paletteBeobachten(); });
    QObject::connect(m_formBackupWiederherstellen, &TFormBackupWiederherstellen::paletteWiederhergestellt, aufsicht,
                     [this] { paletteBeobachten(); });
}

// Crash recovery: the states of the menu and the cell list follow the open
// project and go when they are saved.
void EditorAufbau::wiederherstellungVerbinden()
{
    if (m_dienste.wiederherstellungsbereich.isEmpty())
        return;
    auto *wiederherstellung = new Wiederherstellung(m_dienste.wiederherstellungsbereich, *m_dokumente, m_menue,
                                                    m_projekt, m_mainForm);
    QString fehler;
    if (!wiederherstellung->starten(&fehler)) {
        m_dienste.ask.showMessage(nullptr, fehler);
        delete wiederherstellung;
        return;
    }
    m_wiederherstellung = wiederherstellung;
    QObject::connect(m_frameZellen, &TFrameZellenBearbeiten::projektGewechselt, wiederherstellung,
                     &Wiederherstellung::projektGeoeffnet);
    QObject::connect(m_formMenue, &TFormMenue::gespeichert, wiederherstellung, &Wiederherstellung::menueGespeichert);
    QObject::connect(m_frameZellen, &TFrameZellenBearbeiten::projektGespeichert, wiederherstellung,
                     &Wiederherstellung::projektGespeichert);
    TFormMenue *menue = m_formMenue;
    MenueModell *modell = &m_menue;
    QObject::connect(wiederherstellung, &Wiederherstellung::menueWiederhergestellt, menue, [menue, modell] {
        if (!modell->istLeer())
            menue->auswaehlen(modell->wurzel(0));
    });
    AskUser *ask = &m_dienste.ask;
    TMainForm *main = m_mainForm;
    QObject::connect(wiederherstellung, &Wiederherstellung::fehler, main,
                     [ask, main](const QString &text) { ask->showMessage(main, text); });
}

void EditorAufbau::menueBeobachten()
{
    TFormMenue *menue = m_formMenue;
    const QString projekt = m_projekt.pfad();
    if (projekt.isEmpty()) {
        m_aufsicht->abmelden(menue);
        return;
    }
    MenueModell *modell = &m_menue;
    Aenderungsaufsicht::Beobachtung beobachtung;
    beobachtung.dateien = {menueDateiname(projekt, QStringLiteral(".QZ3")),
                           menueDateiname(projekt, QStringLiteral(".QZ4"))};
    beobachtung.geaendert = [modell] { return modell->geaendert(); };
    beobachtung.neuLaden = [this, menue] {
        menue->projektGewechselt();
        menueBeobachten();
    };
    beobachtung.alsGeaendertMarkieren = [modell] { modell->setGeaendert(true); };
    m_aufsicht->anmelden(menue, beobachtung);
}

void EditorAufbau::projektBeobachten()
{
    TFrameZellenBearbeiten *panel = m_frameZellen;
    const QString projekt = m_projekt.pfad();
    if (projekt.isEmpty()) {
        m_aufsicht->abmelden(panel);
        return;
    }
    Aenderungsaufsicht::Beobachtung beobachtung;
    beobachtung.dateien = {projekt};
    beobachtung.geaendert = [this] { return m_projekt.geaendert(); };
    // Read again as "Projekt öffnen" reads it; the menu follows.
    beobachtung.neuLaden = [panel, projekt] { panel->projektLaden(projekt); };
    beobachtung.alsGeaendertMarkieren = [this] { m_projekt.alsGeaendertMarkieren(); };
    m_aufsicht->anmelden(panel, beobachtung);
}

void EditorAufbau::paletteBeobachten()
{
    PaletteController *palette = m_palette;
    if (palette->geladeneDatei().isEmpty()) {
        m_aufsicht->abmelden(palette);
        return;
    }
    Aenderungsaufsicht::Beobachtung beobachtung;
    beobachtung.dateien = {palette->geladeneDatei()};
    // The palette is written whenever the editor closes, so it always counts
    // as holding edits of its own: the user is asked before it is read again.
    beobachtung.geaendert = [] { return true; };
    beobachtung.neuLaden = [this, palette] {
        palette->laden(false);
        paletteBeobachten();
    };
    m_aufsicht->anmelden(palette, beobachtung);
}

bool EditorAufbau::fensterSchliessen()
{
    // The documents first; unsaved menu and project changes once they agreed
    // to close.
    return m_dokumente->closeQueries() && m_formMenue->menueSchliessenAbfrage()
           && m_frameZellen->projektSchliessenAbfrage();
}

bool EditorAufbau::speichern()
{
    // A palette file changed by another program is kept when the user says so.
    const QString datei = m_palette->geladeneDatei();
    if (!datei.isEmpty() && !m_aufsicht->ueberschreibenErlaubt({datei}, m_mainForm))
        return true;
    return m_palette->speichern();
}

bool EditorAufbau::kann(Befehl befehl) const
{
    if (!m_ablage)
        return false;
    return befehl == Befehl::Einfuegen ? m_ablage->kannEinfuegen() : m_ablage->kannKopieren();
}

void EditorAufbau::ausfuehren(Befehl befehl)
{
    if (befehl == Befehl::Ausschneiden)
        m_ablage->ausschneiden();
    else if (befehl == Befehl::Kopieren)
        m_ablage->kopieren();
    else
        m_ablage->einfuegen();
}

bool EditorAufbau::projektWechselErlaubt()
{
    return m_formMenue->menueSchliessenAbfrage();
}
