/*
 * The editor's main window. Its actions, menus and toolbars come from befehlstabelle and
 * mainMenus. The central area is a splitter holding the project panel and an MDI area for
 * documents. Edit commands go to the focused text field, or otherwise to the Ablageziel. F1
 * anywhere in the application opens the manual at the section for the focused widget, through an
 * application-wide event filter. On first show it clears the tab pages and emits erstmalsGezeigt.
 * On first activation it opens the start files. Closing must pass both Schliessabfrage queries.
 */
#include "gui/app/tmainform.h"

#include "gui/app/ablageziel.h"
#include "gui/app/hilfeabschnitt.h"
#include "gui/app/hilfefenster.h"
#include "gui/app/mainicons.h"
#include "gui/app/schliessabfrage.h"
#include "gui/common/askuser.h"
#include "gui/common/fensteranordnung.h"
#include "gui/common/textfield.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QKeyEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>

#include <type_traits>
#include <utility>

namespace {

// A window's title as its frame shows it: the changed mark "[*]" becomes "*"
// while the window holds changes, "[*][*]" stands for the text "[*]".
QString angezeigterTitel(const QWidget &fenster)
{
    // For example, with the window modified, "Spiel[*]" shows as "Spiel*". "a[*][*]b" is split at
    // the pair into "a" and "b" and joined back as the literal "a[*]b".
    const QString marke = QStringLiteral("[*]");
    QStringList teile = fenster.windowTitle().split(marke + marke);
    for (QString &teil : teile)
        teil.replace(marke, fenster.isWindowModified() ? QStringLiteral("*") : QString());
    return teile.join(marke);
}

} // namespace

TMainForm::TMainForm(AskUser &ask, Schliessabfrage &schliessen, Ablageziel &ablage, const QString &programPath,
                     const QString &programDirectory, QWidget *parent)
    : QMainWindow(parent), m_ask(ask), m_schliessen(schliessen), m_ablage(ablage)
{
    setObjectName(QStringLiteral("MainForm"));
    // The title is the editor's own executable until a project is opened.
    setWindowTitle(programPath);
    // Actions must exist before the menus, toolbars and connect functions, since those look them
    // up through action().
    buildActions();
    buildMenus();
    buildControlBar();
    buildCentralArea();
    statusBar()->setFixedHeight(24);
    statusBar()->setSizeGripEnabled(true);
    connectWindowCommands();
    connectEditCommands();
    // Arms firstActivation, which opens the start files once.
    m_ersterStart = true;
    // The leading :: calls the free function, because the member has the same name.
    handbuchOrte = ::handbuchOrte(programDirectory);
    // F1 in every window of the editor, modal dialogs included.
    qApp->installEventFilter(this);
}

TMainForm::~TMainForm()
{
    // Focus, clipboard and child-window signals still fire while the base class
    // tears the widgets down; by then this is no TMainForm any more.
    qApp->removeEventFilter(this);
    disconnect(qApp, nullptr, this, nullptr);
    disconnect(QApplication::clipboard(), nullptr, this, nullptr);
    // This includes actions, the MDI area and the help window, whose signals are connected to this
    // window.
    const auto children = findChildren<QObject *>();
    for (QObject *child : children)
        disconnect(child, nullptr, this, nullptr);
}

void TMainForm::buildActions()
{
    for (const Befehlsinfo &info : befehlstabelle()) {
        auto *act = new QAction(QString::fromUtf8(info.caption), this);
        // The object name comes from the numeric command id; id 5 gives "Action5".
        act->setObjectName(QStringLiteral("Action%1").arg(static_cast<int>(info.id)));
        // An empty shortcut string is skipped. A non-empty one may hold several sequences.
        if (*info.shortcut)
            act->setShortcuts(QKeySequence::listFromString(QString::fromLatin1(info.shortcut)));
        const QString tip = QString::fromUtf8(info.toolTip);
        const QString status = QString::fromUtf8(info.statusText);
        // One part alone serves as tool tip and status text.
        act->setToolTip(tip.isEmpty() ? status : tip);
        act->setStatusTip(status.isEmpty() ? tip : status);
        // A negative image index means no icon.
        if (info.image >= 0)
            act->setIcon(mainIcon(info.image));
        // Commands stay disabled until the subsystem that carries them connects.
        act->setEnabled(false);
        m_actions.append(act);
    }
    // Commands the main window carries itself.
    action(Befehl::Beenden)->setEnabled(true);
    action(Befehl::Info)->setEnabled(true);
    // Beenden closes the window, so quitting also goes through the queries in closeEvent.
    connect(action(Befehl::Beenden), &QAction::triggered, this, &QWidget::close);
    // Called with no section argument.
    connect(action(Befehl::Info), &QAction::triggered, this,
            [this] { showHelp(); });
}

