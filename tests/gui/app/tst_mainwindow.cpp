/*
 * Exercises the editor's main window through Qt Test, one behaviour per slot: the order in which
 * windows are created, which commands start enabled, menus and tool bars built from the command
 * table, the zoom commands, the close sequence, and the directory settings dialog. The local
 * Fixture starts an editor on a temporary directory, and defaultLines can seed its settings file
 * first. A scripted user records each message and file request instead of showing a dialog, so
 * tests can count and read them. Data-driven slots pair a *_data method, which declares columns
 * and rows, with a slot that reads them through QFETCH; QTest runs the slot once per row.
 */
#include "core/diagram/diagrammdokument.h"
#include "core/diagram/diagramminteraktion.h"
#include "core/diagram/textmemo.h"
#include "core/diagram/tkomponente.h"
#include "core/settings/settingsstore.h"
#include "core/text/textfile.h"
#include "gui/app/ablageziel.h"
#include "gui/app/befehlstabelle.h"
#include "gui/app/schliessabfrage.h"
#include "gui/app/tmainform.h"
#include "gui/common/scriptedaskuser.h"
#include "gui/diagram/diagrammflaeche.h"
#include "gui/diagram/tmdichild.h"
#include "gui/settings/tverzeichniseinstellung.h"

#include "editorfixture.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>
#include <memory>

namespace {

// A started editor on a temporary program directory with a scripted user.
struct Fixture : EditorFixture
{

    // Files are written before fensterErzeugen because start-up reads them: with settings the
    // compiler path is already loaded, and without them a missing-file message is recorded. An
    // empty settingsLines writes no verzeichnisse.txt at all, which
    // missingSettingsFileIsReportedAndStartUpGoesOn relies on; Parametertypen.txt is always
    // written with its two header lines.
    explicit Fixture(const QStringList &settingsLines = {})
    {
        if (!settingsLines.isEmpty())
            writeTextLines(dir.filePath("verzeichnisse.txt"), settingsLines);
        writeTextLines(dir.filePath("Parametertypen.txt"), {"Nr", "Typname"});
        fensterErzeugen();
    }
};

// Builds the twelve settings lines in file order, with workspace paths rooted at ws. For "/ws",
// line index 1 is "/ws/aus.bas", which typedTextStaysInEffectAfterCancel reads back, and index 2
// is "/bin/kompiler", which settings.kompiler() returns after start-up.
QStringList defaultLines(const QString &ws)
{
    return {ws + "/", ws + "/aus.bas", "/bin/kompiler", ws + "/quelle.bas", ws + "/Bilder/", "-p",
            ws + "/Funktionen/", "/bin/maler", "FALSE", "TRUE", "4", ws + "/Sicher"};
}

} // namespace

class TstMainWindow : public QObject
{
    Q_OBJECT
private slots:
    // With a valid settings file, start-up creates each listed window class once in exactly this
    // order, TMainForm first, and sends the user no message.
    void windowsAreCreatedOnceInOrder()
    {
        Fixture f(defaultLines("/ws"));
        const QStringList expected = {
            "TMainForm",          "TFormDateiauswahl",   "TFormKomponentenEigenschaften",
            "TFormsortieren",     "TSeiteumbenennen",    "TFormPaletteKomponentenEigenschaften",
            "TFormBildauswahl",   "TFormBackup",         "TVerzeichniseinstellung",
            "TFormBackupWiederherstellen", "TFormBackupVerzeichnis", "TFormFunktionsauswahl",
            "TFormPaletteSeiteverschieben", "TFormMenue", "TFormParametertypen"};
        QCOMPARE(f.editor->creationOrder(), expected);
        QCOMPARE(f.ask.messages(), QStringList());
        QCOMPARE(f.settings.kompiler(), QStringLiteral("/bin/kompiler"));
    }

