#pragma once

struct Editor;

// Connects "Verzeichnisse" and "Backupeinstellungen" of the main window to their
// windows, and makes the automatic backup when the main window closes.
void installSettingsCommands(Editor &editor);
