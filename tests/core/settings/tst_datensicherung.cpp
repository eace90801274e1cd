/*
 * Checks Datensicherung, which copies the top-level files of a work directory and a picture
 * directory into a numbered BackupN folder, moves older backups up a number, and restores from a
 * backup. The Workspace fixture builds both source directories and an empty backup directory in
 * one temporary tree; snapshot and art let the tests show that a failed call changed nothing. File
 * access goes through a FileOperations object. FailingFileOperations injects failures,
 * KillingFileOperations ends a forked child in the middle of a step, and Dateigrenze sets a real
 * file size limit. Further tests cover Wiederherstellungsplan, the FehlendeDateien record and the
 * lock of the backup directory.
 */
#include "core/settings/datensicherung.h"
#include "core/settings/fehlendedateien.h"
#include "core/settings/wiederherstellungsplan.h"
#include "dateigrenze.h"
#include "errortext.h"
#include "failingfileoperations.h"
#include "testfiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLockFile>
#include <QMap>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <limits>
#include <system_error>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Every file and directory below root with its content ("<dir>" for
// directories), to see that an operation changed nothing.
QMap<QString, QByteArray> snapshot(const QString &root)
{
    QMap<QString, QByteArray> entries;
    // Hidden and system entries are included, so leftover dot folders and pipes show up in a
    // comparison.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        // Keys drop the root prefix and so start with a separator, for example "/Unter/c". A file
        // that cannot be opened maps to an empty value.
        entries.insert(path.mid(root.size()),
                       it.fileInfo().isDir() ? QByteArray("<dir>") : (file.open(QIODevice::ReadOnly) ? file.readAll()
                                                                                                   : QByteArray()));
    }
    return entries;
}

// What an entry is, without following a link: "pipe", "link to <target>",
// "file <content>", "directory" or "nothing".
QString art(const QString &path)
{
    struct stat info {};
    // lstat does not follow links, so a link is reported as itself. Any failure, including a
    // missing entry, gives "nothing".
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return QStringLiteral("nothing");
    if (S_ISFIFO(info.st_mode))
        return QStringLiteral("pipe");
    // The answer names the link's target, so two links to different places compare as different.
    if (S_ISLNK(info.st_mode))
        return QStringLiteral("link to ") + QFileInfo(path).symLinkTarget();
    if (S_ISDIR(info.st_mode))
        return QStringLiteral("directory");
    // A regular file, or anything else that is not a pipe, link or directory, is described by its
    // content, so a plain file that took a link's place is told apart from the link.
    return QStringLiteral("file ") + QString::fromUtf8(content(path));
}

// A work directory with two cell files, the palette and a subdirectory, a
// picture directory with one picture, and an empty place for the backups.
struct Workspace
{
    QTemporaryDir root;
    // The work and picture paths end in a separator, so file names can be appended directly. The
    // backup path has none, so both forms reach the code under test.
    QString arbeit = root.filePath("Arbeit") + QDir::separator();
    QString bilder = root.filePath("Bilder") + QDir::separator();
    QString sicher = root.filePath("Sicher");

    Workspace()
    {
        writeFile(arbeit + "a.QZ1", "zelle a");
        writeFile(arbeit + "b.QZ1", "zelle b");
        writeFile(arbeit + "Palette.dfm", "palette");
        writeFile(arbeit + "Unter/tief.QZ1", "tief");
        writeFile(bilder + "lampe.bmp", "bild");
        QDir().mkpath(sicher);
    }
    // Path of the k-th backup: Backup1 is the newest after each rotation.
    QString backup(int k) const { return sicher + QDir::separator() + QStringLiteral("Backup%1").arg(k); }
    QString error(Datensicherung &sicherung, int n) const
    {
        // Runs one backup with n older backups to keep. Callers treat an empty result as success.
        return errorText([&] { sicherung.sichern(arbeit, bilder, sicher, n); });
    }
    // Complete backups whose nr.txt holds 1 to count, the last one newest.
    void backups(int count, int n)
    {
        // Each run uses a fresh Datensicherung and its own nr.txt. After count runs, Backup1 holds
        // count and older backups hold smaller numbers, as far as n allows.
        for (int i = 1; i <= count; ++i) {
            writeFile(arbeit + "nr.txt", QByteArray::number(i));
            Datensicherung sicherung;
            QCOMPARE(error(sicherung, n), QString());
        }
    }
    // Every entry of the backup directory, hidden ones too, by name.
    QStringList entries() const
    {
        // Sorted by name with hidden entries, so a leftover ".Backup-" folder sorts before the
        // Backup folders and makes any exact comparison fail.
        return QDir(sicher).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                      QDir::Name);
    }
};

// The real file system, but the process ends (_exit, no clean-up, as when it
// is killed) at the count-th call of one operation: "copy", "rename" or
// "remove".
class KillingFileOperations : public FileOperations
{
public:
    // m_left counts the remaining calls of the chosen step down to the fatal one.
    KillingFileOperations(QString step, int count) : m_step(std::move(step)), m_left(count) {}

    FileResult copyFile(const QString &source, const QString &target) override
    {
        reached("copy");
        return real().copyFile(source, target);
    }
    // Writing files, moving files and making or removing directories pass straight through and are
    // never counted.
    FileResult writeFile(const QString &path, const QByteArray &bytes) override { return real().writeFile(path, bytes); }
    bool moveFile(const QString &source, const QString &target) override { return real().moveFile(source, target); }
    bool removeFile(const QString &path) override
    {
        reached("remove");
        return real().removeFile(path);
    }
    bool renameDirectory(const QString &from, const QString &to) override
    {
        reached("rename");
        return real().renameDirectory(from, to);
    }
    bool makeDirectory(const QString &path) override { return real().makeDirectory(path); }
    bool removeDirectory(const QString &path) override { return real().removeDirectory(path); }

private:
    void reached(const char *step)
    {
        // Only calls of the chosen step count. With count 3, the third such call ends the process
        // before the operation runs. _exit skips destructors, so the temporary tree and half-done
        // work stay on disk as after a crash.
        if (m_step == QLatin1String(step) && --m_left == 0)
            ::_exit(0);
    }

    QString m_step;
    int m_left;
};

} // namespace

