/*
 * Tests Datensicherung, which copies the top-level files of a work directory and a picture
 * directory into a numbered backup under a backup directory and copies them back on restore. Each
 * backup becomes Backup1 and moves older ones up by one number, keeping at most n of them. Each
 * test builds a fresh Workspace in a temporary directory and calls sichern or wiederherstellen on
 * a new Datensicherung. It reads the result through errorText and expects an empty string on
 * success. Failure tests pass a FailingFileOperations into the constructor so that chosen copies,
 * removals, renames or directory creations fail. snapshot compares whole trees to show that a
 * refused call left the disk as it was.
 */
#include "core/settings/datensicherung.h"
#include "errortext.h"
#include "failingfileoperations.h"
#include "testfiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Every file and directory below root with its content ("<dir>" for
// directories), to see that an operation changed nothing.
QMap<QString, QByteArray> snapshot(const QString &root)
{
    // Keyed by the path relative to root. QMap keeps its keys sorted, so two snapshots compare
    // equal regardless of the order the iterator visits entries in.
    QMap<QString, QByteArray> entries;
    // Hidden and System are included so that dot files such as ".versteckt" are part of the
    // comparison. NoDotAndDotDot keeps "." and ".." out.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        // mid(root.size()) strips the root prefix and leaves a key starting with a separator, e.g.
        // "/Unter/c". A file that cannot be opened is stored with empty content.
        entries.insert(path.mid(root.size()),
                       it.fileInfo().isDir() ? QByteArray("<dir>") : (file.open(QIODevice::ReadOnly) ? file.readAll()
                                                                                                   : QByteArray()));
    }
    return entries;
}

// A work directory with two cell files, the palette and a subdirectory, a
// picture directory with one picture, and an empty place for the backups.
struct Workspace
{
    // Members are initialised in declaration order, so root must stay first: the three paths below
    // call root.filePath. The temporary tree is deleted with the Workspace.
    QTemporaryDir root;
    // arbeit and bilder end with a separator, and the expected messages in the failure tests
    // append file names straight onto them. sicher has none, and backup() adds it.
    QString arbeit = root.filePath("Arbeit") + QDir::separator();
    QString bilder = root.filePath("Bilder") + QDir::separator();
    QString sicher = root.filePath("Sicher");

    Workspace()
    {
        writeFile(arbeit + "a.QZ1", "zelle a");
        writeFile(arbeit + "b.QZ1", "zelle b");
        writeFile(arbeit + "Palette.dfm", "palette");
        // A file in a subdirectory lets the tests check that backups leave subdirectories out and
        // restores leave them untouched.
        writeFile(arbeit + "Unter/tief.QZ1", "tief");
        writeFile(bilder + "lampe.bmp", "bild");
        QDir().mkpath(sicher);
    }
    // For example, backup(2) is "<root>/Sicher" + native separator + "Backup2".
    QString backup(int k) const { return sicher + QDir::separator() + QStringLiteral("Backup%1").arg(k); }
    QString error(Datensicherung &sicherung, int n) const
    {
        // Always backs up arbeit and bilder into sicher. Tests that need other directories or a
        // restore call errorText themselves.
        return errorText([&] { sicherung.sichern(arbeit, bilder, sicher, n); });
    }
};

} // namespace

