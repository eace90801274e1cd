#pragma once

#include "core/menu/menuemodell.h"
#include "core/menu/parametertypen.h"
#include "core/project/projekt.h"
#include "gui/app/ablageziel.h"
#include "gui/app/schliessabfrage.h"
#include "gui/project/projektwechselfrage.h"

#include <QStringList>

#include <memory>

class Aenderungsaufsicht;
class Wiederherstellung;
class AskUser;
class DokumentBefehle;
class DokumentQuelle;
class Druckdialog;
class FileOperations;
class Herkunftsanzeige;
class Meldungsfenster;
class PaletteController;
class QSettings;
class SettingsStore;
class TFormBackup;
class TFormBackupVerzeichnis;
class TFormBackupWiederherstellen;
class TFormBildauswahl;
class TFormDateiauswahl;
class TFormFunktionsauswahl;
class TFormKomponentenEigenschaften;
class TFormMenue;
class TFormPaletteKomponentenEigenschaften;
class TFormPaletteSeiteverschieben;
class TFormParametertypen;
class TFormsortieren;
class TFrameZellenBearbeiten;
class TMainForm;
class TSeiteumbenennen;
class Textansicht;
class TVerzeichniseinstellung;
class RueckgaengigBefehle;
class ZuletztMenue;
class ZwischenablageBefehle;

// The application title shown in the task bar.
inline constexpr const char *kApplicationTitle = "QZZiduvividozavode";

// The composition root of the editor: it creates the models, the services
// and the single-instance windows once, in their fixed order, and connects
// them. It is the one place that knows every window; each window gets in its
// constructor only what it uses, and what one window asks of another is a
// signal connected here or a small interface answered here. The main window
// is not shown yet.
class EditorAufbau : private Schliessabfrage, private Ablageziel, private Projektwechselfrage
{
public:
    // What the editor is built on, made by main() (tests: by their fixture).
    struct Dienste
    {
        SettingsStore &settings;
        AskUser &ask;
        Druckdialog *drucker = nullptr; // null: "&Drucken..." stays disabled
        QString programDirectory;       // where verzeichnisse.txt and Parametertypen.txt lie
        QString programPath;            // the editor's own executable
        FileOperations *fileOperations = nullptr; // backup and restore; null: the real file system
        QSettings *benutzer = nullptr; // the user's settings (files opened last); null: kept for this run only
        QString wiederherstellungsbereich{}; // the crash recovery area; empty: no crash recovery
    };

    explicit EditorAufbau(const Dienste &dienste);
    // The main window goes, and every window with it.
    ~EditorAufbau() override;

    EditorAufbau(const EditorAufbau &) = delete;
    EditorAufbau &operator=(const EditorAufbau &) = delete;

    const Dienste &dienste() const { return m_dienste; }
    // The class names of the windows, in the order they were created.
    const QStringList &creationOrder() const { return m_creationOrder; }

    TMainForm *mainForm() const { return m_mainForm; }
    DokumentBefehle *dokumente() const { return m_dokumente; }
    // "The document for this path" of the translation and the project check:
    // the open window's, else one read from the file without a window.
    DokumentQuelle *dokumentQuelle() const;
    PaletteController *palette() const { return m_palette; }
    MenueModell *menue() { return &m_menue; } // the open project's menu, which a translation run uses
    TFrameZellenBearbeiten *frameZellen() const { return m_frameZellen; } // the project panel
    Meldungsfenster *meldungen() const { return m_meldungen; } // the "Meldungen" panel at the bottom
    Herkunftsanzeige *herkunftsanzeige() const { return m_herkunftsanzeige; }
    ZuletztMenue *zuletzt() const { return m_zuletzt; } // "Zuletzt geöffnet" in "Datei"
    // What happens when another program changes an open file.
    Aenderungsaufsicht *aenderungsaufsicht() const { return m_aufsicht; }
    // Crash recovery; null without a recovery area or when it cannot be made.
    Wiederherstellung *wiederherstellung() const { return m_wiederherstellung; }

