/*
 * Tests the text and file helpers: ANSI conversion, the two line splitters, CRLF writing and the
 * German error messages. It also checks that replacing goes through a temporary file and a rename
 * and never touches FIFOs, devices, directories or dangling links. Links to regular files are
 * followed to their target, and group replacement writes all of its files or none. Files are told
 * apart by their identity rather than by how their path is spelt. The helpers art and anlegen use
 * POSIX calls to build special files and to tell what is left at a path after a failed write.
 */
#include "core/text/ansi.h"
#include "core/text/dateigruppe.h"
#include "core/text/dateiidentitaet.h"
#include "core/text/ersetzungsziel.h"
#include "core/text/qzerror.h"
#include "core/text/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include "dateigrenze.h"
#include "errortext.h"
#include "testfiles.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// What is at 'pfad' without following a link: "file", "link", "fifo",
// "device", "directory" or "missing".
QString art(const QString &pfad)
{
    // lstat reports the link itself rather than its target, so a link that survives a write is
    // told apart from the file it points to.
    struct stat st{};
    if (lstat(QFile::encodeName(pfad).constData(), &st) != 0)
        return "missing";
    if (S_ISLNK(st.st_mode))
        return "link";
    if (S_ISREG(st.st_mode))
        return "file";
    if (S_ISFIFO(st.st_mode))
        return "fifo";
    if (S_ISCHR(st.st_mode))
        return "device";
    if (S_ISDIR(st.st_mode))
        return "directory";
    // Anything else, such as a socket or a block device.
    return "other";
}

// Puts a thing of the given kind at dir/name: "fifo", "device" (the null
// device's numbers, made here), "directory", "loop" (a link to itself),
// "link to fifo". False when this system does not let the test make it.
bool anlegen(const QString &dir, const QString &name, const QString &welche)
{
    const QString pfad = dir + '/' + name;
    const QByteArray p = QFile::encodeName(pfad);
    // Each kind returns whether it could be made, so the caller can skip a row instead of failing
    // it.
    if (welche == "fifo")
        return mkfifo(p.constData(), 0600) == 0;
    if (welche == "device")
        return mknod(p.constData(), S_IFCHR | 0600, makedev(1, 3)) == 0;
    if (welche == "directory")
        return QDir(dir).mkdir(name);
    // The link's relative target is its own name, so resolving it loops.
    if (welche == "loop")
        return QFile::link(name, pfad);
    // Both the FIFO "rohr" and the link to it must be made; the && stops before the link if the
    // FIFO fails.
    if (welche == "link to fifo")
        return mkfifo(QFile::encodeName(dir + "/rohr").constData(), 0600) == 0 && QFile::link("rohr", pfad);
    return false;
}

} // namespace

class TstTextFile : public QObject
{
    Q_OBJECT
private slots:
    // All 256 bytes must come back unchanged through fromAnsi and toAnsi. The last check shows
    // that a character with no ANSI byte, here U+4E00, becomes '?'.
    void ansiRoundTripOfEveryByte()
    {
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all.append(char(b));
        QCOMPARE(toAnsi(fromAnsi(all)), all);
        QCOMPARE(fromAnsi(QByteArray("\x80\xe4\xdf")), QString::fromUtf8("€äß"));
        QCOMPARE(toAnsi(QString::fromUtf8("Ö€\u4e00")), QByteArray("\xd6\x80?"));
    }

