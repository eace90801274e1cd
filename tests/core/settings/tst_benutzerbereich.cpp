/*
 * Checks how benutzerbereichEinrichten sets up a user's data directory from an example workspace.
 * The Beispiel fixture builds an example tree and a data path inside one temporary directory. Each
 * test calls the function once or twice, then reads files back and loads a SettingsStore through
 * EinstellungenLaden from settingsFilePath. The tests require four things: a first call copies the
 * example into the work directory, leaving out the placeholder and the version-control file, and
 * writes settings that point there; later calls keep the user's edits and settings; lost settings
 * are rewritten without copying again; and a directory that cannot be made throws QzError.
 */
#include "core/settings/benutzerbereich.h"
#include "core/settings/settingsfile.h"
#include "core/settings/settingsstore.h"
#include "core/text/qzerror.h"
#include "core/text/textfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Writes bytes to path and creates every missing parent first, so nested example paths such as
// Bilder/und.bmp can be written. A failed open records a test failure and returns from this helper
// only, so the calling test goes on.
void schreiben(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray lesen(const QString &path)
{
    QFile file(path);
    // A missing or unreadable file reads as the marker "<fehlt>". A QCOMPARE against expected
    // content then fails with a value that shows the cause, not with an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<fehlt>");
}

// An example workspace as in the source tree: palette, a picture, a function,
// the parameter types, an empty backup folder kept by a placeholder and the
// version control's attributes.
struct Beispiel
{
    // Owns the whole tree, which is removed with it when the fixture goes out of scope at the end
    // of each test.
    QTemporaryDir root;
    // These members come after root, so they are initialised from an already built QTemporaryDir.
    // Moving them above root would make them read it before construction.
    QString beispiel = root.filePath("beispiel");
    // The data directory lies two levels below root, so the setup must create intermediate
    // directories. The last test blocks exactly that intermediate level with a file.
    QString daten = root.filePath("daten/qzedit");

    Beispiel()
    {
        schreiben(beispiel + "/Palette.dfm", "PALETTE");
        schreiben(beispiel + "/Bilder/und.bmp", "BM");
        schreiben(beispiel + "/Funktionen/F_UND.bas", "SUB F_UND");
        // Carries CRLF line ends that the first test compares byte for byte, so the copy must not
        // touch line endings.
        schreiben(beispiel + "/Parametertypen.txt", "1\r\nZahl\r\n");
        // An empty placeholder that keeps the backup folder in the example. The first test
        // requires that it is not copied.
        schreiben(beispiel + "/Sicherung/.keep", "");
        schreiben(beispiel + "/.gitattributes", "* -text");
    }
    // The work directory that the setup fills: Arbeit inside the data directory, with no trailing
    // separator.
    QString arbeit() const { return daten + "/Arbeit"; }
};

} // namespace

class TstBenutzerbereich : public QObject
{
    Q_OBJECT
private slots:
    void firstStartCopiesTheExampleAndPointsTheSettingsThere()
    {
        Beispiel b;
        // Returns the directory it set up, which here is the data directory it was given.
        QCOMPARE(benutzerbereichEinrichten(b.daten, b.beispiel), b.daten);

        QCOMPARE(lesen(b.arbeit() + "/Palette.dfm"), QByteArray("PALETTE"));
        QCOMPARE(lesen(b.arbeit() + "/Bilder/und.bmp"), QByteArray("BM"));
        QCOMPARE(lesen(b.arbeit() + "/Funktionen/F_UND.bas"), QByteArray("SUB F_UND"));
        // Parametertypen.txt goes to the data directory itself, not into the work directory as the
        // other files do.
        QCOMPARE(lesen(b.daten + "/Parametertypen.txt"), QByteArray("1\r\nZahl\r\n"));
        // Neither the placeholder nor the version-control attributes reach the user's copy.
        QVERIFY(!QFileInfo::exists(b.arbeit() + "/Sicherung/.keep"));
        QVERIFY(!QFileInfo::exists(b.arbeit() + "/.gitattributes"));

        SettingsStore store;
        EinstellungenLaden(store, settingsFilePath(b.daten));
        // The folder settings come back with a trailing separator; the output file is a plain path
        // below the work directory.
        QCOMPARE(store.arbeitsverzeichnis(), b.arbeit() + "/");
        QCOMPARE(store.bildverzeichnis(), b.arbeit() + "/Bilder/");
        QCOMPARE(store.funktionsverzeichnis(), b.arbeit() + "/Funktionen/");
        QCOMPARE(store.ausgabedatei(), b.arbeit() + "/ausgabe.bas");
        // The backup directory lies in the data directory beside Arbeit, is stored without a
        // trailing separator, and is created at once, as the next check shows.
        QCOMPARE(store.backupverzeichnis(), b.daten + "/Sicherung");
        QVERIFY(QFileInfo(b.daten + "/Sicherung").isDir());
        // The programs are the user's to choose; nothing pretends to compile.
        QCOMPARE(store.kompiler(), QString());
        QCOMPARE(store.bildeditor(), QString());
        // The directory offered for opening documents starts out as the work directory.
        QCOMPARE(store.documentOpenDirectory(), store.arbeitsverzeichnis());
    }

