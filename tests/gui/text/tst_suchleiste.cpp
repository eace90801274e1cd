// The code editor and its find bar: replace one and all, read-only texts,
// messages, go to line, the line-number margin and the current line.

#include "core/basic/basichervorhebung.h"
#include "gui/text/codeeditor.h"
#include "gui/text/suchleiste.h"
#include "gui/text/zeilennummernleiste.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QSpinBox>
#include <QTextBlock>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// An editor with its bar under it, shown.
struct Editorfenster
{
    // Declared first, so it is built before the editor and bar that take it as parent and
    // destroyed after them; as a Qt parent it deletes both children.
    QWidget fenster;
    CodeEditor *editor = new CodeEditor(&fenster);
    // The bar holds the editor by reference, so the editor member must come before it; the
    // declaration order guarantees that.
    Suchleiste *leiste = new Suchleiste(*editor, &fenster);

    // The widget is shown so that visibility checks, scroll bar values and cursor rectangles in
    // the tests reflect a real layout.
    explicit Editorfenster(const QString &text)
    {
        auto *layout = new QVBoxLayout(&fenster);
        layout->addWidget(editor);
        layout->addWidget(leiste);
        editor->setPlainText(text);
        fenster.resize(600, 400);
        fenster.show();
    }

    // Opens the replace row before filling both fields; with no 'ersatz' the replacement text is
    // empty.
    void suche(const QString &text, const QString &ersatz = QString())
    {
        leiste->ersetzenZeigen();
        leiste->suchtext()->setText(text);
        leiste->ersatztext()->setText(ersatz);
    }
};

} // namespace

// QtTest runs each private slot as its own test case, and each builds a fresh Editorfenster, so no
// state carries over between them.
class TestSuchleiste : public QObject
{
    Q_OBJECT
private slots:
    // "Ersetzen" replaces the selected match only, then selects the next;
    // a selection that is no match (other case) is not replaced.
    void replaceOneStepByStep()
    {
        Editorfenster f(QStringLiteral("Und und UND"));
        f.suche(QStringLiteral("und"), QStringLiteral("X"));
        f.leiste->grossKlein()->setChecked(true);
        QTextCursor c = f.editor->textCursor();
        c.setPosition(0);
        c.setPosition(3, QTextCursor::KeepAnchor); // "Und": no match with case
        f.editor->setTextCursor(c);
        // True although nothing is replaced: "Und" at 0..3 differs in case, so the bar only moves
        // the selection to the match "und" at 4.
        QVERIFY(f.leiste->ersetzen());
        QCOMPARE(f.editor->toPlainText(), QStringLiteral("Und und UND"));
        QCOMPARE(f.editor->textCursor().selectionStart(), 4);
        // The last match replaced: none is left to select, the bar says so.
        QVERIFY(!f.leiste->ersetzen());
        QCOMPARE(f.editor->toPlainText(), QStringLiteral("Und X UND"));
        QCOMPARE(f.leiste->meldung(), QStringLiteral("„und“ nicht gefunden"));
        QVERIFY(!f.leiste->ersetzen());
        QCOMPARE(f.editor->toPlainText(), QStringLiteral("Und X UND"));
        // One undo brings back the whole original text, which shows only the single replacement at
        // 4 was made.
        f.editor->undo();
        QCOMPARE(f.editor->toPlainText(), QStringLiteral("Und und UND"));
    }

    void replaceAllIsOneUndoStep()
    {
        Editorfenster f(QStringLiteral("A = 1\nA = A + 1\nPrint A"));
        f.suche(QStringLiteral("a"), QStringLiteral("Zaehler"));
        f.leiste->ganzesWort()->setChecked(true);
        QCOMPARE(f.leiste->alleErsetzen(), 4);
        QCOMPARE(f.leiste->meldung(), QStringLiteral("4 Stellen ersetzt"));
        QCOMPARE(f.editor->toPlainText(), QStringLiteral("Zaehler = 1\nZaehler = Zaehler + 1\nPrint Zaehler"));
        f.editor->undo();
        QCOMPARE(f.editor->toPlainText(), QStringLiteral("A = 1\nA = A + 1\nPrint A"));
    }

