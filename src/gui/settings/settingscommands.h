#pragma once

struct Editor;

// Connects "Verzeichnisse" of the main window to the directory settings dialog.
void installSettingsCommands(Editor &editor);