    TFormDateiauswahl *formDateiauswahl() const { return m_formDateiauswahl; }
    TFormKomponentenEigenschaften *formKomponentenEigenschaften() const { return m_formKomponentenEigenschaften; }
    TFormsortieren *formsortieren() const { return m_formsortieren; }
    TSeiteumbenennen *seiteumbenennen() const { return m_seiteumbenennen; }
    TFormPaletteKomponentenEigenschaften *formPaletteKomponentenEigenschaften() const
    {
        return m_formPaletteKomponentenEigenschaften;
    }
    TFormBildauswahl *formBildauswahl() const { return m_formBildauswahl; }
    TFormBackup *formBackup() const { return m_formBackup; }
    TVerzeichniseinstellung *verzeichniseinstellung() const { return m_verzeichniseinstellung; }
    TFormBackupWiederherstellen *formBackupWiederherstellen() const { return m_formBackupWiederherstellen; }
    TFormBackupVerzeichnis *formBackupVerzeichnis() const { return m_formBackupVerzeichnis; }
    TFormFunktionsauswahl *formFunktionsauswahl() const { return m_formFunktionsauswahl; }
    TFormPaletteSeiteverschieben *formPaletteSeiteverschieben() const { return m_formPaletteSeiteverschieben; }
    TFormMenue *formMenue() const { return m_formMenue; }
    TFormParametertypen *formParametertypen() const { return m_formParametertypen; }
    Textansicht *ausgabeansicht() const { return m_ausgabeansicht; } // the output file, read-only

private:
    // What the main window asks before it closes.
    bool fensterSchliessen() override;
    bool speichern() override;
    // Cut, copy and paste of blocks where no text field has the focus.
    bool kann(Befehl befehl) const override;
    void ausfuehren(Befehl befehl) override;
    // Asked by the project panel before another project replaces the open one.
    bool projektWechselErlaubt() override;

    void fensterErzeugen();
    template <typename Window>
    Window *erzeugt(const char *className, Window *window);
    void dokumenteVerbinden();
    void paletteVerbinden();
    void einstellungenVerbinden();
    void projektVerbinden();
    void uebersetzerVerbinden();
    void menueVerbinden();
    void zuletztVerbinden();
    void aenderungenVerbinden();
    void wiederherstellungVerbinden();
    void menueBeobachten();
    void projektBeobachten();
    void paletteBeobachten();

    Dienste m_dienste;
    QStringList m_creationOrder;
    MenueModell m_menue;
    Projekt m_projekt;
    Parametertypenliste m_parametertypen;
    std::unique_ptr<DokumentQuelle> m_dokumentQuelle; // the translation's: reads without windows
    std::unique_ptr<DokumentQuelle> m_menueQuelle;    // the menu editor's: opens windows

    TMainForm *m_mainForm = nullptr;
    DokumentBefehle *m_dokumente = nullptr;
    ZwischenablageBefehle *m_ablage = nullptr;
    RueckgaengigBefehle *m_rueckgaengig = nullptr;
    PaletteController *m_palette = nullptr;
    TFrameZellenBearbeiten *m_frameZellen = nullptr;
    Meldungsfenster *m_meldungen = nullptr;
    Herkunftsanzeige *m_herkunftsanzeige = nullptr;
    ZuletztMenue *m_zuletzt = nullptr;
    TFormDateiauswahl *m_formDateiauswahl = nullptr;
    TFormKomponentenEigenschaften *m_formKomponentenEigenschaften = nullptr;
    TFormsortieren *m_formsortieren = nullptr;
    TSeiteumbenennen *m_seiteumbenennen = nullptr;
    TFormPaletteKomponentenEigenschaften *m_formPaletteKomponentenEigenschaften = nullptr;
    TFormBildauswahl *m_formBildauswahl = nullptr;
    TFormBackup *m_formBackup = nullptr;
    TVerzeichniseinstellung *m_verzeichniseinstellung = nullptr;
    TFormBackupWiederherstellen *m_formBackupWiederherstellen = nullptr;
    TFormBackupVerzeichnis *m_formBackupVerzeichnis = nullptr;
    TFormFunktionsauswahl *m_formFunktionsauswahl = nullptr;
    TFormPaletteSeiteverschieben *m_formPaletteSeiteverschieben = nullptr;
    TFormMenue *m_formMenue = nullptr;
    TFormParametertypen *m_formParametertypen = nullptr;
    Textansicht *m_ausgabeansicht = nullptr;
    Aenderungsaufsicht *m_aufsicht = nullptr;
    Wiederherstellung *m_wiederherstellung = nullptr;
};