// Searches mainMenus for the place. m_menus is filled in the same order in buildMenus, so index i
// is that menu. The result is null for a place that has no menu-bar entry.
QMenu *TMainForm::menu(Befehlsort place) const
{
    const auto &menus = mainMenus();
    for (int i = 0; i < int(menus.size()); ++i) {
        if (menus[i].place == place)
            return m_menus.value(i);
    }
    return nullptr;
}

void TMainForm::buildMenus()
{
    for (const MenuInfo &info : mainMenus()) {
        QMenu *m = menuBar()->addMenu(QString::fromUtf8(info.caption));
        m->setToolTipsVisible(true);
        m->menuAction()->setStatusTip(QString::fromUtf8(info.hint));
        m_menus.append(m);
    }
    // Three context menus that are not part of the menu bar.
    m_componentMenu = new QMenu(this);
    m_componentMenu->setObjectName(QStringLiteral("PopupMenu1"));
    m_pageMenu = new QMenu(this);
    m_pageMenu->setObjectName(QStringLiteral("PopupMenu2"));
    m_templateMenu = new QMenu(this);
    m_templateMenu->setObjectName(QStringLiteral("PopupMenu3"));

    for (const Befehlsinfo &info : befehlstabelle()) {
        QMenu *target = nullptr;
        switch (info.place) {
        case Befehlsort::ComponentMenu: target = m_componentMenu; break;
        case Befehlsort::PageMenu: target = m_pageMenu; break;
        case Befehlsort::TemplateMenu: target = m_templateMenu; break;
        // ToolBar2 commands get no menu entry, only their toolbar button.
        case Befehlsort::ToolBar2: break;
        default: target = menu(info.place); break;
        }
        // Places without a menu are skipped.
        if (!target)
            continue;
        if (info.separatorBefore)
            target->addSeparator();
        target->addAction(action(info.id));
    }
    // Copying a block from its context menu.
    m_componentMenu->addSeparator();
    // Kopieren also stays in its regular menu, since one action can sit in several menus.
    m_componentMenu->addAction(action(Befehl::Kopieren));
    QMenu *windowMenu = menu(Befehlsort::MenuFenster);
    // The list of windows is rebuilt each time the Window menu opens.
    connect(windowMenu, &QMenu::aboutToShow, this, &TMainForm::fillWindowMenu);
}

void TMainForm::buildControlBar()
{
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("ControlBar1"));
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    // In a button list, Befehl::Count marks a separator.
    auto makeToolBar = [this, bar](const std::vector<Befehl> &buttons, const QString &name) {
        auto *tb = new QToolBar(name, bar);
        tb->setObjectName(name);
        tb->setIconSize(QSize(16, 16));
        tb->setFixedHeight(28);
        for (Befehl c : buttons) {
            if (c == Befehl::Count)
                tb->addSeparator();
            else
                tb->addAction(action(c));
        }
        return tb;
    };
    m_toolBar1 = makeToolBar(toolBar1Buttons(), QStringLiteral("ToolBar1"));
    m_toolBar2 = makeToolBar(toolBar2Buttons(), QStringLiteral("ToolBar2"));
    layout->addWidget(m_toolBar1, 0, Qt::AlignTop);
    layout->addWidget(m_toolBar2, 0, Qt::AlignTop);

    m_pageControl = new QTabWidget(bar);
    m_pageControl->setObjectName(QStringLiteral("PageControl1"));
    // A right click on the tabs opens the page menu at the clicked point, mapped to screen
    // coordinates.
    m_pageControl->setContextMenuPolicy(Qt::CustomContextMenu);
    m_pageControl->setDocumentMode(true);
    connect(m_pageControl, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { m_pageMenu->popup(m_pageControl->mapToGlobal(pos)); });
    // Stretch 1 gives the tab widget all leftover width, while the toolbars keep their size.
    layout->addWidget(m_pageControl, 1);

    auto *top = new QToolBar(QStringLiteral("ControlBar"), this);
    top->setObjectName(QStringLiteral("ControlBar"));
    top->setMovable(false);
    top->setFloatable(false);
    // The bar's toggle action is disabled, so the user cannot hide the bar from a toolbar context
    // menu.
    top->toggleViewAction()->setEnabled(false);
    top->addWidget(bar);
    addToolBar(Qt::TopToolBarArea, top);
}

