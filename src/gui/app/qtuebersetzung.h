#pragma once

class QCoreApplication;

// Loads Qt's own German texts (file dialogs, standard buttons, the context
// menus of text fields) and makes German the default locale. Returns false when
// the translations are not installed; the editor then runs with Qt's English.
bool installGermanQtTranslations(QCoreApplication &app);
