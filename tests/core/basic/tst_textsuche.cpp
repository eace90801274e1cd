// Find, replace all and go to line on a text document, as the find bar uses
// them.

#include "core/basic/textsuche.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

namespace {

// Returns a cursor with no selection at the given character position; the find tests start a
// search from it, and isMatch uses it as a cursor that selects nothing.
QTextCursor bei(QTextDocument &dokument, int position)
{
    QTextCursor cursor(&dokument);
    cursor.setPosition(position);
    return cursor;
}

} // namespace

// Runs suchen, istTreffer, alleErsetzen and zeilenanfang on small QTextDocuments. Positions count
// every character, newlines included, so "call und" on the second line starts at 11.
class TestTextsuche : public QObject
{
    Q_OBJECT
private slots:
    void find_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("gesucht");
        QTest::addColumn<bool>("grossKlein");
        QTest::addColumn<bool>("ganzesWort");
        QTest::addColumn<bool>("rueckwaerts");
        QTest::addColumn<int>("ab");
        QTest::addColumn<int>("erwartet"); // start of the match, -1 none
        QTest::addColumn<bool>("umgebrochen");
        // Offsets in this text: the U of F_UND is at 7, "call" at 11, the lowercase "und" at 16,
        // the third line's "UND" at 20 and "=" at 24.
        const QString text = QStringLiteral("Call F_UND\ncall und\nUND = 1");
        QTest::newRow("any case") << text << "und" << false << false << false << 0 << 7 << false;
        QTest::newRow("match case") << text << "und" << true << false << false << 0 << 16 << false;
        // Whole word rejects the U at 7 because the underscore before it counts as a word
        // character, so the case-blind search lands on 16.
        QTest::newRow("whole word skips F_UND") << text << "UND" << false << true << false << 0 << 16 << false;
        QTest::newRow("whole word and case") << text << "UND" << true << true << false << 0 << 20 << false;
        // Case-sensitive "Call" has no match after position 5, so the search wraps and reports the
        // one at 0 with umgebrochen set.
        QTest::newRow("wraps to the start") << text << "Call" << true << false << false << 5 << 0 << true;
        QTest::newRow("backwards") << text << "call" << false << false << true << 20 << 11 << false;
        QTest::newRow("backwards wraps to the end") << text << "= 1" << false << false << true << 3 << 24 << true;
        // Backwards from 16 the only earlier candidate lies inside F_UND, so the search wraps to
        // the end and finds 20.
        QTest::newRow("whole word backwards skips F_UND, wraps")
            << text << "UND" << false << true << true << 16 << 20 << true;
        QTest::newRow("none") << text << "Goto" << false << false << false << 0 << -1 << false;
        QTest::newRow("empty text finds nothing") << text << "" << false << false << false << 0 << -1 << false;
    }

    void find()
    {
        QFETCH(QString, text);
        QFETCH(QString, gesucht);
        QFETCH(bool, grossKlein);
        QFETCH(bool, ganzesWort);
        QFETCH(bool, rueckwaerts);
        QFETCH(int, ab);
        QFETCH(int, erwartet);
        QFETCH(bool, umgebrochen);
        QTextDocument dokument(text);
        const Suchtreffer treffer = suchen(dokument, gesucht, bei(dokument, ab), {grossKlein, ganzesWort}, rueckwaerts);
        // A null cursor means no match. A match found must select exactly as many characters as
        // were searched for.
        QCOMPARE(treffer.cursor.isNull() ? -1 : treffer.cursor.selectionStart(), erwartet);
        QCOMPARE(treffer.umgebrochen, umgebrochen);
        if (!treffer.cursor.isNull())
            QCOMPARE(treffer.cursor.selectedText().size(), gesucht.size());
    }

    // A selected match is stepped over, in both directions, so that F3 and
    // Shift+F3 walk through the matches.
    void selectedMatchIsNotFoundAgain()
    {
        // Matches lie at 0, 4 and 8. Passing the last result's selecting cursor back in must move
        // on rather than return the same match, and going back from 0 wraps to 8.
        QTextDocument dokument(QStringLiteral("a x a x a"));
        Suchtreffer t = suchen(dokument, QStringLiteral("a"), bei(dokument, 0), {});
        QCOMPARE(t.cursor.selectionStart(), 0);
        t = suchen(dokument, QStringLiteral("a"), t.cursor, {});
        QCOMPARE(t.cursor.selectionStart(), 4);
        t = suchen(dokument, QStringLiteral("a"), t.cursor, {}, true);
        QCOMPARE(t.cursor.selectionStart(), 0);
        t = suchen(dokument, QStringLiteral("a"), t.cursor, {}, true);
        QCOMPARE(t.cursor.selectionStart(), 8);
        QVERIFY(t.umgebrochen);
    }

    void isMatch()
    {
        QTextDocument dokument(QStringLiteral("Und F_UND"));
        QTextCursor c = bei(dokument, 0);
        // The selection 0..3 covers "Und", which matches "und" only while case is ignored; a
        // cursor without a selection is never a match.
        c.setPosition(3, QTextCursor::KeepAnchor);
        QVERIFY(istTreffer(c, QStringLiteral("und"), {}));
        QVERIFY(!istTreffer(c, QStringLiteral("und"), {true, false}));
        QVERIFY(!istTreffer(bei(dokument, 0), QStringLiteral("und"), {}));
        // The selection 6..9 is the UND inside F_UND: a match in any case, but not as a whole
        // word.
        c.setPosition(6);
        c.setPosition(9, QTextCursor::KeepAnchor);
        QVERIFY(istTreffer(c, QStringLiteral("UND"), {}));
        QVERIFY(!istTreffer(c, QStringLiteral("UND"), {false, true})); // part of F_UND
    }

    void replaceAll_data()
    {
        QTest::addColumn<QString>("gesucht");
        QTest::addColumn<QString>("ersatz");
        QTest::addColumn<bool>("grossKlein");
        QTest::addColumn<bool>("ganzesWort");
        QTest::addColumn<QString>("erwartet");
        QTest::addColumn<int>("anzahl");
        // Every row runs on the same three-line text as find. With whole word off, "any case" also
        // replaces inside F_UND, giving 3.
        QTest::newRow("any case") << "und" << "oder" << false << false << "Call F_oder\ncall oder\noder = 1" << 3;
        QTest::newRow("whole words") << "UND" << "ODER" << false << true << "Call F_UND\ncall ODER\nODER = 1" << 2;
        QTest::newRow("case") << "UND" << "X" << true << false << "Call F_X\ncall und\nX = 1" << 2;
        // Only the lowercase "und" matches, and the inserted "undund" is not searched again, so
        // the count stays 1.
        QTest::newRow("replacement contains the text") << "und" << "undund" << true << false
                                                        << "Call F_UND\ncall undund\nUND = 1" << 1;
        // An empty replacement deletes both "Call " and "call ".
        QTest::newRow("deleting") << "call " << "" << false << false << "F_UND\nund\nUND = 1" << 2;
        QTest::newRow("none") << "Goto" << "x" << false << false << "Call F_UND\ncall und\nUND = 1" << 0;
    }

    // All replacements are one undo step; undo gives the text back.
    void replaceAll()
    {
        QFETCH(QString, gesucht);
        QFETCH(QString, ersatz);
        QFETCH(bool, grossKlein);
        QFETCH(bool, ganzesWort);
        QFETCH(QString, erwartet);
        QFETCH(int, anzahl);
        const QString text = QStringLiteral("Call F_UND\ncall und\nUND = 1");
        QTextDocument dokument;
        // The text typed in a step of its own, which one undo must not take back.
        QTextCursor(&dokument).insertText(text);
        QCOMPARE(alleErsetzen(dokument, gesucht, ersatz, {grossKlein, ganzesWort}), anzahl);
        QCOMPARE(dokument.toPlainText(), erwartet);
        // With nothing replaced there is no step to undo, so undo is only checked when the count
        // is positive; redo must bring back the whole replaced text.
        if (anzahl > 0) {
            dokument.undo();
            QCOMPARE(dokument.toPlainText(), text);
            dokument.redo();
            QCOMPARE(dokument.toPlainText(), erwartet);
        }
    }

    void goToLine_data()
    {
        QTest::addColumn<int>("zeile");
        QTest::addColumn<int>("block");
        QTest::newRow("first") << 1 << 0;
        QTest::newRow("middle") << 2 << 1;
        QTest::newRow("last") << 3 << 2;
        // Line numbers count from 1 and are clamped to the document: 99 gives the last block,
        // while 0 and -5 give the first.
        QTest::newRow("past the end") << 99 << 2;
        QTest::newRow("zero") << 0 << 0;
        QTest::newRow("negative") << -5 << 0;
    }

    void goToLine()
    {
        QFETCH(int, zeile);
        QFETCH(int, block);
        QTextDocument dokument(QStringLiteral("eins\nzwei\ndrei"));
        const QTextCursor cursor = zeilenanfang(dokument, zeile);
        QCOMPARE(cursor.blockNumber(), block);
        // Whatever the line number, the cursor must sit at the start of its line.
        QCOMPARE(cursor.positionInBlock(), 0);
    }
};

QTEST_MAIN(TestTextsuche)
#include "tst_textsuche.moc"