    // Undoing "Alle ersetzen" (by the keys or the menu's undo) leaves the view
    // and the cursor where they were, though the first match lies far above.
    void undoOfReplaceAllKeepsTheView()
    {
        QString text;
        // Each of the 300 lines holds two whole-word A's, hence the 600 replacements expected
        // below.
        for (int zeile = 1; zeile <= 300; ++zeile)
            text += QStringLiteral("Zeile %1: A = A + 1\n").arg(zeile);
        Editorfenster f(text);
        QTextCursor c(f.editor->document()->findBlockByNumber(149));
        c.movePosition(QTextCursor::EndOfBlock);
        f.editor->setTextCursor(c);
        f.editor->centerCursor();
        QScrollBar *rollen = f.editor->verticalScrollBar();
        int ansicht = rollen->value();
        QVERIFY(ansicht > 100);
        f.suche(QStringLiteral("A"), QStringLiteral("Zaehler"));
        f.leiste->ganzesWort()->setChecked(true);
        QCOMPARE(f.leiste->alleErsetzen(), 600);
        f.editor->setFocus();
        // Events are processed first so that any deferred scrolling has happened before the view,
        // cursor block and end-of-line position are compared.
        const auto gleich = [&](const char *schritt) {
            QCoreApplication::processEvents();
            QVERIFY2(rollen->value() == ansicht, schritt);
            QVERIFY2(f.editor->textCursor().blockNumber() == 149, schritt);
            QVERIFY2(f.editor->textCursor().atBlockEnd(), schritt);
        };
        // The key path is tested here and the undo() slot further down, so both ways of undoing
        // are checked.
        QTest::keyClick(f.editor, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(f.editor->toPlainText() == text);
        gleich("Strg+Z");
        f.editor->redo();
        QVERIFY(f.editor->toPlainText().contains(QStringLiteral("Zaehler = Zaehler + 1")));
        // Redo may move the cursor and view, so both are reset and the reference scroll value is
        // measured again before the second undo.
        f.editor->setTextCursor(c);
        f.editor->centerCursor();
        QCoreApplication::processEvents();
        ansicht = rollen->value();
        QVERIFY(ansicht > 100);
        f.editor->undo();
        QVERIFY(f.editor->toPlainText() == text);
        gleich("Rückgängig");
    }

    void readOnlyTextIsNotReplaced()
    {
        Editorfenster f(QStringLiteral("a a"));
        f.editor->setReadOnly(true);
        f.suche(QStringLiteral("a"), QStringLiteral("b"));
        // A read-only text disables the replacement field, and both replace commands leave the
        // text alone.
        QVERIFY(!f.leiste->ersatztext()->isEnabled());
        QCOMPARE(f.leiste->alleErsetzen(), 0);
        QVERIFY(!f.leiste->ersetzen());
        QCOMPARE(f.editor->toPlainText(), QStringLiteral("a a"));
        // Finding still works.
        QVERIFY(f.leiste->weiterSuchen());
    }

    void findNextAndPreviousWrap()
    {
        Editorfenster f(QStringLiteral("x\nGoto A\nx\nGoto B"));
        f.leiste->suchenZeigen();
        f.leiste->suchtext()->setText(QStringLiteral("goto"));
        // "goto" matches "Goto" in blocks 1 and 3, because case is ignored by default and the
        // cursor starts at 0.
        QVERIFY(f.leiste->weiterSuchen());
        QCOMPARE(f.editor->textCursor().blockNumber(), 1);
        QVERIFY(f.leiste->weiterSuchen());
        QCOMPARE(f.editor->textCursor().blockNumber(), 3);
        QCOMPARE(f.leiste->meldung(), QString());
        // No match lies after block 3, so the search wraps to block 1 and reports the wrap;
        // backwards from block 1 wraps to block 3.
        QVERIFY(f.leiste->weiterSuchen());
        QCOMPARE(f.editor->textCursor().blockNumber(), 1);
        QCOMPARE(f.leiste->meldung(), QStringLiteral("Am Anfang fortgesetzt"));
        QVERIFY(f.leiste->rueckwaertsSuchen());
        QCOMPARE(f.editor->textCursor().blockNumber(), 3);
        QCOMPARE(f.leiste->meldung(), QStringLiteral("Am Ende fortgesetzt"));
    }

    // F3 before anything was searched opens the find row; a selection in
    // one line becomes the search text.
    void findWithoutTextShowsTheBar()
    {
        Editorfenster f(QStringLiteral("Call F_UND"));
        // Hidden so that the next call can be seen showing it; with an empty search text the call
        // finds nothing and returns false.
        f.leiste->hide();
        QTextCursor c = f.editor->textCursor();
        c.setPosition(5);
        // "Call " is five characters long, so the selection 5..10 is exactly "F_UND".
        c.setPosition(10, QTextCursor::KeepAnchor);
        f.editor->setTextCursor(c);
        QVERIFY(!f.leiste->weiterSuchen());
        QVERIFY(f.leiste->isVisible());
        QCOMPARE(f.leiste->suchtext()->text(), QStringLiteral("F_UND"));
    }

    void goToLine()
    {
        QStringList zeilen;
        for (int i = 1; i <= 500; ++i)
            zeilen << QStringLiteral("Zeile %1").arg(i);
        Editorfenster f(zeilen.join(u'\n'));
        // Lines count from 1: the spin box's maximum equals the line count, 500, and it starts at
        // the current line, 7.
        f.editor->geheZuZeile(7);
        f.leiste->zeileZeigen();
        QCOMPARE(f.leiste->zeile()->maximum(), 500);
        QCOMPARE(f.leiste->zeile()->value(), 7);
        f.leiste->zeile()->setValue(321);
        f.leiste->geheZuZeile();
        QCOMPARE(f.editor->aktuelleZeile(), 321);
        QCOMPARE(f.editor->textCursor().positionInBlock(), 0);
        QVERIFY(f.leiste->isHidden());
        // The line is in view.
        QVERIFY(f.editor->viewport()->rect().contains(f.editor->cursorRect()));
    }

    void marginGrowsWithTheLineCount()
    {
        Editorfenster f(QStringLiteral("a"));
        // breite() is the width the margin needs for its digits; the widget's actual width must
        // match it.
        const int schmal = f.editor->zeilennummern()->breite();
        QVERIFY(schmal > 0);
        QCOMPARE(f.editor->zeilennummern()->width(), schmal);
        // 12345 lines need five digits instead of one, so the needed width must grow and the
        // viewport must start right after the margin.
        QStringList zeilen(12345, QStringLiteral("x"));
        f.editor->setPlainText(zeilen.join(u'\n'));
        QVERIFY(f.editor->zeilennummern()->breite() > schmal);
        QCOMPARE(f.editor->zeilennummern()->width(), f.editor->zeilennummern()->breite());
        QCOMPARE(f.editor->viewport()->geometry().left(), f.editor->zeilennummern()->geometry().right() + 1);
    }

    void currentLineIsMarked()
    {
        Editorfenster f(QStringLiteral("a\nb\nc"));
        f.editor->geheZuZeile(2);
        const QList<QTextEdit::ExtraSelection> markiert = f.editor->extraSelections();
        QCOMPARE(markiert.size(), 1);
        QCOMPARE(markiert.first().cursor.blockNumber(), 1);
        QVERIFY(markiert.first().format.property(QTextFormat::FullWidthSelection).toBool());
        QVERIFY(f.editor->hervorhebung() != nullptr);
    }
};

// The generated main creates the application object that the widgets need and runs every test
// slot.
QTEST_MAIN(TestSuchleiste)
#include "tst_suchleiste.moc"