    // Commands whose subsystem is built are enabled at start; the others wait.
    void commandsOfBuiltSubsystemsAreEnabled_data()
    {
        // The command is stored as int so the column needs no registered enum type; the slot casts
        // it back to Befehl.
        QTest::addColumn<int>("command");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("Neu") << int(Befehl::Neu) << true;
        QTest::newRow("Oeffnen") << int(Befehl::Oeffnen) << true;
        QTest::newRow("Speichern") << int(Befehl::Speichern) << true;
        QTest::newRow("Exportieren") << int(Befehl::Exportieren) << true;
        QTest::newRow("Drucken without printer") << int(Befehl::Drucken) << false;
        QTest::newRow("Ausfuehrungsreihenfolge") << int(Befehl::Ausfuehrungsreihenfolge) << true;
        QTest::newRow("Speichern unter") << int(Befehl::SpeichernUnter) << true;
        QTest::newRow("Verzeichnisse") << int(Befehl::Verzeichnisse) << true;
        QTest::newRow("Backupeinstellungen") << int(Befehl::Backupeinstellungen) << true;
        QTest::newRow("Palette Speichern") << int(Befehl::PaletteSpeichern) << true;
        QTest::newRow("Verbindung trennen") << int(Befehl::VerbindungTrennen) << true;
        // No document window is open yet; neuOpensADocumentWindow shows the same command enabled
        // once Neu has opened one.
        QTest::newRow("Schliessen without window") << int(Befehl::Schliessen) << false;
        QTest::newRow("Uebersetzen") << int(Befehl::Uebersetzen) << true;
        QTest::newRow("Projekt oeffnen") << int(Befehl::ProjektOeffnen) << true;
    }
    void commandsOfBuiltSubsystemsAreEnabled()
    {
        QFETCH(int, command);
        QFETCH(bool, enabled);
        Fixture f(defaultLines("/ws"));
        QCOMPARE(f.main()->action(static_cast<Befehl>(command))->isEnabled(), enabled);
    }

