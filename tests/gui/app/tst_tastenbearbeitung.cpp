/*
 * Tests keyboard editing on a diagram canvas: Delete and Ctrl+A, arrow keys with and without
 * Shift, how key presses group into undo steps, and scrolling. The local Fixture opens one diagram
 * window, places three one-input blocks from a template at fixed points and wires ID1 into ID2's
 * input 1. waehlen selects blocks by Ctrl+clicking them like a user, and bloecke describes each
 * block as "name@x,y:source", with "~" where no input is wired. Tests compare these strings and
 * the undo stack count before and after each key.
 */
#include "core/diagram/diagrammdokument.h"
#include "core/diagram/diagramminteraktion.h"
#include "core/diagram/tkomponente.h"
#include "gui/app/befehlstabelle.h"
#include "gui/app/tmainform.h"
#include "gui/diagram/diagrammflaeche.h"
#include "gui/diagram/dokumentbefehle.h"
#include "gui/diagram/tmdichild.h"

#include "diagrammbau.h"
#include "editorfixture.h"

#include <QAction>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QUndoStack>
#include <QtTest>

namespace {

// The started editor with one diagram window of three blocks wired
// ID1 -> ID2; the keys go to the canvas and through the main window's
// short-cuts as a user's would.
struct Fixture : EditorFixture
{
    // The template has one input; each placement creates a block from it, and the tests refer to
    // them as ID1, ID2 and ID3 in placement order.
    TKomponente vorlage;
    TMDIChild *w = nullptr;

    Fixture()
    {
        // QVERIFY returns from the constructor when start-up fails, leaving w null.
        QVERIFY(aktivErzeugen());
        vorlage.setEingangszahl(1);
        main()->action(Befehl::Neu)->trigger();
        w = editor->dokumente()->aktivesDokument();
        // Gives every test the same 600 by 450 window, which the scrolling tests depend on.
        w->subWindow()->resize(600, 450);
        const QPoint orte[] = {{30, 40}, {90, 120}, {150, 200}};
        for (QPoint p : orte) {
            TKomponente *k = editor->dokumente()->vorlagePlatzieren(vorlage);
            dok().verschieben({{k, p}});
        }
        dok().verbinden(dok().findKomponente("ID2"), 1, QStringLiteral("ID1"));
        // The canvas gets focus so plain keys and the main window's shortcuts reach it;
        // processEvents lets the focus change take effect first.
        w->canvas()->setFocus();
        QApplication::processEvents();
    }
    DiagrammDokument &dok() const { return w->dokument(); }
    QUndoStack &stapel() const { return dok().undoStack(); }
    QAction *action(Befehl c) const { return main()->action(c); }

    // Ctrl + presses on the blocks' bodies: exactly these selected.
    void waehlen(const QStringList &namen)
    {
        // Clears the selection first, so only the named blocks end up selected.
        w->interaktion().auswaehlen({});
        for (const QString &name : namen) {
            const TKomponente *k = dok().findKomponente(name);
            // Presses at offset 17,27 inside the block, so ID1 at 30,40 is clicked at 47,67; Ctrl
            // adds to the selection instead of replacing it.
            const QPoint p(k->left() + 17, k->top() + 27);
            QTest::mousePress(w->canvas(), Qt::LeftButton, Qt::ControlModifier, p);
            QTest::mouseRelease(w->canvas(), Qt::LeftButton, Qt::ControlModifier, p);
        }
    }
    QStringList ausgewaehlt() const
    {
        QStringList namen;
        for (const TKomponente *k : w->interaktion().ausgewaehlte())
            namen << k->name();
        return namen;
    }
    QStringList bloecke() const { return beschreiben(dok().komponenten()); }
};

} // namespace

class TstTastenbearbeitung : public QObject
{
    Q_OBJECT
private slots:
    void theCommandsHangInTheEditMenu()
    {
        Fixture f;
        QCOMPARE(f.action(Befehl::Loeschen)->text(), QStringLiteral("&Löschen"));
        QCOMPARE(f.action(Befehl::Loeschen)->shortcut(), QKeySequence(Qt::Key_Delete));
        // Select-all uses the platform's standard key sequence instead of a fixed Ctrl+A.
        QCOMPARE(f.action(Befehl::AllesAuswaehlen)->shortcut(), QKeySequence(QKeySequence::SelectAll));
        // Nothing selected yet: nothing to delete.
        QVERIFY(!f.action(Befehl::Loeschen)->isEnabled());
        QVERIFY(f.action(Befehl::AllesAuswaehlen)->isEnabled());
    }