class TstDatensicherung : public QObject
{
    Q_OBJECT
private slots:
    // A first backup with n = 2 makes only Backup1, holding Arbeit and Bilder.
    void firstBackupCopiesFilesButNotSubdirectories()
    {
        Workspace w;
        Datensicherung sicherung;
        QCOMPARE(w.error(sicherung, 2), QString());
        QCOMPARE(QDir(w.sicher).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"Backup1"});
        QCOMPARE(QDir(w.backup(1)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
                 (QStringList{"Arbeit", "Bilder"}));
        // Unter and its file are not copied: only the top-level files of the work directory.
        QCOMPARE(filesIn(w.backup(1) + "/Arbeit"), (QStringList{"Palette.dfm", "a.QZ1", "b.QZ1"}));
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
        // n counts the older backups kept beside the new one. With n = 2, a fourth run keeps 4, 3
        // and 2 and drops the backup holding 1. n = 0 keeps just the newest, and a negative n acts
        // like 0.
        QTest::newRow("first") << 2 << 1 << QList<int>{1};
        QTest::newRow("n=2, third") << 2 << 3 << QList<int>{3, 2, 1};
        QTest::newRow("n=2, fourth") << 2 << 4 << QList<int>{4, 3, 2};
        QTest::newRow("n=1, fifth") << 1 << 5 << QList<int>{5, 4};
        QTest::newRow("n=0 replaces the only one") << 0 << 3 << QList<int>{3};
        QTest::newRow("negative n counts as 0") << -3 << 3 << QList<int>{3};
    }
    void rotationKeepsNOlderBackups()
    {
        QFETCH(int, n);
        QFETCH(int, backups);
        QFETCH(QList<int>, kept);
        Workspace w;
        for (int i = 1; i <= backups; ++i) {
            // Deletes the previous run's marker so that each run's work directory holds exactly
            // one "nur" file. In the first run nur0.txt does not exist and the removal does
            // nothing.
            QFile::remove(w.arbeit + QStringLiteral("nur%1.txt").arg(i - 1));
            writeFile(w.arbeit + "nr.txt", QByteArray::number(i));
            writeFile(w.arbeit + QStringLiteral("nur%1.txt").arg(i), "x");
            Datensicherung sicherung;
            QCOMPARE(w.error(sicherung, n), QString());
        }
        QStringList expectedDirs;
        for (int k = 1; k <= kept.size(); ++k)
            expectedDirs << QStringLiteral("Backup%1").arg(k);
        // Nothing else is left in the backup directory, hidden or not.
        QCOMPARE(w.entries(), expectedDirs);
        for (int k = 1; k <= kept.size(); ++k) {
            const QString arbeit = w.backup(k) + "/Arbeit/";
            QCOMPARE(content(arbeit + "nr.txt"), QByteArray::number(kept[k - 1]));
            // Exactly one "nur" file per backup, matching its number, shows that no backup was
            // merged into an older folder.
            QCOMPARE(filesIn(arbeit), (QStringList{QStringLiteral("Palette.dfm"), "a.QZ1", "b.QZ1", "nr.txt",
                                                   QStringLiteral("nur%1.txt").arg(kept[k - 1])}));
        }
    }

    void missingBackupDirectoryCreatesNothingAboveIt()
    {
        Workspace w;
        // A backup directory that does not exist is not created: the error names the Backup1 path
        // below it, and the check after it shows the missing folder still missing.
        const QString fehlt = w.root.filePath("fehlt");
        Datensicherung sicherung;
        QCOMPARE(errorText([&] { sicherung.sichern(w.arbeit, w.bilder, fehlt, 2); }),
                 QStringLiteral("Verzeichnis %1%2Backup1 kann nicht erstellt werden").arg(fehlt, QDir::separator()));
        QVERIFY(!QFileInfo::exists(fehlt));
    }

    void backupWithoutItsSourcesChangesNothing_data()
    {
        QTest::addColumn<QString>("arbeit"); // relative to the temporary root; "-" for empty
        QTest::addColumn<QString>("bilder");
        QTest::addColumn<QString>("sicher");
        QTest::addColumn<QString>("message");
        // "-" stands for an empty path and "@" for the temporary root with a trailing slash. Each
        // case must fail before anything is touched.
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
        Datensicherung vorher;
        // A backup made beforehand puts Backup1 into the snapshot. Because the failing call runs
        // with n = 0, which would replace that backup, the comparison shows it was kept.
        QCOMPARE(w.error(vorher, 0), QString());
        const auto before = snapshot(w.root.path());
        auto path = [&w](const QString &rel) { return rel == "-" ? QString() : w.root.filePath(rel); };
        Datensicherung sicherung;
        const QString error = errorText([&] { sicherung.sichern(path(arbeit), path(bilder), path(sicher), 0); });
        // Every precondition message gets the same closing line.
        QCOMPARE(error, message.replace("@", w.root.path() + "/") + "\nEs wurde kein Backup angelegt.");
        QCOMPARE(snapshot(w.root.path()), before);
    }

    void oldestBackupWithASubdirectoryStopsAndChangesNothing_data()
    {
        // With two backups and n = 1, Backup2 is the oldest to go. A subdirectory anywhere in it,
        // even a hidden one inside Bilder, stops the backup before anything moves.
        QTest::addColumn<QString>("subdirectory");
        QTest::newRow("beside Arbeit") << "Backup2/Fremd";
        QTest::newRow("inside Arbeit") << "Backup2/Arbeit/Alt";
        QTest::newRow("hidden inside Bilder") << "Backup2/Bilder/.versteckt";
    }
    void oldestBackupWithASubdirectoryStopsAndChangesNothing()
    {
        QFETCH(QString, subdirectory);
        Workspace w;
        w.backups(2, 1);
        QVERIFY(QDir(w.sicher).mkpath(subdirectory));
        writeFile(w.arbeit + "neu.QZ1", "neu");
        const auto before = snapshot(w.sicher);
        Datensicherung sicherung;
        const QString error = w.error(sicherung, 1);
        // The message gives the backup path as built and the subdirectory path in native
        // separators.
        QCOMPARE(error, QStringLiteral("Das älteste Backup %1 kann nicht entfernt werden, denn es enthält "
                                       "Unterverzeichnisse:\n%2\nEs wurde kein neues Backup angelegt, die "
                                       "vorhandenen Backups sind unverändert.")
                            .arg(w.backup(2), QDir::toNativeSeparators(w.sicher + "/" + subdirectory)));
        // Only the backup directory is compared: the new neu.QZ1 in the work directory must not
        // have reached any backup.
        QCOMPARE(snapshot(w.sicher), before);
    }

