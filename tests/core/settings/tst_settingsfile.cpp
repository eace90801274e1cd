/*
 * Tests the settings file of twelve lines: EinstellungenSpeichern writes the store's eight field
 * values, two TRUE/FALSE flags, the backup count text and the backup directory as CRLF lines, and
 * EinstellungenLaden or EinstellungenAusBytes reads them back into a SettingsStore. Each file test
 * works inside a QTemporaryDir, so nothing outlives the test. loadError turns a thrown QzError
 * into its message, so a single QCOMPARE checks both success and the exact error text. Further
 * cases cover line ends of older files, reads that stop at a bad line, settingsFilePath and how
 * backupzahl clamps the number text.
 */
#include "core/settings/settingsfile.h"
#include "core/settings/settingsstore.h"
#include "core/text/qzerror.h"
#include "core/text/textfile.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <limits>

namespace {

// Fills the store with recognisable values, line n holding "vn".
void fillStore(SettingsStore &store)
{
    // Each index is cast to a Field, so every value carries its own number; index 0 gives "v1 ä".
    // The non-ASCII letter makes the written bytes show which encoding is used.
    for (int i = 0; i < SettingsStore::FieldCount; ++i)
        store.setValue(static_cast<SettingsStore::Field>(i), QStringLiteral("v%1 ä").arg(i + 1));
    store.setReserveflag(true);
    store.setAutomatischeDatensicherung(false);
    store.setBackupzahlText(QStringLiteral("5"));
    store.setBackupverzeichnis(QStringLiteral("/sicher"));
}

// Returns the message of a QzError thrown by EinstellungenLaden, or an empty string when loading
// succeeds; any other exception is not caught here and fails the test.
QString loadError(SettingsStore &store, const QString &path)
{
    try {
        EinstellungenLaden(store, path);
    } catch (const QzError &e) {
        return e.message();
    }
    return QString();
}

} // namespace