    void ctrlASelectsEveryBlockAndEntfDeletesThemAsOneStep()
    {
        Fixture f;
        const QStringList vorher = f.bloecke();
        const int schritte = f.stapel().count();
        QTest::keyClick(f.w->canvas(), Qt::Key_A, Qt::ControlModifier);
        // Ctrl+A selects all three blocks.
        QCOMPARE(f.ausgewaehlt(), (QStringList{"ID1", "ID2", "ID3"}));
        QVERIFY(f.action(Befehl::Loeschen)->isEnabled());
        // The wire ID1 -> ID2 lies inside the group: it does not block.
        QTest::keyClick(f.w->canvas(), Qt::Key_Delete);
        // All three blocks go away in a single undo step named "Löschen", with no warning, and one
        // undo restores the original description.
        QVERIFY(f.dok().komponenten().isEmpty());
        QCOMPARE(f.stapel().count(), schritte + 1);
        QCOMPARE(f.stapel().undoText(), QStringLiteral("Löschen"));
        QVERIFY(f.dok().geaendert());
        QVERIFY(f.ask.asked.isEmpty());
        QVERIFY(!f.action(Befehl::Loeschen)->isEnabled());
        f.stapel().undo();
        QCOMPARE(f.bloecke(), vorher);
    }

    void entfDeletesOnlyTheSelection()
    {
        Fixture f;
        f.waehlen({"ID2", "ID3"});
        QTest::keyClick(f.w->canvas(), Qt::Key_Delete);
        // Deleting ID2 and ID3 removes the only wired input, so ID1 remains with no source.
        QCOMPARE(f.bloecke(), QStringList{"ID1@30,40:~"});
    }

    void entfRefusesABlockThatFeedsOneThatStays()
    {
        Fixture f;
        f.waehlen({"ID1", "ID3"});
        const QStringList vorher = f.bloecke();
        const int schritte = f.stapel().count();
        // ID1 feeds ID2, which is not selected, so the whole delete is refused: no block changes,
        // no undo step, and one warning is shown.
        QTest::keyClick(f.w->canvas(), Qt::Key_Delete);
        QCOMPARE(f.bloecke(), vorher);
        QCOMPARE(f.stapel().count(), schritte);
        QCOMPARE(f.ask.asked.size(), 1);
        QCOMPARE(f.ask.asked.at(0).kind, QStringLiteral("warning"));
        QCOMPARE(f.ask.asked.at(0).title, QStringLiteral("Warnung"));
        QCOMPARE(f.ask.asked.at(0).text,
                 QStringLiteral("Komponente ist noch verbunden; Bitte vorher alle Verbindungen Trennen"));
    }

    void aFocusedTextFieldKeepsEntfAndCtrlA()
    {
        Fixture f;
        f.waehlen({"ID3"});
        auto *feld = new QLineEdit("Hallo", f.main()->projectPanel());
        feld->show();
        feld->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(feld));
        feld->setCursorPosition(0);
        // The field keeps Delete and Ctrl+A for itself: the first character goes and all text is
        // selected, while the blocks and ID3's selection stay untouched.
        QTest::keyClick(feld, Qt::Key_Delete);
        QCOMPARE(feld->text(), QStringLiteral("allo"));
        QTest::keyClick(feld, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(feld->selectedText(), QStringLiteral("allo"));
        QCOMPARE(f.dok().komponenten().size(), 3);
        QCOMPARE(f.ausgewaehlt(), QStringList{"ID3"});
        // The menu commands act on the field as well.
        f.action(Befehl::Loeschen)->trigger();
        QCOMPARE(feld->text(), QString());
        QCOMPARE(f.dok().komponenten().size(), 3);
    }

