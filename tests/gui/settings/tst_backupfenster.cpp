/*
 * Tests the backup settings window together with its directory chooser, its restore window and the
 * directory settings, against real files in a temporary directory. The fixture writes a work
 * directory, a picture directory inside it and a backup directory, then a twelve-line settings
 * file, and only then builds the directory settings, so they read that file after the backup
 * window exists. Signal connections stand in for the main window: the browse button opens the
 * chooser, whose choice goes back into the backup window; the restore button runs the restore
 * dialog; closing the backup window saves the settings. Each test that opens a modal dialog
 * registers its scripted handler with whenModalNamed before the blocking call that shows it.
 */
#include "core/settings/fileoperations.h"
#include "core/settings/settingsstore.h"
#include "core/text/textfile.h"
#include "gui/common/scriptedaskuser.h"
#include "gui/common/spinedit.h"
#include "gui/settings/tformbackup.h"
#include "gui/settings/tformbackupverzeichnis.h"
#include "gui/settings/tformbackupwiederherstellen.h"
#include "gui/settings/tverzeichniseinstellung.h"
#include "modalhelper.h"
#include "testfiles.h"

#include <QCheckBox>
#include <QDir>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>
#include <memory>
#include <sys/stat.h>

namespace {

// The backup window with its neighbours: the directory chooser, the restore
// window and the directory settings, which read the settings file after the
// backup window exists and write it when the backup window closes. The
// settings name a work and a picture directory with a file each and an
// existing backup directory; the user is scripted.
struct Fixture
{
    QTemporaryDir dir;
    // Ends in a slash, so file names can be appended directly, as in ws + "a.QZ1".
    QString ws = dir.filePath("ws") + "/";
    // Lies inside the work directory; the backups still keep it apart as their Bilder
    // subdirectory.
    QString bilder = dir.filePath("ws/Bilder") + "/";
    // Has no trailing slash; backupPath() and the expected messages add "/BackupN" themselves.
    QString sicher = dir.filePath("Sicher");
    SettingsStore settings;
    ScriptedAskUser ask;
    TFormBackup backupfenster{settings, ask, FileOperations::real()};
    TFormBackupVerzeichnis auswahl;
    TFormBackupWiederherstellen wiederherstellen{settings, ask, FileOperations::real(), backupfenster};
    // Held by pointer so that it is built in the constructor body, after the settings file it
    // reads has been written.
    std::unique_ptr<TVerzeichniseinstellung> verzeichnisse;

    Fixture()
    {
        writeFile(ws + "a.QZ1", "zelle a");
        writeFile(bilder + "lampe.bmp", "bild");
        QDir().mkpath(sicher);
        // Twelve lines in the order the settings file uses; the last three are the
        // automatic-backup flag ("FALSE"), the backup count ("2") and the backup directory, which
        // the first test sees in the window and the closing test finds at indexes 9 to 11.
        writeTextLines(dir.filePath("verzeichnisse.txt"),
                       {ws, ws + "aus.bas", "/bin/kompiler", ws + "quelle.bas", bilder, "-p", ws + "Funktionen/",
                        "/bin/maler", "FALSE", "FALSE", "2", sicher});
        verzeichnisse = std::make_unique<TVerzeichniseinstellung>(settings, ask, dir.path());
        QObject::connect(&backupfenster, &TFormBackup::verzeichnisWaehlen, &auswahl, &TFormBackupVerzeichnis::waehlen);
        QObject::connect(&auswahl, &TFormBackupVerzeichnis::gewaehlt, &backupfenster, &TFormBackup::setVerzeichnis);
        QObject::connect(&backupfenster, &TFormBackup::wiederherstellenGewuenscht, &wiederherstellen, &QDialog::exec);
        // Without this connection, closing the backup window would write nothing and the settings
        // file would keep its old lines.
        QObject::connect(&backupfenster, &TFormBackup::geschlossen, verzeichnisse.get(),
                         &TVerzeichniseinstellung::EinstellungenSpeichern);
    }
    TFormBackup *backup() { return &backupfenster; }
    TFormBackupWiederherstellen *restore() { return &wiederherstellen; }
    QStringList savedSettings() const { return readTextLines(dir.filePath("verzeichnisse.txt")); }
    // Rotated backups are numbered from 1, the newest; for k = 2 this gives sicher + "/Backup2".
    QString backupPath(int k) const { return sicher + QStringLiteral("/Backup%1").arg(k); }
};

void click(QAbstractButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

// Clicks the list line with that text.
void clickLine(QListWidget *list, const QString &text)
{
    // Exactly one line must match, so a duplicate or missing entry fails here rather than
    // selecting the wrong backup.
    const auto items = list->findItems(text, Qt::MatchExactly);
    QCOMPARE(items.size(), 1);
    // Clicks the centre of the line's rectangle, so selection goes through the mouse path the user
    // takes, not setCurrentItem.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items.first()).center());
}

} // namespace

class TstBackupFenster : public QObject
{
    Q_OBJECT
private slots:
    void windowsHaveTheirCaptionsAndControls()
    {
        Fixture f;
        QCOMPARE(f.backup()->windowTitle(), QStringLiteral("Backupeinstellungen"));
        // Exact sizes, so any change to the window layout shows up here.
        QCOMPARE(f.backup()->size(), QSize(439, 214));
        QCOMPARE(f.backup()->checkBox()->text(), QStringLiteral("automatische Datensicherung"));
        QCOMPARE(f.backup()->sichernButton()->text(), QStringLiteral("Jetzt sichern"));
        QCOMPARE(f.backup()->wiederherstellenButton()->text(), QStringLiteral("Wiederherstellen"));
        QStringList labels;
        for (const QLabel *label : f.backup()->findChildren<QLabel *>())
            labels << label->text();
        QCOMPARE(labels, (QStringList{"Backup-Zahl", "Backuperzeichnis"}));
        QCOMPARE(f.auswahl.windowTitle(), QStringLiteral("FormBackupVerzeichnis"));
        QCOMPARE(f.auswahl.size(), QSize(383, 333));
        QCOMPARE(f.restore()->windowTitle(), QStringLiteral("FormBackupWiederherstellen"));
        QCOMPARE(f.restore()->size(), QSize(256, 324));
        QCOMPARE(f.restore()->label()->text(), QStringLiteral("Backup1 ist das jüngste Backup"));
        // The settings file is read after the backup window exists; it shows them.
        QVERIFY(!f.backup()->checkBox()->isChecked());
        // The count comes from the settings file's "2"; the next line checks that the directory
        // comes from its last line.
        QCOMPARE(f.backup()->backupzahlEdit()->editText(), QStringLiteral("2"));
        QCOMPARE(f.backup()->verzeichnisEdit()->text(), f.sicher);
    }