class TstDatensicherung : public QObject
{
    Q_OBJECT
private slots:
    // With n = 2, the first backup creates only Backup1, holding an "Arbeit" and a "Bilder" copy
    // of the two sources.
    void firstBackupCopiesFilesButNotSubdirectories()
    {
        Workspace w;
        Datensicherung sicherung;
        QCOMPARE(w.error(sicherung, 2), QString());
        QCOMPARE(QDir(w.sicher).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"Backup1"});
        QCOMPARE(QDir(w.backup(1)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
                 (QStringList{"Arbeit", "Bilder"}));
        QCOMPARE(filesIn(w.backup(1) + "/Arbeit"), (QStringList{"Palette.dfm", "a.QZ1", "b.QZ1"}));
        // The subdirectory Unter of the work directory is not copied.
        QCOMPARE(QDir(w.backup(1) + "/Arbeit").entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
        QCOMPARE(content(w.backup(1) + "/Arbeit/a.QZ1"), QByteArray("zelle a"));
        QCOMPARE(filesIn(w.backup(1) + "/Bilder"), QStringList{"lampe.bmp"});
    }

    // Backup i holds "nr.txt" = i and "nur<i>.txt"; the file of the backup
    // before is deleted from the work directory first, so a backup that mixed
    // into an older one would hold two "nur" files.
    void rotationKeepsNOlderBackups_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("backups");
        QTest::addColumn<QList<int>>("kept"); // nr.txt of Backup1, Backup2, ...
        QTest::newRow("first") << 2 << 1 << QList<int>{1};
        QTest::newRow("n=2, third") << 2 << 3 << QList<int>{3, 2, 1};
        // Worked case for n = 2: after four backups, Backup1..Backup3 hold nr 4, 3, 2, and the
        // first backup has been dropped. The newest plus n older ones remain.
        QTest::newRow("n=2, fourth") << 2 << 4 << QList<int>{4, 3, 2};
        QTest::newRow("n=1, fifth") << 1 << 5 << QList<int>{5, 4};
        // With n = 0, each backup replaces the previous one, so only Backup1 is left.
        QTest::newRow("n=0 replaces the only one") << 0 << 3 << QList<int>{3};
        QTest::newRow("negative n counts as 0") << -3 << 3 << QList<int>{3};
    }
    void rotationKeepsNOlderBackups()
    {
        QFETCH(int, n);
        QFETCH(int, backups);
        QFETCH(QList<int>, kept);
        Workspace w;
        // Each round uses a new Datensicherung, so nothing carries over between backups inside the
        // object.
        for (int i = 1; i <= backups; ++i) {
            // In the first round "nur0.txt" does not exist, and the failed remove is ignored.
            QFile::remove(w.arbeit + QStringLiteral("nur%1.txt").arg(i - 1));
            writeFile(w.arbeit + "nr.txt", QByteArray::number(i));
            writeFile(w.arbeit + QStringLiteral("nur%1.txt").arg(i), "x");
            Datensicherung sicherung;
            QCOMPARE(w.error(sicherung, n), QString());
        }
        QStringList expectedDirs;
        for (int k = 1; k <= kept.size(); ++k)
            expectedDirs << QStringLiteral("Backup%1").arg(k);
        // The listing comes back in number order, so comparing it with Backup1..Backupk checks
        // both the count and that no number is skipped.
        QCOMPARE(Datensicherung::backupsAuflisten(w.sicher), expectedDirs);
        for (int k = 1; k <= kept.size(); ++k) {
            const QString arbeit = w.backup(k) + "/Arbeit/";
            QCOMPARE(content(arbeit + "nr.txt"), QByteArray::number(kept[k - 1]));
            // Exactly one "nur" file per backup shows each backup directory was freshly made
            // rather than merged into an older one.
            QCOMPARE(filesIn(arbeit), (QStringList{QStringLiteral("Palette.dfm"), "a.QZ1", "b.QZ1", "nr.txt",
                                                   QStringLiteral("nur%1.txt").arg(kept[k - 1])}));
        }
    }

    // A backup directory that does not exist is not created: the call fails on Backup1, and the
    // missing parent stays missing.
    void missingBackupDirectoryCreatesNothingAboveIt()
    {
        Workspace w;
        const QString fehlt = w.root.filePath("fehlt");
        Datensicherung sicherung;
        QCOMPARE(errorText([&] { sicherung.sichern(w.arbeit, w.bilder, fehlt, 2); }),
                 QStringLiteral("Verzeichnis %1%2Backup1 kann nicht erstellt werden").arg(fehlt, QDir::separator()));
        QVERIFY(!QFileInfo::exists(fehlt));
    }

