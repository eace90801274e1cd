#pragma once

#include "gui/app/befehlstabelle.h"
#include "gui/app/startdateien.h"

#include <QMainWindow>

class Ablageziel;
class AskUser;
class HilfeFenster;
class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QSplitter;
class QTabWidget;
class QToolBar;
class Schliessabfrage;

// The main window: a multiple-document frame whose menus, tool bars and
// context menus are built from the command table. It stays thin: the
// composition root connects its actions and signals to the subsystems.
class TMainForm : public QMainWindow
{
    Q_OBJECT
public:
    // schliessen: asked before the window closes; ablage: cut, copy and paste
    // where no text field has the focus; programPath: the title until a
    // project is opened; programDirectory: where the manual is looked for
    // first.
    TMainForm(AskUser &ask, Schliessabfrage &schliessen, Ablageziel &ablage, const QString &programPath,
              const QString &programDirectory, QWidget *parent = nullptr);
    ~TMainForm() override;

    QAction *action(Befehl id) const { return m_actions[static_cast<int>(id)]; }
    QMdiArea *mdiArea() const { return m_mdiArea; }
    QMenu *componentMenu() const { return m_componentMenu; } // "PopupMenu1"
    QMenu *pageMenu() const { return m_pageMenu; }           // "PopupMenu2"
    QMenu *templateMenu() const { return m_templateMenu; }   // "PopupMenu3"
    QTabWidget *pageControl() const { return m_pageControl; } // "PageControl1"
    QWidget *projectPanel() const { return m_projectPanel; }  // left panel, 153 wide
    QSplitter *splitter() const { return m_splitter; }
    QToolBar *toolBar1() const { return m_toolBar1; }
    QToolBar *toolBar2() const { return m_toolBar2; }
    QMenu *menu(Befehlsort place) const;

    bool ersterStart() const { return m_ersterStart; }

    // The files named on the command line, opened at the first activation: the
    // project in place of asking for one, then the documents.
    void setStartdateien(const Startdateien &dateien) { m_startdateien = dateien; }

    // The document windows in the order of the child-window list.
    QList<QMdiSubWindow *> dokumentfenster() const;

    // Open a document window for a file / save the active one: asked of the
    // document commands by the signals below.
    void DokumentOeffnen(const QString &fileName);
    void DokumentSpeichern(const QString &fileName);

    // Enables cut, copy and paste as the focused text field or the Ablageziel
    // says.
    void updateEditCommands();

    // Opens the user manual at a section (an anchor; empty for its start) in
    // the help window, or says where the manual was looked for when it is
    // missing. "&Info..." opens it at the start, F1 in any window of the editor
    // at the section of the window that has the focus.
    void showHelp(const QString &abschnitt = QString());
    HilfeFenster *hilfeFenster() const { return m_hilfe; }
    // Where the manual is looked for, in order (tests point it elsewhere).
    QStringList handbuchOrte;

signals:
    void dokumentOeffnenGewuenscht(const QString &fileName);
    void dokumentSpeichernGewuenscht(const QString &fileName);
    // The first showing: the palette is loaded.
    void erstmalsGezeigt();
    // The first activation without a project on the command line: a project
    // is asked for.
    void projektAbfragen();
    // The first activation with a project on the command line: it is opened
    // without asking.
    void projektOeffnenGewuenscht(const QString &pfad);
    // The window closes (everything asked agreed): the automatic backup runs.
    void schliesst();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildActions();
    void buildMenus();
    void buildControlBar();
    void buildCentralArea();
    void connectWindowCommands();
    void connectEditCommands();
    void updateWindowCommands();
    void runEditCommand(Befehl id);
    void fillWindowMenu();
    void closeAllDocuments();
    void firstActivation();

    AskUser &m_ask;
    Schliessabfrage &m_schliessen;
    Ablageziel &m_ablage;
    QList<QAction *> m_actions;
    QList<QMenu *> m_menus;
    QMenu *m_componentMenu = nullptr;
    QMenu *m_pageMenu = nullptr;
    QMenu *m_templateMenu = nullptr;
    QToolBar *m_toolBar1 = nullptr;
    QToolBar *m_toolBar2 = nullptr;
    QTabWidget *m_pageControl = nullptr;
    QWidget *m_projectPanel = nullptr;
    QSplitter *m_splitter = nullptr;
    QMdiArea *m_mdiArea = nullptr;
    bool m_ersterStart = true;
    Startdateien m_startdateien;
    HilfeFenster *m_hilfe = nullptr;
    bool m_shown = false;
};
