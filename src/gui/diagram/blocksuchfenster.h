#pragma once

#include "core/diagram/blocksuche.h"

#include <QDialog>
#include <QPointer>

class AskUser;
class DokumentBefehle;
class Projekt;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class SettingsStore;
class TMDIChild;

// "Suchen..." and "Weitersuchen" where no BASIC text window is active: finds
// blocks by name, function file or description (Blocksuche) in the active
// diagram or in every cell of the project, and lists the hits. Choosing a hit
// opens its cell (or brings its window to the front), selects the block and
// scrolls it into view, and the properties window follows it; "Weitersuchen"
// (F3) goes to the next hit, "Rückwärts suchen" (Shift+F3) to the one before.
// In a text window these commands stay the text's find bar's.
class Blocksuchfenster : public QDialog
{
    Q_OBJECT
public:
    Blocksuchfenster(SettingsStore &settings, AskUser &ask, DokumentBefehle &dokumente, const Projekt &projekt,
                     QAction &suchen, QAction &weiterSuchen, QAction &rueckwaertsSuchen, QWidget *parent = nullptr);

    enum class Bereich { AktivesDiagramm, Projekt };
    void setBereich(Bereich bereich);

    // Shows the window with the search text selected.
    void zeigen();
    // Runs the search for the text typed and goes to the first hit.
    void suchen();
    // Goes to the next hit (after the last one to the first); without hits,
    // shows the window.
    void weiter();
    // Goes to the hit before (before the first to the last); without hits,
    // shows the window.
    void zurueck();
    // Goes to hit 'nummer' (from 0) of the list.
    void gehZu(int nummer);

    const QList<Blocksuche::Treffer> &treffer() const { return m_treffer; }
    QLineEdit *suchfeld() const { return m_text; }
    QListWidget *liste() const { return m_liste; }
    QLabel *hinweis() const { return m_hinweis; }

private:
    // The command belongs to the find bar: a BASIC text window is active.
    bool textfensterAktiv() const;

    SettingsStore &m_settings;
    AskUser &m_ask;
    DokumentBefehle &m_dokumente;
    const Projekt &m_projekt;
    QLineEdit *m_text;
    QComboBox *m_bereich;
    QListWidget *m_liste;
    QLabel *m_hinweis;
    QList<Blocksuche::Treffer> m_treffer;
    QPointer<TMDIChild> m_fenster; // the diagram searched alone
    int m_aktuell = -1;
};