    void splitLines_data()
    {
        // splitTextLines breaks only at LF and drops a CR right before it, and a final line break
        // adds no empty line.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("crlf") << "a\r\nb\r\n" << QStringList{"a", "b"};
        QTest::newRow("lf") << "a\nb\n" << QStringList{"a", "b"};
        QTest::newRow("no last end") << "a\r\nb" << QStringList{"a", "b"};
        QTest::newRow("empty lines") << "\r\n\r\nx" << QStringList{"", "", "x"};
        QTest::newRow("empty") << "" << QStringList{};
        // A CR that is not followed by LF stays inside the line.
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
        // splitTextLinesAtAnyBreak treats CR, LF and CRLF each as one break, so any other run of
        // them gives empty lines between.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("crlf") << "a\r\nb\r\n" << QStringList{"a", "b"};
        QTest::newRow("lf") << "a\nb" << QStringList{"a", "b"};
        QTest::newRow("lone cr") << "a\rb\r" << QStringList{"a", "b"};
        // CR followed by CRLF is two breaks, giving one empty line.
        QTest::newRow("cr cr lf") << "a\r\r\nb" << QStringList{"a", "", "b"};
        // LF followed by CR is two breaks, unlike CRLF.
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
        // Lines are written in ANSI, so ö and ß become single bytes, and every line ends in CRLF,
        // the empty one and the last one included.
        writeTextLines(path, {QString::fromUtf8("Größe"), "", "x"});
        QCOMPARE(readFileBytes(path), QByteArray("Gr\xf6\xdf" "e\r\n\r\nx\r\n"));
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
            // The message names the path that could not be opened.
            QCOMPARE(e.message(), QString::fromUtf8("Datei %1 kann nicht geöffnet werden").arg(path));
        }
    }

    void onlyRegularFilesAreRead_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("directory") << QDir::tempPath();
        // The device row is added only where /dev/zero exists.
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

    // Replacing a file never replaces what is not one: a reader on a FIFO
    // would get nothing and a device would become a plain file.
    void onlyRegularFilesAreReplaced_data()
    {
        QTest::addColumn<QString>("welche");
        QTest::addColumn<QString>("bleibt");
        QTest::newRow("fifo") << "fifo" << "fifo";
        QTest::newRow("device") << "device" << "device";
        QTest::newRow("directory") << "directory" << "directory";
        QTest::newRow("link loop") << "loop" << "link";
        QTest::newRow("link to fifo") << "link to fifo" << "link";
    }
    void onlyRegularFilesAreReplaced()
    {
        QFETCH(QString, welche);
        QFETCH(QString, bleibt);
        QTemporaryDir dir;
        // Making a device node usually needs privileges, so rows whose thing cannot be made are
        // skipped.
        if (!anlegen(dir.path(), "ziel", welche))
            QSKIP("this system does not let the test make it");
        const QString ziel = dir.filePath("ziel");
        const QString nachbar = dir.filePath("nachbar.txt");
        writeTextLines(nachbar, {"alt"});
        // System and hidden entries are listed too, so the FIFO, the device and any temporary file
        // left behind all show up in the comparison.
        const auto eintraege = [&] {
            return QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
        };
        const QStringList vorher = eintraege();
        const QString meldung = QString::fromUtf8("%1 ist keine reguläre Datei").arg(ziel);
        // The single replace, the copy and the group replace must all refuse with the same message
        // naming the target.
        QCOMPARE(errorText([&] { replaceFileAtomically(ziel, "neu"); }), meldung);
        QCOMPARE(errorText([&] { copyFileAtomically(nachbar, ziel); }), meldung);
        // In a group the other file stays as it was too.
        QCOMPARE(errorText([&] { dateienGemeinsamErsetzen({{nachbar, "neu"}, {ziel, "neu"}}); }), meldung);
        // The thing at the target keeps its kind; for the two link rows the link itself stays a
        // link.
        QCOMPARE(art(ziel), bleibt);
        // The group failed as a whole, so the neighbour listed before the refused file was not
        // written either.
        QCOMPARE(readFileBytes(nachbar), QByteArray("alt\r\n"));
        QCOMPARE(eintraege(), vorher); // no temporary file left
    }

    // A link to a file is followed: the target gets the new contents and the
    // link stays, also along a chain of links. A link to a file that does not
    // exist is refused, naming the link, and nothing is made where it points.
    void linksAreFollowed_data()
    {
        // Each entry is a link to the next one and the last entry is the file; "<abs>" marks a
        // target written as an absolute path.
        QTest::addColumn<QStringList>("kette"); // name -> next, the last one the file
        QTest::addColumn<bool>("zielDa");
        QTest::newRow("relative link") << QStringList{"ver", "datei"} << true;
        QTest::newRow("chain") << QStringList{"ver", "unter/zwischen", "datei"} << true;
        QTest::newRow("absolute link") << QStringList{"ver", "<abs>datei"} << true;
        QTest::newRow("dangling link") << QStringList{"ver", "datei"} << false;
        QTest::newRow("dangling chain") << QStringList{"ver", "unter/zwischen", "datei"} << false;
    }
    void linksAreFollowed()
    {
        QFETCH(QStringList, kette);
        QFETCH(bool, zielDa);
        QTemporaryDir dir;
        QDir(dir.path()).mkdir("unter");
        const auto pfad = [&](QString name) { return dir.filePath(name.remove("<abs>")); };
        for (qsizetype i = 0; i + 1 < kette.size(); ++i) {
            QString naechstes = kette.at(i + 1);
            if (naechstes.startsWith("<abs>"))
                naechstes = pfad(naechstes);
            else if (kette.at(i).contains('/')) // a link inside "unter" points back up
                naechstes = "../" + naechstes;
            QVERIFY(QFile::link(naechstes, pfad(kette.at(i))));
        }
        const QString datei = pfad(kette.constLast());
        if (zielDa) {
            writeFile(datei, "alt");
        } else {
            // A dangling link is refused with a message that names the link. The group with
            // "anders" listed first writes nothing, and neither the missing file nor "anders" is
            // created.
            const QString meldung = haengenderVerweisMeldung(pfad("ver"), datei);
            QVERIFY(meldung.startsWith(pfad("ver") + " zeigt auf eine Datei, die es nicht gibt"));
            QCOMPARE(errorText([&] { replaceFileAtomically(pfad("ver"), "eins"); }), meldung);
            QCOMPARE(errorText([&] { dateienGemeinsamErsetzen({{pfad("anders"), "x"}, {pfad("ver"), "zwei"}}); }),
                     meldung);
            QVERIFY(!QFileInfo::exists(datei));
            QVERIFY(!QFileInfo::exists(pfad("anders")));
            return;
        }
        // Both writers run in turn through the same chain. After each one, every link in the chain
        // must still be a link and the end must be a regular file.
        for (const auto &schreiben : {std::function<void()>([&] { replaceFileAtomically(pfad("ver"), "eins"); }),
                                      std::function<void()>([&] {
                                          dateienGemeinsamErsetzen({{pfad("ver"), "zwei"}, {pfad("anders"), "x"}});
                                      })}) {
            schreiben();
            for (qsizetype i = 0; i + 1 < kette.size(); ++i)
                QCOMPARE(art(pfad(kette.at(i))), QString("link"));
            QCOMPARE(art(datei), QString("file"));
        }
        // The group replace ran last, so the file holds its contents.
        QCOMPARE(content(datei), QByteArray("zwei"));
    }

    // Two names of one file in a group would leave it with the last contents
    // only: refused before anything is written.
    void groupRefusesTwoNamesOfOneFile()
    {
        QTemporaryDir dir;
        const QString bas = dir.filePath("a.bas");
        const QString begleiter = dir.filePath("a.bas.qz2");
        writeFile(bas, "Print 1");
        // The companion name is a link to the same file, so both entries of the group would write
        // one file.
        QVERIFY(QFile::link("a.bas", begleiter));
        QCOMPARE(errorText([&] { dateienGemeinsamErsetzen({{bas, "text"}, {begleiter, "stream"}}); }),
                 QString::fromUtf8("%1 und %2 sind dieselbe Datei; es wird nichts geschrieben.").arg(bas, begleiter));
        // The refusal came before any write, so the first file keeps its old contents.
        QCOMPARE(content(bas), QByteArray("Print 1"));
    }

    // Files are told apart by identity: other spellings and links of one
    // file are that file; a file with the same contents is not.
    void sameFileByIdentity_data()
    {
        QTest::addColumn<QString>("ausgabe");
        QTest::addColumn<bool>("gleich");
        QTest::newRow("same name") << "P.QZP" << true;
        QTest::newRow("other spelling") << "unter/../././P.QZP" << true;
        // A symbolic and a hard link both reach the same file; the copy has equal contents but is
        // another file.
        QTest::newRow("symbolic link") << "verweis" << true;
        QTest::newRow("hard link") << "hart" << true;
        QTest::newRow("copy") << "kopie" << false;
        // A file that does not exist yet matches no input.
        QTest::newRow("not yet there") << "neu.bas" << false;
    }
    void sameFileByIdentity()
    {
        QFETCH(QString, ausgabe);
        QFETCH(bool, gleich);
        QTemporaryDir dir;
        QDir(dir.path()).mkdir("unter");
        const QString projekt = dir.filePath("P.QZP");
        writeFile(projekt, "Main\r\n");
        writeFile(dir.filePath("kopie"), "Main\r\n");
        writeFile(dir.filePath("andere"), "x");
        QVERIFY(QFile::link("P.QZP", dir.filePath("verweis")));
        const QByteArray hart = QFile::encodeName(dir.filePath("hart"));
        QCOMPARE(::link(QFile::encodeName(projekt).constData(), hart.constData()), 0);
        const QString aus = dir.filePath(ausgabe);
        // gleicheEingabe returns the input that is the same file as the output, or an empty string
        // when none is; the empty entry in the list must not match. eingabenSchuetzen throws only
        // in the matching case.
        QCOMPARE(gleicheEingabe(aus, {dir.filePath("andere"), QString(), projekt}), gleich ? projekt : QString());
        QCOMPARE(errorText([&] { eingabenSchuetzen(aus, {projekt}); }),
                 gleich ? ausgabeIstEingabeMeldung(aus, projekt) : QString());
    }

    // Two outputs are told apart before either exists: the same name in
    // the same directory, however spelt, is one file.
    void sameFileBeforeItExists_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("gleich");
        QTest::newRow("same name") << "neu.bas" << "neu.bas" << true;
        QTest::newRow("other spelling") << "neu.bas" << "unter/.././neu.bas" << true;
        // "verzeichnis" is a link to "unter", so both paths name the same entry in one directory.
        QTest::newRow("through a linked directory") << "unter/neu.bas" << "verzeichnis/neu.bas" << true;
        QTest::newRow("other name") << "neu.bas" << "neu.json" << false;
        QTest::newRow("other directory") << "neu.bas" << "unter/neu.bas" << false;
        // An existing file and a file not yet there are never the same.
        QTest::newRow("existing and not") << "da.bas" << "neu.bas" << false;
        // Two empty paths are not taken as the same file.
        QTest::newRow("empty") << "" << "" << false;
    }
    void sameFileBeforeItExists()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, gleich);
        QTemporaryDir dir;
        QDir(dir.path()).mkdir("unter");
        QVERIFY(QFile::link("unter", dir.filePath("verzeichnis")));
        writeFile(dir.filePath("da.bas"), "x");
        const auto voll = [&](const QString &name) { return name.isEmpty() ? name : dir.filePath(name); };
        QCOMPARE(gleicheDatei(voll(a), voll(b)), gleich);
        // The check must give the same answer whichever path comes first.
        QCOMPARE(gleicheDatei(voll(b), voll(a)), gleich);
    }

    void copyReplacesTargetOnlyWhenComplete()
    {
        QTemporaryDir dir;
        const QString source = dir.filePath("Palette.dfm");
        const QString target = source + ".bak";
        QFile file(source);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(100000, 'n'));
        file.close();
        // The target holds old contents that a failed copy must leave untouched.
        writeTextLines(target, {"alt"});
        {
            // The block bounds the limit's lifetime, so the second copy below runs without it.
            const Dateigrenze limit(50000);
            QVERIFY_THROWS_EXCEPTION(QzError, copyFileAtomically(source, target));
        }
        QCOMPARE(readFileBytes(target), QByteArray("alt\r\n"));
        // Two files, the source and the target, show that the failed copy left no temporary file.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2); // no temporary file left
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
            // 64 characters plus CRLF go over the 16-byte limit, so the write fails partway.
            writeTextLines(path, {QString(64, 'n')});
        } catch (const QzError &e) {
            threw = true;
            QVERIFY(!e.message().isEmpty());
        }
        QVERIFY(threw);
        // The old file is left as it was, because the replacement never took its place.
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
            // 4096 bytes go far beyond the 16-byte limit, so the write is cut short, and errorText
            // returns a non-empty message because that must be reported as a failure.
            message = errorText([&] { replaceFileAtomically(path, QByteArray(4096, 'x')); });
        }
        QVERIFY(!message.isEmpty());
        QCOMPARE(readFileBytes(path), QByteArray("alt\r\n"));
    }
};

QTEST_GUILESS_MAIN(TstTextFile)
#include "tst_textfile.moc"