void TMainForm::buildCentralArea()
{
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("Splitter1"));
    m_splitter->setHandleWidth(3);
    m_splitter->setOpaqueResize(true); // the panel follows the drag live
    m_projectPanel = new QWidget(m_splitter);
    m_projectPanel->setObjectName(QStringLiteral("Panel1"));
    auto *panelLayout = new QHBoxLayout(m_projectPanel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    m_mdiArea = new QMdiArea(m_splitter);
    m_mdiArea->setObjectName(QStringLiteral("ClientArea"));
    m_mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_splitter->addWidget(m_projectPanel);
    m_splitter->addWidget(m_mdiArea);
    // When the window is resized, only the MDI area grows or shrinks; the project panel keeps its
    // width.
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    // Neither side can be dragged down to zero width.
    m_splitter->setChildrenCollapsible(false);
    m_splitter->setSizes({153, 800});
    setCentralWidget(m_splitter);
}

QList<QMdiSubWindow *> TMainForm::dokumentfenster() const
{
    // Creation order keeps the numbering of the Window menu and the closing order stable when
    // windows are activated.
    return m_mdiArea->subWindowList(QMdiArea::CreationOrder);
}

void TMainForm::connectWindowCommands()
{
    connect(action(Befehl::Schliessen), &QAction::triggered, m_mdiArea, &QMdiArea::closeActiveSubWindow);
    connect(action(Befehl::Ueberlappend), &QAction::triggered, this, [this] { kaskadiere(m_mdiArea); });
    connect(action(Befehl::HorizontalAnordnen), &QAction::triggered, this, [this] {
        // One above the other, each the full width.
        const auto windows = m_mdiArea->subWindowList();
        if (windows.isEmpty())
            return;
        // Integer division: a 500-pixel viewport with 3 windows gives 166 pixels each, leaving 2
        // pixels unused at the bottom.
        const int h = m_mdiArea->viewport()->height() / int(windows.size());
        const int w = m_mdiArea->viewport()->width();
        for (int i = 0; i < windows.size(); ++i) {
            // A minimised or maximised window is restored first, so the new geometry takes effect.
            windows[i]->showNormal();
            windows[i]->setGeometry(0, i * h, w, h);
        }
    });
    connect(action(Befehl::VertikalAnordnen), &QAction::triggered, this, [this] {
        // Side by side, each the full height.
        const auto windows = m_mdiArea->subWindowList();
        if (windows.isEmpty())
            return;
        const int w = m_mdiArea->viewport()->width() / int(windows.size());
        const int h = m_mdiArea->viewport()->height();
        for (int i = 0; i < windows.size(); ++i) {
            windows[i]->showNormal();
            windows[i]->setGeometry(i * w, 0, w, h);
        }
    });
    connect(action(Befehl::AlleVerkleinern), &QAction::triggered, this, [this] {
        for (QMdiSubWindow *w : m_mdiArea->subWindowList())
            w->showMinimized();
    });
    connect(action(Befehl::AlleAnordnen), &QAction::triggered, this, [this] {
        // Lines the minimised windows up along the bottom edge.
        int x = 0;
        const int bottom = m_mdiArea->viewport()->height();
        for (QMdiSubWindow *w : m_mdiArea->subWindowList()) {
            if (!w->isMinimized())
                continue;
            // Minimised windows are placed left to right along the bottom edge, each shifted by
            // its own width. For example, widths 160 and 160 give x positions 0 and 160. Other
            // windows keep their position.
            w->move(x, bottom - w->height());
            x += w->width();
        }
    });
    connect(action(Befehl::AlleSchliessen), &QAction::triggered, this, &TMainForm::closeAllDocuments);
    // Activation changes re-check whether any documents are left.
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, &TMainForm::updateWindowCommands);
    // Sets the initial state; with no windows yet, the commands are disabled.
    updateWindowCommands();
}

