#pragma once

struct Editor;

// Creates the single-instance windows once, in their fixed order (each may read
// the ones created before it), and connects the commands of the subsystems to
// the main window. The main window is not shown yet.
void createEditorWindows(Editor &editor);

// The application title shown in the task bar.
inline constexpr const char *kApplicationTitle = "QZZiduvividozavode";
