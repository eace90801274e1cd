/*
 * Checks the text-file helpers. These cover conversion between single-byte ANSI text and QString,
 * two ways of splitting text into lines, writing lines with CRLF endings, and the reading, copying
 * and atomic replacing of files with their German error messages. The failure tests set a scoped
 * Dateigrenze file-size limit so that a write breaks part-way. They then check that the previous
 * file content is intact and that no temporary file is left.
 */
#include "core/text/ansi.h"
#include "core/text/qzerror.h"
#include "core/text/textfile.h"


#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include "dateigrenze.h"
#include "errortext.h"

class TstTextFile : public QObject
{
    Q_OBJECT
private slots:
    void ansiRoundTripOfEveryByte()
    {
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all.append(char(b));
        // Every byte value converts to a character and back unchanged, so the mapping loses no
        // byte.
        QCOMPARE(toAnsi(fromAnsi(all)), all);
        // Byte 0x80 reads as the euro sign, and 0xE4 and 0xDF read as ä and ß.
        QCOMPARE(fromAnsi(QByteArray("\x80\xe4\xdf")), QString::fromUtf8("€äß"));
        // A character with no single-byte form becomes '?'.
        QCOMPARE(toAnsi(QString::fromUtf8("Ö€\u4e00")), QByteArray("\xd6\x80?"));
    }

    void splitLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        // Only CRLF and LF end a line. A final break adds no empty line, a lone CR stays inside
        // its line, and empty text gives no lines.
        QTest::newRow("crlf") << "a\r\nb\r\n" << QStringList{"a", "b"};
        QTest::newRow("lf") << "a\nb\n" << QStringList{"a", "b"};
        QTest::newRow("no last end") << "a\r\nb" << QStringList{"a", "b"};
        QTest::newRow("empty lines") << "\r\n\r\nx" << QStringList{"", "", "x"};
        QTest::newRow("empty") << "" << QStringList{};
        QTest::newRow("lone cr kept") << "a\rb\n" << QStringList{"a\rb"};
    }
    void splitLines()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        QCOMPARE(splitTextLines(text), lines);
    }

    // The settings file's lines end as the old line reader ended them.
    void splitLinesAtAnyBreak_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("crlf") << "a\r\nb\r\n" << QStringList{"a", "b"};
        QTest::newRow("lf") << "a\nb" << QStringList{"a", "b"};
        // Here CR, LF and CRLF each end a line. "a\r\r\nb" is a CR followed by a CRLF, which makes
        // two breaks. LF followed by CR is also two breaks, hence the empty middle line.
        QTest::newRow("lone cr") << "a\rb\r" << QStringList{"a", "b"};
        QTest::newRow("cr cr lf") << "a\r\r\nb" << QStringList{"a", "", "b"};
        QTest::newRow("lf cr") << "a\n\rb" << QStringList{"a", "", "b"};
        QTest::newRow("empty") << "" << QStringList{};
    }
    void splitLinesAtAnyBreak()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        QCOMPARE(splitTextLinesAtAnyBreak(text), lines);
    }

    void writeEndsEveryLineWithCrLf()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("t.txt");
        writeTextLines(path, {QString::fromUtf8("Größe"), "", "x"});
        // "Größe" is written as the single bytes F6 DF, and the last line also ends with CRLF.
        QCOMPARE(readFileBytes(path), QByteArray("Gr\xf6\xdf" "e\r\n\r\nx\r\n"));
        // Reading back gives the same three lines, with no empty line after the final CRLF.
        QCOMPARE(readTextLines(path), (QStringList{QString::fromUtf8("Größe"), "", "x"}));
    }

    void missingFileGivesGermanMessage()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("fehlt.txt");
        try {
            readTextLines(path);
            QFAIL("no error");
        } catch (const QzError &e) {
            QCOMPARE(e.message(), QString::fromUtf8("Datei %1 kann nicht geöffnet werden").arg(path));
        }
    }

    void onlyRegularFilesAreRead_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("directory") << QDir::tempPath();
        // The device row is added only where /dev/zero exists; read as a file it would never end.
        if (QFileInfo::exists("/dev/zero"))
            QTest::newRow("device") << "/dev/zero";
    }
    void onlyRegularFilesAreRead()
    {
        QFETCH(QString, path);
        try {
            readFileBytes(path);
            QFAIL("no error");
        } catch (const QzError &e) {
            QCOMPARE(e.message(), QString::fromUtf8("%1 ist keine reguläre Datei").arg(path));
        }
    }

    void copyReplacesTargetOnlyWhenComplete()
    {
        QTemporaryDir dir;
        const QString source = dir.filePath("Palette.dfm");
        const QString target = source + ".bak";
        QFile file(source);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The source's 100000 bytes are twice the 50000-byte limit set below, so the copy breaks
        // part-way.
        file.write(QByteArray(100000, 'n'));
        file.close();
        writeTextLines(target, {"alt"});
        {
            const Dateigrenze limit(50000);
            QVERIFY_THROWS_EXCEPTION(QzError, copyFileAtomically(source, target));
        }
        QCOMPARE(readFileBytes(target), QByteArray("alt\r\n"));
        // Only the source and the backup remain in the directory.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2); // no temporary file left
        // With the limit gone, the same copy succeeds and replaces the target.
        copyFileAtomically(source, target);
        QCOMPARE(readFileBytes(target), QByteArray(100000, 'n'));
    }

    void failedReplaceKeepsOldFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("alt.txt");
        writeTextLines(path, {"alt"});
        bool threw = false;
        try {
            // A size limit makes the write fail for root as well.
            Dateigrenze limit(16);
            // 64 characters plus CRLF make 66 bytes, above the 16-byte limit. The limit ends when
            // the try block is left, before the catch and the read-back.
            writeTextLines(path, {QString(64, 'n')});
        } catch (const QzError &e) {
            threw = true;
            QVERIFY(!e.message().isEmpty());
        }
        QVERIFY(threw);
        QCOMPARE(readFileBytes(path), QByteArray("alt\r\n"));
    }

    // A write cut short by the file-size limit must be reported, not taken
    // for a success with a truncated file.
    void writeBeyondFileSizeLimitFailsAndKeepsOldFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("alt.txt");
        writeTextLines(path, {"alt"});
        QString message;
        {
            Dateigrenze limit(16);
            // 4096 bytes against a 16-byte limit.
            message = errorText([&] { replaceFileAtomically(path, QByteArray(4096, 'x')); });
        }
        QVERIFY(!message.isEmpty());
        QCOMPARE(readFileBytes(path), QByteArray("alt\r\n"));
    }
};

QTEST_GUILESS_MAIN(TstTextFile)
#include "tst_textfile.moc"
