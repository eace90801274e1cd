/*
 * Checks the commands that create, open, save and close diagram and BASIC windows. Every question,
 * file dialog and message goes through the fixture's AskUser recorder. The recorder takes scripted
 * answers from f.ask.answers and logs each request in f.ask.asked. The tests cover extension
 * parsing, untitled naming, the open filters, and opening missing, BASIC and unreadable files.
 * They also cover save paths that write nothing and the close query with its Ja, Nein and
 * Abbrechen branches.
 */
#include "diagramfixture.h"

#include "core/diagram/textmemo.h"
#include "core/text/textfile.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>

// Registers AskUser::Answer with the meta-type system, so a QList of answers can be a data column
// in closeQuery_data.
Q_DECLARE_METATYPE(AskUser::Answer)

namespace {

// Collects each window's title in the order documents() lists the windows, so the naming of
// several windows can be compared at once.
QStringList titles(const DocumentCommands &commands)
{
    QStringList result;
    for (const TMDIChild *window : commands.documents())
        result << window->titel();
    return result;
}

} // namespace

class TstDocumentCommands : public QObject
{
    Q_OBJECT
private slots:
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

    void neuTitlesCountTheWindows()
    {
        Fixture f(false);
        TMDIChild *first = f.commands.Neu();
        f.commands.Neu();
        f.commands.Neu();
        // Titles number the windows by their count at creation.
        QCOMPARE(titles(f.commands), (QStringList{"NONAME1", "NONAME2", "NONAME3"}));
        QVERIFY(first->unbenannt());
        QVERIFY(!first->geaendert());
        QCOMPARE(first->dokument().fenster().helpFile,
                 QStringLiteral("C:\\Programme\\QZRereridizireze\\Hilfe\\MYFIRST.HLP"));
        // The window of the design holds a hidden memo "Memo1".
        QVERIFY(first->memo());
        QCOMPARE(first->memo()->objectName(), QStringLiteral("Memo1"));
        // The hidden memo holds its own name as text, followed by a line break.
        QCOMPARE(first->memo()->toPlainText(), QStringLiteral("Memo1\n"));
        QVERIFY(first->memo()->isHidden());

        QPointer<TMDIChild> closing = first;
        first->subWindow()->close();
        // The QPointer turns null once the window object is destroyed, and QTRY_VERIFY waits for
        // that.
        QTRY_VERIFY(!closing);
        QVERIFY(f.ask.asked.isEmpty()); // unmodified: no question
        f.commands.Neu();
        // After NONAME1 closes, two windows remain, so the next window is titled NONAME3 again, a
        // duplicate.
        QCOMPARE(titles(f.commands), (QStringList{"NONAME2", "NONAME3", "NONAME3"}));
        QCOMPARE(f.commands.activeDocument(), f.commands.documents().last());
    }

    void openDialogCancelledOpensNothing()
    {
        Fixture f(false);
        // With no answer scripted, the open dialog comes back without a file and no window is
        // made. The recorded request shows the filters in description|pattern form and the default
        // suffix.
        f.commands.Oeffnen();
        QVERIFY(f.commands.documents().isEmpty());
        QCOMPARE(f.ask.asked.size(), 1);
        const AskUser::FileRequest request = f.ask.asked.first().request;
        QCOMPARE(f.ask.asked.first().kind, QStringLiteral("open"));
        QCOMPARE(request.filters, (QStringList{"Programmzellen (*.QZ1,*.BAS)|*.QZ1;*.BAS", "Grafik Zellen (*.QZ1)|*.QZ1",
                                               "Basic Dateien (*.BAS)|*.BAS", "Alle Dateien|*.*"}));
        QCOMPARE(request.defaultSuffix, QStringLiteral("QZ1"));
    }

    void openUnknownExtensionMakesNoWindow()
    {
        Fixture f(false);
        QTemporaryDir dir;
        // An extension other than .qz1 and .bas yields no window and no message.
        QVERIFY(f.commands.DokumentOeffnen(dir.filePath("liste.txt")) == nullptr);
        QVERIFY(f.commands.documents().isEmpty());
        QVERIFY(f.ask.asked.isEmpty());
    }

