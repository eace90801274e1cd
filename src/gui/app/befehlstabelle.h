#pragma once

#include <QString>
#include <vector>

// Every command of the main window, its place, caption, short-cut, hints and
// image, in the order of the menus. Menus, tool bars and context menus are built
// from this one table, and the tests check it from here too.
enum class Befehl {
    // "&Datei"
    ProjektNeu, ProjektOeffnen, ProjektSpeichern, ProjektSpeichernUnter,
    Neu, Oeffnen, Schliessen, Speichern, SpeichernUnter, Exportieren, Drucken, Beenden,
    // "B&earbeiten"
    Rueckgaengig, Wiederherstellen, Ausschneiden, Kopieren, Einfuegen, Loeschen, AllesAuswaehlen,
    Suchen, Ersetzen, WeiterSuchen, RueckwaertsSuchen, GeheZuZeile,
    // "&Ansicht"
    Vergroessern, Verkleinern, Originalgroesse, Einpassen, Ausfuehrungsreihenfolge, Meldungen,
    // "&Fenster"
    Ueberlappend, HorizontalAnordnen, VertikalAnordnen, AlleVerkleinern, AlleAnordnen, AlleSchliessen,
    // "Werkzeuge"
    Backupeinstellungen, Parametertypen, MenueEditor, ProjektPruefen,
    // "Einstellungen"
    Verzeichnisse, PaletteSpeichern, PaletteVerwerfen,
    // "&Hilfe"
    Info,
    // tool bar 2
    Uebersetzen, Kompilieren, MenueEditorAnzeigen,
    // component menu (PopupMenu1)
    VerbindungTrennen, KomponenteLoeschen, KomponentenEigenschaften, KomponenteInsMenue, FunktionOeffnen,
    // palette page menu (PopupMenu2)
    SeiteNeu, SeiteLoeschen, SeiteUmbenennen, SeiteVerschieben, SeiteKomponenteNeu,
    // palette template menu (PopupMenu3)
    VorlageKomponenteNeu, VorlageKomponenteLoeschen, VorlageKomponenteEigenschaften,
    Count
};

// Where a command hangs.
enum class Befehlsort { MenuDatei, MenuBearbeiten, MenuAnsicht, MenuFenster, MenuWerkzeuge, MenuEinstellungen, MenuHilfe,
                        ToolBar2, ComponentMenu, PageMenu, TemplateMenu };

struct Befehlsinfo
{
    Befehl id;
    Befehlsort place;
    const char *caption;    // with its & accelerator
    const char *shortcut;   // "Ctrl+N", several separated by "; ", or empty
    const char *toolTip;    // short part of the hint
    const char *statusText; // long part of the hint, shown in the status bar
    int image;              // index into the main image list, -1 for none
    bool separatorBefore;   // a menu separator precedes the item
};

const std::vector<Befehlsinfo> &befehlstabelle();
const Befehlsinfo &befehlsangaben(Befehl id);

// The hint as stored: tool tip and status bar text joined by a bar; one part
// alone serves for both.
QString befehlshinweis(const Befehlsinfo &info);

struct MenuInfo
{
    Befehlsort place;
    const char *caption;
    const char *hint;
};
// The main menus in their order.
const std::vector<MenuInfo> &mainMenus();

// Tool bar 1: the commands of its buttons, Count marks a separator.
const std::vector<Befehl> &toolBar1Buttons();
const std::vector<Befehl> &toolBar2Buttons();
