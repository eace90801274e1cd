#include "core/palette/palette.h"
#include "core/project/projektdatei.h"
#include "core/settings/settingsstore.h"
#include "core/text/textfile.h"
#include "gui/app/befehlstabelle.h"
#include "gui/app/tmainform.h"
#include "gui/common/scriptedaskuser.h"
#include "gui/palette/palettecontroller.h"
#include "gui/project/tframezellenbearbeiten.h"
#include "gui/settings/tformbackup.h"
#include "gui/settings/tformbackupwiederherstellen.h"
#include "gui/settings/tverzeichniseinstellung.h"
#include "modalhelper.h"
#include "testfiles.h"

#include "editorfixture.h"
#include "projektfixture.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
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
// each and an existing backup directory.
struct BackupEditor : EditorFixture
{
    QString ws = dir.filePath("ws") + "/";
    QString sicher = dir.filePath("Sicher");

    explicit BackupEditor(const QString &automatisch = "FALSE")
    {
        writeFile(ws + "a.QZ1", "zelle a");
        writeFile(ws + "Bilder/lampe.bmp", "bild");
        QDir().mkpath(sicher);
        writeTextLines(dir.filePath("verzeichnisse.txt"),
                       {ws, ws + "aus.bas", "/bin/kompiler", ws + "quelle.bas", ws + "Bilder/", "-p",
                        ws + "Funktionen/", "/bin/maler", "FALSE", automatisch, "2", sicher});
        writeTextLines(dir.filePath("Parametertypen.txt"), {"Nr", "Typname"});
        fensterErzeugen();
    }
    TFormBackup *backup() const { return editor->formBackup(); }
    QString backupPath(int k) const { return sicher + QStringLiteral("/Backup%1").arg(k); }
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
        BackupEditor f;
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
        BackupEditor f;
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
        BackupEditor f(automatisch);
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
        QCOMPARE(f.main()->windowTitle(), f.ws + "Haus.QZP");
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
        QCOMPARE(f.main()->windowTitle(), QStringLiteral("Noname"));
        f.ask.fileNames << f.ws + "Neu.QZP";
        f.main()->action(Befehl::ProjektSpeichernUnter)->trigger();
        QCOMPARE(readFileBytes(f.ws + "Neu.QZP"), QByteArray("Main\r\n_Main.bas\r\nMain\r\n"));
        QCOMPARE(f.main()->windowTitle(), f.ws + "Neu.QZP");
        f.ask.fileNames << f.ws + "Anders.QZP";
        f.main()->action(Befehl::ProjektSpeichern)->trigger();
        QCOMPARE(readFileBytes(f.ws + "Anders.QZP"), readFileBytes(f.ws + "Neu.QZP"));
        f.ask.fileNames << f.ws + "Haus.QZP";
        f.main()->action(Befehl::ProjektOeffnen)->trigger();
        QCOMPARE(f.namen(), QStringList({"Main", "Fehlt"}));
        QCOMPARE(f.main()->windowTitle(), f.ws + "Haus.QZP");
    }
};

QTEST_MAIN(TstVerdrahtung)
#include "tst_verdrahtung.moc"