void TMainForm::updateWindowCommands()
{
    // The commands depend on whether any window exists, not on whether one is active.
    const bool any = !m_mdiArea->subWindowList().isEmpty();
    for (Befehl c : {Befehl::Schliessen, Befehl::Ueberlappend, Befehl::HorizontalAnordnen,
                      Befehl::VertikalAnordnen, Befehl::AlleVerkleinern, Befehl::AlleAnordnen,
                      Befehl::AlleSchliessen})
        action(c)->setEnabled(any);
}

void TMainForm::closeAllDocuments()
{
    // From the last in the window list to the first; each runs its close query
    // and may stay open.
    const auto windows = dokumentfenster();
    // The list is copied before closing starts, because closing changes the MDI area's list. A
    // window whose close query refuses stays open.
    for (auto it = windows.crbegin(); it != windows.crend(); ++it)
        (*it)->close();
    // Updated explicitly, since the number of windows may have changed.
    updateWindowCommands();
}

void TMainForm::fillWindowMenu()
{
    QMenu *m = menu(Befehlsort::MenuFenster);
    const auto existing = m->actions();
    for (QAction *a : existing) {
        // The property marks the entries added below, so the menu's fixed actions stay. The marked
        // entries are removed and scheduled for deletion, so each opening starts afresh.
        if (a->property("qzWindowEntry").toBool()) {
            m->removeAction(a);
            a->deleteLater();
        }
    }
    const auto windows = dokumentfenster();
    if (windows.isEmpty())
        return;
    QAction *sep = m->addSeparator();
    sep->setProperty("qzWindowEntry", true);
    int n = 1;
    for (QMdiSubWindow *w : windows) {
        // The leading "&" makes the number the entry's accelerator, e.g. "&2 Spiel*" for the
        // second window with unsaved changes.
        QAction *a = m->addAction(QStringLiteral("&%1 %2").arg(n++).arg(angezeigterTitel(*w)));
        a->setProperty("qzWindowEntry", true);
        a->setCheckable(true);
        a->setChecked(w == m_mdiArea->activeSubWindow());
        connect(a, &QAction::triggered, this, [this, w] { m_mdiArea->setActiveSubWindow(w); });
    }
}

namespace {

// QLineEdit reports its selection directly. The template covers editors whose selection lies in
// their text cursor.
bool hasSelection(const QLineEdit *line)
{
    return line->hasSelectedText();
}

template <typename TextEdit>
bool hasSelection(const TextEdit *edit)
{
    return edit->textCursor().hasSelection();
}

} // namespace

// Cut, copy and paste act on the text field that has the focus; elsewhere
// (a diagram window) on the Ablageziel.
void TMainForm::connectEditCommands()
{
    for (Befehl id : {Befehl::Ausschneiden, Befehl::Kopieren, Befehl::Einfuegen})
        connect(action(id), &QAction::triggered, this, [this, id] { runEditCommand(id); });
    // On each focus change, the newly focused field's selection is connected to the update.
    // Qt::UniqueConnection prevents a second connection when focus returns to the same field.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        withTextField(now, [this](auto *e) {
            using Edit = std::remove_pointer_t<decltype(e)>;
            // The field type is taken from the generic lambda's parameter, so the right
            // selectionChanged signal is named for each kind of field.
            connect(e, &Edit::selectionChanged, this, &TMainForm::updateEditCommands, Qt::UniqueConnection);
        });
        updateEditCommands();
    });
    // Einfuegen depends on the clipboard, so clipboard changes also update the commands.
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &TMainForm::updateEditCommands);
}

void TMainForm::runEditCommand(Befehl id)
{
    // withTextField reports whether the widget is a text field. Only in that case does the lambda
    // act on it.
    const bool textField = withTextField(QApplication::focusWidget(), [id](auto *e) {
        if (id == Befehl::Ausschneiden)
            e->cut();
        else if (id == Befehl::Kopieren)
            e->copy();
        else
            e->paste();
    });
    // Outside a text field, the command goes to the Ablageziel, and only if it accepts that
    // command.
    if (!textField && m_ablage.kann(id))
        m_ablage.ausfuehren(id);
}