    void openMissingDiagramGivesAnEmptyWindow_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("upper case") << "Test.QZ1";
        QTest::newRow("lower case") << "test.qz1";
    }
    void openMissingDiagramGivesAnEmptyWindow()
    {
        QFETCH(QString, name);
        Fixture f(false);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        // A diagram path that does not exist still opens an empty, unmodified window titled with
        // the path, with no memo and the default help file. The two data rows show that the
        // extension match ignores case.
        TMDIChild *window = f.commands.DokumentOeffnen(path);
        QVERIFY(window);
        QCOMPARE(f.commands.activeDocument(), window);
        QCOMPARE(window->titel(), path);
        QVERIFY(!window->memo());
        QVERIFY(window->dokument().komponenten().isEmpty());
        QVERIFY(!window->unbenannt() && !window->geaendert());
        QCOMPARE(window->dokument().fenster().helpFile, QString::fromLatin1(DocumentCommands::kHelpFile));
        QVERIFY(f.ask.asked.isEmpty());
    }

    void openBasicWithoutCompanion()
    {
        Fixture f(false);
        QTemporaryDir dir;
        const QString path = dir.filePath("prog.bas");
        writeTextLines(path, {"10 PRINT \"Grüße\"", "", "20 GOTO 10"});
        TMDIChild *window = f.commands.DokumentOeffnen(path);
        QVERIFY(window);
        QCOMPARE(window->titel(), path);
        QPlainTextEdit *memo = window->memo();
        QVERIFY(memo);
        QCOMPARE(memo->objectName(), QStringLiteral("Memo1"));
        // The lines come back unchanged, including the empty line and the non-ASCII text. The memo
        // is shown over the whole window.
        QCOMPARE(window->memoZeilen(), (QStringList{"10 PRINT \"Grüße\"", "", "20 GOTO 10"}));
        QVERIFY(!memo->isHidden());
        QCOMPARE(memo->geometry(), window->rect());
        QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QVERIFY(!window->geaendert());

        // Typing marks the document modified, and the model follows the text.
        memo->setFocus();
        // The cursor starts at the beginning, so X is prefixed to the first line. The model's
        // lines follow the edit at once, and the window becomes modified.
        QTest::keyClicks(memo, "X");
        QVERIFY(window->geaendert());
        QCOMPARE(window->dokument().memo()->lines().first(), QStringLiteral("X10 PRINT \"Grüße\""));
    }

    void unreadableBasicLeavesAnEmptyMemo()
    {
        Fixture f(false);
        QTemporaryDir dir;
        const QString path = dir.filePath("ordner.bas");
        // A directory named ordner.bas cannot be read as a file: a message names the path, yet a
        // window with an empty memo is still created.
        QVERIFY(QDir(dir.path()).mkdir("ordner.bas"));
        TMDIChild *window = f.commands.DokumentOeffnen(path);
        QVERIFY(window);
        QCOMPARE(f.ask.messages(), QStringList{QStringLiteral("Datei %1 kann nicht geöffnet werden").arg(path)});
        QVERIFY(window->memo());
        QCOMPARE(window->memoZeilen(), QStringList());
        QCOMPARE(f.commands.documents().size(), 1);
    }

    void saveOnUntitledAsksForAName()
    {
        Fixture f;
        f.window->dokument().setGeaendert(true);
        // On an untitled window, Speichern asks for a name with overwrite confirmation. The
        // cancelled dialog sets speichernAbgebrochen and leaves the modified flag, the untitled
        // state and the title NONAME1 unchanged.
        f.commands.Speichern(); // the script has no file name: the dialog is cancelled
        QCOMPARE(f.ask.asked.size(), 1);
        QCOMPARE(f.ask.asked.first().kind, QStringLiteral("save"));
        const AskUser::FileRequest request = f.ask.asked.first().request;
        QCOMPARE(request.filters, (QStringList{"Programmzellen|*.QZ1", "Alle Dateien|*.*"}));
        QCOMPARE(request.defaultSuffix, QStringLiteral("QZ1"));
        QVERIFY(request.confirmOverwrite);
        QVERIFY(f.window->speichernAbgebrochen());
        QVERIFY(f.window->geaendert());
        QVERIFY(f.window->unbenannt());
        QCOMPARE(f.window->titel(), QStringLiteral("NONAME1"));
    }

    void saveUnderOtherExtensionWritesNothing()
    {
        Fixture f;
        QTemporaryDir dir;
        const QString path = dir.filePath("notiz.txt");
        f.window->dokument().setGeaendert(true);
        f.window->dokument().setSpeichernAbgebrochen(true);
        // Saving under a .txt name returns true and writes no file. Even so, the window takes the
        // path as its title, and its modified, untitled and cancelled flags are all cleared.
        QVERIFY(f.commands.DokumentSpeichern(path));
        QVERIFY(!QFile::exists(path));
        QCOMPARE(f.window->titel(), path);
        QVERIFY(!f.window->geaendert() && !f.window->unbenannt() && !f.window->speichernAbgebrochen());
        QVERIFY(f.ask.asked.isEmpty());
    }

    void closeQuery_data()
    {
        // Each row gives whether the document is modified, whether it is still untitled, the
        // scripted answers, and whether the window must be gone afterwards.
        QTest::addColumn<bool>("modified");
        QTest::addColumn<bool>("untitled");
        QTest::addColumn<QList<AskUser::Answer>>("answers");
        QTest::addColumn<bool>("closes");
        using A = AskUser::Answer;
        QTest::newRow("unmodified closes without asking") << false << false << QList<A>{} << true;
        QTest::newRow("Ja saves and closes") << true << false << QList<A>{A::Yes} << true;
        // Yes on an untitled document leads to the save dialog. That dialog has no scripted answer
        // left and is cancelled, so the window stays.
        QTest::newRow("Ja, save dialog cancelled, stays") << true << true << QList<A>{A::Yes} << false;
        QTest::newRow("Nein closes unsaved") << true << false << QList<A>{A::No} << true;
        QTest::newRow("Abbrechen stays") << true << false << QList<A>{A::Cancel} << false;
    }
    void closeQuery()
    {
        QFETCH(bool, modified);
        QFETCH(bool, untitled);
        QFETCH(QList<AskUser::Answer>, answers);
        QFETCH(bool, closes);
        Fixture f;
        QTemporaryDir dir;
        // A name that "&Speichern" accepts without writing a file.
        if (!untitled)
            QVERIFY(f.commands.DokumentSpeichern(dir.filePath("zelle.txt")));
        f.window->dokument().setGeaendert(modified);
        f.ask.answers = answers;
        QPointer<TMDIChild> window = f.window;
        f.window->subWindow()->close();
        // qWait(0) lets queued events run so the close request is handled. Sending DeferredDelete
        // then destroys a window that accepted the close, so the QPointer shows whether it closed.
        QTest::qWait(0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(!window, closes);
        if (modified) {
            QCOMPARE(f.ask.asked.first().kind, QStringLiteral("yesNoCancel"));
            QCOMPARE(f.ask.asked.first().title, QStringLiteral("Bestätigung"));
            QCOMPARE(f.ask.asked.first().text,
                     QStringLiteral("Änderungen in %1 speichern?").arg(untitled ? "NONAME1" : dir.filePath("zelle.txt")));
        } else {
            QVERIFY(f.ask.asked.isEmpty());
        }
        // A window that stays keeps its modified flag; only the untitled row marks the save as
        // cancelled.
        if (window) {
            QVERIFY(window->geaendert());
            QCOMPARE(window->speichernAbgebrochen(), untitled);
        }
        QVERIFY(f.ask.unexpected.size() == (untitled ? 1 : 0)); // the cancelled save dialog
    }

    void closeQueriesSaveTheirOwnWindowAndStopAtAbbrechen()
    {
        Fixture f(false);
        QTemporaryDir dir;
        TMDIChild *first = f.commands.Neu();
        QVERIFY(f.commands.DokumentSpeichern(dir.filePath("eins.txt")));
        TMDIChild *second = f.commands.Neu();
        QVERIFY(f.commands.DokumentSpeichern(dir.filePath("zwei.txt")));
        first->dokument().setGeaendert(true);
        second->dokument().setGeaendert(true);
        QCOMPARE(f.commands.activeDocument(), second);

        f.ask.answers = {AskUser::Answer::Yes, AskUser::Answer::Cancel};
        // closeQueries asks about each modified window in document order and saves the asked
        // window on Yes. It stops with false at the first Cancel and closes no window itself.
        QVERIFY(!f.commands.closeQueries());
        QCOMPARE(f.ask.asked.size(), 2);
        QVERIFY(f.ask.asked.at(0).text.contains("eins.txt"));
        QVERIFY(f.ask.asked.at(1).text.contains("zwei.txt"));
        // "&Ja" saved the window it asked about, not the active one.
        QVERIFY(!first->geaendert());
        QVERIFY(second->geaendert());
        QCOMPARE(f.commands.documents().size(), 2);

        // first was saved by the earlier Yes, so only second is asked, and its No lets
        // closeQueries return true.
        f.ask.answers = {AskUser::Answer::No};
        QVERIFY(f.commands.closeQueries());
        QCOMPARE(f.commands.documents().size(), 2); // the queries close nothing
    }
};

// QTEST_MAIN supplies main for this class, and the .moc include provides the meta-object code for
// the Q_OBJECT class defined in this .cpp.
QTEST_MAIN(TstDocumentCommands)
#include "tst_documentcommands.moc"