    void arrowKeysMoveTheSelection_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QPoint>("schritt");
        // A plain arrow moves by 1 and Shift moves by 10, in the arrow's direction.
        QTest::newRow("left") << int(Qt::Key_Left) << int(Qt::NoModifier) << QPoint(-1, 0);
        QTest::newRow("right") << int(Qt::Key_Right) << int(Qt::NoModifier) << QPoint(1, 0);
        QTest::newRow("up") << int(Qt::Key_Up) << int(Qt::NoModifier) << QPoint(0, -1);
        QTest::newRow("down") << int(Qt::Key_Down) << int(Qt::NoModifier) << QPoint(0, 1);
        QTest::newRow("shift left") << int(Qt::Key_Left) << int(Qt::ShiftModifier) << QPoint(-10, 0);
        QTest::newRow("shift down") << int(Qt::Key_Down) << int(Qt::ShiftModifier) << QPoint(0, 10);
    }
    void arrowKeysMoveTheSelection()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QPoint, schritt);
        Fixture f;
        f.waehlen({"ID1", "ID2"});
        QTest::keyClick(f.w->canvas(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        const QPoint a = QPoint(30, 40) + schritt;
        const QPoint b = QPoint(90, 120) + schritt;
        // Both selected blocks move by the same step and keep their wire, while ID3 stays at
        // 150,200.
        QCOMPARE(f.bloecke(), (QStringList{QStringLiteral("ID1@%1,%2:~").arg(a.x()).arg(a.y()),
                                           QStringLiteral("ID2@%1,%2:ID1").arg(b.x()).arg(b.y()),
                                           "ID3@150,200:~"}));
        QVERIFY(f.dok().geaendert());
    }

    void aBurstOfKeyPressesIsOneUndoStep()
    {
        Fixture f;
        f.waehlen({"ID1", "ID2"});
        const QStringList vorher = f.bloecke();
        const int schritte = f.stapel().count();
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(f.w->canvas(), Qt::Key_Right);
        // Three Right presses plus Shift+Down add 3,10, moving ID1 from 30,40 to 33,50, all within
        // one "Komponente verschieben" step.
        QTest::keyClick(f.w->canvas(), Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(f.bloecke().first(), QStringLiteral("ID1@33,50:~"));
        QCOMPARE(f.stapel().count(), schritte + 1);
        QCOMPARE(f.stapel().undoText(), QStringLiteral("Komponente verschieben"));
        // Another selection starts a step of its own.
        f.waehlen({"ID3"});
        QTest::keyClick(f.w->canvas(), Qt::Key_Left);
        QCOMPARE(f.stapel().count(), schritte + 2);
        f.stapel().undo();
        f.stapel().undo();
        QCOMPARE(f.bloecke(), vorher);
        // A step between two presses ends the burst.
        f.waehlen({"ID1"});
        QTest::keyClick(f.w->canvas(), Qt::Key_Right);
        // The rename is its own undo step between the two presses. The two undone steps are
        // discarded when the next step is pushed, so the count rises to schritte + 3: right,
        // rename, right.
        f.dok().umbenennen(f.dok().findKomponente("ID3"), QStringLiteral("X"));
        QTest::keyClick(f.w->canvas(), Qt::Key_Right);
        QCOMPARE(f.stapel().count(), schritte + 3);
    }

    void noBlockGoesPastTheLeftOrTopEdge()
    {
        Fixture f;
        // ID1 at 4,0 sits on the top edge.
        f.dok().verschieben({{f.dok().findKomponente("ID1"), QPoint(4, 0)}});
        f.waehlen({"ID1", "ID2"});
        const int schritte = f.stapel().count();
        // Up would move ID1 to y -1, so the whole move is refused and no step is added.
        QTest::keyClick(f.w->canvas(), Qt::Key_Up);
        QCOMPARE(f.stapel().count(), schritte);
        // Shift+Left asks for 10 but the group moves only 4, as far as ID1 can go, so ID2 goes
        // from 90 to 86 and the blocks keep their distance.
        QTest::keyClick(f.w->canvas(), Qt::Key_Left, Qt::ShiftModifier);
        QCOMPARE(f.bloecke().mid(0, 2), (QStringList{"ID1@0,0:~", "ID2@86,120:ID1"}));
    }

    void withoutASelectionTheArrowKeysScroll()
    {
        Fixture f;
        // Moving ID3 far out gives the scroll area a range; with nothing selected, Down scrolls
        // the view and adds no undo step.
        f.dok().verschieben({{f.dok().findKomponente("ID3"), QPoint(1500, 1500)}});
        f.w->interaktion().auswaehlen({});
        QTRY_VERIFY(f.w->scrollArea()->verticalScrollBar()->maximum() > 0);
        const int schritte = f.stapel().count();
        QTest::keyClick(f.w->canvas(), Qt::Key_Down);
        QVERIFY(f.w->scrollArea()->verticalScrollBar()->value() > 0);
        QCOMPARE(f.stapel().count(), schritte);
    }

    void aBlockMovedOutOfSightIsScrolledIntoView()
    {
        Fixture f;
        f.waehlen({"ID3"});
        f.dok().verschieben({{f.dok().findKomponente("ID3"), QPoint(150, 900)}});
        // Shift+Down moves ID3 from y 900 to 910, outside the initial view, so the view must
        // scroll.
        QTest::keyClick(f.w->canvas(), Qt::Key_Down, Qt::ShiftModifier);
        QScrollArea *area = f.w->scrollArea();
        // The visible part of the canvas is taken from the scroll bar values and the viewport
        // size, and must contain the block at its new position.
        const QRect sichtbar(QPoint(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value()),
                             area->viewport()->size());
        QVERIFY2(sichtbar.contains(QRect(150, 910, 34, 54)), qPrintable(QString::number(sichtbar.bottom())));
    }
};

QTEST_MAIN(TstTastenbearbeitung)
#include "tst_tastenbearbeitung.moc"