    void backupWithoutItsSourcesChangesNothing_data()
    {
        // The lambda at the test turns "-" into an empty QString, so an unset directory can be
        // expressed in the data.
        QTest::addColumn<QString>("arbeit"); // relative to the temporary root; "-" for empty
        QTest::addColumn<QString>("bilder");
        QTest::addColumn<QString>("sicher");
        QTest::addColumn<QString>("message");
        QTest::newRow("no work directory set") << "-" << "Bilder/" << "Sicher" << "Es ist kein Arbeitsverzeichnis eingestellt.";
        QTest::newRow("work directory missing") << "Weg/" << "Bilder/" << "Sicher"
                                                << "Das Arbeitsverzeichnis @Weg/ existiert nicht.";
        QTest::newRow("picture directory missing") << "Arbeit/" << "Weg/" << "Sicher"
                                                   << "Das Bildverzeichnis @Weg/ existiert nicht.";
        QTest::newRow("no backup directory set") << "Arbeit/" << "Bilder/" << "-"
                                                 << "Es ist kein Backupverzeichnis eingestellt.";
    }
    void backupWithoutItsSourcesChangesNothing()
    {
        QFETCH(QString, arbeit);
        QFETCH(QString, bilder);
        QFETCH(QString, sicher);
        QFETCH(QString, message);
        Workspace w;
        // A successful backup first creates Backup1. The refused call must then neither rotate nor
        // remove it.
        Datensicherung vorher;
        QCOMPARE(w.error(vorher, 0), QString());
        const auto before = snapshot(w.root.path());
        auto path = [&w](const QString &rel) { return rel == "-" ? QString() : w.root.filePath(rel); };
        Datensicherung sicherung;
        const QString error = errorText([&] { sicherung.sichern(path(arbeit), path(bilder), path(sicher), 0); });
        // "@" becomes the absolute root path plus "/", so "@Weg/" names the missing directory in
        // full. Every one of these messages ends with the same closing line.
        QCOMPARE(error, message.replace("@", w.root.path() + "/") + "\nEs wurde kein Backup angelegt.");
        QCOMPARE(snapshot(w.root.path()), before);
    }

    void oldestBackupWithASubdirectoryStopsAndChangesNothing_data()
    {
        QTest::addColumn<QString>("subdirectory");
        // After two backups with n = 1, Backup2 is the oldest and would be removed by the next
        // rotation. Each row gives it a subdirectory in a different place.
        QTest::newRow("beside Arbeit") << "Backup2/Fremd";
        QTest::newRow("inside Arbeit") << "Backup2/Arbeit/Alt";
        // A hidden directory is found as well.
        QTest::newRow("hidden inside Bilder") << "Backup2/Bilder/.versteckt";
    }
    void oldestBackupWithASubdirectoryStopsAndChangesNothing()
    {
        QFETCH(QString, subdirectory);
        Workspace w;
        for (int i = 0; i < 2; ++i) {
            Datensicherung sicherung;
            QCOMPARE(w.error(sicherung, 1), QString());
        }
        QVERIFY(QDir(w.sicher).mkpath(subdirectory));
        // The new file would show up in the snapshot of sicher if a new backup had been made
        // anyway.
        writeFile(w.arbeit + "neu.QZ1", "neu");
        const auto before = snapshot(w.sicher);
        Datensicherung sicherung;
        const QString error = w.error(sicherung, 1);
        // The message names the oldest backup and lists the offending subdirectory with native
        // separators.
        QCOMPARE(error, QStringLiteral("Das älteste Backup %1 kann nicht entfernt werden, denn es enthält "
                                       "Unterverzeichnisse:\n%2\nEs wurde kein neues Backup angelegt, die "
                                       "vorhandenen Backups sind unverändert.")
                            .arg(w.backup(2), QDir::toNativeSeparators(w.sicher + "/" + subdirectory)));
        QCOMPARE(snapshot(w.sicher), before);
    }

    // A restore overwrites files from the backup, brings back deleted ones, and deletes top-level
    // files missing from the backup, such as neu.QZ1 and neu.bmp.
    void restoreBringsBackTheFilesOfTheBackup()
    {
        Workspace w;
        Datensicherung sicherung;
        QCOMPARE(w.error(sicherung, 2), QString());
        QFile::remove(w.arbeit + "a.QZ1");
        writeFile(w.arbeit + "neu.QZ1", "nach dem Backup");
        writeFile(w.arbeit + "Palette.dfm", "geändert");
        writeFile(w.arbeit + "Unter/tief.QZ1", "tief geändert");
        writeFile(w.bilder + "neu.bmp", "neu");
        Datensicherung zurueck;
        // errorText is called directly here because Workspace::error only wraps sichern.
        QCOMPARE(errorText([&] { zurueck.wiederherstellen(w.backup(1), w.arbeit, w.bilder); }), QString());
        QCOMPARE(filesIn(w.arbeit), (QStringList{"Palette.dfm", "a.QZ1", "b.QZ1"}));
        QCOMPARE(content(w.arbeit + "a.QZ1"), QByteArray("zelle a"));
        QCOMPARE(content(w.arbeit + "Palette.dfm"), QByteArray("palette"));
        // Subdirectories are neither backed up nor touched.
        QCOMPARE(content(w.arbeit + "Unter/tief.QZ1"), QByteArray("tief geändert"));
        QCOMPARE(filesIn(w.bilder), QStringList{"lampe.bmp"});
    }

