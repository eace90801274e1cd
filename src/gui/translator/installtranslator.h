#pragma once

struct Editor;

// Connects "Übersetzen" and "Kompilieren" to the translator window and keeps
// the menu that a run translates with the open project: after a project is
// opened or started anew, the menu in memory is that project's, read from its
// .QZ3/.QZ4 when they exist, else empty. Creates editor.menue when no one has.
// Needs editor.mainForm, editor.formsortieren and editor.frameZellen.
void installTranslator(Editor &editor);
