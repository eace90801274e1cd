/*
 * Holds the command table, the main menu list and the two tool bar lists as static data and hands
 * them out by reference. befehlsangaben finds a row by using the Befehl value as its index, so the
 * rows must follow the enumerators one for one; an assert checks this in builds without NDEBUG.
 * befehlshinweis joins a row's two hint texts into the stored form. In the tool bar lists,
 * Befehl::Count marks a separator.
 */
#include "gui/app/befehlstabelle.h"

#include <cassert>

namespace {

using C = Befehl;
using P = Befehlsort;

// Columns: id, place, caption, shortcut, tool tip, status text, image index, separator before. Row
// n must hold the enumerator with value n, so a new Befehl needs a row at the same position, e.g.
// Neu is enumerator 4 and row 4. One image can serve two rows, as 7 does for ProjektOeffnen and
// Oeffnen. Several shortcuts share a field separated by "; ", as in "Ctrl+Y; Ctrl+Shift+Z". An
// empty tool tip and status text give an empty hint.
const std::vector<Befehlsinfo> kTable = {
    {C::ProjektNeu, P::MenuDatei, "Projekt Neu", "", "", "", -1, false},
    {C::ProjektOeffnen, P::MenuDatei, "Projekt öffnen", "", "Projekt öffnen", "Projekt öffnen", 7, false},
    {C::ProjektSpeichern, P::MenuDatei, "Projekt speichern", "", "", "", 8, false},
    {C::ProjektSpeichernUnter, P::MenuDatei, "Projekt speichern unter", "", "", "", -1, false},
    {C::Neu, P::MenuDatei, "&Neu", "Ctrl+N", "Neu", "Neue Datei erstellen", 6, true},
    {C::Oeffnen, P::MenuDatei, "Ö&ffnen", "Ctrl+O", "Öffnen", "Eine Datei öffnen", 7, false},
    {C::Schliessen, P::MenuDatei, "S&chließen", "", "Schließen", "Aktuelle Datei schließen", -1, false},
    {C::Speichern, P::MenuDatei, "&Speichern", "Ctrl+S", "Speichern", "Aktuelle Datei speichern", 8, false},
    {C::SpeichernUnter, P::MenuDatei, "Speichern &unter...", "", "Speichern unter",
     "Eine Datei unter einem anderen Namen speichern", -1, false},
    {C::Exportieren, P::MenuDatei, "&Exportieren...", "", "Exportieren",
     "Das ganze Diagramm als Bild (PNG, SVG oder PDF) speichern", -1, true},
    {C::Drucken, P::MenuDatei, "&Drucken...", "Ctrl+P", "Drucken", "Das ganze Diagramm auf eine Seite drucken", -1,
     false},
    {C::Beenden, P::MenuDatei, "&Beenden", "", "Beenden", "Das Programm beenden", -1, true},

    {C::Rueckgaengig, P::MenuBearbeiten, "&Rückgängig", "Ctrl+Z", "Rückgängig", "Den letzten Schritt zurücknehmen",
     22, false},
    {C::Wiederherstellen, P::MenuBearbeiten, "&Wiederherstellen", "Ctrl+Y; Ctrl+Shift+Z", "Wiederherstellen",
     "Den zurückgenommenen Schritt wiederholen", 23, false},
    {C::Ausschneiden, P::MenuBearbeiten, "&Ausschneiden", "Ctrl+X", "Ausschneiden",
     "Das markierte Objekt in die Zwischenablage verschieben", 0, true},
    {C::Kopieren, P::MenuBearbeiten, "&Kopieren", "Ctrl+C", "Kopieren",
     "Das markierte Objekt in die Zwischenablage kopieren", 1, false},
    {C::Einfuegen, P::MenuBearbeiten, "&Einfügen", "Ctrl+V", "Einfügen", "Den Inhalt der Zwischenablage einfügen", 2,
     false},
    {C::Loeschen, P::MenuBearbeiten, "&Löschen", "Del", "Löschen", "Die markierten Blöcke löschen", -1, false},
    {C::AllesAuswaehlen, P::MenuBearbeiten, "Alles aus&wählen", "Ctrl+A", "Alles auswählen",
     "Alle Blöcke des aktiven Diagramms markieren", -1, false},
    {C::Suchen, P::MenuBearbeiten, "&Suchen...", "Ctrl+F", "Suchen", "Im Text des aktiven Fensters suchen; in Diagrammen Blöcke nach Name, Funktion oder Beschreibung",
     -1, true},
    {C::Ersetzen, P::MenuBearbeiten, "Erset&zen...", "Ctrl+H", "Ersetzen",
     "Im Text des aktiven Fensters suchen und ersetzen", -1, false},
    {C::WeiterSuchen, P::MenuBearbeiten, "Weiters&uchen", "F3", "Weitersuchen", "Die nächste Fundstelle suchen", -1,
     false},
    {C::RueckwaertsSuchen, P::MenuBearbeiten, "Rückwär&ts suchen", "Shift+F3", "Rückwärts suchen",
     "Die vorige Fundstelle suchen", -1, false},
    {C::GeheZuZeile, P::MenuBearbeiten, "&Gehe zu Zeile...", "Ctrl+G", "Gehe zu Zeile",
     "Den Cursor an den Anfang einer Zeile setzen", -1, false},

    {C::Vergroessern, P::MenuAnsicht, "Vergrößern", "Ctrl++; Ctrl+=", "Vergrößern", "Das Diagramm größer darstellen",
     -1, false},
    {C::Verkleinern, P::MenuAnsicht, "Verkleinern", "Ctrl+-", "Verkleinern", "Das Diagramm kleiner darstellen", -1,
     false},
    {C::Originalgroesse, P::MenuAnsicht, "Originalgröße", "Ctrl+0", "Originalgröße",
     "Das Diagramm in seiner wahren Größe darstellen", -1, false},
    {C::Einpassen, P::MenuAnsicht, "Einpassen", "Ctrl+9", "Einpassen", "Das ganze Diagramm in das Fenster einpassen",
     -1, false},
    {C::Ausfuehrungsreihenfolge, P::MenuAnsicht, "Ausführungsreihenfolge anzeigen", "", "Ausführungsreihenfolge",
     "Zeigt auf jedem Block seine Stelle in der übersetzten Aufrufreihenfolge; nicht übersetzte Blöcke grau", -1,
     true},
    {C::Meldungen, P::MenuAnsicht, "&Meldungen", "Ctrl+M", "Meldungen",
     "Zeigt die Meldungen der Projektprüfung und des Kompilers", -1, false},

    {C::Ueberlappend, P::MenuFenster, "Ü&berlappend", "", "Überlappend", "", 17, false},
    {C::HorizontalAnordnen, P::MenuFenster, "Hori&zontal anordnen", "", "Horizontal anordnen", "", 15, false},
    {C::VertikalAnordnen, P::MenuFenster, "&Vertikal anordnen", "", "Vertikal anordnen", "", 16, false},
    {C::AlleVerkleinern, P::MenuFenster, "&Alle verkleinern", "", "Alle verkleinern", "", -1, false},
    {C::AlleAnordnen, P::MenuFenster, "Alle an&ordnen", "", "Alle anordnen", "", -1, false},
    {C::AlleSchliessen, P::MenuFenster, "Alle &schließen", "", "", "", -1, false},

    {C::Backupeinstellungen, P::MenuWerkzeuge, "Backupeinstellungen", "", "", "", -1, false},
    {C::Parametertypen, P::MenuWerkzeuge, "Parametertypen", "", "", "", -1, false},
    {C::MenueEditor, P::MenuWerkzeuge, "Menü-Editor", "", "", "", -1, false},
    {C::ProjektPruefen, P::MenuWerkzeuge, "Projekt prüfen", "Ctrl+F7", "Projekt prüfen",
     "Listet jeden Fehler und jede Warnung des Projekts in den Meldungen", -1, true},

    {C::Verzeichnisse, P::MenuEinstellungen, "Verzeichnisse", "", "", "", -1, false},
    {C::PaletteSpeichern, P::MenuEinstellungen, "Palette Speichern", "", "", "", -1, false},
    {C::PaletteVerwerfen, P::MenuEinstellungen, "Palette Änderungen verwerfen", "", "", "", -1, false},

    {C::Info, P::MenuHilfe, "&Info...", "", "Info", "Anzeige von Informationen, Versionsnummer und Copyright-Vermerk",
     -1, false},

    {C::Uebersetzen, P::ToolBar2, "Übersetzen", "", "Übersetzen", "", 4, false},
    {C::Kompilieren, P::ToolBar2, "Kompilieren", "", "Kompilieren", "", 20, false},
    {C::MenueEditorAnzeigen, P::ToolBar2, "Menüeditor anzeigen", "", "Menüeditor anzeigen", "", 21, true},

    {C::VerbindungTrennen, P::ComponentMenu, "Verbindung trennen", "", "", "", -1, false},
    {C::KomponenteLoeschen, P::ComponentMenu, "Komponente Loeschen", "", "", "", -1, false},
    {C::KomponentenEigenschaften, P::ComponentMenu, "Komponenten-Eigenschaften", "", "", "", -1, false},
    {C::KomponenteInsMenue, P::ComponentMenu, "Komponente ins Menü kopieren", "", "", "", -1, false},
    {C::FunktionOeffnen, P::ComponentMenu, "Funktion öffnen", "", "Funktion öffnen",
     "Die Funktionsdatei des Blocks als Text öffnen", -1, false},

    {C::SeiteNeu, P::PageMenu, "Seite neu", "", "", "", -1, false},
    {C::SeiteLoeschen, P::PageMenu, "Seite Löschen", "", "", "", -1, false},
    {C::SeiteUmbenennen, P::PageMenu, "Seite umbenen", "", "", "", -1, false},
    {C::SeiteVerschieben, P::PageMenu, "Seite Verschieben", "", "", "", -1, false},
    {C::SeiteKomponenteNeu, P::PageMenu, "Komponente neu", "", "", "", -1, false},

    {C::VorlageKomponenteNeu, P::TemplateMenu, "Komponente neu", "", "", "", -1, false},
    {C::VorlageKomponenteLoeschen, P::TemplateMenu, "Komponente löschen", "", "", "", -1, false},
    {C::VorlageKomponenteEigenschaften, P::TemplateMenu, "Komponente Eigenschaften", "", "", "", -1, false},
};

// Columns: place, caption with its & accelerator, hint. The order is the order of the menu bar.
// ToolBar2 and the three popup places have no row here, so no main menu collects their commands.
const std::vector<MenuInfo> kMenus = {
    {P::MenuDatei, "&Datei", "Dateibefehle"},
    {P::MenuBearbeiten, "B&earbeiten", "Anweisungen zur Bearbeitung"},
    {P::MenuAnsicht, "&Ansicht", "Darstellung des aktiven Diagramms"},
    {P::MenuFenster, "&Fenster", "Fensterbezogene Anweisungen"},
    {P::MenuWerkzeuge, "Werkzeuge", ""},
    {P::MenuEinstellungen, "Einstellungen", ""},
    {P::MenuHilfe, "&Hilfe", "Hilfethemen"},
};

// Four groups (files, undo, clipboard, window layout), each followed by Count as a separator,
// including one after the last group.
const std::vector<Befehl> kToolBar1 = {C::Neu, C::Oeffnen, C::Speichern, C::Count,
                                        C::Rueckgaengig, C::Wiederherstellen, C::Count,
                                        C::Ausschneiden, C::Kopieren, C::Einfuegen, C::Count,
                                        C::Ueberlappend, C::HorizontalAnordnen, C::VertikalAnordnen, C::Count};

// ProjektPruefen is also a Werkzeuge menu item, so the command appears in both places; a separator
// sets MenueEditorAnzeigen apart.
const std::vector<Befehl> kToolBar2 = {C::Uebersetzen, C::Kompilieren, C::ProjektPruefen, C::Count,
                                        C::MenueEditorAnzeigen};

} // namespace

