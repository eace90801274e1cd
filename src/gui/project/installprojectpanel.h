#pragma once

struct Editor;

// Puts the project panel into the main window's left panel, stores it in
// editor.frameZellen and connects the project commands of the menu "Datei"
// and the open dialog at the main window's first activation. Needs
// editor.mainForm and editor.documents.
void installProjectPanel(Editor &editor);