    // Closing the window, whichever way, writes all settings, also those typed
    // into the directory settings and never saved there.
    void closingTheBackupWindowSavesAllSettings_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("close box") << false;
        QTest::newRow("Esc") << true;
    }
    void closingTheBackupWindowSavesAllSettings()
    {
        QFETCH(bool, escape);
        Fixture f;
        // Typed into the directory settings but never saved there; the closing test expects it in
        // the file anyway, at line index 1.
        f.verzeichnisse->edit(2)->setText("/neu/aus.bas");
        // Registered before exec(), which blocks until the handler has closed the window.
        whenModalNamed("FormBackup", [&](QWidget *w) {
            click(f.backup()->checkBox());
            SpinEdit *zahl = f.backup()->backupzahlEdit();
            zahl->setFocus();
            zahl->selectAll();
            // A negative count is kept as typed: the saved line is "-1".
            QTest::keyClicks(zahl, "-1");
            QLineEdit *verzeichnis = f.backup()->verzeichnisEdit();
            verzeichnis->setFocus();
            verzeichnis->selectAll();
            QTest::keyClicks(verzeichnis, "/anders");
            // The two data rows cover both ways of closing; each must reach the same save.
            if (escape)
                QTest::keyClick(w, Qt::Key_Escape);
            else
                w->close();
        });
        f.backup()->exec();
        const QStringList lines = f.savedSettings();
        // Still twelve lines: the save rewrites every setting, not only those changed in the
        // backup window.
        QCOMPARE(lines.size(), 12);
        QCOMPARE(lines[1], QStringLiteral("/neu/aus.bas"));
        QCOMPARE(lines.mid(9), (QStringList{"TRUE", "-1", "/anders"}));
        QCOMPARE(f.ask.messages(), QStringList());
    }

    void jetztSichernMakesRotatingBackups()
    {
        Fixture f;
        f.backup()->show();
        // The first backup copies "zelle a"; the second click rotates it to Backup2 and writes the
        // changed file into a new Backup1.
        click(f.backup()->sichernButton());
        writeFile(f.ws + "a.QZ1", "zweite Fassung");
        click(f.backup()->sichernButton());
        QCOMPARE(f.ask.messages(), QStringList());
        // Each backup keeps the work files under Arbeit and the pictures under Bilder.
        QCOMPARE(content(f.backupPath(1) + "/Arbeit/a.QZ1"), QByteArray("zweite Fassung"));
        QCOMPARE(content(f.backupPath(2) + "/Arbeit/a.QZ1"), QByteArray("zelle a"));
        QCOMPARE(filesIn(f.backupPath(2) + "/Bilder"), QStringList{"lampe.bmp"});
    }

