#include "core/diagram/diagrammdokument.h"
#include "core/menu/menuedateien.h"
#include "core/palette/palette.h"
#include "core/palette/paletteseite.h"
#include "core/project/projektdatei.h"
#include "core/settings/settingsstore.h"
#include "core/text/textfile.h"
#include "gui/app/befehlstabelle.h"
#include "gui/app/tmainform.h"
#include "gui/common/fenstertitel.h"
#include "gui/common/scriptedaskuser.h"
#include "gui/diagram/diagrammflaeche.h"
#include "gui/diagram/dokumentbefehle.h"
#include "gui/diagram/tmdichild.h"
#include "gui/menu/tformmenue.h"
#include "gui/menu/tformparametertypen.h"
#include "gui/palette/palettecontroller.h"
#include "gui/palette/vorlagewidget.h"
#include "gui/project/tframezellenbearbeiten.h"
#include "gui/settings/tformbackup.h"
#include "gui/settings/tformbackupwiederherstellen.h"
#include "gui/settings/tverzeichniseinstellung.h"
#include "dateigrenze.h"
#include "menuebaumtext.h"
#include "modalhelper.h"
#include "testfiles.h"

#include "editorfixture.h"
#include "menuefixture.h"
#include "projektfixture.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>
#include <QtTest>

// How the editor connects its windows: the main window's commands open them
// where they belong, and what one window announces reaches the other. The
// windows themselves are tested on their own in their subsystems' tests.

namespace {

void click(QAbstractButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

// An editor whose settings name a work and a picture directory with a file
// each and an existing backup directory, with the given parameter types beside
// the program.
struct Editor : EditorFixture
{
    QString ws = dir.filePath("ws") + "/";
    QString sicher = dir.filePath("Sicher");

    explicit Editor(const QString &automatisch = "FALSE", const QStringList &typen = {"Nr", "Typname"})
    {
        writeFile(ws + "a.QZ1", "zelle a");
        writeFile(ws + "Bilder/lampe.bmp", "bild");
        QDir().mkpath(sicher);
        writeTextLines(dir.filePath("verzeichnisse.txt"),
                       {ws, ws + "aus.bas", "/bin/kompiler", ws + "quelle.bas", ws + "Bilder/", "-p",
                        ws + "Funktionen/", "/bin/maler", "FALSE", automatisch, "2", sicher});
        writeTextLines(dir.filePath("Parametertypen.txt"), typen);
        fensterErzeugen();
    }
    TFormBackup *backup() const { return editor->formBackup(); }
    QString backupPath(int k) const { return sicher + QStringLiteral("/Backup%1").arg(k); }
};

// The editor with the project Haus.QZP of the work directory as the main
// window's title, which names the menu files.
struct MenueEditor : Editor, MenueBedienung
{
    MenueEditor() : Editor("FALSE", typenZeilen()) { main()->setWindowTitle(projekt()); }

    TFormMenue *menue() const override { return editor->formMenue(); }
    QString projekt() const { return ws + "Haus.QZP"; }
    QString baumdatei() const { return ws + "Haus.QZ3"; }
    QString eintragsdatei() const { return ws + "Haus.QZ4"; }

    // Shows the main window; its palette message (no palette in the work
    // directory) is no part of the tests.
    void hauptfensterZeigen()
    {
        main()->show();
        QVERIFY(QTest::qWaitForWindowExposed(main()));
        ask.asked.clear();
    }
};

// A project of two cells in the work directory of an editor.
struct ProjektEditor : ProjektFixture
{
    ProjektEditor()
    {
        writeTextLines(ws + "_Main.bas", {"Rem Hauptprogramm"});
        projektSchreiben(ws + "Haus.QZP", {Zelle{"Main", "Hauptprogramm", "_Main.bas"}, Zelle{"Fehlt", "", "Fehlt.QZ1"}});
    }
    TFrameZellenBearbeiten *panel() const { return editor->frameZellen(); }
    // A new diagram window with one block described "Kessel": one undo step.
    TMDIChild *diagrammMitSchritt() const
    {
        TMDIChild *fenster = editor->dokumente()->Neu();
        DiagrammDokument &dok = fenster->dokument();
        TKomponente *k = dok.neueKomponente(dok.neuerName());
        dok.eigenschaftSetzen(k, DiagrammDokument::Eigenschaft::Beschreibung, QStringLiteral("Kessel"));
        return fenster;
    }
    // A click on a top-level cell of the project list.
    void zelleKlicken(int position) const
    {
        ZellenBaum *baum = panel()->TreeView1;
        QTest::mouseClick(baum->viewport(), Qt::LeftButton, {},
                          baum->visualItemRect(panel()->eintrag(panel()->projekt().oberste().at(position))).center());
    }
    QStringList namen() const
    {
        QStringList liste;
        for (const Projekt::Knoten *k : panel()->projekt().reihenfolge())
            liste << k->zelle.name;
        return liste;
    }
};

} // namespace

class TstVerdrahtung : public QObject
{
    Q_OBJECT
private slots:
    // --- Backup -------------------------------------------------------------