    // Work and picture directory are the same path for both the backup and the restore. The result
    // holds the files of both copies, and the file added afterwards is gone.
    void restoreIntoOneDirectoryForWorkAndPictures()
    {
        Workspace w;
        writeFile(w.arbeit + "lampe.bmp", "bild");
        Datensicherung sicherung;
        QCOMPARE(errorText([&] { sicherung.sichern(w.arbeit, w.arbeit, w.sicher, 0); }), QString());
        writeFile(w.arbeit + "neu.QZ1", "neu");
        Datensicherung zurueck;
        QCOMPARE(errorText([&] { zurueck.wiederherstellen(w.backup(1), w.arbeit, w.arbeit); }), QString());
        QCOMPARE(filesIn(w.arbeit), (QStringList{"Palette.dfm", "a.QZ1", "b.QZ1", "lampe.bmp"}));
    }

    // A missing work directory is recreated by the restore, as long as its parent exists.
    void restoreCreatesAMissingWorkDirectory()
    {
        Workspace w;
        Datensicherung sicherung;
        QCOMPARE(w.error(sicherung, 0), QString());
        QVERIFY(QDir(w.arbeit).removeRecursively());
        Datensicherung zurueck;
        QCOMPARE(errorText([&] { zurueck.wiederherstellen(w.backup(1), w.arbeit, w.bilder); }), QString());
        QCOMPARE(filesIn(w.arbeit), (QStringList{"Palette.dfm", "a.QZ1", "b.QZ1"}));

        // Three missing levels are not created. The call fails with the path exactly as given,
        // trailing separator included, and the tree stays unchanged.
        const QString tief = w.root.filePath("gibt/es/nicht/");
        const auto before = snapshot(w.root.path());
        Datensicherung nochmal;
        QCOMPARE(errorText([&] { nochmal.wiederherstellen(w.backup(1), tief, w.bilder); }),
                 QStringLiteral("Verzeichnis %1 kann nicht erstellt werden").arg(tief));
        QCOMPARE(snapshot(w.root.path()), before);
    }

