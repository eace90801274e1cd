/*
 * Exercises the document commands of the MDI editor through Qt Test: making untitled windows,
 * opening diagram (.QZ1) and BASIC (.bas) files, saving them, and the close queries. Each test
 * builds a Fixture whose scripted ask object records the dialogs and messages in asked and replies
 * from the queued answers and fileNames. The tests then check both the files on disk and the
 * questions put to the user. Written diagrams are compared byte for byte with readDiagramFile and
 * diagramBytes from the stream code, and a Dateigrenze object imposes a file-size limit to make
 * writes fail on purpose.
 */
#include "diagramfixture.h"
#include "dateigrenze.h"

#include "core/diagram/diagramstream.h"
#include "core/diagram/textmemo.h"
#include "core/text/textfile.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>


#include "dateigrenze.h"

// Registers the answer enum with Qt's meta-type system, which closeQuery_data needs to hold a
// QList of answers in a QTest column.
Q_DECLARE_METATYPE(AskUser::Answer)

namespace {

// Collects the titles in the order dokumente() returns the windows, so tests can compare the whole
// set of windows with one expected list.
QStringList titles(const DokumentBefehle &commands)
{
    QStringList result;
    for (const TMDIChild *window : commands.dokumente())
        result << window->titel();
    return result;
}

// Returns the whole file, or an empty array when the file cannot be opened, so a missing file and
// an empty file compare equal; tests that must tell them apart also check QFile::exists.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The sample diagram in the test data; tests copy it into a temporary directory before writing, so
// the data file itself is only ever read.
const QString kAmpel = QStringLiteral(QZ_TEST_DATA "/diagram/ampel.QZ1");

} // namespace