    // "Backupeinstellungen" opens the window at the main window's corner;
    // closing it writes what was typed into the directory settings.
    void backupeinstellungenOpenAtTheMainWindowAndSaveOnClose()
    {
        Editor f;
        f.main()->move(150, 100);
        f.editor->verzeichniseinstellung()->edit(2)->setText("/neu/aus.bas");
        QPoint shownAt;
        whenModalNamed("FormBackup", [&](QWidget *w) {
            shownAt = w->pos();
            w->close();
        });
        f.main()->action(Befehl::Backupeinstellungen)->trigger();
        QCOMPARE(shownAt, f.main()->pos());
        QCOMPARE(readTextLines(f.dir.filePath("verzeichnisse.txt")).value(1), QStringLiteral("/neu/aus.bas"));
        QCOMPARE(f.ask.messages(), QStringList());
    }

    // The palette restored is read again, or closing would write the one in
    // memory over it.
    void restoredPaletteIsReadAgain()
    {
        Editor f;
        QVERIFY(QFile::copy(QStringLiteral(QZ_TEST_DATA "/stream/Palette.dfm"), f.ws + "Palette.dfm"));
        QVERIFY(f.editor->palette()->palette().seiten().isEmpty());
        f.backup()->show();
        click(f.backup()->sichernButton());
        f.ask.answers = {AskUser::Answer::Yes};
        whenModalNamed("FormBackupWiederherstellen", [&](QWidget *) {
            TFormBackupWiederherstellen *restore = f.editor->formBackupWiederherstellen();
            const auto items = restore->list()->findItems("Backup1", Qt::MatchExactly);
            QCOMPARE(items.size(), 1);
            restore->list()->setCurrentItem(items.first());
            click(restore->okButton());
        });
        click(f.backup()->wiederherstellenButton());
        QCOMPARE(f.ask.messages(), QStringList());
        QVERIFY(!f.editor->palette()->palette().seiten().isEmpty());
    }

    // The backup at close holds the palette just written.
    void closingTheMainWindowBacksUpWhenTicked_data()
    {
        QTest::addColumn<QString>("automatisch");
        QTest::addColumn<bool>("backedUp");
        QTest::newRow("ticked") << "TRUE" << true;
        QTest::newRow("not ticked") << "FALSE" << false;
    }
    void closingTheMainWindowBacksUpWhenTicked()
    {
        QFETCH(QString, automatisch);
        QFETCH(bool, backedUp);
        Editor f(automatisch);
        QVERIFY(!QFileInfo::exists(f.ws + "Palette.dfm"));
        f.editor->palette()->laden(true); // as the main window's first showing does
        QVERIFY(f.main()->close());
        QVERIFY(QFileInfo::exists(f.ws + "Palette.dfm"));
        QCOMPARE(QFileInfo::exists(f.backupPath(1)), backedUp);
        if (backedUp)
            QCOMPARE(content(f.backupPath(1) + "/Arbeit/Palette.dfm"), content(f.ws + "Palette.dfm"));
    }

    // --- Project ------------------------------------------------------------

    // The first activation of the main window asks for the project, which
    // names the main window.
    void ersteAktivierungOeffnetProjekt()
    {
        ProjektEditor f;
        f.starten(f.ws + "Haus.QZP");
        QCOMPARE(f.ask.asked.last().kind, QStringLiteral("open"));
        QCOMPARE(f.namen(), QStringList({"Main", "Fehlt"}));
        QCOMPARE(titelOhneMarke(f.main()->windowTitle()), f.ws + "Haus.QZP");
    }