    void aLaterStartKeepsTheUsersWorkAndSettings()
    {
        Beispiel b;
        // The first run makes the workspace. The user then changes a file and a setting and saves
        // the settings to the same file, so the second run meets both.
        benutzerbereichEinrichten(b.daten, b.beispiel);
        schreiben(b.arbeit() + "/Palette.dfm", "MEINE PALETTE");
        SettingsStore mine;
        EinstellungenLaden(mine, settingsFilePath(b.daten));
        mine.setValue(SettingsStore::Kompiler, "/opt/kompiler");
        EinstellungenSpeichern(mine, settingsFilePath(b.daten));

        // The second call must see the existing settings and leave the user's palette and compiler
        // path alone.
        benutzerbereichEinrichten(b.daten, b.beispiel);
        QCOMPARE(lesen(b.arbeit() + "/Palette.dfm"), QByteArray("MEINE PALETTE"));
        SettingsStore store;
        EinstellungenLaden(store, settingsFilePath(b.daten));
        QCOMPARE(store.kompiler(), QStringLiteral("/opt/kompiler"));
    }

    // Lost settings are written anew, but the user's files are not replaced.
    void missingSettingsKeepTheFilesAlreadyCopied()
    {
        Beispiel b;
        benutzerbereichEinrichten(b.daten, b.beispiel);
        schreiben(b.arbeit() + "/Palette.dfm", "MEINE PALETTE");
        // The removal is checked so that the test cannot pass by writing settings that were never
        // lost.
        QVERIFY(QFile::remove(settingsFilePath(b.daten)));

        benutzerbereichEinrichten(b.daten, b.beispiel);
        QCOMPARE(lesen(b.arbeit() + "/Palette.dfm"), QByteArray("MEINE PALETTE"));
        QVERIFY(QFileInfo::exists(settingsFilePath(b.daten)));
    }

    void withoutExampleTheFoldersStillExist()
    {
        Beispiel b;
        // An example path that does not exist still gives the Bilder and Funktionen folders and a
        // settings file.
        benutzerbereichEinrichten(b.daten, b.root.filePath("fehlt"));
        QVERIFY(QFileInfo(b.arbeit() + "/Bilder").isDir());
        QVERIFY(QFileInfo(b.arbeit() + "/Funktionen").isDir());
        QVERIFY(QFileInfo::exists(settingsFilePath(b.daten)));
    }

    // A file where the data directory should be stops with a German message
    // naming the path (also for the super-user).
    void anUncreatableDirectoryIsReported()
    {
        Beispiel b;
        // A plain file takes the place of the parent of the data directory, so no directory can be
        // made below it, whatever the process's rights.
        schreiben(b.root.filePath("daten"), "keine Mappe");
        try {
            benutzerbereichEinrichten(b.daten, b.beispiel);
            // Reached only if the setup returned without throwing.
            QFAIL("no error");
        } catch (const QzError &error) {
            QVERIFY2(error.message().contains("kann nicht erstellt werden"), qPrintable(error.message()));
            // The message must name the blocked path, root/daten, not the full data path that was
            // asked for.
            QVERIFY2(error.message().contains(b.root.filePath("daten")), qPrintable(error.message()));
        }
    }
};

QTEST_GUILESS_MAIN(TstBenutzerbereich)
#include "tst_benutzerbereich.moc"