void TMainForm::updateEditCommands()
{
    bool selection = false;
    bool readOnly = true;
    const bool textField = withTextField(QApplication::focusWidget(), [&](auto *e) {
        selection = hasSelection(e);
        readOnly = e->isReadOnly();
    });
    if (!textField) {
        for (Befehl id : {Befehl::Ausschneiden, Befehl::Kopieren, Befehl::Einfuegen})
            action(id)->setEnabled(m_ablage.kann(id));
        return;
    }
    // Only text counts: a clipboard holding other data leaves Einfuegen disabled for text fields.
    const bool clipboardText = !QApplication::clipboard()->text().isEmpty();
    // For example, a selection in a read-only field enables Kopieren only.
    action(Befehl::Ausschneiden)->setEnabled(selection && !readOnly);
    action(Befehl::Kopieren)->setEnabled(selection);
    action(Befehl::Einfuegen)->setEnabled(!readOnly && clipboardText);
}

void TMainForm::DokumentOeffnen(const QString &fileName)
{
    // Only emits the request; whatever is connected to the signal does the opening.
    emit dokumentOeffnenGewuenscht(fileName);
}

void TMainForm::DokumentSpeichern(const QString &fileName)
{
    emit dokumentSpeichernGewuenscht(fileName);
}

void TMainForm::showHelp(const QString &abschnitt)
{
    // The first existing file wins, in the order handbuchOrte gives. The help window is created on
    // first need and reused afterwards.
    for (const QString &ort : std::as_const(handbuchOrte)) {
        if (!QFileInfo(ort).isFile())
            continue;
        if (!m_hilfe)
            m_hilfe = new HilfeFenster(this);
        m_hilfe->zeigen(ort, abschnitt);
        return;
    }
    // If no manual is found, the message lists every searched path with native separators.
    QStringList orte;
    for (const QString &ort : std::as_const(handbuchOrte))
        orte << QDir::toNativeSeparators(ort);
    m_ask.showMessage(this,
                              QStringLiteral("Das Benutzerhandbuch wurde nicht gefunden. Gesucht wurde:\n%1")
                                  .arg(orte.join(QLatin1Char('\n'))),
                              QStringLiteral("Hilfe"));
}

bool TMainForm::eventFilter(QObject *watched, QEvent *event)
{
    // Only F1 without modifiers is handled. Returning true stops the key from reaching the widget.
    // The widget test skips receivers that are not widgets.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F1
        && static_cast<QKeyEvent *>(event)->modifiers() == Qt::NoModifier && watched->isWidgetType()) {
        showHelp(hilfeAbschnitt(static_cast<QWidget *>(watched)));
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMainForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Minimising and restoring show the window again, so the work below is limited to the first
    // show.
    if (m_shown)
        return;
    m_shown = true;
    // The show handler: the design-time pages go, then the palette is loaded.
    while (m_pageControl->count() > 0) {
        QWidget *page = m_pageControl->widget(m_pageControl->currentIndex());
        m_pageControl->removeTab(m_pageControl->currentIndex());
        delete page;
    }
    // Emitted after the pages are gone, so whoever handles it finds an empty tab control.
    emit erstmalsGezeigt();
}

void TMainForm::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // Both activation paths call firstActivation, and its flag makes any call after the first do
    // nothing.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        firstActivation();
}

bool TMainForm::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        firstActivation();
    return QMainWindow::event(event);
}

void TMainForm::firstActivation()
{
    if (!m_ersterStart)
        return;
    // Cleared first so that a dialog opened on the way, which deactivates and
    // reactivates the window, does not run it again.
    m_ersterStart = false;
    // The start files are taken and cleared together, so they cannot be opened twice.
    const Startdateien start = std::exchange(m_startdateien, Startdateien());
    // Without a project from the command line, a request to ask for one is emitted instead.
    if (!start.projekt.isEmpty())
        emit projektOeffnenGewuenscht(start.projekt);
    else
        emit projektAbfragen();
    for (const QString &dokument : start.dokumente)
        DokumentOeffnen(dokument);
    const QString text = abgelehnteStartdateienText(start);
    if (!text.isEmpty())
        m_ask.showMessage(this, text);
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    // speichern runs only if every window agreed to close. A false from either query ignores the
    // event, and the window stays open.
    if (!m_schliessen.fensterSchliessen() || !m_schliessen.speichern()) {
        event->ignore();
        return;
    }
    // Emitted only once both queries have agreed.
    emit schliesst();
    event->accept();
}
