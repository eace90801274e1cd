#pragma once

#include "core/project/projekt.h"
#include "gui/project/zellenbaum.h"

#include <QHash>
#include <QWidget>

class AskUser;
class DokumentBefehle;
class Projektwechselfrage;
class QAction;
class QLineEdit;
class QToolBar;
class QToolButton;
class SettingsStore;
class TFormDateiauswahl;

// The project panel on the main window's left: the fields Name, Beschreibung
// and Datei of the selected cell, the cell list and its tool bar, and the
// project commands. It shows and edits the open project. Selecting a cell
// opens its document (or brings its window to the front); every question goes
// through the AskUser.
class TFrameZellenBearbeiten : public QWidget
{
    Q_OBJECT
public:
    // projekt: the open project; settings: the work directory the cells'
    // files lie in; dokumente: the document windows a selected cell opens in;
    // dateiauswahl: the picker of a cell's file; frage: asked before another
    // project replaces the open one.
    TFrameZellenBearbeiten(Projekt &projekt, const SettingsStore &settings, AskUser &ask, DokumentBefehle &dokumente,
                           TFormDateiauswahl &dateiauswahl, Projektwechselfrage &frage, QWidget *parent = nullptr);

    Projekt &projekt() { return m_projekt; }
    // The path of the project file, empty for a new project ("Noname").
    QString projektpfad() const { return m_projekt.pfad(); }

    QLineEdit *Edit1 = nullptr; // Name
    QLineEdit *Edit2 = nullptr; // Beschreibung
    QLineEdit *Edit3 = nullptr; // Datei
    QToolButton *SpeedButton1 = nullptr;
    ZellenBaum *TreeView1 = nullptr;
    QToolBar *ToolBar1 = nullptr;
    QAction *ActionZelleEinfuegen = nullptr;
    QAction *ActionZelleloeschen = nullptr;
    QAction *ActionProjektSpeichern = nullptr;
    QAction *ActionProjektLaden = nullptr;

    void ActionProjektNeuExecute();
    void ActionProjektLadenExecute();
    // Opens the project file as the open project (after the menu question),
    // as "Projekt öffnen" does once a file was chosen; a file that cannot be
    // read is shown and the panel keeps what was read.
    void projektLaden(const QString &pfad);
    void ActionProjektSpeichernExecute();
    void ActionZelleEinfuegenExecute();
    void ActionZelleloeschenExecute();
    void SpeedButton1Click();
    // Before the project goes (another one opened, the editor closed): a
    // changed project asks "Projekt speichern?"; false when the user cancels
    // or saving failed.
    bool projektSchliessenAbfrage();

    // The selected cell, or nullptr.
    Projekt::Knoten *ausgewaehlt() const;
    // Selects the cell at a position of the project order and performs the
    // selection behaviour, also when it was selected already. False when
    // there is no such cell.
    bool zelleWaehlen(int position);
    // Carries out a drop of the cell list.
    void ablegen(QTreeWidgetItem *gezogen, ZellenBaum::Ablage ablage, QTreeWidgetItem *ziel);
    QTreeWidgetItem *eintrag(const Projekt::Knoten *knoten) const { return m_eintraege.value(knoten); }

signals:
    // Another project became the open one (opened or new), with its path
    // (empty for "Noname"): the menu follows the project.
    void projektGewechselt(const QString &pfad);
    // The project was written to its file.
    void projektGespeichert(const QString &pfad);

private:
    void TreeView1Change();
    void neuAufbauen();
    void auswaehlen(Projekt::Knoten *knoten);
    void setHauptfenstertitel(const QString &titel);
    void aenderungZeigen();
    // After an undo or redo: the fields show the selected cell again.
    void felderZeigen();
    bool speichern();
    QString dateiWaehlen();

    Projekt &m_projekt;
    const SettingsStore &m_settings;
    AskUser &m_ask;
    DokumentBefehle &m_dokumente;
    TFormDateiauswahl &m_dateiauswahl;
    Projektwechselfrage &m_frage;
    QHash<const Projekt::Knoten *, QTreeWidgetItem *> m_eintraege;
    QHash<const QTreeWidgetItem *, Projekt::Knoten *> m_knoten;
    bool m_aufbau = false;
};