    void jetztSichernReportsWhatStoppedIt()
    {
        Fixture f;
        f.backup()->show();
        // A parent directory that does not exist: Backup1 cannot be created beneath it, and that
        // is the only message.
        f.backup()->verzeichnisEdit()->setText(f.dir.filePath("fehlt"));
        click(f.backup()->sichernButton());
        QCOMPARE(f.ask.messages(),
                 QStringList{QStringLiteral("Verzeichnis %1/Backup1 kann nicht erstellt werden").arg(f.dir.filePath("fehlt"))});
    }

    // What a backup lacks is named; the restore of that backup says which
    // files kept their current version.
    void incompleteBackupAndItsRestoreAreReported()
    {
        Fixture f;
        const QString rohr = f.ws + "rohr";
        // A named pipe is not a regular file, so the backup leaves it out and names it at the end
        // of its message.
        QCOMPARE(::mkfifo(QFile::encodeName(rohr).constData(), 0600), 0);
        f.backup()->show();
        click(f.backup()->sichernButton());
        QCOMPARE(f.ask.messages().size(), 1);
        QVERIFY2(f.ask.messages().first().endsWith(
                     "\n\nDiese Einträge sind keine regulären Dateien und wurden ausgelassen:\n" + rohr),
                 qPrintable(f.ask.messages().first()));
        // The single Yes answers the restore question; the restore then reports the pipe as
        // missing from the backup.
        f.ask.answers = {AskUser::Answer::Yes};
        whenModalNamed("FormBackupWiederherstellen", [&](QWidget *) {
            clickLine(f.restore()->list(), "Backup1");
            click(f.restore()->okButton());
        });
        click(f.backup()->wiederherstellenButton());
        QCOMPARE(f.ask.messages().size(), 2);
        QCOMPARE(f.ask.messages().last(),
                 "Diese Dateien fehlen im Backup; ihre aktuelle Fassung bleibt erhalten:\n" + rohr);
        // The restore leaves the current pipe in place instead of removing it.
        QVERIFY(QFileInfo::exists(rohr));
    }

    void browseButtonChoosesTheDirectoryFromTheTree()
    {
        Fixture f;
        QDir().mkpath(f.dir.filePath("Ziel/Unter"));
        f.backup()->show();
        // Two levels of this path do not exist, so the chooser must walk up to Ziel.
        f.backup()->verzeichnisEdit()->setText(f.dir.filePath("Ziel/fehlt/auch"));
        QPoint shownAt;
        QString startedOn;
        whenModalNamed("FormBackupVerzeichnis", [&](QWidget *w) {
            auto *chooser = static_cast<TFormBackupVerzeichnis *>(w);
            shownAt = chooser->pos();
            // A directory that does not exist starts the tree on its nearest parent.
            startedOn = chooser->directory();
            QTreeView *tree = chooser->tree();
            const QModelIndex unter = chooser->model()->index(f.dir.filePath("Ziel/Unter"));
            // Expanding the parent and retrying until the row has a rectangle waits for
            // QFileSystemModel, which fills its tree asynchronously.
            tree->expand(unter.parent());
            QTRY_VERIFY(tree->visualRect(unter).isValid());
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(unter).center());
            click(chooser->okButton());
        });
        click(f.backup()->browseButton());
        QCOMPARE(startedOn, f.dir.filePath("Ziel"));
        const QPoint fenster = f.backup()->pos();
        QLineEdit *feld = f.backup()->verzeichnisEdit();
        // The chooser opens 42 pixels below the directory field, measured from the backup window's
        // position plus the field's offset.
        QCOMPARE(shownAt, QPoint(fenster.x() + feld->x(), fenster.y() + feld->y() + 42));
        QCOMPARE(feld->text(), f.dir.filePath("Ziel/Unter"));
        // The choice reaches the settings store at once, not only the field.
        QCOMPARE(f.settings.backupverzeichnis(), f.dir.filePath("Ziel/Unter"));