const std::vector<Befehlsinfo> &befehlstabelle()
{
    // The reference points to static data that lives until the program ends.
    return kTable;
}

const Befehlsinfo &befehlsangaben(Befehl id)
{
    // The index is the enumerator's numeric value.
    const auto index = static_cast<std::size_t>(id);
    // The check holds only while row order matches the enum; Count fails it, since its index
    // equals the table size. With NDEBUG the check is compiled out and the row order is the only
    // guarantee.
    assert(index < kTable.size() && kTable[index].id == id);
    return kTable[index];
}

QString befehlshinweis(const Befehlsinfo &info)
{
    // The table strings are UTF-8 literals such as "Rückgängig", so they are decoded as UTF-8.
    const QString tip = QString::fromUtf8(info.toolTip);
    const QString status = QString::fromUtf8(info.statusText);
    // Examples: Uebersetzen has an empty status text and gives "Übersetzen"; ProjektNeu has both
    // parts empty and gives an empty string.
    if (status.isEmpty())
        return tip;
    if (tip.isEmpty())
        return status;
    // Example: Neu gives "Neu|Neue Datei erstellen".
    return tip + QLatin1Char('|') + status;
}

const std::vector<MenuInfo> &mainMenus()
{
    return kMenus;
}

// Callers read Count entries as separators, not as commands.
const std::vector<Befehl> &toolBar1Buttons()
{
    return kToolBar1;
}

const std::vector<Befehl> &toolBar2Buttons()
{
    return kToolBar2;
}