class TstDokumentBefehle : public QObject
{
    Q_OBJECT
private slots:
    // The extension comes after the last point of the file name part only, and it is lower-cased;
    // both '/' and '\\' end a directory, and a name made only of ".qz1" still counts as having
    // that extension.
    void extension_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("extension");
        QTest::newRow("upper case") << "C:\\Arbeit\\Test.QZ1" << ".qz1";
        QTest::newRow("lower case") << "/arbeit/test.qz1" << ".qz1";
        QTest::newRow("basic") << "/arbeit/prog.Bas" << ".bas";
        QTest::newRow("last point") << "/arbeit/prog.bas.qz2" << ".qz2";
        QTest::newRow("point in directory only") << "/ar.beit/prog" << "";
        QTest::newRow("point in windows directory") << "C:\\ar.beit\\prog" << "";
        QTest::newRow("name is the extension") << "/arbeit/.qz1" << ".qz1";
    }
    void extension()
    {
        QFETCH(QString, name);
        QFETCH(QString, extension);
        QCOMPARE(dokumentErweiterung(name), extension);
    }

    // Titles count the windows open when a window is made: after NONAME1..3, closing the first
    // leaves two, so the next Neu sees three windows and is titled NONAME3 again.
    void neuTitlesCountTheWindows()
    {
        Fixture f(false);
        TMDIChild *first = f.commands.Neu();
        f.commands.Neu();
        f.commands.Neu();
        QCOMPARE(titles(f.commands), (QStringList{"NONAME1", "NONAME2", "NONAME3"}));
        // Window names are unique among the open windows.
        QCOMPARE(f.commands.dokumente().at(2)->dokument().name(), QStringLiteral("MDIChild_2"));
        QVERIFY(first->unbenannt());
        QVERIFY(!first->geaendert());
        // A window from Neu carries this help file, unlike the kHelpFile that windows opened from
        // a file get.
        QCOMPARE(first->dokument().fenster().helpFile,
                 QStringLiteral("C:\\Programme\\QZRereridizireze\\Hilfe\\MYFIRST.HLP"));
        // The window of the design holds a hidden memo "Memo1".
        QVERIFY(first->memo());
        QCOMPARE(first->memo()->objectName(), QStringLiteral("Memo1"));
        QCOMPARE(first->memo()->toPlainText(), QStringLiteral("Memo1\n"));
        QVERIFY(first->memo()->isHidden());

        // The QPointer turns null once the window is deleted, and QTRY_VERIFY runs the event loop
        // until the deferred deletion has happened.
        QPointer<TMDIChild> closing = first;
        first->subWindow()->close();
        QTRY_VERIFY(!closing);
        QVERIFY(f.ask.asked.isEmpty()); // unmodified: no question
        f.commands.Neu();
        QCOMPARE(titles(f.commands), (QStringList{"NONAME2", "NONAME3", "NONAME3"}));
        // The newest window becomes the active one.
        QCOMPARE(f.commands.aktivesDokument(), f.commands.dokumente().last());
    }

    // Fixture(false) starts with no window; with no file name queued the scripted open dialog
    // gives none, so nothing is opened, yet the one request is recorded with its filters in
    // "description|pattern" form.
    void openDialogCancelledOpensNothing()
    {
        Fixture f(false);
        f.commands.Oeffnen();
        QVERIFY(f.commands.dokumente().isEmpty());
        QCOMPARE(f.ask.asked.size(), 1);
        const AskUser::FileRequest request = f.ask.asked.first().request;
        QCOMPARE(f.ask.asked.first().kind, QStringLiteral("open"));
        QCOMPARE(request.filters, (QStringList{"Programmzellen (*.QZ1,*.BAS)|*.QZ1;*.BAS", "Grafik Zellen (*.QZ1)|*.QZ1",
                                               "Basic Dateien (*.BAS)|*.BAS", "Alle Dateien|*.*"}));
        QCOMPARE(request.defaultSuffix, QStringLiteral("QZ1"));
    }

    // An unknown extension yields nullptr at once: no window, and no message or dialog.
    void openUnknownExtensionMakesNoWindow()
    {
        Fixture f(false);
        QTemporaryDir dir;
        QVERIFY(f.commands.DokumentOeffnen(dir.filePath("liste.txt")) == nullptr);
        QVERIFY(f.commands.dokumente().isEmpty());
        QVERIFY(f.ask.asked.isEmpty());
    }

    void openMissingDiagramGivesAnEmptyWindow_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("upper case") << "Test.QZ1";
        QTest::newRow("lower case") << "test.qz1";
    }
    // A diagram path that does not exist still opens an empty window titled with that path, with
    // no memo and the kHelpFile help file; either case of the extension is accepted.
    void openMissingDiagramGivesAnEmptyWindow()
    {
        QFETCH(QString, name);
        Fixture f(false);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        TMDIChild *window = f.commands.DokumentOeffnen(path);
        QVERIFY(window);
        QCOMPARE(f.commands.aktivesDokument(), window);
        QCOMPARE(window->titel(), path);
        QVERIFY(!window->memo());
        QVERIFY(window->dokument().komponenten().isEmpty());
        QVERIFY(!window->unbenannt() && !window->geaendert());
        QCOMPARE(window->dokument().fenster().helpFile, QString::fromLatin1(DokumentBefehle::kHelpFile));
        QVERIFY(f.ask.asked.isEmpty());
    }

    void openBasicWithoutCompanion()
    {
        Fixture f(false);
        QTemporaryDir dir;
        const QString path = dir.filePath("prog.bas");
        // writeTextLines puts the three lines, one of them empty, into the BASIC file read below.
        writeTextLines(path, {"10 PRINT \"Grüße\"", "", "20 GOTO 10"});
        TMDIChild *window = f.commands.DokumentOeffnen(path);
        QVERIFY(window);
        QCOMPARE(window->titel(), path);
        QPlainTextEdit *memo = window->memo();
        QVERIFY(memo);
        QCOMPARE(memo->objectName(), QStringLiteral("Memo1"));
        QCOMPARE(window->memoZeilen(), (QStringList{"10 PRINT \"Grüße\"", "", "20 GOTO 10"}));
        QVERIFY(!memo->isHidden());
        // The visible memo fills the whole window, as the geometry check against rect() shows.
        QCOMPARE(memo->geometry(), window->rect());
        QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QVERIFY(!window->geaendert());

        // Typing marks the document modified at once; the model follows the
        // text once typing pauses.
        memo->setFocus();
        // The cursor starts at the beginning, so the typed X goes in front of "10": the window's
        // flag changes at once while the model's first line still holds the old text until the
        // QTRY_COMPARE sees it follow.
        QTest::keyClicks(memo, "X");
        QVERIFY(window->geaendert());
        QCOMPARE(window->dokument().memo()->lines().first(), QStringLiteral("10 PRINT \"Grüße\""));
        QTRY_COMPARE(window->dokument().memo()->lines().first(), QStringLiteral("X10 PRINT \"Grüße\""));
    }

    void unreadableBasicLeavesAnEmptyMemo()
    {
        Fixture f(false);
        QTemporaryDir dir;
        const QString path = dir.filePath("ordner.bas");
        // A directory carrying a .bas name makes the read fail with the "keine reguläre Datei"
        // message, yet a window with an empty memo is still made.
        QVERIFY(QDir(dir.path()).mkdir("ordner.bas"));
        TMDIChild *window = f.commands.DokumentOeffnen(path);
        QVERIFY(window);
        QCOMPARE(f.ask.messages(), QStringList{QStringLiteral("%1 ist keine reguläre Datei").arg(path)});
        QVERIFY(window->memo());
        QCOMPARE(window->memoZeilen(), QStringList());
        QCOMPARE(f.commands.dokumente().size(), 1);
        QVERIFY(window->unbenannt()); // "&Speichern" asks before writing an empty text
        // Typing into the text still marks the document.
        QVERIFY(!window->geaendert());
        window->memo()->setFocus();
        QTest::keyClicks(window->memo(), "REM");
        QVERIFY(window->geaendert());
    }

    void saveOnUntitledAsksForAName()
    {
        // The default Fixture holds one untitled window, f.window, titled NONAME1.
        Fixture f;
        f.window->dokument().setGeaendert(true);
        f.commands.Speichern(); // the script has no file name: the dialog is cancelled
        QCOMPARE(f.ask.asked.size(), 1);
        QCOMPARE(f.ask.asked.first().kind, QStringLiteral("save"));
        const AskUser::FileRequest request = f.ask.asked.first().request;
        QCOMPARE(request.filters, (QStringList{"Programmzellen|*.QZ1", "Alle Dateien|*.*"}));
        QCOMPARE(request.defaultSuffix, QStringLiteral("QZ1"));
        QVERIFY(request.confirmOverwrite);
        // The cancelled dialog leaves the save marked as aborted, and the modified and untitled
        // flags and the title stay as they were.
        QVERIFY(f.window->speichernAbgebrochen());
        QVERIFY(f.window->geaendert());
        QVERIFY(f.window->unbenannt());
        QCOMPARE(f.window->titel(), QStringLiteral("NONAME1"));
    }

    // A name that fits no document kind is refused: nothing is written, and
    // the window keeps its name and its changes, so closing still asks.
    void saveUnderOtherExtensionIsRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("unterUnter"); // through "Speichern unter..."
        QTest::newRow("txt") << "notiz.txt" << false;
        QTest::newRow("no extension") << "notiz" << false;
        // ".qz2" is the companion's extension and is refused as a document name, like any other.
        QTest::newRow("companion's") << "prog.bas.qz2" << false;
        QTest::newRow("Speichern unter") << "notiz.txt" << true;
    }
    void saveUnderOtherExtensionIsRefused()
    {
        QFETCH(QString, name);
        QFETCH(bool, unterUnter);
        Fixture f;
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        f.window->dokument().setGeaendert(true);
        // Either route, through the "Speichern unter..." dialog returning the path or straight
        // through DokumentSpeichern, must end in the same single refusal.
        if (unterUnter) {
            f.ask.fileNames << path;
            f.commands.SpeichernUnter();
        } else {
            QVERIFY(!f.commands.DokumentSpeichern(path));
        }
        QVERIFY(!QFile::exists(path));
        QCOMPARE(f.window->titel(), QStringLiteral("NONAME1"));
        QVERIFY(f.window->geaendert() && f.window->unbenannt());
        const QStringList messages = f.ask.messages();
        QCOMPARE(messages.size(), 1);
        // The refusal message names the accepted extensions.
        QVERIFY(messages.first().contains(".qz1") && messages.first().contains(".bas"));
        // Answering Cancel to the close question keeps the window, which shows it is still seen as
        // modified.
        f.ask.answers << AskUser::Answer::Cancel;
        QVERIFY(!f.window->FormCloseQuery());
    }

    void newDiagramSavedAndOpenedAgain()
    {
        Fixture f;
        QTemporaryDir dir;
        const QString path = dir.filePath("zelle.QZ1");
        TKomponente *a = f.place(20, 20);
        TKomponente *b = f.place(120, 150);
        // The two clicks join a's output to b's first input, which is why the reopened second
        // block reports ID1 as the source of input 1.
        f.click(a, QPoint(17, 50));
        f.click(b, QPoint(9, 5));
        QVERIFY(f.window->geaendert());

        // The queued name answers the save dialog that Speichern shows for an untitled window.
        f.ask.fileNames = {path};
        f.commands.Speichern(); // untitled: the save dialog
        QCOMPARE(f.window->titel(), path);
        QVERIFY(!f.window->geaendert() && !f.window->unbenannt() && !f.window->speichernAbgebrochen());
        QVERIFY(QFile::exists(path));

        // Opening the saved path makes a second window rather than reusing f.window.
        TMDIChild *opened = f.commands.DokumentOeffnen(path);
        QVERIFY(opened && opened != f.window);
        QCOMPARE(f.commands.aktivesDokument(), opened);
        QCOMPARE(opened->titel(), path);
        const QList<TKomponente *> blocks = opened->dokument().komponenten();
        QCOMPARE(blocks.size(), 2);
        QCOMPARE(blocks.at(0)->name(), QStringLiteral("ID1"));
        QCOMPARE(blocks.at(1)->eingangQuelle(1), QStringLiteral("ID1"));
        QCOMPARE(QPoint(blocks.at(1)->left(), blocks.at(1)->top()), QPoint(120, 150));
        // The window made by "&Neu" stored its hidden memo; it comes back hidden.
        QVERIFY(opened->memo());
        QVERIFY(opened->memo()->isHidden());
        QCOMPARE(opened->dokument().fenster().helpFile, QString::fromLatin1(DokumentBefehle::kHelpFile));
        // The wire is drawn from ID1's bottom centre (37, 74) to ID2's first input (129, 150).
        const QImage image = opened->canvas()->grab().toImage();
        // The wire runs from (37, 74) to (129, 150), so its midpoint is ((37+129)/2, (74+150)/2) =
        // (83, 112); a dark pixel there or one pixel above or below allows for how the line is
        // rounded.
        QVERIFY(qGray(image.pixel(83, 112)) < 0x60 || qGray(image.pixel(83, 111)) < 0x60
                || qGray(image.pixel(83, 113)) < 0x60);
    }

    void diagramRoundTripKeepsTheBytes()
    {
        Fixture f(false);
        QTemporaryDir dir;
        const QString path = dir.filePath("ampel.QZ1");
        QVERIFY(QFile::copy(kAmpel, path));
        // No dialog may be needed: the path given to DokumentSpeichern is used as it stands.
        QVERIFY(f.commands.DokumentOeffnen(path));
        QVERIFY(f.commands.DokumentSpeichern(path));
        QVERIFY(f.ask.asked.isEmpty());
        const QByteArray written = bytesOf(path);

        // The same as the fixture, but for the title the window was saved with.
        DiagrammDokument fixture;
        fixture.memoEntfernen(); // as opening a diagram does
        readDiagramFile(kAmpel, fixture, QString());
        // The stored caption is the window title at saving time, which is the path of the copy,
        // not of the test data file.
        fixture.setCaption(path);
        QCOMPARE(written, diagramBytes(fixture));

        // Reading and writing again gives the same bytes.
        f.closeAll();
        // After all windows are closed, opening and saving again must reproduce the bytes of the
        // first save exactly.
        QVERIFY(f.commands.DokumentOeffnen(path));
        QVERIFY(f.commands.DokumentSpeichern(path));
        QCOMPARE(bytesOf(path), written);
    }

    void basicRoundTrip()
    {
        Fixture f(false);
        QTemporaryDir dir;
        const QString path = dir.filePath("prog.bas");
        // The non-ASCII bytes, the empty line and the CRLF line ends must all come back unchanged
        // after opening and saving.
        const QByteArray text = "10 REM Gr\xFC\xDF" "e\r\n\r\n20 GOTO 10\r\n";
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(text);
        }
        TMDIChild *window = f.commands.DokumentOeffnen(path);
        QVERIFY(window);
        QVERIFY(f.commands.DokumentSpeichern(path));
        QCOMPARE(bytesOf(path), text);
        // Saving a BASIC file also writes a companion with ".qz2" appended to the full name.
        QVERIFY(QFile::exists(path + ".qz2"));
        // Window names are unique among the open windows: close the old ones.
        f.closeAll();

        // The text comes from the BASIC file, not from the companion's copy.
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("30 END\r\n");
        }
        window = f.commands.DokumentOeffnen(path);
        QVERIFY(window);
        // Only the rewritten BASIC line shows, so the memo text is taken from the .bas file alone.
        QCOMPARE(window->memoZeilen(), QStringList{"30 END"});
        QVERIFY(!window->memo()->isHidden());
        QVERIFY(!window->geaendert());
        QVERIFY(f.commands.DokumentSpeichern(path));
        // The companion written here is kept to check that one more open-and-save cycle leaves it
        // byte for byte the same.
        const QByteArray companion = bytesOf(path + ".qz2");
        QCOMPARE(bytesOf(path), QByteArray("30 END\r\n"));
        f.closeAll();

        window = f.commands.DokumentOeffnen(path);
        QVERIFY(f.commands.DokumentSpeichern(path));
        QCOMPARE(bytesOf(path), QByteArray("30 END\r\n"));
        QCOMPARE(bytesOf(path + ".qz2"), companion);
        QVERIFY(f.ask.asked.isEmpty());
    }

    void diagramSavedUnderABasicName()
    {
        Fixture f(false);
        QTemporaryDir dir;
        const QString path = dir.filePath("zelle.bas");
        TMDIChild *window = f.neu();
        f.place(20, 20);
        // With the memo removed, the document has no text to put into the .bas file.
        window->dokument().memoEntfernen(); // as in a diagram read from a file
        QVERIFY(f.commands.DokumentSpeichern(path));
        // The BASIC file is written empty, since there are no memo lines.
        QCOMPARE(bytesOf(path), QByteArray());
        // Opened again it shows the diagram: there is no memo for the text.
        TMDIChild *opened = f.commands.DokumentOeffnen(path);
        QVERIFY(opened);
        QVERIFY(!opened->memo());
        // The placed block returns even though the BASIC file is empty.
        QCOMPARE(opened->dokument().komponenten().size(), 1);
        QCOMPARE(opened->titel(), path);
    }

    void newWindowSavedAsBasicShowsItsMemo()
    {
        Fixture f;
        QTemporaryDir dir;
        const QString path = dir.filePath("neu.bas");
        QVERIFY(f.commands.DokumentSpeichern(path));
        // The hidden memo of a Neu window holds the single line "Memo1", written with a CRLF
        // ending; saving as BASIC then shows the memo over the whole window.
        QCOMPARE(bytesOf(path), QByteArray("Memo1\r\n"));
        QVERIFY(!f.window->memo()->isHidden());
        QCOMPARE(f.window->memo()->geometry(), f.window->rect());
    }

    void saveFailureKeepsFilesFlagsAndTitle_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("meldung"); // <p>: the directory's path
        // "<p>" marks where the temporary directory's path goes; the test fills it in before
        // comparing.
        const QString keineDatei = QString::fromUtf8("<p>/%1 ist keine reguläre Datei");
        const QString nichtErstellt = QStringLiteral("Datei <p>/%1 kann nicht erstellt werden");
        QTest::newRow("missing directory") << "fehlt/zelle.QZ1" << nichtErstellt.arg("fehlt/zelle.QZ1");
        QTest::newRow("name of a directory") << "ordner.QZ1" << keineDatei.arg("ordner.QZ1");
        QTest::newRow("basic in a missing directory") << "fehlt/prog.bas" << nichtErstellt.arg("fehlt/prog.bas");
        // "prog.bas" itself can be written, but its companion name is a directory, so the message
        // names the companion.
        QTest::newRow("companion name of a directory") << "prog.bas" << keineDatei.arg("prog.bas.qz2");
    }
    void saveFailureKeepsFilesFlagsAndTitle()
    {
        QFETCH(QString, name);
        QFETCH(QString, meldung);
        Fixture f;
        QTemporaryDir dir;
        // Both directories stand in the way of the rows that use their names; the checks at the
        // end show a failed save never removes them.
        QVERIFY(QDir(dir.path()).mkdir("ordner.QZ1"));
        QVERIFY(QDir(dir.path()).mkdir("prog.bas.qz2"));
        const QString path = dir.filePath(name);
        f.window->dokument().setGeaendert(true);
        QVERIFY(!f.commands.DokumentSpeichern(path));
        QCOMPARE(f.ask.asked.size(), 1);
        QCOMPARE(f.ask.asked.first().kind, QStringLiteral("message"));
        // replace changes meldung in place and returns it, so the comparison uses the filled-in
        // text.
        QCOMPARE(f.ask.asked.first().text, meldung.replace("<p>", dir.path()));
        QCOMPARE(f.window->titel(), QStringLiteral("NONAME1"));
        QVERIFY(f.window->geaendert() && f.window->unbenannt());
        QVERIFY(QFileInfo(dir.filePath("ordner.QZ1")).isDir());
        QVERIFY(QFileInfo(dir.filePath("prog.bas.qz2")).isDir());
    }

    // A write that fails (here: the file-size limit, which binds root too)
    // leaves the old files whole and the document changed.
    void failedSaveLeavesTheOldFilesWhole_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("diagram") << "ampel.QZ1";
        QTest::newRow("basic text and companion") << "prog.bas";
    }
    void failedSaveLeavesTheOldFilesWhole()
    {
        QFETCH(QString, name);
        Fixture f(false);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        const bool basic = name.endsWith(".bas");
        if (basic) {
            // The BASIC case needs both an old text and an old companion, so that both can be
            // checked as unchanged after the failure.
            writeTextLines(path, {"REM alt"});
            QVERIFY(QFile::copy(kAmpel, path + ".qz2"));
        } else {
            QVERIFY(QFile::copy(kAmpel, path));
        }
        // For BASIC a new window with its own memo line is saved over the old files; for a diagram
        // the copied file is opened and saved over itself.
        TMDIChild *window = basic ? f.commands.Neu() : f.commands.DokumentOeffnen(path);
        if (basic)
            window->dokument().memo()->setLines({"REM neu"});
        window->dokument().setGeaendert(true);
        const QByteArray altBas = basic ? bytesOf(path) : QByteArray();
        const QByteArray altBegleiter = bytesOf(basic ? path + ".qz2" : path);
        bool saved = true;
        {
            // The text fits, the stream does not.
            Dateigrenze limit(64);
            saved = f.commands.DokumentSpeichern(path);
        }
        QVERIFY(!saved);
        QCOMPARE(f.ask.messages().size(), 1);
        if (basic)
            QCOMPARE(bytesOf(path), altBas);
        QCOMPARE(bytesOf(basic ? path + ".qz2" : path), altBegleiter);
        QVERIFY(window->geaendert());
        // Only the original files may remain: two for BASIC (text and companion), one for a
        // diagram.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), basic ? 2 : 1); // no temporary file left
    }

    void openErrorLeavesThePartlyReadWindow()
    {
        Fixture f(false);
        QTemporaryDir dir;
        const QString path = dir.filePath("kaputt.QZ1");
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The first byte of the sample is replaced by a zero byte, which makes the stream
            // report an invalid format.
            file.write(bytesOf(kAmpel).mid(1).prepend('\0'));
        }
        TMDIChild *window = f.commands.DokumentOeffnen(path);
        QVERIFY(window);
        // The window does not carry the file's name yet: the message names it.
        QCOMPARE(f.ask.messages(), QStringList{path + QStringLiteral(": Ungültiges Stream-Format")});
        // The half-read window keeps its default title and the help file of a new window, and it
        // stays open.
        QCOMPARE(window->titel(), QStringLiteral("Untergeordnetes MDI"));
        QCOMPARE(window->dokument().fenster().helpFile,
                 QStringLiteral("C:\\Programme\\QZRereridizireze\\Hilfe\\MYFIRST.HLP"));
        QCOMPARE(f.commands.dokumente().size(), 1);
    }

    // A file that fails half-way keeps the partial window; "&Speichern" then asks
    // for a name rather than writing the partial diagram over the damaged file,
    // even when the title read from the file is the file's own path.
    void partlyReadFileIsNotOverwrittenBySpeichern()
    {
        Fixture f;
        QTemporaryDir dir;
        const QString path = dir.filePath("teil.QZ1");
        f.place(20, 20);
        f.ask.fileNames = {path};
        // The first Speichern takes the queued name through the dialog; the second writes again,
        // now with the path as the stored caption.
        f.commands.Speichern();
        f.commands.Speichern(); // now the stored caption is the path itself
        QByteArray bytes;
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            bytes = file.readAll();
        }
        bytes.chop(1); // the last end marker is missing: "Stream-Read-Fehler"
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        // Clearing the record leaves only what opening the damaged file reports.
        f.ask.asked.clear();
        TMDIChild *opened = f.commands.DokumentOeffnen(path);
        QVERIFY(opened);
        QCOMPARE(f.ask.messages(), QStringList{path + QStringLiteral(": Stream-Read-Fehler")});
        QCOMPARE(opened->titel(), path);
        // The title is the file's path, but the window still counts as untitled, which sends
        // Speichern to the dialog.
        QVERIFY(opened->unbenannt());
        f.commands.Speichern(); // the save dialog, cancelled
        QCOMPARE(f.ask.asked.last().kind, QStringLiteral("save"));
        QVERIFY(opened->speichernAbgebrochen());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The damaged file must still hold exactly the bytes it had before.
        QCOMPARE(file.readAll(), bytes);
    }

    void closeQuery_data()
    {
        QTest::addColumn<bool>("modified");
        QTest::addColumn<bool>("untitled");
        QTest::addColumn<QList<AskUser::Answer>>("answers");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("saved");
        using A = AskUser::Answer;
        // Columns: the modified flag, whether the window stays untitled, the scripted answers, and
        // whether the window closes and a file gets saved.
        QTest::newRow("unmodified closes without asking") << false << false << QList<A>{} << true << false;
        QTest::newRow("Ja saves and closes") << true << false << QList<A>{A::Yes} << true << true;
        // For an untitled window "&Ja" opens the save dialog; with no name queued it is cancelled
        // and the window stays.
        QTest::newRow("Ja, save dialog cancelled, stays") << true << true << QList<A>{A::Yes} << false << false;
        QTest::newRow("Nein closes unsaved") << true << false << QList<A>{A::No} << true << false;
        QTest::newRow("Abbrechen stays") << true << false << QList<A>{A::Cancel} << false << false;
    }
    void closeQuery()
    {
        QFETCH(bool, modified);
        QFETCH(bool, untitled);
        QFETCH(QList<AskUser::Answer>, answers);
        QFETCH(bool, closes);
        QFETCH(bool, saved);
        Fixture f;
        QTemporaryDir dir;
        const QString path = dir.filePath("zelle.QZ1");
        // A titled window is made by saving it, and the file is then removed, so its existence
        // afterwards shows whether closing saved it.
        if (!untitled) {
            QVERIFY(f.commands.DokumentSpeichern(path));
            QVERIFY(QFile::remove(path));
        }
        f.window->dokument().setGeaendert(modified);
        f.ask.answers = answers;
        QPointer<TMDIChild> window = f.window;
        f.window->subWindow()->close();
        // Letting the event loop run and sending deferred deletions makes a closed window gone
        // before the QPointer is checked.
        QTest::qWait(0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(!window, closes);
        if (modified) {
            QCOMPARE(f.ask.asked.first().kind, QStringLiteral("yesNoCancel"));
            QCOMPARE(f.ask.asked.first().title, QStringLiteral("Bestätigung"));
            QCOMPARE(f.ask.asked.first().text,
                     QStringLiteral("Änderungen in %1 speichern?").arg(untitled ? QStringLiteral("NONAME1") : path));
        } else {
            QVERIFY(f.ask.asked.isEmpty());
        }
        if (window) {
            QVERIFY(window->geaendert());
            QCOMPARE(window->speichernAbgebrochen(), untitled);
        }
        // Only the untitled case reaches a save dialog with no scripted name, and the fixture
        // counts it as unexpected.
        QVERIFY(f.ask.unexpected.size() == (untitled ? 1 : 0)); // the cancelled save dialog
        QCOMPARE(QFile::exists(path), saved);
    }

    void closeQueriesSaveTheirOwnWindowAndStopAtAbbrechen()
    {
        Fixture f(false);
        QTemporaryDir dir;
        TMDIChild *first = f.commands.Neu();
        QVERIFY(f.commands.DokumentSpeichern(dir.filePath("eins.qz1")));
        TMDIChild *second = f.commands.Neu();
        QVERIFY(f.commands.DokumentSpeichern(dir.filePath("zwei.qz1")));
        first->dokument().setGeaendert(true);
        second->dokument().setGeaendert(true);
        QCOMPARE(f.commands.aktivesDokument(), second);

        // The windows are asked in turn; "&Ja" saves the first and Cancel at the second stops the
        // queries, so closeQueries returns false.
        f.ask.answers = {AskUser::Answer::Yes, AskUser::Answer::Cancel};
        QVERIFY(!f.commands.closeQueries());
        QCOMPARE(f.ask.asked.size(), 2);
        QVERIFY(f.ask.asked.at(0).text.contains("eins.qz1"));
        QVERIFY(f.ask.asked.at(1).text.contains("zwei.qz1"));
        // "&Ja" saved the window it asked about, not the active one.
        QVERIFY(!first->geaendert());
        QVERIFY(second->geaendert());
        QCOMPARE(f.commands.dokumente().size(), 2);

        f.ask.answers = {AskUser::Answer::No};
        // Only the second window is still modified, so one question is asked; "&Nein" lets the
        // queries succeed.
        QVERIFY(f.commands.closeQueries());
        QCOMPARE(f.commands.dokumente().size(), 2); // the queries close nothing
    }
};

// Creates the application object and runs every private slot of the test class, with the data
// functions feeding their rows.
QTEST_MAIN(TstDokumentBefehle)
#include "tst_dokumentbefehle.moc"