    void abbrechenLaesstDieListeLeer()
    {
        ProjektEditor f;
        f.starten(QString());
        QVERIFY(f.panel()->projekt().leer());
    }

    // The project commands of "Datei" reach the project panel.
    void projektbefehleDesHauptfensters()
    {
        ProjektEditor f;
        f.starten(f.ws + "Haus.QZP");
        f.main()->action(Befehl::ProjektNeu)->trigger();
        QCOMPARE(f.namen(), QStringList{"Main"});
        QCOMPARE(titelOhneMarke(f.main()->windowTitle()), QStringLiteral("Noname"));
        f.ask.fileNames << f.ws + "Neu.QZP";
        f.main()->action(Befehl::ProjektSpeichernUnter)->trigger();
        QCOMPARE(readFileBytes(f.ws + "Neu.QZP"), QByteArray("Main\r\n_Main.bas\r\nMain\r\n"));
        QCOMPARE(titelOhneMarke(f.main()->windowTitle()), f.ws + "Neu.QZP");
        f.ask.fileNames << f.ws + "Anders.QZP";
        f.main()->action(Befehl::ProjektSpeichern)->trigger();
        QCOMPARE(readFileBytes(f.ws + "Anders.QZP"), readFileBytes(f.ws + "Neu.QZP"));
        f.ask.fileNames << f.ws + "Haus.QZP";
        f.main()->action(Befehl::ProjektOeffnen)->trigger();
        QCOMPARE(f.namen(), QStringList({"Main", "Fehlt"}));
        QCOMPARE(titelOhneMarke(f.main()->windowTitle()), f.ws + "Haus.QZP");
    }