    // Neu adds one MDI subwindow whose TMDIChild is titled "NONAME1", and Schliessen becomes
    // enabled because a window now exists.
    void neuOpensADocumentWindow()
    {
        Fixture f(defaultLines("/ws"));
        f.main()->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.main()));
        f.main()->action(Befehl::Neu)->trigger();
        QCOMPARE(f.main()->dokumentfenster().size(), 1);
        QCOMPARE(qobject_cast<TMDIChild *>(f.main()->dokumentfenster().first()->widget())->titel(), QStringLiteral("NONAME1"));
        QVERIFY(f.main()->action(Befehl::Schliessen)->isEnabled());
    }

    // "&Ansicht" and its keys act on the active diagram window; without one,
    // or on a BASIC text, they are disabled.
    void zoomCommandsActOnTheActiveDiagram()
    {
        Fixture f(defaultLines("/ws"));
        f.main()->show();
        QVERIFY(QTest::qWaitForWindowActive(f.main()));
        // The order matters below: index 1 is Verkleinern and index 2 is Originalgroesse, which
        // are later triggered by position.
        const QList<QAction *> befehle{f.main()->action(Befehl::Vergroessern), f.main()->action(Befehl::Verkleinern),
                                       f.main()->action(Befehl::Originalgroesse), f.main()->action(Befehl::Einpassen)};
        for (QAction *a : befehle)
            QVERIFY(!a->isEnabled());
        QCOMPARE(f.main()->menu(Befehlsort::MenuAnsicht)->actions().mid(0, 4), befehle); // the call order follows
        // The zoom label is found by object name and stays empty while no diagram is active.
        auto *anzeige = f.main()->statusBar()->findChild<QLabel *>(QStringLiteral("ZoomAnzeige"));
        QVERIFY(anzeige);
        QCOMPARE(anzeige->text(), QString());

        f.main()->action(Befehl::Neu)->trigger();
        auto *fenster = qobject_cast<TMDIChild *>(f.main()->dokumentfenster().constFirst()->widget());
        QVERIFY(fenster);
        for (QAction *a : befehle)
            QVERIFY(a->isEnabled());
        // Sends Ctrl plus the key to the canvas, as a user would, and returns the active diagram's
        // zoom afterwards.
        const auto taste = [&](int key) {
            QTest::keyClick(fenster->canvas(), Qt::Key(key), Qt::ControlModifier);
            return fenster->interaktion().zoom();
        };
        QCOMPARE(anzeige->text(), QStringLiteral("Zoom: 100 %"));
        // Trace in steps of 25: 100, then Ctrl++ gives 125, Ctrl+= also zooms in to 150, Ctrl+-
        // gives 125, and Ctrl+0 resets to 100.
        QCOMPARE(taste(Qt::Key_Plus), 125);
        QCOMPARE(anzeige->text(), QStringLiteral("Zoom: 125 %"));
        QCOMPARE(taste(Qt::Key_Equal), 150);
        QCOMPARE(taste(Qt::Key_Minus), 125);
        QCOMPARE(taste(Qt::Key_0), 100);
        QCOMPARE(anzeige->text(), QStringLiteral("Zoom: 100 %"));
        // Ctrl+9 fits the diagram: a free factor, shown as it is.
        TKomponente *k = fenster->dokument().neueKomponente(QStringLiteral("ID1"));
        // A 40 by 30 block at 100,50 inside a 400 by 300 window leaves room to enlarge, so fitting
        // must give a factor above 100 that need not lie on the 25 grid.
        k->setPosition(100, 50);
        k->setWidth(40);
        k->setHeight(30);
        fenster->subWindow()->resize(400, 300);
        QVERIFY(taste(Qt::Key_9) > 100);
        QCOMPARE(anzeige->text(), QStringLiteral("Zoom: %1 %").arg(fenster->interaktion().zoom()));
        QCOMPARE(taste(Qt::Key_0), 100);

        // Another diagram activated: its zoom is shown; back again, the first's.
        f.main()->action(Befehl::Neu)->trigger();
        auto *zweites = qobject_cast<TMDIChild *>(f.main()->dokumentfenster().constLast()->widget());
        // Zooming the second window out once from 100 gives 75, and the label follows the newly
        // active window.
        QTest::keyClick(zweites->canvas(), Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(anzeige->text(), QStringLiteral("Zoom: 75 %"));
        // Clicking the first canvas activates its window; activation arrives through the event
        // loop, hence QTRY_COMPARE.
        QTest::mouseClick(fenster->canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QTRY_COMPARE(anzeige->text(), QStringLiteral("Zoom: 100 %"));
        zweites->subWindow()->close();
        QTRY_COMPARE(f.main()->dokumentfenster().size(), 1);
        // Verkleinern turns itself off at the lower bound, so stepping until it is disabled ends
        // at 25.
        while (befehle[1]->isEnabled())
            befehle[1]->trigger();
        QCOMPARE(fenster->interaktion().zoom(), 25);
        befehle[2]->trigger();
        QCOMPARE(fenster->interaktion().zoom(), 100);

        // Showing the memo in the client area replaces the diagram, which disables all four
        // commands and clears the label.
        fenster->dokument().memo()->zeigeImClientbereich();
        for (QAction *a : befehle)
            QVERIFY(!a->isEnabled());
        QCOMPARE(anzeige->text(), QString());
    }

    void titleIsTheExecutablePath()
    {
        Fixture f(defaultLines("/ws"));
        // The title is the program path held by the editor's services, not a document name.
        QCOMPARE(f.main()->windowTitle(), f.editor->dienste().programPath);
        QCOMPARE(f.main()->objectName(), QStringLiteral("MainForm"));
    }

    void menusFollowTheCommandTable()
    {
        // No settings are needed here; menus come only from mainMenus() and befehlstabelle(), so
        // the menu bar must match them in count, caption and hint.
        Fixture f;
        QList<QAction *> menuActions = f.main()->menuBar()->actions();
        QCOMPARE(menuActions.size(), int(mainMenus().size()));
        for (int i = 0; i < menuActions.size(); ++i) {
            QCOMPARE(menuActions[i]->text(), QString::fromUtf8(mainMenus()[i].caption));
            QCOMPARE(menuActions[i]->statusTip(), QString::fromUtf8(mainMenus()[i].hint));
        }
        // Each menu holds its commands in table order, separators where the table says.
        for (const MenuInfo &menuInfo : mainMenus()) {
            QStringList expected;
            // Expected entries: each table command whose place is this menu, in table order, with
            // "-" inserted before it when separatorBefore is set.
            for (const Befehlsinfo &info : befehlstabelle()) {
                if (info.place != menuInfo.place)
                    continue;
                if (info.separatorBefore)
                    expected << "-";
                expected << QString::fromUtf8(info.caption);
            }
            QStringList actual;
            for (QAction *a : f.main()->menu(menuInfo.place)->actions())
                actual << (a->isSeparator() ? QStringLiteral("-") : a->text());
            // "Zuletzt geöffnet" is no command of the table; it hangs before "&Beenden".
            if (menuInfo.place == Befehlsort::MenuDatei) {
                // zuletzt > 0 guarantees that index zuletzt - 1 exists. In the full Datei list
                // below, the entry sits at 14, so remove(13, 2) drops the "-" at 13 and the entry,
                // leaving the separator before "&Beenden".
                const qsizetype zuletzt = actual.indexOf(QString::fromUtf8("&Zuletzt geöffnet"));
                QVERIFY(zuletzt > 0);
                actual.remove(zuletzt - 1, 2); // with its separator
            }
            QCOMPARE(actual, expected);
        }
        // Spells out the complete Datei menu as shown, including the recent-files entry that the
        // table comparison removed.
        QStringList datei;
        for (QAction *a : f.main()->menu(Befehlsort::MenuDatei)->actions())
            datei << (a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(datei, (QStringList{"Projekt Neu", "Projekt öffnen", "Projekt speichern", "Projekt speichern unter",
                                     "-", "&Neu", "Ö&ffnen", "S&chließen", "&Speichern", "Speichern &unter...", "-",
                                     "&Exportieren...", "&Drucken...", "-", "&Zuletzt geöffnet", "-", "&Beenden"}));
    }

    void commandsCarryShortcutsHintsAndImages_data()
    {
        // The shortcut column holds the PortableText form, so an empty string means no shortcut;
        // icon says whether the action carries an image.
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("shortcut");
        QTest::addColumn<QString>("toolTip");
        QTest::addColumn<QString>("statusTip");
        QTest::addColumn<bool>("icon");
        QTest::newRow("Neu") << int(Befehl::Neu) << "Ctrl+N" << "Neu" << "Neue Datei erstellen" << true;
        QTest::newRow("Oeffnen") << int(Befehl::Oeffnen) << "Ctrl+O" << "Öffnen" << "Eine Datei öffnen" << true;
        QTest::newRow("Speichern") << int(Befehl::Speichern) << "Ctrl+S" << "Speichern" << "Aktuelle Datei speichern"
                                   << true;
        QTest::newRow("Ausschneiden") << int(Befehl::Ausschneiden) << "Ctrl+X" << "Ausschneiden"
                                      << "Das markierte Objekt in die Zwischenablage verschieben" << true;
        QTest::newRow("Kopieren") << int(Befehl::Kopieren) << "Ctrl+C" << "Kopieren"
                                  << "Das markierte Objekt in die Zwischenablage kopieren" << true;
        QTest::newRow("Einfuegen") << int(Befehl::Einfuegen) << "Ctrl+V" << "Einfügen"
                                   << "Den Inhalt der Zwischenablage einfügen" << true;
        QTest::newRow("Drucken") << int(Befehl::Drucken) << "Ctrl+P" << "Drucken"
                                 << "Das ganze Diagramm auf eine Seite drucken" << false;
        QTest::newRow("Drucken") << int(Befehl::Drucken) << "Ctrl+P" << "Drucken"
                                 << "Das ganze Diagramm auf eine Seite drucken" << false;
        QTest::newRow("Speichern unter") << int(Befehl::SpeichernUnter) << "" << "Speichern unter"
                                         << "Eine Datei unter einem anderen Namen speichern" << false;
        QTest::newRow("Projekt oeffnen") << int(Befehl::ProjektOeffnen) << "" << "Projekt öffnen" << "Projekt öffnen"
                                         << true;
        QTest::newRow("Ueberlappend") << int(Befehl::Ueberlappend) << "" << "Überlappend" << "Überlappend" << true;
        QTest::newRow("Vergroessern") << int(Befehl::Vergroessern) << "Ctrl++" << "Vergrößern"
                                      << "Das Diagramm größer darstellen" << false;
        QTest::newRow("Verkleinern") << int(Befehl::Verkleinern) << "Ctrl+-" << "Verkleinern"
                                     << "Das Diagramm kleiner darstellen" << false;
        QTest::newRow("Originalgroesse") << int(Befehl::Originalgroesse) << "Ctrl+0" << "Originalgröße"
                                         << "Das Diagramm in seiner wahren Größe darstellen" << false;
        QTest::newRow("Einpassen") << int(Befehl::Einpassen) << "Ctrl+9" << "Einpassen"
                                   << "Das ganze Diagramm in das Fenster einpassen" << false;
        QTest::newRow("Info") << int(Befehl::Info) << "" << "Info"
                              << "Anzeige von Informationen, Versionsnummer und Copyright-Vermerk" << false;
        QTest::newRow("Kompilieren") << int(Befehl::Kompilieren) << "" << "Kompilieren" << "Kompilieren" << true;
        QTest::newRow("Projekt pruefen") << int(Befehl::ProjektPruefen) << "Ctrl+F7" << "Projekt prüfen"
                                         << "Listet jeden Fehler und jede Warnung des Projekts in den Meldungen"
                                         << false;
        QTest::newRow("Meldungen") << int(Befehl::Meldungen) << "Ctrl+M" << "Meldungen"
                                   << "Zeigt die Meldungen der Projektprüfung und des Kompilers" << false;
        QTest::newRow("Menueeditor") << int(Befehl::MenueEditorAnzeigen) << "" << "Menüeditor anzeigen"
                                     << "Menüeditor anzeigen" << true;
    }
    void commandsCarryShortcutsHintsAndImages()
    {
        QFETCH(int, command);
        QFETCH(QString, shortcut);
        QFETCH(QString, toolTip);
        QFETCH(QString, statusTip);
        QFETCH(bool, icon);
        Fixture f;
        QAction *a = f.main()->action(static_cast<Befehl>(command));
        // PortableText gives the same "Ctrl+N" style text on every platform, so the rows can be
        // compared directly.
        QCOMPARE(a->shortcut().toString(QKeySequence::PortableText), shortcut);
        QCOMPARE(a->toolTip(), toolTip);
        QCOMPARE(a->statusTip(), statusTip);
        QCOMPARE(!a->icon().isNull(), icon);
        // A non-null icon must also render at 16 by 16, so an icon without a usable image fails.
        if (icon)
            QVERIFY(!a->icon().pixmap(16, 16).isNull());
    }

    void toolBarsHoldTheirButtonsInOrder()
    {
        Fixture f;
        // Renders a tool bar as action texts, with separators as "-", so both bars compare as
        // plain lists.
        auto texts = [](QToolBar *tb) {
            QStringList t;
            for (QAction *a : tb->actions())
                t << (a->isSeparator() ? QStringLiteral("-") : a->text());
            return t;
        };
        // toolBar1 ends with a separator; toolBar2 is expected to hold the translation, compile,
        // check and menu editor buttons.
        QCOMPARE(texts(f.main()->toolBar1()),
                 (QStringList{"&Neu", "Ö&ffnen", "&Speichern", "-", "&Rückgängig", "&Wiederherstellen", "-",
                              "&Ausschneiden", "&Kopieren", "&Einfügen", "-",
                              "Ü&berlappend", "Hori&zontal anordnen", "&Vertikal anordnen", "-"}));
        QCOMPARE(texts(f.main()->toolBar2()),
                 (QStringList{"Übersetzen", "Kompilieren", "Projekt prüfen", "-", "Menüeditor anzeigen"}));
        QCOMPARE(f.main()->componentMenu()->objectName(), QStringLiteral("PopupMenu1"));
        QCOMPARE(f.main()->pageControl()->objectName(), QStringLiteral("PageControl1"));
    }

    void statusBarShowsTheLongHintUnderTheMouse()
    {
        Fixture f;
        // The window is shown and exposed first so the tool bar button has a real geometry to
        // hover over.
        f.main()->resize(900, 600);
        f.main()->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.main()));
        QWidget *button = f.main()->toolBar1()->widgetForAction(f.main()->action(Befehl::Neu));
        QVERIFY(button);
        QTest::mouseMove(button, QPoint(5, 5));
        // Hovering the Neu button puts its long statusTip, not its toolTip, into the status bar;
        // hover events arrive asynchronously, hence QTRY_COMPARE.
        QTRY_COMPARE(f.main()->statusBar()->currentMessage(), QStringLiteral("Neue Datei erstellen"));
    }

    void projectPanelIs153WideLeftOfTheClientArea()
    {
        Fixture f;
        f.main()->resize(900, 600);
        f.main()->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.main()));
        // The splitter holds the project panel at index 0 and the MDI area at index 1; the width
        // is checked only after the 900 by 600 window has been laid out.
        QCOMPARE(f.main()->splitter()->widget(0), f.main()->projectPanel());
        QCOMPARE(f.main()->projectPanel()->width(), 153);
        QCOMPARE(f.main()->splitter()->handleWidth(), 3);
        QCOMPARE(f.main()->splitter()->widget(1), static_cast<QWidget *>(f.main()->mdiArea()));
    }

    void firstActivationRunsOnce()
    {
        Fixture f;
        int opened = 0;
        // Disconnects every receiver of projektAbfragen, so only the counter below reacts to the
        // signal.
        disconnect(f.main(), &TMainForm::projektAbfragen, nullptr, nullptr);
        connect(f.main(), &TMainForm::projektAbfragen, this, [&opened] { ++opened; });
        QVERIFY(f.main()->ersterStart());
        f.main()->show();
        f.main()->activateWindow();
        // The first activation emits the signal once and clears ersterStart.
        QTRY_COMPARE(opened, 1);
        QVERIFY(!f.main()->ersterStart());
        // Activating another widget and then the main window again must not emit a second time;
        // the waits give the activation events time to arrive.
        QWidget other;
        other.show();
        other.activateWindow();
        QTest::qWait(20);
        f.main()->activateWindow();
        QTest::qWait(50);
        QCOMPARE(opened, 1);
    }

    void closingAsksDocumentsThenSavesThePalette()
    {
        // The main window alone: what it asks before closing is its
        // Schliessabfrage, the backup follows its signal.
        QStringList calls;
        bool documentsAgree = false;
        bool paletteSaved = false;
        // One local object serves as both the close query and the palette target and records each
        // call in calls; documentsAgree and paletteSaved steer its answers.
        struct Abfrage : Schliessabfrage, Ablageziel
        {
            QStringList &calls;
            bool &documentsAgree;
            bool &paletteSaved;
            Abfrage(QStringList &c, bool &d, bool &p) : calls(c), documentsAgree(d), paletteSaved(p) {}
            bool fensterSchliessen() override { calls << "query"; return documentsAgree; }
            bool speichern() override { calls << "palette"; return paletteSaved; }
            // kann answers false for every command and ausfuehren ignores any command, so only the
            // close path of this object is used.
            bool kann(Befehl) const override { return false; }
            void ausfuehren(Befehl) override {}
        } abfrage(calls, documentsAgree, paletteSaved);
        ScriptedAskUser ask;
        TMainForm main(ask, abfrage, abfrage, QStringLiteral("/qzedit"), QString());
        connect(&main, &TMainForm::schliesst, this, [&] { calls << "backup"; });
        main.show();
        // Documents refuse first, so the close stops at the query and the palette is never saved.
        QVERIFY(!main.close());
        QCOMPARE(calls, QStringList{"query"});
        documentsAgree = true;
        // Documents agree but saving the palette fails, which still blocks the close and emits no
        // schliesst.
        QVERIFY(!main.close());
        QCOMPARE(calls, (QStringList{"query", "query", "palette"}));
        paletteSaved = true;
        // Both succeed, so the close goes through and schliesst fires last, after query and
        // palette, recorded as "backup".
        QVERIFY(main.close());
        QCOMPARE(calls, (QStringList{"query", "query", "palette", "query", "palette", "backup"}));
    }

    void closeAllStartsWithTheLastWindow()
    {
        Fixture f;
        f.main()->show();
        QStringList closed;
        for (const char *name : {"A", "B", "C"}) {
            const QString title = QString::fromLatin1(name);
            // Plain widgets with WA_DeleteOnClose, so closing a subwindow destroys it and fires
            // the recorder below with its title.
            auto *w = new QWidget;
            w->setAttribute(Qt::WA_DeleteOnClose);
            QMdiSubWindow *sub = f.main()->mdiArea()->addSubWindow(w);
            sub->setWindowTitle(title);
            sub->show();
            connect(sub, &QObject::destroyed, this, [&closed, title] { closed << title; });
        }
        QVERIFY(f.main()->action(Befehl::AlleSchliessen)->isEnabled());
        f.main()->action(Befehl::AlleSchliessen)->trigger();
        // AlleSchliessen closes the most recently added window first, giving C, B, A; deletion is
        // deferred, hence QTRY_COMPARE.
        QTRY_COMPARE(closed, (QStringList{"C", "B", "A"}));
        // With every window gone, Schliessen has nothing left to act on and turns off.
        QTRY_VERIFY(!f.main()->action(Befehl::Schliessen)->isEnabled());
    }

    void editCommandsFollowTheFocusedTextField()
    {
        Fixture f;
        auto *line = new QLineEdit("Text", f.main()->projectPanel());
        f.main()->show();
        QVERIFY(QTest::qWaitForWindowActive(f.main()));
        // Copy follows the focused text field: it stays disabled until the field has both focus
        // and a selection.
        QVERIFY(!f.main()->action(Befehl::Kopieren)->isEnabled());
        line->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(line));
        QVERIFY(!f.main()->action(Befehl::Kopieren)->isEnabled());
        line->selectAll();
        QTRY_VERIFY(f.main()->action(Befehl::Kopieren)->isEnabled());
        QVERIFY(f.main()->action(Befehl::Ausschneiden)->isEnabled());
        // Ausschneiden acts on the selected field text, so the whole "Text" is cut.
        f.main()->action(Befehl::Ausschneiden)->trigger();
        QCOMPARE(line->text(), QString());
    }

    void helpNamesTheMissingHelpFile()
    {
        Fixture f;
        // A fixture without settings has already recorded the missing-file message, so the list is
        // cleared to count only the help message.
        f.ask.asked.clear();
        // Points the help lookup at a single path that does not exist in the temporary directory.
        f.main()->handbuchOrte = {f.dir.filePath("Hilfe/index.html")};
        f.main()->action(Befehl::Info)->trigger();
        QCOMPARE(f.ask.messages().size(), 1);
        QVERIFY(f.ask.messages().first().contains(f.dir.filePath("Hilfe/index.html")));
    }

    void missingSettingsFileIsReportedAndStartUpGoesOn()
    {
        // No settings lines means no verzeichnisse.txt, so exactly one message names the file and
        // start-up still builds the main window.
        Fixture f;
        QCOMPARE(f.ask.messages().size(), 1);
        QVERIFY(f.ask.messages().first().contains("verzeichnisse.txt"));
        QVERIFY(f.ask.messages().first().contains(QString::fromUtf8("kann nicht geöffnet werden")));
        QVERIFY(f.main());
    }

    void verzeichnisseOpensAtTheMainWindowCornerWithCompilerInFront()
    {
        Fixture f(defaultLines("/ws"));
        f.main()->move(40, 30);
        f.main()->show();
        QPoint shownAt;
        QString tab;
        // Triggering Verzeichnisse returns only after the dialog closes, so this zero-delay timer
        // runs inside the dialog's loop: it records the dialog's position and current tab,
        // switches to tab 2 and cancels.
        QTimer::singleShot(0, this, [&] {
            TVerzeichniseinstellung *d = f.editor->verzeichniseinstellung();
            shownAt = d->frameGeometry().topLeft();
            tab = d->pageControl()->tabText(d->pageControl()->currentIndex());
            d->pageControl()->setCurrentIndex(2);
            QTest::mouseClick(d->cancelButton(), Qt::LeftButton);
        });
        f.main()->action(Befehl::Verzeichnisse)->trigger();
        QCOMPARE(shownAt, f.main()->frameGeometry().topLeft());
        QCOMPARE(tab, QStringLiteral("Compiler"));
        // The tab last shown stays in front.
        QCOMPARE(f.editor->verzeichniseinstellung()->pageControl()->currentIndex(), 2);
    }

    // Edits take effect in the settings as they are typed, while the file changes only on OK.
    // edit(2) is the output file, held at file line index 1.
    void typedTextStaysInEffectAfterCancel()
    {
        Fixture f(defaultLines("/ws"));
        TVerzeichniseinstellung *d = f.editor->verzeichniseinstellung();
        d->show();
        QCOMPARE(d->edit(2)->text(), QStringLiteral("/ws/aus.bas"));
        d->edit(2)->clear();
        QTest::keyClicks(d->edit(2), "/neu/aus.bas");
        QCOMPARE(f.settings.ausgabedatei(), QStringLiteral("/neu/aus.bas"));
        QTest::mouseClick(d->cancelButton(), Qt::LeftButton);
        // After Cancel the typed value is still in effect, but the file keeps the old
        // "/ws/aus.bas".
        QCOMPARE(f.settings.ausgabedatei(), QStringLiteral("/neu/aus.bas"));
        QCOMPARE(readTextLines(d->settingsPath()).at(1), QStringLiteral("/ws/aus.bas"));
        QTest::mouseClick(d->okButton(), Qt::LeftButton);
        QCOMPARE(readTextLines(d->settingsPath()).at(1), QStringLiteral("/neu/aus.bas"));
        QCOMPARE(d->result(), int(QDialog::Accepted));
    }

    void okWithUnwritableFileReportsAndCloses()
    {
        Fixture f(defaultLines("/ws"));
        TVerzeichniseinstellung *d = f.editor->verzeichniseinstellung();
        // Replaces the settings file with a directory of the same name, so writing on OK cannot
        // succeed.
        QFile::remove(d->settingsPath());
        QVERIFY(QDir(f.dir.path()).mkdir("verzeichnisse.txt"));
        f.settings.setDocumentOpenDirectory("/vorher");
        d->show();
        QTest::mouseClick(d->okButton(), Qt::LeftButton);
        QCOMPARE(f.ask.messages().size(), 1);
        // The failed write is reported once, yet the dialog still closes as Accepted and the
        // earlier documentOpenDirectory is left as it was.
        QVERIFY(f.ask.messages().first().contains("ist keine reguläre Datei"));
        QVERIFY(!d->isVisible());
        QCOMPARE(d->result(), int(QDialog::Accepted));
        QCOMPARE(f.settings.documentOpenDirectory(), QStringLiteral("/vorher"));
    }

    void browseButtonsFillTheirFields_data()
    {
        // Button and edit indices start at 1 and match up to 5; from the function directory on the
        // edit index is one higher, so button 6 fills edit 7 and button 7 fills edit 8.
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("edit");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("expected");
        // Directory fields keep only the chosen file's directory with a trailing slash, so
        // "/daten/x/a.txt" gives "/daten/x/"; the root row records "/a.txt" giving "//".
        QTest::newRow("Arbeitsverzeichnis") << 1 << 1 << "/daten/x/a.txt" << "/daten/x/";
        QTest::newRow("Ausgabedatei") << 2 << 2 << "/daten/aus.bas" << "/daten/aus.bas";
        QTest::newRow("Kompiler") << 3 << 3 << "/bin/bc" << "/bin/bc";
        QTest::newRow("Kompilerquelle") << 4 << 4 << "/q/src.bas" << "/q/src.bas";
        QTest::newRow("Bildverzeichnis") << 5 << 5 << "/b/bild.bmp" << "/b/";
        QTest::newRow("Funktionsverzeichnis") << 6 << 7 << "/f/F_X.bas" << "/f/";
        QTest::newRow("Bildeditor") << 7 << 8 << "/usr/bin/maler" << "/usr/bin/maler";
        QTest::newRow("root directory") << 1 << 1 << "/a.txt" << "//";
    }
    void browseButtonsFillTheirFields()
    {
        QFETCH(int, button);
        QFETCH(int, edit);
        QFETCH(QString, chosen);
        QFETCH(QString, expected);
        Fixture f(defaultLines("/ws"));
        TVerzeichniseinstellung *d = f.editor->verzeichniseinstellung();
        d->show();
        const QString before = d->edit(edit)->text();
        // Queues the answer the scripted user gives to the next file request.
        f.ask.fileNames << chosen;
        QTest::mouseClick(d->browseButton(button), Qt::LeftButton);
        // The request opens in the field's previous value, so the chooser starts where the field
        // points.
        QCOMPARE(f.ask.asked.last().request.directory, before);
        QCOMPARE(d->edit(edit)->text(), expected);
        // Settings fields count from 0, so edit 2 maps to field 1 and edit 8 to field 7.
        QCOMPARE(f.settings.value(static_cast<SettingsStore::Field>(edit - 1)), expected);
        // Cancelling leaves the field as it is.
        QTest::mouseClick(d->browseButton(button), Qt::LeftButton);
        QCOMPARE(d->edit(edit)->text(), expected);
    }
};

// QTEST_MAIN supplies main(), and the moc include is needed because the Q_OBJECT test class is
// declared in this .cpp file.
QTEST_MAIN(TstMainWindow)
#include "tst_mainwindow.moc"
