/*
 * Checks copying, cutting and pasting diagram blocks through the main window's Ctrl+C, Ctrl+X and
 * Ctrl+V shortcuts and through its commands. The fixture starts a shown editor, prepares a
 * two-input template with a green picture, clears the clipboard and moves the cursor far outside
 * every window. The helpers open a new 600 x 450 diagram window, place three wired blocks, select
 * blocks with Ctrl-clicks and press control keys on the canvas. The tests compare blocks with
 * beschreiben() and count undo steps. They also check when the commands are enabled, that a cut is
 * refused while the group feeds a block outside it, that a focused text field keeps its own copy
 * and paste, and that clipboard bytes under the group MIME type that form no group are ignored.
 */
#include "core/diagram/diagrammdokument.h"
#include "core/diagram/diagramminteraktion.h"
#include "core/diagram/komponentengruppe.h"
#include "core/settings/settingsstore.h"
#include "gui/app/befehlstabelle.h"
#include "gui/app/tmainform.h"
#include "gui/common/scriptedaskuser.h"
#include "gui/diagram/diagrammflaeche.h"
#include "gui/diagram/dokumentbefehle.h"
#include "gui/diagram/tmdichild.h"

#include "diagrammbau.h"
#include "editorfixture.h"

#include <QAction>
#include <QClipboard>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QToolBar>
#include <QUndoStack>
#include <QtTest>

#include <memory>

namespace {

// The started editor, shown, with a template of two inputs; the keys go
// through the main window's short-cuts as a user's would.
struct Fixture : EditorFixture
{
    // Each placed block is made from this template; two inputs make the wires to input 2 in
    // dreiBloecke() valid.
    TKomponente vorlage;

    Fixture()
    {
        QVERIFY(aktivErzeugen());
        vorlage.setEingangszahl(2);
        vorlage.setBeschreibung("Und");
        QImage bild(32, 32, QImage::Format_RGB32);
        bild.fill(Qt::green);
        vorlage.setBild(bild);
        // Cleared so that no clipboard content from an earlier run leaves Einfuegen enabled.
        QApplication::clipboard()->clear();
        // The mouse away from every window: pastes land offset.
        QCursor::setPos(main()->mapToGlobal(QPoint(-500, -500)));
    }
    QAction *action(Befehl c) const { return main()->action(c); }

    TMDIChild *neu()
    {
        // Goes through the action, as a user would, and then takes the new active document.
        action(Befehl::Neu)->trigger();
        TMDIChild *w = editor->dokumente()->aktivesDokument();
        w->subWindow()->resize(600, 450);
        w->canvas()->setFocus();
        // Lets the resize and the focus change take effect before the first input arrives.
        QApplication::processEvents();
        return w;
    }

    // Three blocks wired ID1 -> ID2 -> ID3 (and ID1 -> ID3 input 2).
    void dreiBloecke(TMDIChild *w)
    {
        // The blocks are named ID1, ID2, ID3 in the order they are placed here.
        const QPoint orte[] = {{30, 40}, {90, 120}, {150, 200}};
        for (QPoint p : orte) {
            TKomponente *k = editor->dokumente()->vorlagePlatzieren(vorlage);
            w->dokument().verschieben({{k, p}});
        }
        DiagrammDokument &dok = w->dokument();
        // The arguments are the target block, its input number and the source's name: here ID1
        // feeds input 1 of ID2.
        dok.verbinden(dok.findKomponente("ID2"), 1, QStringLiteral("ID1"));
        dok.verbinden(dok.findKomponente("ID3"), 1, QStringLiteral("ID2"));
        dok.verbinden(dok.findKomponente("ID3"), 2, QStringLiteral("ID1"));
    }

    // A new window with the three blocks, all selected and copied by Ctrl+C.
    TMDIChild *dreiBloeckeKopiert()
    {
        TMDIChild *w = neu();
        dreiBloecke(w);
        alleWaehlen(w);
        taste(w, Qt::Key_C);
        return w;
    }

