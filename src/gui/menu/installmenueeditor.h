#pragma once

struct Editor;

// Connects the main window's "Menü-Editor", its tool button and "Werkzeuge" /
// "Parametertypen" to the two windows, and asks about unsaved menu changes
// when the main window closes (after the documents' own questions). Needs
// editor.mainForm, editor.formMenue and editor.formParametertypen.
void installMenueEditor(Editor &editor);
