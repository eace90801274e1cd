#pragma once

#include <QStringList>

class AskUser;
class Druckdialog;
class FileOperations;
class SettingsStore;
class DocumentCommands;
class DokumentQuelle;
class PaletteController;

class TMainForm;
class TFormDateiauswahl;
class TFormKomponentenEigenschaften;
class TFormsortieren;
class TSeiteumbenennen;
class TFormPaletteKomponentenEigenschaften;
class TFormBildauswahl;
class TFormBackup;
class TVerzeichniseinstellung;
class TFormBackupWiederherstellen;
class TFormBackupVerzeichnis;
class TFormFunktionsauswahl;
class TFormPaletteSeiteverschieben;
class MenueModell;
class TFormMenue;
class TFormParametertypen;
class TFrameZellenBearbeiten;

// The editor's shared parts: the services and the single-instance windows,
// created once at start in the order below and alive until the editor ends.
// Every window gets this object in its constructor and reaches the windows
// created before it through it.
struct Editor
{
    SettingsStore *settings = nullptr;
    AskUser *ask = nullptr;
    Druckdialog *drucker = nullptr; // null: "&Drucken..." stays disabled
    QString programDirectory; // where verzeichnisse.txt and Parametertypen.txt lie
    QString programPath;      // the editor's own executable
    FileOperations *fileOperations = nullptr; // backup and restore; null: the real file system

    // Subsystem controllers installed after the windows exist.
    DocumentCommands *documents = nullptr;
    // "The document for this path": the open window's, else a new window's.
    DokumentQuelle *dokumentQuelle = nullptr;
    PaletteController *palette = nullptr;

    TMainForm *mainForm = nullptr;
    TFormDateiauswahl *formDateiauswahl = nullptr;
    TFormKomponentenEigenschaften *formKomponentenEigenschaften = nullptr;
    TFormsortieren *formsortieren = nullptr;
    TSeiteumbenennen *seiteumbenennen = nullptr;
    TFormPaletteKomponentenEigenschaften *formPaletteKomponentenEigenschaften = nullptr;
    TFormBildauswahl *formBildauswahl = nullptr;
    TFormBackup *formBackup = nullptr;
    TVerzeichniseinstellung *verzeichniseinstellung = nullptr;
    TFormBackupWiederherstellen *formBackupWiederherstellen = nullptr;
    TFormBackupVerzeichnis *formBackupVerzeichnis = nullptr;
    TFormFunktionsauswahl *formFunktionsauswahl = nullptr;
    TFormPaletteSeiteverschieben *formPaletteSeiteverschieben = nullptr;
    TFormMenue *formMenue = nullptr;
    TFormParametertypen *formParametertypen = nullptr;
    TFrameZellenBearbeiten *frameZellen = nullptr;
    MenueModell *menue = nullptr; // the open project's menu, which a translation run uses // the project panel, inside the main window

    QStringList creationOrder; // class names, in the order the windows were created
};