    void restoreRefusesWhatIsNoBackup_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("plainFile");
        QTest::addColumn<QString>("missing");
        // entry is created below sicher, either as a plain file or via mkpath. missing is the
        // reason the message is expected to give.
        QTest::newRow("plain file") << "Backup9" << true << "darin fehlen die Verzeichnisse Arbeit und Bilder";
        QTest::newRow("empty directory") << "Backup7" << false << "darin fehlen die Verzeichnisse Arbeit und Bilder";
        // Creating Backup5/Arbeit yields a backup directory that lacks only Bilder.
        QTest::newRow("only Arbeit") << "Backup5/Arbeit" << false << "darin fehlt das Verzeichnis Bilder";
    }
    void restoreRefusesWhatIsNoBackup()
    {
        QFETCH(QString, entry);
        QFETCH(bool, plainFile);
        QFETCH(QString, missing);
        Workspace w;
        if (plainFile)
            writeFile(w.sicher + "/" + entry, "kein Backup");
        else
            QVERIFY(QDir(w.sicher).mkpath(entry));
        // section('/', 0, 0) takes the first path component, e.g. "Backup5/Arbeit" gives
        // "Backup5".
        const QString backup = w.sicher + "/" + entry.section('/', 0, 0);
        const auto before = snapshot(w.root.path());
        Datensicherung zurueck;
        QCOMPARE(errorText([&] { zurueck.wiederherstellen(backup, w.arbeit, w.bilder); }),
                 QStringLiteral("%1 ist kein Backup: %2.\nEs wurde nichts wiederhergestellt.").arg(backup, missing));
        QCOMPARE(snapshot(w.root.path()), before);
    }

    // Only entries named Backup followed by a number are listed, and the file Backup9 counts like
    // a directory. They are sorted by number, so Backup10 follows Backup9 rather than Backup1.
    void listingShowsBackupEntriesInNumberOrder()
    {
        QTemporaryDir d;
        for (const char *dir : {"Backup10", "Backup2", "Backup1", "Sonstiges", "AltBackup1"})
            QVERIFY(QDir(d.path()).mkdir(dir));
        writeFile(d.filePath("Backup9"), "eine Datei");
        QCOMPARE(Datensicherung::backupsAuflisten(d.path()), (QStringList{"Backup1", "Backup2", "Backup9", "Backup10"}));
        QCOMPARE(Datensicherung::backupsAuflisten(d.path() + "/"), (QStringList{"Backup1", "Backup2", "Backup9", "Backup10"}));
        // A missing directory and an empty path both give an empty list rather than an error.
        QCOMPARE(Datensicherung::backupsAuflisten(d.filePath("fehlt")), QStringList());
        QCOMPARE(Datensicherung::backupsAuflisten(QString()), QStringList());
    }

    void backupPathAppendsTheName_data()
    {
        QTest::addColumn<QString>("directory");
        QTest::addColumn<QString>("path");
        QTest::newRow("plain") << "/sicher" << "/sicher/Backup3";
        QTest::newRow("trailing separator") << "/sicher/" << "/sicher/Backup3";
        // The name is joined with exactly one separator, even when the directory is the root
        // itself.
        QTest::newRow("root") << "/" << "/Backup3";
    }
    void backupPathAppendsTheName()
    {
        QFETCH(QString, directory);
        QFETCH(QString, path);
        QCOMPARE(Datensicherung::backupPfad(directory, "Backup3"), path);
    }

    // DateienKopieren copies top-level files, hidden ones included, and overwrites same-named
    // targets. Other target files and the subdirectory Unter are left alone, and fehlerText stays
    // empty.
    void copyReplacesFilesAndSkipsSubdirectories()
    {
        QTemporaryDir d;
        writeFile(d.filePath("von/a"), "neu a");
        writeFile(d.filePath("von/.versteckt"), "v");
        writeFile(d.filePath("von/Unter/x"), "x");
        writeFile(d.filePath("nach/a"), "alt a");
        writeFile(d.filePath("nach/b"), "bleibt");
        Datensicherung sicherung;
        sicherung.DateienKopieren(d.filePath("von") + "/", d.filePath("nach") + "/");
        QCOMPARE(snapshot(d.filePath("nach")),
                 (QMap<QString, QByteArray>{{"/.versteckt", "v"}, {"/a", "neu a"}, {"/b", "bleibt"}}));
        QCOMPARE(sicherung.fehlerText(), QString());
    }

    // VerzeichnisLeeren deletes every top-level file, hidden ones too. It removes the directory
    // only when nothing is left, so voll keeps its subdirectory with content.
    void emptyingDeletesFilesAndRemovesAnEmptyDirectory()
    {
        QTemporaryDir d;
        writeFile(d.filePath("leer/a"), "a");
        writeFile(d.filePath("leer/.b"), "b");
        writeFile(d.filePath("voll/a"), "a");
        writeFile(d.filePath("voll/Unter/c"), "c");
        Datensicherung sicherung;
        sicherung.VerzeichnisLeeren(d.filePath("leer"));
        sicherung.VerzeichnisLeeren(d.filePath("voll"));
        QVERIFY(!QFileInfo::exists(d.filePath("leer")));
        QCOMPARE(snapshot(d.filePath("voll")), (QMap<QString, QByteArray>{{"/Unter", "<dir>"}, {"/Unter/c", "c"}}));
    }

    // Files that fail are named in one message after the others were done.
    void failedCopiesOfABackupAreReported()
    {
        // failCopy makes copies of the named files fail. The backup still goes ahead, and both
        // failures are listed after a blank line with their source paths.
        Workspace w;
        FailingFileOperations files;
        files.failCopy = {"a.QZ1", "lampe.bmp"};
        Datensicherung sicherung(files);
        QCOMPARE(w.error(sicherung, 2),
                 QStringLiteral("Das Backup %1 ist unvollständig.\n\nDiese Dateien konnten nicht kopiert werden:\n"
                                "%2a.QZ1\n%3lampe.bmp")
                     .arg(w.backup(1), w.arbeit, w.bilder));
        QCOMPARE(filesIn(w.backup(1) + "/Arbeit"), (QStringList{"Palette.dfm", "b.QZ1"}));
    }

    // One copy and one removal fail during a restore. The current a.QZ1 keeps its changed content,
    // and the other files are still restored.
    void failedCopiesOfARestoreKeepTheCurrentFile()
    {
        Workspace w;
        Datensicherung sicherung;
        QCOMPARE(w.error(sicherung, 2), QString());
        writeFile(w.arbeit + "a.QZ1", "geändert");
        writeFile(w.arbeit + "b.QZ1", "geändert");
        writeFile(w.arbeit + "neu.QZ1", "neu");
        writeFile(w.arbeit + "fest.QZ1", "fest");
        FailingFileOperations files;
        files.failCopy = {"a.QZ1"};
        files.failRemove = {"fest.QZ1"};
        Datensicherung zurueck(files);
        // Failed copies are listed with their backup paths and failed removals with their work
        // paths, each list after a blank line.
        QCOMPARE(errorText([&] { zurueck.wiederherstellen(w.backup(1), w.arbeit, w.bilder); }),
                 QStringLiteral("Die Wiederherstellung aus %1 ist unvollständig.\n\n"
                                "Diese Dateien konnten nicht kopiert werden:\n%1/Arbeit/a.QZ1\n\n"
                                "Diese Dateien konnten nicht gelöscht werden:\n%2fest.QZ1")
                     .arg(w.backup(1), w.arbeit));
        QCOMPARE(content(w.arbeit + "a.QZ1"), QByteArray("geändert"));
        QCOMPARE(content(w.arbeit + "b.QZ1"), QByteArray("zelle b"));
        // neu.QZ1 is deleted because it is not in the backup. fest.QZ1 stays because its removal
        // failed.
        QCOMPARE(filesIn(w.arbeit), (QStringList{"Palette.dfm", "a.QZ1", "b.QZ1", "fest.QZ1"}));
    }

    // When the oldest backup cannot go or a backup cannot move up, the new
    // files never land in an existing backup.
    void rotationThatCannotProceedStopsBeforeCopying_data()
    {
        QTest::addColumn<QString>("failRemove");
        QTest::addColumn<QString>("failRename");
        QTest::addColumn<QString>("message");
        // Three backups with n = 2 leave Backup1..Backup3, so the fourth must first remove
        // Backup3. Here the removal of b.QZ1 in it fails.
        QTest::newRow("oldest keeps a file")
            << "b.QZ1" << ""
            << "Das älteste Backup @3 kann nicht entfernt werden.\nEs wurde kein neues Backup angelegt.\n\n"
               "Diese Dateien konnten nicht gelöscht werden:\n@3/Arbeit/b.QZ1";
        // Here renaming Backup1 to Backup2 fails instead.
        QTest::newRow("Backup1 cannot move up")
            << "" << "Backup1"
            << "Das Backup @1 kann nicht in @2 umbenannt werden.\nEs wurde kein neues Backup angelegt.";
    }
    void rotationThatCannotProceedStopsBeforeCopying()
    {
        QFETCH(QString, failRemove);
        QFETCH(QString, failRename);
        QFETCH(QString, message);
        Workspace w;
        for (int i = 1; i <= 3; ++i) {
            writeFile(w.arbeit + "nr.txt", QByteArray::number(i));
            Datensicherung sicherung;
            QCOMPARE(w.error(sicherung, 2), QString());
        }
        writeFile(w.arbeit + "nr.txt", "4");
        FailingFileOperations files;
        if (!failRemove.isEmpty())
            files.failRemove = {failRemove};
        if (!failRename.isEmpty())
            files.failRename = {failRename};
        Datensicherung sicherung(files);
        // "@" becomes sicher + separator + "Backup", so "@3" names Backup3 in full.
        QCOMPARE(w.error(sicherung, 2), message.replace("@", w.sicher + QDir::separator() + "Backup"));
        QVERIFY(QFileInfo(w.backup(1)).isDir());
        // Backup1 still holds nr 3 from the third round, so the "4" of the refused backup never
        // landed in it.
        QCOMPARE(content(w.backup(1) + "/Arbeit/nr.txt"), QByteArray("3"));
    }

    // Creating the Bilder directory of Backup1 fails, so the backup stops. No file has reached
    // Backup1/Arbeit, which shows the directories are made before any copy.
    void directoryThatCannotBeCreatedStopsTheBackup()
    {
        Workspace w;
        FailingFileOperations files;
        files.failMakeDirectory = {"Bilder"};
        Datensicherung sicherung(files);
        QCOMPARE(w.error(sicherung, 2),
                 QStringLiteral("Verzeichnis %1/Bilder kann nicht erstellt werden").arg(w.backup(1)));
        QCOMPARE(filesIn(w.backup(1) + "/Arbeit"), QStringList());
    }
};

QTEST_GUILESS_MAIN(TstDatensicherung)
#include "tst_datensicherung.moc"