    // After the backup, a.QZ1 is deleted, neu.QZ1 added, two files changed and a picture added.
    // The restore must undo each of these changes in the top-level files.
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
        QCOMPARE(errorText([&] { zurueck.wiederherstellen(w.backup(1), w.arbeit, w.bilder); }), QString());
        QCOMPARE(filesIn(w.arbeit), (QStringList{"Palette.dfm", "a.QZ1", "b.QZ1"}));
        QCOMPARE(content(w.arbeit + "a.QZ1"), QByteArray("zelle a"));
        QCOMPARE(content(w.arbeit + "Palette.dfm"), QByteArray("palette"));
        // Subdirectories are neither backed up nor touched.
        QCOMPARE(content(w.arbeit + "Unter/tief.QZ1"), QByteArray("tief geändert"));
        // The extra picture is deleted as well, because Bilder is restored to exactly the
        // backed-up set.
        QCOMPARE(filesIn(w.bilder), QStringList{"lampe.bmp"});
    }

    // When one directory serves as both the work and the picture directory, the restore keeps
    // lampe.bmp, which the backup holds, and still deletes the newer neu.QZ1.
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

    // A restore recreates a work directory that was removed, when its parent still exists.
    void restoreCreatesAMissingWorkDirectory()
    {
        Workspace w;
        Datensicherung sicherung;
        QCOMPARE(w.error(sicherung, 0), QString());
        QVERIFY(QDir(w.arbeit).removeRecursively());
        Datensicherung zurueck;
        QCOMPARE(errorText([&] { zurueck.wiederherstellen(w.backup(1), w.arbeit, w.bilder); }), QString());
        QCOMPARE(filesIn(w.arbeit), (QStringList{"Palette.dfm", "a.QZ1", "b.QZ1"}));

        // Three missing levels are refused instead. The error names the path, and the snapshot
        // shows that not even the first level was created.
        const QString tief = w.root.filePath("gibt/es/nicht/");
        const auto before = snapshot(w.root.path());
        Datensicherung nochmal;
        QCOMPARE(errorText([&] { nochmal.wiederherstellen(w.backup(1), tief, w.bilder); }),
                 QStringLiteral("Verzeichnis %1 kann nicht erstellt werden").arg(tief));
        QCOMPARE(snapshot(w.root.path()), before);
    }

    void restoreRefusesWhatIsNoBackup_data()
    {
        QTest::addColumn<QString>("entry"); // "" for none
        QTest::addColumn<bool>("plainFile");
        QTest::addColumn<QString>("message"); // @ for the backup's path
        // "@" stands for the path of the backup given to the restore. Each row must be refused
        // before anything changes.
        const QString fehlenBeide = "@ ist kein Backup: darin fehlen die Verzeichnisse Arbeit und Bilder.";
        QTest::newRow("plain file") << "Backup9" << true << fehlenBeide;
        QTest::newRow("empty directory") << "Backup7" << false << fehlenBeide;
        QTest::newRow("only Arbeit") << "Backup5/Arbeit" << false
                                     << "@ ist kein Backup: darin fehlt das Verzeichnis Bilder.";
        QTest::newRow("nothing there") << "" << false << "Das Backup @ gibt es nicht.";
        QTest::newRow("record of missing files is a directory")
            << "Backup4/Fehlende-Dateien.txt" << false << "@/Fehlende-Dateien.txt ist keine reguläre Datei";
    }
    void restoreRefusesWhatIsNoBackup()
    {
        QFETCH(QString, entry);
        QFETCH(bool, plainFile);
        QFETCH(QString, message);
        Workspace w;
        // Backup4 always gets Arbeit and Bilder, so in its row only the missing-files record, made
        // a directory, is wrong.
        QVERIFY(QDir(w.sicher).mkpath("Backup4/Arbeit") && QDir(w.sicher).mkpath("Backup4/Bilder"));
        // A plain file, an empty directory or a partial backup is made at the row's entry. With no
        // entry nothing is made, and the restore asks for the absent Backup3.
        if (plainFile)
            writeFile(w.sicher + "/" + entry, "kein Backup");
        else if (!entry.isEmpty())
            QVERIFY(QDir(w.sicher).mkpath(entry));
        // The backup is the first path component of the entry, for example "Backup5" for
        // "Backup5/Arbeit".
        const QString backup = w.sicher + "/" + (entry.isEmpty() ? QStringLiteral("Backup3") : entry.section('/', 0, 0));
        const auto before = snapshot(w.root.path());
        Datensicherung zurueck;
        QCOMPARE(errorText([&] { zurueck.wiederherstellen(backup, w.arbeit, w.bilder); }),
                 message.replace("@", backup) + "\nEs wurde nichts wiederhergestellt.");
        QCOMPARE(snapshot(w.root.path()), before);
    }

    // Only names made of Backup and digits are listed, and they sort by number, so Backup10 comes
    // after Backup9. The plain file Backup9 is listed as well; Sonstiges and AltBackup1 are not.
    void listingShowsBackupEntriesInNumberOrder()
    {
        QTemporaryDir d;
        for (const char *dir : {"Backup10", "Backup2", "Backup1", "Sonstiges", "AltBackup1"})
            QVERIFY(QDir(d.path()).mkdir(dir));
        writeFile(d.filePath("Backup9"), "eine Datei");
        QCOMPARE(Datensicherung::backupsAuflisten(d.path()), (QStringList{"Backup1", "Backup2", "Backup9", "Backup10"}));
        // A trailing separator gives the same list. A missing or empty directory path gives an
        // empty list, not an error.
        QCOMPARE(Datensicherung::backupsAuflisten(d.path() + "/"), (QStringList{"Backup1", "Backup2", "Backup9", "Backup10"}));
        QCOMPARE(Datensicherung::backupsAuflisten(d.filePath("fehlt")), QStringList());
        QCOMPARE(Datensicherung::backupsAuflisten(QString()), QStringList());
    }

    void backupPathAppendsTheName_data()
    {
        QTest::addColumn<QString>("directory");
        QTest::addColumn<QString>("path");
        // The name is joined with exactly one separator, even for the root directory.
        QTest::newRow("plain") << "/sicher" << "/sicher/Backup3";
        QTest::newRow("trailing separator") << "/sicher/" << "/sicher/Backup3";
        QTest::newRow("root") << "/" << "/Backup3";
    }
    void backupPathAppendsTheName()
    {
        QFETCH(QString, directory);
        QFETCH(QString, path);
        QCOMPARE(Datensicherung::backupPfad(directory, "Backup3"), path);
    }

    // Copies the top-level files, hidden ones too, and replaces files of the same name. It keeps
    // files that only the target has, skips subdirectories, and leaves no error text.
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

    // Deletes the top-level files, hidden ones too. An emptied directory is removed; one that
    // still holds a subdirectory stays with that subdirectory.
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

    // A file that cannot be read leaves the new backup incomplete, not the
    // rotation: the older complete backups move up as usual, the new one
    // records what it lacks, and its restore keeps the current version of it.
    void unreadableFileGivesAnIncompleteBackupThatRestoresAroundIt()
    {
        // Three backups with n = 2 hold 3, 2 and 1. The fourth run fails to read one work file and
        // one picture. It still becomes Backup1, the others move up to hold 3 and 2, and the
        // backup holding 1 is dropped.
        Workspace w;
        w.backups(3, 2);
        writeFile(w.arbeit + "nr.txt", "4");
        FailingFileOperations files;
        files.failRead = {"a.QZ1", "lampe.bmp"};
        Datensicherung sicherung(files);
        QCOMPARE(w.error(sicherung, 2),
                 QStringLiteral("Das Backup %1 ist unvollständig. Es vermerkt die fehlenden Dateien in "
                                "Fehlende-Dateien.txt; eine Wiederherstellung daraus behält deren aktuelle Fassung."
                                "\n\nDiese Dateien konnten nicht gelesen werden:\n%2a.QZ1 (Eingabe-/Ausgabefehler)"
                                "\n%3lampe.bmp (Eingabe-/Ausgabefehler)")
                     .arg(w.backup(1), w.arbeit, w.bilder));
        QCOMPARE(w.entries(), (QStringList{"Backup1", "Backup2", "Backup3"}));
        QCOMPARE(filesIn(w.backup(1) + "/Arbeit"), (QStringList{"Palette.dfm", "b.QZ1", "nr.txt"}));
        QCOMPARE(filesIn(w.backup(1) + "/Bilder"), QStringList());
        // The record lists each missing file relative to the backup, one per line, ending in CRLF.
        QCOMPARE(content(w.backup(1) + "/Fehlende-Dateien.txt"), QByteArray("Arbeit/a.QZ1\r\nBilder/lampe.bmp\r\n"));
        QCOMPARE(content(w.backup(2) + "/Arbeit/nr.txt"), QByteArray("3"));
        QCOMPARE(content(w.backup(3) + "/Arbeit/nr.txt"), QByteArray("2"));
        QCOMPARE(content(w.backup(3) + "/Arbeit/a.QZ1"), QByteArray("zelle a"));

        // Changing the two missing files and one backed-up file shows what the restore does with
        // each: missing ones keep their current version, backed-up ones are replaced.
        writeFile(w.arbeit + "a.QZ1", "aktuell");
        writeFile(w.bilder + "lampe.bmp", "aktuelles Bild");
        writeFile(w.arbeit + "b.QZ1", "geändert");
        Datensicherung zurueck;
        QString hinweis;
        QCOMPARE(errorText([&] { hinweis = zurueck.wiederherstellen(w.backup(1), w.arbeit, w.bilder); }), QString());
        // A successful restore returns a notice that names the files kept because the backup
        // lacked them.
        QCOMPARE(hinweis, QStringLiteral("Diese Dateien fehlen im Backup; ihre aktuelle Fassung bleibt erhalten:\n"
                                         "%1a.QZ1\n%2lampe.bmp")
                              .arg(w.arbeit, w.bilder));
        QCOMPARE(content(w.arbeit + "a.QZ1"), QByteArray("aktuell"));
        QCOMPARE(content(w.bilder + "lampe.bmp"), QByteArray("aktuelles Bild"));
        QCOMPARE(content(w.arbeit + "b.QZ1"), QByteArray("zelle b"));
        // nr.txt was backed up with 4, so it comes back unchanged.
        QCOMPARE(content(w.arbeit + "nr.txt"), QByteArray("4"));
    }

    // Pipes, devices and links that lead to no regular file have no content
    // to keep: they are left out and named, recorded as lacking, and a
    // restore leaves them as they are.
    void entriesThatAreNoRegularFilesAreLeftOutAndKept_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("pipe") << "pipe";
        QTest::newRow("link to nothing") << "dangling";
        QTest::newRow("link to a directory") << "directory";
        QTest::newRow("link to itself") << "loop";
    }
    void entriesThatAreNoRegularFilesAreLeftOutAndKept()
    {
        QFETCH(QString, kind);
        Workspace w;
        QTemporaryDir draussen;
        const QString sonder = w.arbeit + "sonder.bas";
        // sonder.bas becomes a pipe, a link to a missing file, a link to a directory, or a link to
        // itself. None of them has regular content to copy.
        if (kind == "pipe")
            QCOMPARE(::mkfifo(QFile::encodeName(sonder).constData(), 0600), 0);
        else if (kind == "dangling")
            QVERIFY(QFile::link(draussen.filePath("fehlt"), sonder));
        else if (kind == "directory")
            QVERIFY(QFile::link(draussen.path(), sonder));
        else
            QVERIFY(QFile::link(sonder, sonder));
        // The kind of the entry before the backup, so the restore can be shown to leave it exactly
        // as it was.
        const QString vorher = art(sonder);

        Datensicherung sicherung;
        QCOMPARE(w.error(sicherung, 2),
                 QStringLiteral("Das Backup %1 ist unvollständig. Es vermerkt die fehlenden Dateien in "
                                "Fehlende-Dateien.txt; eine Wiederherstellung daraus behält deren aktuelle Fassung."
                                "\n\nDiese Einträge sind keine regulären Dateien und wurden ausgelassen:\n%2")
                     .arg(w.backup(1), sonder));
        QCOMPARE(filesIn(w.backup(1) + "/Arbeit"), (QStringList{"Palette.dfm", "a.QZ1", "b.QZ1"}));
        // The record names the left-out entry like an unreadable file, so a restore treats it the
        // same way.
        QCOMPARE(content(w.backup(1) + "/Fehlende-Dateien.txt"), QByteArray("Arbeit/sonder.bas\r\n"));

        Datensicherung zurueck;
        QString hinweis;
        QCOMPARE(errorText([&] { hinweis = zurueck.wiederherstellen(w.backup(1), w.arbeit, w.bilder); }), QString());
        QCOMPARE(hinweis, "Diese Dateien fehlen im Backup; ihre aktuelle Fassung bleibt erhalten:\n" + sonder);
        QCOMPARE(art(sonder), vorher);
    }

    // A link to a regular file is backed up as its content. A restore removes
    // links in the two directories and puts the backup's plain files in their
    // place: nothing outside is ever written.
    void linksAreBackedUpAsContentAndNeverWrittenThroughOnRestore()
    {
        // x.bas links to a file outside both directories, and the backup must hold that file's
        // content as a plain file.
        Workspace w;
        QTemporaryDir draussen;
        writeFile(draussen.filePath("y.txt"), "draußen");
        writeFile(draussen.filePath("z.txt"), "auch draußen");
        writeFile(draussen.filePath("bild.bmp"), "fremdes Bild");
        QVERIFY(QFile::link(draussen.filePath("y.txt"), w.arbeit + "x.bas"));
        Datensicherung sicherung;
        QCOMPARE(w.error(sicherung, 2), QString());
        QCOMPARE(art(w.backup(1) + "/Arbeit/x.bas"), QStringLiteral("file draußen"));

        // After the backup, the outside file changes, a new link neu.bas appears, and lampe.bmp
        // becomes a link to an outside picture. The restore must write none of these targets.
        writeFile(draussen.filePath("y.txt"), "draußen geändert");
        QVERIFY(QFile::link(draussen.filePath("z.txt"), w.arbeit + "neu.bas"));
        QVERIFY(QFile::remove(w.bilder + "lampe.bmp"));
        QVERIFY(QFile::link(draussen.filePath("bild.bmp"), w.bilder + "lampe.bmp"));
        const auto outside = snapshot(draussen.path());
        Datensicherung zurueck;
        // Starts as "?" so that the check below proves the restore returned an empty notice and
        // did not just skip the assignment.
        QString hinweis = "?";
        QCOMPARE(errorText([&] { hinweis = zurueck.wiederherstellen(w.backup(1), w.arbeit, w.bilder); }), QString());
        QCOMPARE(hinweis, QString());
        QCOMPARE(snapshot(draussen.path()), outside);
        QCOMPARE(art(w.arbeit + "x.bas"), QStringLiteral("file draußen"));
        // neu.bas, a link not in the backup, is deleted as a link, without touching its target.
        // lampe.bmp becomes the backup's plain file again.
        QCOMPARE(art(w.arbeit + "neu.bas"), QStringLiteral("nothing"));
        QCOMPARE(art(w.bilder + "lampe.bmp"), QStringLiteral("file bild"));
    }

    void planNamesWhatARestoreWouldDo()
    {
        Workspace w;
        FailingFileOperations files;
        // Palette.dfm and b.QZ1 are unreadable, so the backup lacks them and the call reports an
        // incomplete backup.
        files.failRead = {"Palette.dfm", "b.QZ1"};
        Datensicherung sicherung(files);
        QVERIFY(!w.error(sicherung, 2).isEmpty());
        QVERIFY(QFile::remove(w.arbeit + "a.QZ1"));
        QVERIFY(QFile::remove(w.arbeit + "b.QZ1"));
        writeFile(w.arbeit + "neu.QZ1", "neu");
        const auto before = snapshot(w.root.path());
        // Only builds the plan; the snapshot around it shows that nothing on disk changed.
        const Wiederherstellungsplan plan = Wiederherstellungsplan::erstellen(w.backup(1), w.arbeit, w.bilder);
        QCOMPARE(snapshot(w.root.path()), before);
        // Each list gets its case. A file in the backup and on disk is replaced, one only in the
        // backup is new, and one only on disk is deleted. A file missing from the backup but
        // present is kept, and one missing from both is named as absent.
        QCOMPARE(plan.ersetzt, QStringList{w.bilder + "lampe.bmp"});
        QCOMPARE(plan.neu, QStringList{w.arbeit + "a.QZ1"});
        QCOMPARE(plan.geloescht, QStringList{w.arbeit + "neu.QZ1"});
        QCOMPARE(plan.behalten, QStringList{w.arbeit + "Palette.dfm"});
        QCOMPARE(plan.fehlen, QStringList{w.arbeit + "b.QZ1"});
        // The text gives only the non-empty sections, in this order, each as a heading followed by
        // one path per line.
        QCOMPARE(plan.text(),
                 QStringLiteral("Die Wiederherstellung aus %1 ersetzt den Inhalt von %2 und %3.\n\n"
                                "Ersetzt werden:\n%3lampe.bmp\n\nAus dem Backup dazu kommen:\n%2a.QZ1\n\n"
                                "Gelöscht werden:\n%2neu.QZ1\n\n"
                                "Diese Dateien fehlen im Backup; ihre aktuelle Fassung bleibt erhalten:\n%2Palette.dfm\n\n"
                                "Diese Dateien fehlen im Backup und gibt es auch jetzt nicht:\n%2b.QZ1")
                     .arg(w.backup(1), w.arbeit, w.bilder));
    }

    // Any file name survives the record, line breaks and percent signs too.
    void recordOfMissingFilesKeepsEveryName()
    {
        FehlendeDateien fehlend;
        // Names hold a percent-encoded-looking sequence, a line break, a carriage return and
        // non-ASCII letters. Each must read back unchanged.
        fehlend.arbeit = {"a.QZ1", "100%25 sicher", "zwei\nZeilen\r", "Größe €.bas"};
        fehlend.bilder = {"lampe.bmp"};
        const QByteArray bytes = fehlend.bytes();
        // Five names give five line breaks, so the line break inside a name is written in a
        // different form, and each name still takes one line.
        QCOMPARE(bytes.count('\n'), 5);
        const FehlendeDateien gelesen = FehlendeDateien::ausBytes(bytes);
        QCOMPARE(gelesen.arbeit, fehlend.arbeit);
        QCOMPARE(gelesen.bilder, fehlend.bilder);
        // Lines without a known prefix, and a bare "Arbeit/" with no name, add nothing.
        QVERIFY(FehlendeDateien::ausBytes("\r\nSonstiges\r\nArbeit/\r\n").isEmpty());
    }

    // Every file of the backup is copied before one is replaced: a copy that
    // fails (the backup's file unreadable, the target's disk full) leaves both
    // directories exactly as they were, and nothing hidden behind.
    void restoreThatCannotCopyEveryFileChangesNothing_data()
    {
        QTest::addColumn<QString>("failRead");
        QTest::addColumn<QString>("failWrite");
        // The expected text puts the backup path in place of "@" and the work directory in place
        // of "#".
        QTest::addColumn<QString>("message"); // @ for Backup1, # for the work directory
        QTest::newRow("a file of the backup cannot be read")
            << "lampe.bmp" << "" << "Die Datei @/Bilder/lampe.bmp des Backups kann nicht gelesen werden: "
                                    "Eingabe-/Ausgabefehler";
        QTest::newRow("the work directory is full")
            << "" << "b.QZ1" << "Die Datei #b.QZ1 kann nicht geschrieben werden: "
                                "Auf dem Gerät ist kein Speicherplatz mehr verfügbar";
    }
    void restoreThatCannotCopyEveryFileChangesNothing()
    {
        QFETCH(QString, failRead);
        QFETCH(QString, failWrite);
        QFETCH(QString, message);
        Workspace w;
        Datensicherung sicherung;
        QCOMPARE(w.error(sicherung, 2), QString());
        // A changed file, an extra file and a deleted file make any partial restore visible in the
        // snapshot.
        writeFile(w.arbeit + "a.QZ1", "geändert");
        writeFile(w.arbeit + "neu.QZ1", "nach dem Backup");
        QVERIFY(QFile::remove(w.arbeit + "b.QZ1"));
        const auto before = snapshot(w.root.path());
        FailingFileOperations files;
        if (!failRead.isEmpty())
            files.failRead.insert(failRead);
        if (!failWrite.isEmpty())
            files.failWrite.insert(failWrite);
        Datensicherung zurueck(files);
        QCOMPARE(errorText([&] { zurueck.wiederherstellen(w.backup(1), w.arbeit, w.bilder); }),
                 message.replace("@", w.backup(1)).replace("#", w.arbeit) + "\nEs wurde nichts wiederhergestellt.");
        // No change counts as made, so a caller can tell that the directories are still as before.
        QVERIFY(!zurueck.etwasGeaendert());
        QCOMPARE(snapshot(w.root.path()), before);
    }

    // The same with a real limit: the restore's copies do not fit.
    void restoreBeyondAFileSizeLimitChangesNothing()
    {
        // A 64 KiB picture is backed up first with no limit in force.
        Workspace w;
        writeFile(w.bilder + "gross.bmp", QByteArray(64 * 1024, 'g'));
        Datensicherung sicherung;
        QCOMPARE(w.error(sicherung, 2), QString());
        writeFile(w.arbeit + "a.QZ1", "geändert");
        writeFile(w.arbeit + "neu.QZ1", "nach dem Backup");
        const auto before = snapshot(w.root.path());
        Datensicherung zurueck;
        QString error;
        {
            // The 16 KiB limit lasts only for this block, so the later checks read files without
            // it. The copy of the large picture fails with EFBIG, whose system text the message
            // must hold.
            Dateigrenze grenze(16 * 1024);
            error = errorText([&] { zurueck.wiederherstellen(w.backup(1), w.arbeit, w.bilder); });
        }
        QCOMPARE(error, QStringLiteral("Die Datei %1gross.bmp kann nicht geschrieben werden: %2\n"
                                       "Es wurde nichts wiederhergestellt.")
                            .arg(w.bilder, QString::fromStdString(std::generic_category().message(EFBIG))));
        QCOMPARE(snapshot(w.root.path()), before);
    }

    // Once all copies are in place they replace the files one by one; a
    // file that cannot be replaced keeps the files the backup does not hold
    // from being deleted. A file that cannot be deleted is named.
    void restoreThatCannotReplaceEveryFileDeletesNothing()
    {
        // In the first run a.QZ1 cannot be replaced. b.QZ1 still is, but neu.QZ1, which the backup
        // lacks, is kept because not everything was replaced.
        Workspace w;
        Datensicherung sicherung;
        QCOMPARE(w.error(sicherung, 2), QString());
        writeFile(w.arbeit + "a.QZ1", "geändert");
        writeFile(w.arbeit + "b.QZ1", "geändert");
        writeFile(w.arbeit + "neu.QZ1", "neu");
        bool geaendert = false;
        auto wiederherstellen = [&](FailingFileOperations &files) {
            Datensicherung zurueck(files);
            const QString fehler = errorText([&] { zurueck.wiederherstellen(w.backup(1), w.arbeit, w.bilder); });
            geaendert = zurueck.etwasGeaendert();
            return fehler;
        };
        const QString unvollstaendig = "Die Wiederherstellung aus %1 ist unvollständig.\n\n";

        FailingFileOperations nichtErsetzbar;
        nichtErsetzbar.failMove = {"a.QZ1"};
        QCOMPARE(wiederherstellen(nichtErsetzbar),
                 (unvollstaendig + "Diese Dateien konnten nicht ersetzt werden:\n%2a.QZ1\n\n"
                                   "Weil nicht alle Dateien ersetzt werden konnten, wurden diese Dateien, die das Backup "
                                   "nicht enthält, nicht gelöscht:\n%2neu.QZ1")
                     .arg(w.backup(1), w.arbeit));
        QVERIFY(geaendert);
        QCOMPARE(content(w.arbeit + "a.QZ1"), QByteArray("geändert"));
        QCOMPARE(content(w.arbeit + "b.QZ1"), QByteArray("zelle b"));
        QCOMPARE(filesIn(w.arbeit), (QStringList{"Palette.dfm", "a.QZ1", "b.QZ1", "neu.QZ1"}));
        // Only Unter remains among the directories, hidden ones included, so no temporary folder
        // of the restore was left behind.
        QCOMPARE(QDir(w.arbeit).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"Unter"});

        // In the second run every replacement succeeds, so the extra files are deleted except
        // fest.QZ1, which cannot be removed and is named.
        writeFile(w.arbeit + "fest.QZ1", "fest");
        FailingFileOperations festeDatei;
        festeDatei.failRemove = {"fest.QZ1"};
        QCOMPARE(wiederherstellen(festeDatei),
                 (unvollstaendig + "Diese Dateien konnten nicht gelöscht werden:\n%2fest.QZ1").arg(w.backup(1), w.arbeit));
        QCOMPARE(filesIn(w.arbeit), (QStringList{"Palette.dfm", "a.QZ1", "b.QZ1", "fest.QZ1"}));
        QCOMPARE(content(w.arbeit + "a.QZ1"), QByteArray("zelle a"));
    }

    // Whatever stops a backup, the existing backups stay exactly as they were
    // and nothing half-made is left beside them.
    void backupThatStopsLeavesTheBackupsAsTheyWere_data()
    {
        // "@" stands for the backup directory plus "Backup" and "#" for the work directory. The
        // first row's message has no closing line: a directory that cannot be made is reported
        // alone.
        QTest::addColumn<QString>("failRead");
        QTest::addColumn<QString>("failWrite");
        QTest::addColumn<QString>("failRename");
        QTest::addColumn<QString>("failMakeDirectory");
        QTest::addColumn<QString>("message"); // @ for the backups' common start, # for the work directory
        const QString unveraendert = "\nEs wurde kein neues Backup angelegt, die vorhandenen Backups sind unverändert.";
        const QString voll = "Auf dem Gerät ist kein Speicherplatz mehr verfügbar";
        QTest::newRow("directory of the new backup") << "" << "" << "" << "Bilder"
                                                     << "Verzeichnis @1/Bilder kann nicht erstellt werden";
        QTest::newRow("a file cannot be written")
            << "a.QZ1" << "b.QZ1" << "" << ""
            << "Die Datei #b.QZ1 kann nicht ins Backup geschrieben werden: " + voll + unveraendert;
        // A read failure together with a record that cannot be written stops the backup, and the
        // message then adds the unreadable files after the usual closing line.
        QTest::newRow("record of the missing files")
            << "a.QZ1" << "Fehlende-Dateien.txt" << "" << ""
            << "Die Liste der fehlenden Dateien @1/Fehlende-Dateien.txt kann nicht geschrieben werden: " + voll
                   + unveraendert + "\n\nDiese Dateien konnten nicht gelesen werden:\n#a.QZ1 (Eingabe-/Ausgabefehler)";
        // The write failure hits the file ".Backup-Umbenennungen". The replacement of "@-" turns
        // it into that path in the backup directory.
        QTest::newRow("record of the renames")
            << "" << ".Backup-Umbenennungen" << "" << ""
            << "Die Datei @-Umbenennungen kann nicht geschrieben werden: " + voll + unveraendert;
        // A failed rename of Backup3, the oldest with n = 2, or of Backup1, which cannot move up
        // to Backup2, stops the rotation.
        QTest::newRow("oldest cannot move aside") << "" << "" << "Backup3" << ""
                                                  << "Das älteste Backup @3 kann nicht entfernt werden." + unveraendert;
        QTest::newRow("Backup1 cannot move up") << "" << "" << "Backup1" << ""
                                                << "Das Backup @1 kann nicht in @2 umbenannt werden." + unveraendert;
    }
    void backupThatStopsLeavesTheBackupsAsTheyWere()
    {
        QFETCH(QString, failRead);
        QFETCH(QString, failWrite);
        QFETCH(QString, failRename);
        QFETCH(QString, failMakeDirectory);
        QFETCH(QString, message);
        Workspace w;
        w.backups(3, 2);
        writeFile(w.arbeit + "nr.txt", "4");
        const auto before = snapshot(w.sicher);
        FailingFileOperations files;
        // Each pair holds a failure set and the name from the row; empty names add nothing to
        // their set.
        for (auto [set, name] : {std::pair{&files.failRead, failRead}, {&files.failWrite, failWrite},
                                 {&files.failRename, failRename}, {&files.failMakeDirectory, failMakeDirectory}})
            if (!name.isEmpty())
                set->insert(name);
        Datensicherung sicherung(files);
        // "@-" must be replaced before "@". Otherwise "@-Umbenennungen" would become
        // "<sicher>/Backup-Umbenennungen" and lose the leading dot.
        QCOMPARE(w.error(sicherung, 2), message.replace("@-", w.sicher + QDir::separator() + ".Backup-")
                                            .replace("@", w.sicher + QDir::separator() + "Backup")
                                            .replace("#", w.arbeit));
        // The backup folders are byte for byte as before, and no half-made folder sits beside
        // them.
        QCOMPARE(snapshot(w.sicher), before);
    }

    // A file that does not fit under the limit is a failure to write: the
    // backup is abandoned and the complete ones stay, with Backupzahl 0 the
    // only one too.
    void backupBeyondAFileSizeLimitKeepsTheCompleteBackups_data()
    {
        QTest::addColumn<int>("n");
        QTest::newRow("Backupzahl 2") << 2;
        QTest::newRow("Backupzahl 0") << 0;
    }
    void backupBeyondAFileSizeLimitKeepsTheCompleteBackups()
    {
        QFETCH(int, n);
        Workspace w;
        w.backups(3, n);
        writeFile(w.arbeit + "nr.txt", "4");
        // 64 KiB under a 16 KiB limit, so the copy of this picture into the backup fails with
        // EFBIG.
        writeFile(w.bilder + "gross.bmp", QByteArray(64 * 1024, 'g'));
        const auto before = snapshot(w.sicher);
        Datensicherung sicherung;
        QString error;
        {
            Dateigrenze grenze(16 * 1024);
            error = w.error(sicherung, n);
        }
        QCOMPARE(error, QStringLiteral("Die Datei %1gross.bmp kann nicht ins Backup geschrieben werden: %2\n"
                                       "Es wurde kein neues Backup angelegt, die vorhandenen Backups sind unverändert.")
                            .arg(w.bilder, QString::fromStdString(std::generic_category().message(EFBIG))));
        QCOMPARE(snapshot(w.sicher), before);
    }

    void plainFileNamedBackup1StopsTheBackup()
    {
        Workspace w;
        // A plain file already named Backup1 blocks the new backup. The message names the path and
        // nothing is moved.
        writeFile(w.sicher + "/Backup1", "eine Datei");
        const auto before = snapshot(w.sicher);
        Datensicherung sicherung;
        QCOMPARE(w.error(sicherung, 2), QStringLiteral("Das neue Backup kann nicht %1 werden.\nEs wurde kein neues "
                                                       "Backup angelegt, die vorhandenen Backups sind unverändert.")
                                            .arg(w.backup(1)));
        QCOMPARE(snapshot(w.sicher), before);
    }

    // The oldest is emptied only after the new backup took its place: a file
    // that cannot be deleted there is reported with what is left of it.
    void oldestThatCannotBeEmptiedStillGivesTheNewBackup()
    {
        Workspace w;
        // Three backups with n = 2, so the run moves the oldest aside under a hidden name and
        // empties it only after the new Backup1 is in place.
        w.backups(3, 2);
        writeFile(w.arbeit + "nr.txt", "4");
        FailingFileOperations files;
        // b.QZ1 cannot be removed, so emptying the oldest leaves that file behind.
        files.failRemove = {"b.QZ1"};
        Datensicherung sicherung(files);
        const QString error = w.error(sicherung, 2);
        const QStringList entries = w.entries();
        // The leftover ".Backup-" folder sorts first, before Backup1 to Backup3.
        QCOMPARE(entries.size(), 4);
        const QString rest = w.sicher + QDir::separator() + entries.first();
        QVERIFY2(entries.first().startsWith(".Backup-"), qPrintable(entries.first()));
        QCOMPARE(error, QStringLiteral("Das Backup %1 wurde angelegt, aber vom ältesten Backup ist ein Rest in %2 "
                                       "geblieben.\n\nDiese Dateien konnten nicht gelöscht werden:\n%2/Arbeit/b.QZ1")
                            .arg(w.backup(1), rest));
        QCOMPARE(filesIn(rest + "/Arbeit"), QStringList{"b.QZ1"});
        for (int k = 1; k <= 3; ++k)
            QCOMPARE(content(w.backup(k) + "/Arbeit/nr.txt"), QByteArray::number(5 - k));
    }

    // While another run holds the lock of the backup directory, a backup and
    // a restore wait for it and then refuse, changing nothing.
    void runWhileTheBackupDirectoryIsLockedRefuses()
    {
        Workspace w;
        w.backups(2, 2);
        writeFile(w.arbeit + "a.QZ1", "geändert");
        // The lock is held by this same process, so the message names this application and its own
        // process number.
        QLockFile andere(w.sicher + "/.Backup-Sperre");
        QVERIFY(andere.tryLock(0));
        const auto before = snapshot(w.root.path());
        const QString belegt = QStringLiteral("Im Backupverzeichnis %1 läuft gerade ein anderes Backup oder eine "
                                              "Wiederherstellung (%2, Prozess %3). Bitte versuchen Sie es gleich "
                                              "noch einmal.\n")
                                   .arg(w.sicher, QCoreApplication::applicationName())
                                   .arg(QCoreApplication::applicationPid());
        Datensicherung sicherung;
        // A short wait keeps the refusal from delaying the run. Both the backup and the restore
        // must give up with their own closing line.
        sicherung.setWartezeit(std::chrono::milliseconds(50));
        QCOMPARE(w.error(sicherung, 2), belegt + "Es wurde kein Backup angelegt.");
        Datensicherung zurueck;
        zurueck.setWartezeit(std::chrono::milliseconds(50));
        QCOMPARE(errorText([&] { zurueck.wiederherstellen(w.backup(2), w.arbeit, w.bilder); }),
                 belegt + "Es wurde nichts wiederhergestellt.");
        QCOMPARE(snapshot(w.root.path()), before);

        // Once the lock is released, the next backup succeeds and picks up the changed a.QZ1.
        andere.unlock();
        Datensicherung danach;
        QCOMPARE(w.error(danach, 2), QString());
        QCOMPARE(content(w.backup(1) + "/Arbeit/a.QZ1"), QByteArray("geändert"));
    }

    // A backup killed at any step leaves the next one a consistent set: the
    // renames of a rotation that did not finish are undone, a half-made new
    // backup and the rest of an emptied oldest are removed. The kill is real:
    // a child process ends at the chosen step without any clean-up.
    void nextBackupRepairsWhatAKilledOneLeft_data()
    {
        QTest::addColumn<QString>("step");  // the operation the child dies in
        QTest::addColumn<int>("count");     // at its count-th call
        QTest::addColumn<QList<int>>("kept"); // nr.txt of Backup1 to Backup3 after the next backup
        // Before the kill the backups hold 3, 2 and 1. In every row up to the last rename, the
        // repair discards the killed run's work and restores the old order, so the next run with
        // nr.txt 5 keeps 5, 3 and 2.
        QTest::newRow("while copying") << "copy" << 3 << QList<int>{5, 3, 2};
        QTest::newRow("before the oldest moves aside") << "rename" << 1 << QList<int>{5, 3, 2};
        QTest::newRow("after the oldest moved aside") << "rename" << 2 << QList<int>{5, 3, 2};
        QTest::newRow("half-way up") << "rename" << 3 << QList<int>{5, 3, 2};
        QTest::newRow("before the new one becomes Backup1") << "rename" << 4 << QList<int>{5, 3, 2};
        // The second removal comes after the killed run's rotation finished, so its backup holding
        // 4 survives and the result is 5, 4 and 3.
        QTest::newRow("while the oldest is emptied") << "remove" << 2 << QList<int>{5, 4, 3};
    }
    void nextBackupRepairsWhatAKilledOneLeft()
    {
        QFETCH(QString, step);
        QFETCH(int, count);
        QFETCH(QList<int>, kept);
        Workspace w;
        w.backups(3, 2);
        writeFile(w.arbeit + "nr.txt", "4");
        // The child shares the temporary tree with the parent. Ending through _exit keeps it from
        // running the Workspace destructor, which would delete that tree.
        const pid_t kind = ::fork();
        QVERIFY(kind >= 0);
        if (kind == 0) {
            KillingFileOperations files(step, count);
            Datensicherung sicherung(files);
            // Exit code 3 is reached only if the chosen step never happened, and the parent then
            // fails on the expected code 0.
            w.error(sicherung, 2);
            ::_exit(3); // the step was never reached
        }
        int status = 0;
        QCOMPARE(::waitpid(kind, &status, 0), kind);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);
        // More than three entries show that the kill left something to repair.
        QVERIFY2(w.entries().size() > 3, qPrintable(w.entries().join(' ')));

        writeFile(w.arbeit + "nr.txt", "5");
        Datensicherung sicherung;
        QCOMPARE(w.error(sicherung, 2), QString());
        QCOMPARE(w.entries(), (QStringList{"Backup1", "Backup2", "Backup3"}));
        for (int k = 1; k <= 3; ++k) {
            QCOMPARE(content(w.backup(k) + "/Arbeit/nr.txt"), QByteArray::number(kept[k - 1]));
            // Each backup holds exactly these four files, so no file from a discarded or half-made
            // backup remained.
            QCOMPARE(filesIn(w.backup(k) + "/Arbeit"), (QStringList{"Palette.dfm", "a.QZ1", "b.QZ1", "nr.txt"}));
        }
    }

    // The rotation lists the backups there are instead of trying every number
    // up to n, so n = 2147483647 takes no longer than n = 2; it counts as 999.
    void backupzahlAbove999CountsAs999()
    {
        Workspace w;
        // With n clamped to 999, Backup1 moves to Backup2, Backup999 moves to Backup1000 and the
        // old Backup1000 is dropped. Backup1001 lies outside the rotation, and Backup02, with its
        // leading zero, is not a rotation name, so both stay.
        for (const char *name : {"Backup1", "Backup999", "Backup1000", "Backup1001", "Backup02"}) {
            writeFile(w.sicher + "/" + name + "/Arbeit/nr.txt", name);
            QVERIFY(QDir(w.sicher).mkpath(QStringLiteral("%1/Bilder").arg(name)));
        }
        Datensicherung sicherung;
        QCOMPARE(w.error(sicherung, std::numeric_limits<int>::max()), QString());
        QCOMPARE(w.entries(), (QStringList{"Backup02", "Backup1", "Backup1000", "Backup1001", "Backup2"}));
        QCOMPARE(content(w.backup(1000) + "/Arbeit/nr.txt"), QByteArray("Backup999"));
        QCOMPARE(content(w.backup(1001) + "/Arbeit/nr.txt"), QByteArray("Backup1001"));
        QCOMPARE(content(w.backup(2) + "/Arbeit/nr.txt"), QByteArray("Backup1"));
        QCOMPARE(content(w.sicher + "/Backup02/Arbeit/nr.txt"), QByteArray("Backup02"));
        QCOMPARE(filesIn(w.backup(1) + "/Arbeit"), (QStringList{"Palette.dfm", "a.QZ1", "b.QZ1"}));
        // The clamp also lifts the smallest int to 0.
        QCOMPARE(Datensicherung::backupzahlBegrenzen(std::numeric_limits<int>::min()), 0);
    }
};

QTEST_GUILESS_MAIN(TstDatensicherung)
#include "tst_datensicherung.moc"