    // A press and release on a block's body (Ctrl adds it to the selection).
    static void klick(TMDIChild *w, const QString &name, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        const TKomponente *k = w->dokument().findKomponente(name);
        // 17, 27 from the top-left corner lies in the block's body, not on a pin strip.
        const QPoint p(k->left() + 17, k->top() + 27);
        QTest::mousePress(w->canvas(), Qt::LeftButton, mods, p);
        QTest::mouseRelease(w->canvas(), Qt::LeftButton, mods, p);
    }
    static void alleWaehlen(TMDIChild *w)
    {
        // Every block is Ctrl-clicked in document order, so each one is added to the selection.
        for (const TKomponente *k : w->dokument().komponenten())
            klick(w, k->name(), Qt::ControlModifier);
    }

    static void taste(TMDIChild *w, Qt::Key key)
    {
        QTest::keyClick(w->canvas(), key, Qt::ControlModifier);
    }
};

// False when the clipboard holds no MIME data or only other formats, such as plain text.
bool gruppeAufDerAblage()
{
    const QMimeData *daten = QApplication::clipboard()->mimeData();
    return daten && daten->hasFormat(KomponentenGruppe::MimeTyp);
}

} // namespace

class TstZwischenablage : public QObject
{
    Q_OBJECT
private slots:
    void copyAndPasteWithTheKeysIntoTheSameAndAnotherDiagram()
    {
        Fixture f;
        TMDIChild *erstes = f.dreiBloeckeKopiert();
        QVERIFY(gruppeAufDerAblage());
        // Besides the group format, a text form of the blocks is put on the clipboard.
        QVERIFY(QApplication::clipboard()->text().contains("object ID2: TKomponente"));

        // Into the same diagram: fresh names, wires follow, offset by a step.
        const int schritte = erstes->dokument().undoStack().count();
        f.taste(erstes, Qt::Key_V);
        // ID1 at 30,40 comes back as ID4 at 50,60, twenty pixels right and down. The wires inside
        // the copy name the new blocks ID4 and ID5.
        QCOMPARE(beschreiben(erstes->dokument().komponenten().mid(3)),
                 (QStringList{"ID4@50,60:~,~", "ID5@110,140:ID4,~", "ID6@170,220:ID5,ID4"}));
        QCOMPARE(erstes->interaktion().ausgewaehlte(), erstes->dokument().komponenten().mid(3));
        QCOMPARE(erstes->dokument().undoStack().count(), schritte + 1);

        // Into another diagram, the pictures along.
        TMDIChild *zweites = f.neu();
        f.taste(zweites, Qt::Key_V);
        // In an empty diagram the copies take the names ID1 to ID3 again, at the same 20, 20
        // offset.
        QCOMPARE(beschreiben(zweites->dokument().komponenten()),
                 (QStringList{"ID1@50,60:~,~", "ID2@110,140:ID1,~", "ID3@170,220:ID2,ID1"}));
        QCOMPARE(zweites->dokument().komponenten().first()->bild().pixel(5, 5), QColor(Qt::green).rgb());
        QCOMPARE(zweites->dokument().komponenten().first()->beschreibung(), QStringLiteral("Und"));
        QCOMPARE(zweites->interaktion().ausgewaehlte(), zweites->dokument().komponenten());
        QVERIFY(zweites->geaendert());

        // The pasted group is ready to be dragged: a Ctrl-drag moves all three.
        TKomponente *id2 = zweites->dokument().findKomponente("ID2");
        const QPoint start(id2->left() + 17, id2->top() + 27);
        // A Ctrl-press on one of the selected blocks drags the group. Four steps of 10, 20 make
        // 40, 80, so ID1 goes from 50,60 to 90,140.
        QTest::mousePress(zweites->canvas(), Qt::LeftButton, Qt::ControlModifier, start);
        for (int i = 1; i <= 4; ++i)
            QTest::mouseMove(zweites->canvas(), start + QPoint(10, 20) * i);
        QTest::mouseRelease(zweites->canvas(), Qt::LeftButton, Qt::ControlModifier, start + QPoint(40, 80));
        QCOMPARE(beschreiben(zweites->dokument().komponenten()),
                 (QStringList{"ID1@90,140:~,~", "ID2@150,220:ID1,~", "ID3@210,300:ID2,ID1"}));

        // Undo takes the drag back, then the whole paste.
        f.action(Befehl::Rueckgaengig)->trigger();
        f.action(Befehl::Rueckgaengig)->trigger();
        QVERIFY(zweites->dokument().komponenten().isEmpty());
    }

