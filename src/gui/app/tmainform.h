#pragma once

#include "gui/app/commandtable.h"

#include <QMainWindow>
#include <functional>

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QSplitter;
class QTabWidget;
class QToolBar;
struct Editor;

// The main window: a multiple-document frame whose menus, tool bars and
// context menus are built from the command table. It stays thin: subsystems
// connect to its actions and install the hooks below.
class TMainForm : public QMainWindow
{
    Q_OBJECT
public:
    static constexpr const char *kHelpFile = "C:\\Programme\\QZRereridizireze\\Hilfe\\QZHELP.HLP";
    static constexpr int kHelpContext = 1000;

    explicit TMainForm(Editor &editor, QWidget *parent = nullptr);
    ~TMainForm() override;

    QAction *action(Command id) const { return m_actions[static_cast<int>(id)]; }
    QMdiArea *mdiArea() const { return m_mdiArea; }
    QMenu *componentMenu() const { return m_componentMenu; } // "PopupMenu1"
    QMenu *pageMenu() const { return m_pageMenu; }           // "PopupMenu2"
    QMenu *templateMenu() const { return m_templateMenu; }   // "PopupMenu3"
    QTabWidget *pageControl() const { return m_pageControl; } // "PageControl1"
    QWidget *projectPanel() const { return m_projectPanel; }  // left panel, 153 wide
    QSplitter *splitter() const { return m_splitter; }
    QToolBar *toolBar1() const { return m_toolBar1; }
    QToolBar *toolBar2() const { return m_toolBar2; }
    QMenu *menu(CommandPlace place) const;

    bool ersterStart() const { return m_ersterStart; }

    // The document windows in the order of the child-window list.
    QList<QMdiSubWindow *> documentWindows() const;

    // Open a document window for a file / save the active one: forwarded to the
    // document commands through the hooks below once they are installed.
    void DokumentOeffnen(const QString &fileName);
    void DokumentSpeichern(const QString &fileName);
    std::function<void(const QString &)> dokumentOeffnenHook;
    std::function<void(const QString &)> dokumentSpeichernHook;

    // Hooks the subsystems install. Unset hooks are skipped.
    std::function<void()> onShowFirst;        // show handler: palette load
    std::function<void()> onFirstActivation;  // first activation: open project
    std::function<bool()> closeQueries;       // every document's close query; false = stay open
    std::function<bool()> saveOnClose;        // palette save; false = stay open, no backup
    std::function<void()> backupOnClose;      // backup when "automatische Datensicherung" is ticked

    // Cut, copy and paste where no text field has the focus (the blocks of a
    // diagram window), installed by the document commands: whether the
    // command can act now, and the command itself. Unset: they do nothing.
    std::function<bool(Command)> editCommandPossible;
    std::function<void(Command)> editCommandRun;
    // Enables cut, copy and paste as the focused text field or the hooks say.
    void updateEditCommands();

    // The help command: opens the help file at the topic, or explains that it is missing.
    void showHelp(int helpContext, const QString &topic = QString());

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildActions();
    void buildMenus();
    void buildControlBar();
    void buildCentralArea();
    void connectWindowCommands();
    void connectEditCommands();
    void updateWindowCommands();
    void runEditCommand(Command id);
    void fillWindowMenu();
    void closeAllDocuments();
    void firstActivation();

    Editor &m_editor;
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
    bool m_shown = false;
};