        whenModalNamed("FormBackupVerzeichnis", [&](QWidget *w) {
            auto *chooser = static_cast<TFormBackupVerzeichnis *>(w);
            // A second browse starts on the directory chosen before; cancelling leaves the field
            // as it was.
            startedOn = chooser->directory();
            click(chooser->cancelButton());
        });
        click(f.backup()->browseButton());
        QCOMPARE(startedOn, f.dir.filePath("Ziel/Unter"));
        QCOMPARE(feld->text(), f.dir.filePath("Ziel/Unter"));
    }

    // The restore asks first; "&Nein" leaves everything and the window open.
    // A restored palette is announced, so that it is read again: closing
    // would write the one in memory over it.
    void restoreBringsBackTheChosenBackupAfterAsking()
    {
        Fixture f;
        // Copied in before either backup, so both backups contain it and restoring one brings a
        // palette back.
        QVERIFY(QFile::copy(QStringLiteral(QZ_TEST_DATA "/stream/Palette.dfm"), f.ws + "Palette.dfm"));
        QSignalSpy paletteZuLesen(f.restore(), &TFormBackupWiederherstellen::paletteWiederhergestellt);
        f.backup()->show();
        click(f.backup()->sichernButton());
        writeFile(f.ws + "a.QZ1", "zweite Fassung");
        click(f.backup()->sichernButton());
        // Written after the last backup; restoring Backup2 removes it, as the file list after the
        // restore shows.
        writeFile(f.ws + "neu.QZ1", "nach dem Backup");

        // The first OK is answered No and the dialog must stay open; the second OK is answered Yes
        // and restores.
        f.ask.answers = {AskUser::Answer::No, AskUser::Answer::Yes};
        QStringList listed;
        QPoint shownAt;
        QString captionAfterNo;
        bool openAfterNo = false;
        whenModalNamed("FormBackupWiederherstellen", [&](QWidget *w) {
            shownAt = w->pos();
            QListWidget *list = f.restore()->list();
            for (int i = 0; i < list->count(); ++i)
                listed << list->item(i)->text();
            clickLine(list, "Backup2");
            click(f.restore()->okButton());
            captionAfterNo = w->windowTitle();
            openAfterNo = w->isVisible();
            click(f.restore()->okButton());
        });
        click(f.backup()->wiederherstellenButton());
        // The restore window opens at the backup window's position.
        QCOMPARE(shownAt, f.backup()->pos());
        QCOMPARE(listed, (QStringList{"Backup1", "Backup2"}));
        QVERIFY(openAfterNo);
        QCOMPARE(captionAfterNo, QStringLiteral("FormBackupWiederherstellen"));
        const QString question = QStringLiteral("Alle Dateien in Arbeitsverzeichnis und Bildverzeichnis werden durch "
                                                "das Backup %1 ersetzt. Fortfahren?")
                                     .arg(f.backupPath(2));
        QCOMPARE(f.ask.asked.size(), 2);
        QCOMPARE(f.ask.asked[0].text, question);
        QCOMPARE(f.ask.asked[1].text, question);
        // After a restore the window's caption names the backup it restored, and the window
        // closes.
        QCOMPARE(f.restore()->windowTitle(), f.backupPath(2));
        QVERIFY(!f.restore()->isVisible());
        QCOMPARE(filesIn(f.ws), (QStringList{"Palette.dfm", "a.QZ1"}));
        // Backup2 is the older one, so a.QZ1 returns to its first version.
        QCOMPARE(content(f.ws + "a.QZ1"), QByteArray("zelle a"));
        QCOMPARE(f.ask.messages(), QStringList());
        QCOMPARE(paletteZuLesen.size(), 1);
    }

    void restoreRefusesAPlainFileWithoutAsking()
    {
        Fixture f;
        // A plain file named like a backup appears in the list but lacks the Arbeit and Bilder
        // directories.
        writeFile(f.sicher + "/Backup9", "keine Sicherung");
        whenModalNamed("FormBackupWiederherstellen", [&](QWidget *) {
            clickLine(f.restore()->list(), "Backup9");
            click(f.restore()->okButton());
        });
        f.backup()->show();
        click(f.backup()->wiederherstellenButton());
        QCOMPARE(f.ask.messages(),
                 QStringList{QStringLiteral("%1/Backup9 ist kein Backup: darin fehlen die Verzeichnisse Arbeit und "
                                            "Bilder.\nEs wurde nichts wiederhergestellt.")
                                 .arg(f.sicher)});
        // Refused with a message only; no question is asked and the work file is unchanged.
        QCOMPARE(f.ask.unexpected, QStringList());
        QCOMPARE(content(f.ws + "a.QZ1"), QByteArray("zelle a"));
    }

    void okWithoutSelectionOnlyCloses()
    {
        Fixture f;
        bool closed = false;
        whenModalNamed("FormBackupWiederherstellen", [&](QWidget *w) {
            // No line is selected, so OK just closes the dialog without any question.
            click(f.restore()->okButton());
            closed = !w->isVisible();
        });
        f.backup()->show();
        click(f.backup()->wiederherstellenButton());
        QVERIFY(closed);
        QCOMPARE(f.ask.asked.size(), 0);
    }
};

QTEST_MAIN(TstBackupFenster)
#include "tst_backupfenster.moc"