    void pastingTwiceGivesTwoIndependentCopies()
    {
        Fixture f;
        f.dreiBloeckeKopiert();
        TMDIChild *ziel = f.neu();
        f.taste(ziel, Qt::Key_V);
        f.taste(ziel, Qt::Key_V);
        // The second paste lies another 20, 20 further: ID1's copy goes from 50,60 to 70,80 as
        // ID4.
        QCOMPARE(beschreiben(ziel->dokument().komponenten()),
                 (QStringList{"ID1@50,60:~,~", "ID2@110,140:ID1,~", "ID3@170,220:ID2,ID1",
                              "ID4@70,80:~,~", "ID5@130,160:ID4,~", "ID6@190,240:ID5,ID4"}));
        // After the second paste, only its three blocks are selected.
        QCOMPARE(ziel->interaktion().ausgewaehlte(), ziel->dokument().komponenten().mid(3));
    }

    void pasteLandsAtTheMouseOverTheWindow()
    {
        Fixture f;
        TMDIChild *w = f.neu();
        f.dreiBloecke(w);
        f.klick(w, "ID2");
        f.taste(w, Qt::Key_C);
        // Both the system cursor and a test mouse move put the pointer at 300, 250 over the
        // canvas.
        QCursor::setPos(w->canvas()->mapToGlobal(QPoint(300, 250)));
        QTest::mouseMove(w->canvas(), QPoint(300, 250));
        f.taste(w, Qt::Key_V);
        // The copy of ID2 lands with its top-left at the mouse. Its wire from ID1, a block outside
        // the copied group that is still in the diagram, stays.
        QCOMPARE(beschreiben({w->dokument().komponenten().last()}), QStringList{"ID4@300,250:ID1,~"});
    }

    void cutIsOneStepAndRefusedWhileTheGroupFeedsABlockOutside()
    {
        Fixture f;
        TMDIChild *w = f.neu();
        f.dreiBloecke(w);
        // Marker text, so a refused cut can be seen to leave the clipboard alone.
        QApplication::clipboard()->setText("vorher");
        // ID1 and ID2 feed ID3: refused, nothing changes, the clipboard neither.
        f.klick(w, "ID1", Qt::ControlModifier);
        f.klick(w, "ID2", Qt::ControlModifier);
        const int schritte = w->dokument().undoStack().count();
        f.taste(w, Qt::Key_X);
        QCOMPARE(f.ask.messages(),
                 QStringList{"Komponente ist noch verbunden; Bitte vorher alle Verbindungen Trennen"});
        // The refusal comes as a warning.
        QCOMPARE(f.ask.asked.first().kind, QStringLiteral("warning"));
        QCOMPARE(w->dokument().komponenten().size(), 3);
        QCOMPARE(w->dokument().undoStack().count(), schritte);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("vorher"));