    // While the project panel has the focus, undo acts on the project; a
    // click into the diagram goes back to the diagram's steps. Neither touches
    // the other, and the project undone to its file asks nothing on closing.
    void undoFollowsTheProjectPanelFocus()
    {
        ProjektEditor f;
        f.starten(f.ws + "Haus.QZP");
        TMDIChild *fenster = f.diagrammMitSchritt();
        QVERIFY(QTest::qWaitForWindowExposed(fenster));
        TKomponente *k = fenster->dokument().komponenten().at(0);
        QAction *undo = f.main()->action(Befehl::Rueckgaengig);
        QCOMPARE(undo->statusTip(), QString::fromUtf8("Rückgängig: Beschreibung ändern"));

        ZellenBaum *baum = f.panel()->TreeView1;
        f.zelleKlicken(1);
        QTRY_VERIFY(baum->hasFocus());
        QVERIFY(!undo->isEnabled()); // the project has no step yet
        QVERIFY(!f.main()->isWindowModified());
        QTest::mouseClick(f.panel()->ToolBar1->widgetForAction(f.panel()->ActionZelleloeschen), Qt::LeftButton);
        QCOMPARE(f.namen(), QStringList{"Main"});
        QVERIFY(f.main()->isWindowModified());
        QCOMPARE(undo->statusTip(), QString::fromUtf8("Rückgängig: Zelle löschen"));
        baum->setFocus();
        QTest::keyClick(baum, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.namen(), QStringList({"Main", "Fehlt"}));
        QVERIFY(!f.main()->isWindowModified());
        QCOMPARE(k->beschreibung(), QStringLiteral("Kessel"));

        // A click into the diagram: its steps again; the project keeps its redo.
        QTest::mouseClick(fenster->canvas(), Qt::LeftButton, {}, QPoint(300, 200));
        QCOMPARE(undo->statusTip(), QString::fromUtf8("Rückgängig: Beschreibung ändern"));
        QTest::keyClick(fenster->canvas(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(k->beschreibung() != QStringLiteral("Kessel"));
        QCOMPARE(f.namen(), QStringList({"Main", "Fehlt"}));
        QVERIFY(f.panel()->projekt().undoStack().canRedo());

        f.ask.answers << AskUser::Answer::No; // the new diagram's question
        QVERIFY(f.main()->close());
        for (const auto &frage : std::as_const(f.ask.asked))
            QVERIFY(frage.text != QStringLiteral("Projekt speichern?"));
    }

    // After a palette edit undo acts on the palette, also with a diagram
    // active, until the user clicks into the diagram or into the project
    // panel; the palette's steps never touch the diagram.
    void undoFollowsThePaletteAfterAnEdit()
    {
        ProjektEditor f;
        f.starten(f.ws + "Haus.QZP");
        TMDIChild *fenster = f.diagrammMitSchritt();
        QVERIFY(QTest::qWaitForWindowExposed(fenster));
        TKomponente *k = fenster->dokument().komponenten().at(0);
        QAction *undo = f.main()->action(Befehl::Rueckgaengig);
        Palette &palette = f.editor->palette()->palette();

        f.main()->action(Befehl::SeiteNeu)->trigger();
        QCOMPARE(undo->statusTip(), QString::fromUtf8("Rückgängig: Seite neu"));
        QTest::keyClick(fenster->canvas(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(palette.seiten().isEmpty());
        QCOMPARE(k->beschreibung(), QStringLiteral("Kessel"));
        // Still the palette's: its redo.
        QCOMPARE(f.main()->action(Befehl::Wiederherstellen)->statusTip(),
                 QString::fromUtf8("Wiederherstellen: Seite neu"));

        QTest::mouseClick(fenster->canvas(), Qt::LeftButton, {}, QPoint(300, 200));
        QCOMPARE(undo->statusTip(), QString::fromUtf8("Rückgängig: Beschreibung ändern"));
        QTest::keyClick(fenster->canvas(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(k->beschreibung() != QStringLiteral("Kessel"));
        QVERIFY(palette.seiten().isEmpty());

        f.main()->action(Befehl::SeiteNeu)->trigger();
        QCOMPARE(undo->statusTip(), QString::fromUtf8("Rückgängig: Seite neu"));
        ZellenBaum *baum = f.panel()->TreeView1;
        f.zelleKlicken(1);
        QTRY_VERIFY(baum->hasFocus());
        QVERIFY(!undo->isEnabled()); // the project has no step
        QTest::keyClick(baum, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(palette.seiten().size(), 1);
        // A palette edit while the project list keeps the focus: the palette's
        // step, until a click into the list.
        f.main()->action(Befehl::SeiteNeu)->trigger();
        QVERIFY(baum->hasFocus());
        QTest::keyClick(baum, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(palette.seiten().size(), 1);
        f.main()->action(Befehl::SeiteNeu)->trigger();
        f.zelleKlicken(1);
        QVERIFY(!undo->isEnabled());
    }

    // --- Menu ---------------------------------------------------------------

    // "Menü-Editor" and its tool button show the menu editor at 620 x 500,
    // first 100/100 pixels from the main window's corner; showing it again
    // keeps the unsaved edits. The types the parameter types window read
    // stand in its type field from the start.
    void menueEditorCommandsShowTheMenuEditor()
    {
        MenueEditor f;
        baumAusText(f.modell(), "Alt");
        menueSpeichern(f.modell(), f.projekt());
        TFormMenue *m = f.menue();
        QStringList typen;
        for (int i = 0; i < m->ComboBox1->count(); ++i)
            typen << m->ComboBox1->itemText(i);
        QCOMPARE(typen, (QStringList{"Integer", "Text", "Temperatur", "EinAusAuto"}));
        f.main()->move(230, 170);
        f.main()->action(Befehl::MenueEditor)->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(m));
        QCOMPARE(m->pos(), QPoint(330, 270));
        QCOMPARE(m->size(), QSize(620, 500));
        f.klicken(m->ToolButtonNeu);
        m->close();
        m->resize(300, 200);
        f.main()->action(Befehl::MenueEditorAnzeigen)->trigger();
        QVERIFY(m->isVisible());
        QCOMPARE(m->size(), QSize(620, 500));
        QCOMPARE(baumText(f.modell()), QStringLiteral("Alt,Neu"));
        QVERIFY(f.modell().geaendert());
        QCOMPARE(f.ask.asked.size(), 0);
    }

    void closingTheMainWindowAsksAboutUnsavedMenu_data()
    {
        QTest::addColumn<int>("antwort");
        QTest::addColumn<bool>("geschlossen");
        QTest::addColumn<bool>("gespeichert");
        QTest::newRow("Ja saves") << int(AskUser::Answer::Yes) << true << true;
        QTest::newRow("Nein discards") << int(AskUser::Answer::No) << true << false;
        QTest::newRow("Abbrechen stays") << int(AskUser::Answer::Cancel) << false << false;
    }
    void closingTheMainWindowAsksAboutUnsavedMenu()
    {
        QFETCH(int, antwort);
        QFETCH(bool, geschlossen);
        QFETCH(bool, gespeichert);
        MenueEditor f;
        f.hauptfensterZeigen();
        f.zeigen();
        f.klicken(f.menue()->ToolButtonNeu);
        f.menue()->close();
        f.ask.answers << AskUser::Answer(antwort);
        QCOMPARE(f.main()->close(), geschlossen);
        QCOMPARE(f.ask.asked.size(), 1);
        QCOMPARE(f.ask.asked.first().kind, QStringLiteral("yesNoCancel"));
        QCOMPARE(f.ask.asked.first().text, QString::fromUtf8("Menü speichern?"));
        QCOMPARE(QFileInfo::exists(f.eintragsdatei()), gespeichert);
        QCOMPARE(f.main()->isVisible(), !geschlossen);
    }

    // Undo and redo act on what the user edits now: the menu editor while it
    // is the active window, else the active diagram; the hint names the step.
    // A menu undone back to its files asks nothing on closing.
    void undoActsOnTheActiveWindow()
    {
        MenueEditor f;
        baumAusText(f.modell(), "A,B");
        menueSpeichern(f.modell(), f.projekt());
        f.hauptfensterZeigen();
        f.main()->action(Befehl::Neu)->trigger();
        TMDIChild *fenster = f.editor->dokumente()->aktivesDokument();
        QVERIFY(fenster);
        DiagrammDokument &dok = fenster->dokument();
        TKomponente *k = dok.neueKomponente(dok.neuerName());
        dok.eigenschaftSetzen(k, DiagrammDokument::Eigenschaft::Beschreibung, QStringLiteral("Kessel"));
        QVERIFY(fenster->isWindowModified());
        QAction *undo = f.main()->action(Befehl::Rueckgaengig);
        QAction *redo = f.main()->action(Befehl::Wiederherstellen);
        QCOMPARE(undo->statusTip(), QString::fromUtf8("Rückgängig: Beschreibung ändern"));

        f.zeigen();
        TFormMenue *m = f.menue();
        m->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), m);
        QVERIFY(!m->isWindowModified());
        f.klicken(m->ToolButtonLoeschen);
        QCOMPARE(baumText(f.modell()), QStringLiteral("B"));
        QVERIFY(m->isWindowModified());
        QCOMPARE(undo->statusTip(), QString::fromUtf8("Rückgängig: Eintrag löschen"));
        // Ctrl+Z in the menu editor's tree, where no text field has the focus.
        m->TreeView1->setFocus();
        QTest::keyClick(m->TreeView1, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(baumText(f.modell()), QStringLiteral("A,B"));
        QVERIFY(!m->isWindowModified());
        QCOMPARE(dok.findKomponente(k->name())->beschreibung(), QStringLiteral("Kessel"));
        QCOMPARE(redo->statusTip(), QString::fromUtf8("Wiederherstellen: Eintrag löschen"));

        // Back in the main window: the diagram's steps again.
        f.main()->activateWindow();
        // The main window counts as active while its child window is: wait for the switch itself.
        QTRY_COMPARE(QApplication::activeWindow(), f.main());
        QCOMPARE(undo->statusTip(), QString::fromUtf8("Rückgängig: Beschreibung ändern"));
        undo->trigger();
        QVERIFY(k->beschreibung() != QStringLiteral("Kessel"));
        QCOMPARE(baumText(f.modell()), QStringLiteral("A,B"));
        QVERIFY(!undo->isEnabled());

        // The menu is as saved: closing asks about nothing.
        f.ask.answers << AskUser::Answer::No; // the diagram's question, if any
        f.main()->close();
        for (const auto &frage : std::as_const(f.ask.asked))
            QVERIFY(frage.text != QString::fromUtf8("Menü speichern?"));
    }

    void unchangedMenuClosesWithoutAQuestion()
    {
        MenueEditor f;
        f.hauptfensterZeigen();
        f.zeigen();
        QVERIFY(f.main()->close());
        QCOMPARE(f.ask.asked.size(), 0);
    }

    // A save that fails shows the message, keeps the main window open and
    // the old files as they were.
    void failedSaveKeepsTheMainWindowOpen()
    {
        MenueEditor f;
        baumAusText(f.modell(), "Alt");
        menueSpeichern(f.modell(), f.projekt());
        const QByteArray baumVorher = content(f.baumdatei());
        f.hauptfensterZeigen();
        f.zeigen();
        for (int i = 0; i < 5; ++i)
            f.klicken(f.menue()->ToolButtonNeu);
        f.ask.answers << AskUser::Answer::Yes;
        {
            Dateigrenze grenze(1000);
            QVERIFY(!f.main()->close());
        }
        QCOMPARE(f.ask.messages().size(), 1);
        QVERIFY(f.main()->isVisible());
        QVERIFY(f.modell().geaendert());
        QCOMPARE(content(f.baumdatei()), baumVorher);
        QCOMPARE(QFileInfo(f.eintragsdatei()).size(), 464);
    }

    // The menu follows the open project, named by the main window's title.
    void menuFollowsTheOpenProject()
    {
        MenueEditor f;
        MenueModell gespeichert;
        baumAusText(gespeichert, "Haus1,Haus2");
        menueSpeichern(gespeichert, f.projekt());
        f.main()->setWindowTitle(QString());
        f.zeigen();
        QVERIFY(f.modell().istLeer());
        writeTextLines(f.projekt(), {"Main", "_Main.bas", "Main"});
        f.editor->frameZellen()->projektLaden(f.projekt());
        QCOMPARE(titelOhneMarke(f.main()->windowTitle()), f.projekt());
        QCOMPARE(baumText(f.modell()), QStringLiteral("Haus1,Haus2"));
    }

    // "Parametertypen" opens the types window at the main window's corner,
    // not on the menu editor's behalf; the menu editor's button opens it on
    // its behalf.
    void parametertypenOpenFromTheMainMenuAndTheMenuEditor()
    {
        MenueEditor f;
        f.main()->move(37, 21);
        QPoint lage;
        bool ausEditor = true;
        whenModalNamed("FormParametertypen", [&](QWidget *w) {
            lage = w->pos();
            ausEditor = static_cast<TFormParametertypen *>(w)->ausMenueeditor();
            w->close();
        });
        f.main()->action(Befehl::Parametertypen)->trigger();
        QCOMPARE(lage, f.main()->pos());
        QVERIFY(!ausEditor);
        f.zeigen();
        f.klicken(f.menue()->ToolButtonNeu);
        whenModalNamed("FormParametertypen", [&](QWidget *w) {
            ausEditor = static_cast<TFormParametertypen *>(w)->ausMenueeditor();
            w->close();
        });
        f.klicken(f.menue()->SpeedButtonParametertypbearbeiten);
        QVERIFY(ausEditor);
    }

    // --- Palette ------------------------------------------------------------

    // A double click on a template places a copy into the active document
    // window.
    void doubleClickOnATemplatePlacesACopy()
    {
        Editor f;
        f.main()->resize(1300, 600);
        f.main()->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.main()));
        PaletteController *palette = f.editor->palette();
        palette->seiteNeu();
        palette->komponenteNeu();
        TKomponente *vorlage = palette->palette().seiten().at(0)->vorlagen().at(0);
        vorlage->setBeschreibung("UND-Glied");
        TMDIChild *fenster = f.editor->dokumente()->Neu();
        VorlageWidget *widget = palette->vorlagenWidget(vorlage);
        QVERIFY(widget);
        QTest::mouseDClick(f.main()->windowHandle(), Qt::LeftButton, {}, widget->mapTo(f.main(), QPoint(17, 17)));
        QCOMPARE(fenster->dokument().komponenten().size(), 1);
        QCOMPARE(fenster->dokument().komponenten().at(0)->beschreibung(), QStringLiteral("UND-Glied"));
    }
};

QTEST_MAIN(TstVerdrahtung)
#include "tst_verdrahtung.moc"
