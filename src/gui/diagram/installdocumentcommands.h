#pragma once

struct Editor;

// Creates the document commands for the editor's main window, stores them in
// editor.documents and connects them: "&Neu", "Ö&ffnen", "&Speichern",
// "Speichern &unter...", the component menu's "Verbindung trennen",
// "Komponente Loeschen" and "Komponenten-Eigenschaften", the main window's
// DokumentOeffnen / DokumentSpeichern and the close queries of the document
// windows, the zoom commands of "&Ansicht", and cut, copy and paste of blocks (ZwischenablageBefehle) where no
// text field has the focus. Needs editor.mainForm.
void installDocumentCommands(Editor &editor);