        // With ID3 the group feeds nothing outside: cut, then paste it back.
        f.klick(w, "ID3", Qt::ControlModifier);
        const QStringList vorher = beschreiben(w->dokument().komponenten());
        f.taste(w, Qt::Key_X);
        QVERIFY(w->dokument().komponenten().isEmpty());
        QCOMPARE(w->dokument().undoStack().count(), schritte + 1);
        QVERIFY(gruppeAufDerAblage());
        // After the cut no block is left to copy, so Kopieren is disabled.
        QVERIFY(!f.action(Befehl::Kopieren)->isEnabled());
        f.action(Befehl::Rueckgaengig)->trigger();
        QCOMPARE(beschreiben(w->dokument().komponenten()), vorher);
        f.action(Befehl::Wiederherstellen)->trigger();
        QVERIFY(w->dokument().komponenten().isEmpty());
        f.taste(w, Qt::Key_V);
        QCOMPARE(w->dokument().komponenten().size(), 3);
        // Only the first, refused cut asked anything; the cut, the undo, the redo and the paste
        // after it asked nothing.
        QCOMPARE(f.ask.messages().size(), 1);
    }

    void commandsAreEnabledExactlyWhenTheyCanAct()
    {
        Fixture f;
        QAction *kopieren = f.action(Befehl::Kopieren);
        QAction *ausschneiden = f.action(Befehl::Ausschneiden);
        QAction *einfuegen = f.action(Befehl::Einfuegen);
        TMDIChild *w = f.neu();
        // A new window has no selection and the clipboard no group, so all three commands are off.
        QVERIFY(!kopieren->isEnabled());
        QVERIFY(!ausschneiden->isEnabled());
        QVERIFY(!einfuegen->isEnabled());
        f.dreiBloecke(w);
        f.klick(w, "ID3");
        QVERIFY(kopieren->isEnabled());
        QVERIFY(ausschneiden->isEnabled());
        // Plain text on the clipboard is nothing a diagram can paste.
        QApplication::clipboard()->setText("Text");
        QVERIFY(!einfuegen->isEnabled());
        f.taste(w, Qt::Key_C);
        // Ctrl+C put the group on the clipboard, which enables Einfuegen again.
        QVERIFY(einfuegen->isEnabled());
        // The tool bar's buttons follow their commands.
        QWidget *knopf = f.main()->toolBar1()->widgetForAction(einfuegen);
        QVERIFY(knopf && knopf->isEnabled());
        // The block's context menu offers copying.
        QVERIFY(f.main()->componentMenu()->actions().contains(kopieren));
    }

    void aFocusedTextFieldKeepsItsOwnCopyAndPaste()
    {
        Fixture f;
        TMDIChild *w = f.dreiBloeckeKopiert();
        // The field is a child of the project panel, which owns it.
        auto *feld = new QLineEdit("Hallo Welt", f.main()->projectPanel());
        feld->show();
        feld->setFocus();
        // The focus change is asynchronous, hence QTRY_COMPARE.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(feld));
        feld->setSelection(0, 5);
        QTest::keyClick(feld, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Hallo"));
        // The field's own copy replaced the block group on the clipboard.
        QVERIFY(!gruppeAufDerAblage());
        feld->setCursorPosition(10);
        // The cursor is at the end of the ten characters, so the paste appends "Hallo".
        QTest::keyClick(feld, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(feld->text(), QStringLiteral("Hallo WeltHallo"));
        // The menu command acts on the field as well, never on the blocks.
        feld->selectAll();
        f.action(Befehl::Ausschneiden)->trigger();
        // Cutting the whole selection empties the field, while the three blocks and their
        // selection stay.
        QCOMPARE(feld->text(), QString());
        QCOMPARE(w->dokument().komponenten().size(), 3);
        QCOMPARE(w->interaktion().ausgewaehlte().size(), 3);
    }

    void clipboardDataThatIsNoGroupIsIgnored_data()
    {
        QTest::addColumn<QByteArray>("daten");
        QTest::newRow("empty") << QByteArray();
        // The length is given as 20 so the embedded zero bytes stay in the array.
        QTest::newRow("garbage") << QByteArray("\xff\x0a\x00GRUPPE\x00\x30\x10\x05\x00\x00\x00TPF0\x01", 20);
        QTest::newRow("random") << QByteArray(3000, '\xa5');
    }
    void clipboardDataThatIsNoGroupIsIgnored()
    {
        QFETCH(QByteArray, daten);
        Fixture f;
        TMDIChild *w = f.neu();
        f.dreiBloecke(w);
        // The clipboard takes ownership of mime in setMimeData().
        auto *mime = new QMimeData;
        mime->setData(KomponentenGruppe::MimeTyp, daten);
        QApplication::clipboard()->setMimeData(mime);
        const int schritte = w->dokument().undoStack().count();
        f.taste(w, Qt::Key_V);
        QCOMPARE(w->dokument().komponenten().size(), 3);
        QCOMPARE(w->dokument().undoStack().count(), schritte);
        // Nothing is asked: such data is dropped silently, with no block and no undo step added.
        QCOMPARE(f.ask.asked.size(), 0);
    }
};

QTEST_MAIN(TstZwischenablage)
#include "tst_zwischenablage.moc"