class TstSettingsFile : public QObject
{
    Q_OBJECT
private slots:
    void writesTwelveCrLfLines()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("verzeichnisse.txt");
        SettingsStore store;
        fillStore(store);
        EinstellungenSpeichern(store, path);
        // Each ä appears as the single byte 0xE4, so values are written one byte per character
        // rather than as two-byte UTF-8. The flags come out as upper-case TRUE and FALSE.
        QCOMPARE(readFileBytes(path), QByteArray("v1 \xe4\r\nv2 \xe4\r\nv3 \xe4\r\nv4 \xe4\r\nv5 \xe4\r\nv6 \xe4\r\n"
                                                 "v7 \xe4\r\nv8 \xe4\r\nTRUE\r\nFALSE\r\n5\r\n/sicher\r\n"));
        // Saving also sets the document open directory to arbeitsverzeichnis, the first field.
        QCOMPARE(store.documentOpenDirectory(), store.arbeitsverzeichnis());
    }

    void roundTripGivesTheSameValues()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("verzeichnisse.txt");
        SettingsStore written;
        fillStore(written);
        // Unlike fillStore, both flags are true here, so a true value of the second flag is
        // checked through the round trip as well.
        written.setAutomatischeDatensicherung(true);
        EinstellungenSpeichern(written, path);
        SettingsStore read;
        QCOMPARE(loadError(read, path), QString());
        for (int i = 0; i < SettingsStore::FieldCount; ++i)
            QCOMPARE(read.value(static_cast<SettingsStore::Field>(i)), written.value(static_cast<SettingsStore::Field>(i)));
        QCOMPARE(read.reserveflag(), true);
        QCOMPARE(read.automatischeDatensicherung(), true);
        QCOMPARE(read.backupzahlText(), QStringLiteral("5"));
        QCOMPARE(read.backupverzeichnis(), QStringLiteral("/sicher"));
        // Loading sets both open-dialog directories to the arbeitsverzeichnis that was read.
        QCOMPARE(read.documentOpenDirectory(), written.arbeitsverzeichnis());
        QCOMPARE(read.projectOpenDirectory(), written.arbeitsverzeichnis());
    }

    void flagsAreSetOnlyByUpperCaseTrue_data()
    {
        QTest::addColumn<QString>("flag");
        QTest::addColumn<bool>("set");
        QTest::newRow("TRUE") << "TRUE" << true;
        QTest::newRow("True") << "True" << false;
        QTest::newRow("true") << "true" << false;
        QTest::newRow("FALSE") << "FALSE" << false;
        QTest::newRow("empty") << "" << false;
    }
    void flagsAreSetOnlyByUpperCaseTrue()
    {
        QFETCH(QString, flag);
        QFETCH(bool, set);
        QTemporaryDir dir;
        const QString path = dir.filePath("verzeichnisse.txt");
        writeTextLines(path, {"a", "b", "c", "d", "e", "f", "g", "h", flag, flag, "3", "z"});
        SettingsStore store;
        // The flags start opposite to the expected result, so a load that left them untouched
        // would fail the check.
        store.setReserveflag(!set);
        store.setAutomatischeDatensicherung(!set);
        QCOMPARE(loadError(store, path), QString());
        QCOMPARE(store.reserveflag(), set);
        QCOMPARE(store.automatischeDatensicherung(), set);
    }

    // Files of the old editor may end lines with LF or a lone CR; no CR may
    // stay at the end of a value.
    void lineEndsOfOldFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("crlf") << QByteArray("a\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng\r\nh\r\nTRUE\r\nTRUE\r\n3\r\nz\r\n");
        // This row has no line end after the last value, so a final line without a terminator must
        // still be read.
        QTest::newRow("lf") << QByteArray("a\nb\nc\nd\ne\nf\ng\nh\nTRUE\nTRUE\n3\nz");
        QTest::newRow("lone cr") << QByteArray("a\rb\rc\rd\re\rf\rg\rh\rTRUE\rTRUE\r3\rz\r");
        QTest::newRow("mixed") << QByteArray("a\rb\nc\r\nd\re\nf\rg\r\nh\rTRUE\nTRUE\r3\r\nz");
    }
    void lineEndsOfOldFiles()
    {
        QFETCH(QByteArray, bytes);
        SettingsStore store;
        // Reads from bytes directly; no file is involved.
        EinstellungenAusBytes(store, bytes);
        QStringList values;
        for (int i = 0; i < SettingsStore::FieldCount; ++i)
            values << store.value(static_cast<SettingsStore::Field>(i));
        QCOMPARE(values, (QStringList{"a", "b", "c", "d", "e", "f", "g", "h"}));
        QVERIFY(store.reserveflag());
        QVERIFY(store.automatischeDatensicherung());
        QCOMPARE(store.backupzahlText(), QStringLiteral("3"));
        QCOMPARE(store.backupverzeichnis(), QStringLiteral("z"));
    }

    // Reading stops at the failing line; what came before stays, the rest keeps
    // its value, and the open dialogs' directories are not set.
    void failuresStopReading_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("flagsCleared");
        QTest::newRow("eight lines") << QStringList{"a", "b", "c", "d", "e", "f", "g", "h"}
                                     << QString::fromUtf8("'' ist kein gültiger Integerwert") << true;
        QTest::newRow("line 11 not a number")
            << QStringList{"a", "b", "c", "d", "e", "f", "g", "h", "TRUE", "TRUE", "drei", "z"}
            << QString::fromUtf8("'drei' ist kein gültiger Integerwert") << false;
    }
    void failuresStopReading()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, message);
        QFETCH(bool, flagsCleared);
        QTemporaryDir dir;
        const QString path = dir.filePath("verzeichnisse.txt");
        writeTextLines(path, lines);
        SettingsStore store;
        // These presets stand for the values that a failed read must leave alone.
        store.setReserveflag(flagsCleared);
        store.setAutomatischeDatensicherung(flagsCleared);
        store.setBackupzahlText("7");
        store.setBackupverzeichnis("/vorher");
        store.setDocumentOpenDirectory("/alt");
        QCOMPARE(loadError(store, path), message);
        // Values read before the failing line stay in the store: the first and eighth fields.
        QCOMPARE(store.arbeitsverzeichnis(), QStringLiteral("a"));
        QCOMPARE(store.bildeditor(), QStringLiteral("h"));
        QCOMPARE(store.reserveflag(), !flagsCleared);
        QCOMPARE(store.automatischeDatensicherung(), !flagsCleared);
        QCOMPARE(store.backupzahlText(), QStringLiteral("7"));
        QCOMPARE(store.backupverzeichnis(), QStringLiteral("/vorher"));
        QCOMPARE(store.documentOpenDirectory(), QStringLiteral("/alt"));
    }

    void missingFileKeepsInitialValues()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("verzeichnisse.txt");
        SettingsStore store;
        store.setValue(SettingsStore::Kompiler, "bleibt");
        // The message names the full path. The preset Kompiler value must survive the failed open.
        QCOMPARE(loadError(store, path), QString::fromUtf8("Datei %1 kann nicht geöffnet werden").arg(path));
        QCOMPARE(store.kompiler(), QStringLiteral("bleibt"));
    }

    void unwritableFileIsReportedAndKeepsTheStore()
    {
        QTemporaryDir dir;
        // A directory where the file should be: no user, root included, can replace it.
        const QString path = dir.filePath("verzeichnisse.txt");
        // A directory at the file's path makes the save fail, whoever runs the test.
        QVERIFY(QDir(dir.path()).mkdir("verzeichnisse.txt"));
        SettingsStore store;
        fillStore(store);
        store.setDocumentOpenDirectory("/alt");
        QString message;
        try {
            EinstellungenSpeichern(store, path);
        } catch (const QzError &e) {
            message = e.message();
        }
        // The failed save leaves the open directory at "/alt" and does not touch the field values.
        QCOMPARE(message, QString::fromUtf8("%1 ist keine reguläre Datei").arg(path));
        QCOMPARE(store.documentOpenDirectory(), QStringLiteral("/alt"));
        QCOMPARE(store.arbeitsverzeichnis(), QStringLiteral("v1 ä"));
    }

    void pathLiesBesideTheProgram_data()
    {
        QTest::addColumn<QString>("dir");
        QTest::addColumn<QString>("path");
        QTest::newRow("plain") << "/opt/qz" << "/opt/qz/verzeichnisse.txt";
        QTest::newRow("trailing separator") << "/opt/qz/" << "/opt/qz/verzeichnisse.txt";
        // A separator at the end, including the root itself, must not produce a doubled slash.
        QTest::newRow("root") << "/" << "/verzeichnisse.txt";
    }
    void pathLiesBesideTheProgram()
    {
        QFETCH(QString, dir);
        QFETCH(QString, path);
        QCOMPARE(settingsFilePath(dir), path);
    }

    // The number field takes any digits; a number beyond int must not turn
    // into 0, which would keep no older backup at all.
    void backupzahlOfTheFieldText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("zahl");
        QTest::newRow("plain") << "5" << 5;
        QTest::newRow("blanks and sign") << " +7 " << 7;
        QTest::newRow("largest int") << "2147483647" << std::numeric_limits<int>::max();
        // Out-of-range numbers clamp to the int limits instead of turning into 0, which would keep
        // no older backup.
        QTest::newRow("beyond int") << "99999999999" << std::numeric_limits<int>::max();
        QTest::newRow("below int") << "-99999999999" << std::numeric_limits<int>::min();
        // Text without any number, and empty text, give 0.
        QTest::newRow("no number") << "drei" << 0;
        QTest::newRow("empty") << "" << 0;
    }
    void backupzahlOfTheFieldText()
    {
        QFETCH(QString, text);
        QFETCH(int, zahl);
        SettingsStore store;
        store.setBackupzahlText(text);
        QCOMPARE(store.backupzahl(), zahl);
    }
};

// QTEST_GUILESS_MAIN runs the slots without a GUI application; the moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TstSettingsFile)
#include "tst_settingsfile.moc"
