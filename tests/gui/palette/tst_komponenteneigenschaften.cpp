/*
 * Tests the component properties window against a diagram document. Each slot builds its own
 * Props: two placed blocks, the picture and function pickers, and the shown dialog. A slot presses
 * blocks through the fixture, types or clicks in the dialog's fields, and then compares the stored
 * values of the pressed block, its sibling and the template. Several slots also check that the
 * scripted asker saw no question, that an edit becomes an undo step in the document that owns the
 * block, and that the dialog goes blank and ignores input once its block or window is gone.
 */
#include "diagramfixture.h"
#include "propertiesfixture.h"

#include "gui/common/spinedit.h"
#include "gui/palette/tformbildauswahl.h"
#include "gui/palette/tformfunktionsauswahl.h"
#include "gui/palette/tformkomponenteneigenschaften.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QToolButton>
#include <QUndoStack>

#include <memory>

namespace {

using Dialog = TFormKomponentenEigenschaften;

// Points relative to a block. kBody presses the block itself. kOutput presses its output, and is
// the first click of a wire before an input point is clicked.
const QPoint kBody(17, 27);
const QPoint kOutput(17, 50);

// A document window with the blocks ID1 and ID2 placed from the fixture's
// template (two inputs, picture UND.bmp), the pickers on a picture and a
// functions directory, and the properties window installed and shown. ID1 was
// pressed last.
struct Props
{
    // The fixture must come first, because dirs is initialised from f.settings and members are
    // initialised in declaration order.
    Fixture f;
    PickerDirectories dirs{f.settings};
    // The three windows are destroyed in reverse declaration order, so the dialog goes before the
    // pickers it was given pointers to, and all three go before the fixture.
    std::unique_ptr<TFormBildauswahl> bildauswahl;
    std::unique_ptr<TFormFunktionsauswahl> funktionsauswahl;
    std::unique_ptr<Dialog> dialog;
    // Filled by the constructor from f.place. A test that deletes a block must not use these
    // afterwards, which is why the deletion test keeps a QPointer instead.
    TKomponente *id1 = nullptr;
    TKomponente *id2 = nullptr;

    Props()
    {
        // The template is set up before anything is placed, so both blocks start with F_UND.bas,
        // UND.bmp and the picture loaded from the pictures directory.
        f.vorlage.setFunktionsaufruf("F_UND.bas");
        f.vorlage.setBitmapdatei("UND.bmp");
        f.vorlage.bildLaden(dirs.bilder);

        bildauswahl = std::make_unique<TFormBildauswahl>(f.settings, f.ask);
        funktionsauswahl = std::make_unique<TFormFunktionsauswahl>(f.settings, f.ask);
        dialog = std::make_unique<Dialog>(f.settings, f.ask, f.commands);
        // The pickers are handed over before any button is pressed, so SpeedButton1 and
        // SpeedButton2 have a window to open.
        dialog->setAuswahlfenster(bildauswahl.get(), funktionsauswahl.get());

        id1 = f.place(20, 20);
        id2 = f.place(120, 150);
        // ID2 is pressed before ID1, so the dialog starts on ID1, as every test assumes.
        f.click(id2, kBody);
        f.click(id1, kBody);
        dialog->show();
        dialog->activateWindow();
        // Waits until the dialog is the active window, so later key clicks reach its fields.
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    }

    // Row numbers of the input editors the dialog currently shows, e.g. {1, 2} for a block with
    // two inputs.
    QList<int> visibleRows() const { return shownInputRows(*dialog); }
};

} // namespace

class TstKomponentenEigenschaften : public QObject
{
    Q_OBJECT
private slots:
    void layoutAndTabOrder()
    {
        Props p;
        Dialog &d = *p.dialog;
        QCOMPARE(d.windowTitle(), QString("Komponenteneigenschaften"));
        // Input editors sit 20 pixels apart from 176 down, so editor 3 must be at 176 + 40 = 216.
        QCOMPARE(d.EditBitmap->geometry().top(), 101);
        QCOMPARE(d.CheckBox1->text(), QString("Parameter"));
        QCOMPARE(d.Edit24->text(), QString("Parameternummer"));
        QVERIFY(!d.Edit25->isEnabled());
        QCOMPARE(d.Edit2->geometry(), QRect(121, 0, 190, 20));
        for (int k = 1; k <= 8; ++k)
            QCOMPARE(d.eingangEditor(k)->geometry().top(), 176 + 20 * (k - 1));
        grabIfAsked(&d, "komponenteneigenschaften");

        // Clicking the description field puts focus at the start of the tab chain walked below.
        QTest::mouseClick(d.Edit4, Qt::LeftButton);
        const QList<QWidget *> order{d.SpinEditEingangszahl, d.Edit23, d.SpinEditIndex, d.EditBitmap,
                                     d.eingangEditor(1), d.eingangEditor(2), d.Edit2, d.CheckBox1};
        for (QWidget *next : order) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            // A spin edit may pass focus to an inner child, so landing inside the expected widget
            // also counts.
            QVERIFY2(next->hasFocus() || next->isAncestorOf(QApplication::focusWidget()), qPrintable(next->objectName()));
        }
        QCOMPARE(d.palette().color(QPalette::Window), QApplication::palette().color(QPalette::Window));
        // The name and input fields use the dialog's button colour as their base colour.
        QCOMPARE(d.Edit2->palette().color(QPalette::Base), d.palette().color(QPalette::Button));
        QCOMPARE(d.eingangEditor(2)->palette().color(QPalette::Base), d.palette().color(QPalette::Button));
    }

    void followsThePressedBlock()
    {
        Props p;
        Dialog &d = *p.dialog;
        QCOMPARE(d.Edit2->text(), QString("ID1"));
        // ID2 is changed directly on the block before it is pressed, so the fields below can only
        // come from reading the block at press time.
        p.id2->setBeschreibung("Zweiter Block");
        p.id2->setEingangszahl(1);
        p.id2->setParameternummer(7);
        p.id2->setParameter(true);
        p.f.click(p.id2, kBody);
        QCOMPARE(d.Edit2->text(), QString("ID2"));
        QCOMPARE(d.Edit4->text(), QString("Zweiter Block"));
        QCOMPARE(d.Edit23->text(), QString("F_UND.bas"));
        QCOMPARE(d.EditBitmap->text(), QString("UND.bmp"));
        QCOMPARE(d.Edit25->text(), QString("7"));
        QVERIFY(d.CheckBox1->isChecked());
        // With one input set, only row 1 is shown.
        QCOMPARE(p.visibleRows(), QList<int>{1});
        QCOMPARE(d.eingangEditor(1)->text(), QString("Eingang A"));
        // A hidden window is refreshed too, and stays hidden.
        d.hide();
        p.f.click(p.id1, kBody);
        QVERIFY(!d.isVisible());
        QCOMPARE(d.Edit2->text(), QString("ID1"));
        QCOMPARE(p.visibleRows(), (QList<int>{1, 2}));
        QVERIFY(!d.CheckBox1->isChecked());
        // "Komponenten-Eigenschaften" shows it.
        p.f.commands.KomponentenEigenschaften();
        QVERIFY(d.isVisible());
        QVERIFY(p.f.ask.asked.isEmpty());
    }

    void textFieldsWriteAtOnce_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::newRow("description") << "Edit4" << "Freigabe der T\u00fcr";
        QTest::newRow("input 1") << "Edit8" << "Taster";
        // An empty text checks that clearing a field is stored too; its one-character prefix is
        // also empty.
        QTest::newRow("input 2") << "Edit10" << "";
        QTest::newRow("function") << "Edit23" << "F_ODER.bas";
    }
    void textFieldsWriteAtOnce()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        Props p;
        auto *edit = p.dialog->findChild<QLineEdit *>(field);
        QVERIFY(edit);
        // Maps the field's object name to the block value it writes. Any name not listed falls
        // back to the function call, which covers Edit23.
        const auto stored = [&](const TKomponente *k) -> QString {
            if (field == "Edit4")
                return k->beschreibung();
            if (field == "Edit8")
                return k->eingangBeschreibung(1);
            if (field == "Edit10")
                return k->eingangBeschreibung(2);
            return k->funktionsaufruf();
        };
        // Taken before typing. ID2 and the template must still hold this value at the end, so
        // writes reach only the pressed block.
        const QString sibling = stored(p.id2);
        // The first character alone must already be stored, so fields write on each keystroke and
        // not when focus leaves. For "Taster", the block holds "T" after this line.
        typeOver(edit, typed.left(1));
        QCOMPARE(stored(p.id1), typed.left(1));
        typeOver(edit, typed);
        QCOMPARE(stored(p.id1), typed);
        QCOMPARE(stored(p.id2), sibling);
        QCOMPARE(stored(&p.f.vorlage), sibling);
    }

    void rename()
    {
        Props p;
        Dialog &d = *p.dialog;
        // ID2's first input is fed by ID1.
        p.f.click(p.id1, kOutput);
        // Point (9, 5) is ID2's first input, so these two clicks draw one wire from ID1.
        p.f.click(p.id2, QPoint(9, 5));
        QCOMPARE(p.id2->eingangQuelle(1), QString("ID1"));
        QCOMPARE(p.f.dok().draehte().size(), 1);
        p.f.click(p.id1, kBody);
        p.dialog->activateWindow();

        // Each keystroke is a rename attempt. The field "ID1" plus "0" renames the block to ID10,
        // and the document window's current component follows.
        typeAtEnd(d.Edit2, "0");
        QCOMPARE(p.id1->name(), QString("ID10"));
        QCOMPARE(p.f.window->aktuelleKomponente(), QString("ID10"));
        // The wire to ID2 is gone; its input still names the old name.
        QCOMPARE(p.id2->eingangQuelle(1), QString("ID1"));
        QCOMPARE(p.f.dok().draehte().size(), 0);
        QVERIFY(p.f.ask.asked.isEmpty());

        // A name another block has: refused, the block keeps its name, and the
        // next keystroke still acts on it.
        p.f.dok().umbenennen(p.id2, "ID101");
        typeAtEnd(d.Edit2, "1");
        QCOMPARE(p.id1->name(), QString("ID10"));
        QCOMPARE(p.f.ask.messages(), QStringList{"Eine Komponente mit der Bezeichnung ID101 existiert bereits"});
        typeAtEnd(d.Edit2, "2");
        QCOMPARE(p.id1->name(), QString("ID1012"));
        QCOMPARE(p.f.window->aktuelleKomponente(), QString("ID1012"));

        // Not an identifier.
        typeOver(d.Edit2, "9");
        QCOMPARE(p.id1->name(), QString("ID1012"));
        QCOMPARE(p.f.ask.messages().last(), QString("'9' ist kein g\u00fcltiger Komponentenname"));
    }

    void index_data()
    {
        QTest::addColumn<QString>("typed");
        // One expected index per typed character, checked after that keystroke.
        QTest::addColumn<QList<int>>("stored"); // after each keystroke
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("messages");
        QTest::newRow("150") << "150" << QList<int>{1, 15, 150} << "150" << 0;
        // Values are clamped to ±32000 as soon as they pass the limit: 9, 99, 999, 9999, then
        // 99999 becomes 32000, and the field shows the clamped value.
        QTest::newRow("above the limit") << "99999" << QList<int>{9, 99, 999, 9999, 32000} << "32000" << 0;
        // The lone "-" stores nothing and raises the one message. -40000 then clamps to -32000.
        QTest::newRow("below the limit") << "-40000" << QList<int>{0, -4, -40, -400, -4000, -32000} << "-32000" << 1;
        QTest::newRow("lone minus") << "-" << QList<int>{0} << "-" << 1;
    }
    void index()
    {
        QFETCH(QString, typed);
        QFETCH(QList<int>, stored);
        QFETCH(QString, shown);
        QFETCH(int, messages);
        Props p;
        SpinEdit *spin = p.dialog->SpinEditIndex;
        // Empties the field first; an empty field leaves the index at 0.
        typeOver(spin, QString());
        QCOMPARE(p.id1->index(), 0); // an empty field changes nothing
        for (qsizetype i = 0; i < typed.size(); ++i) {
            typeText(spin, typed.mid(i, 1));
            QCOMPARE(p.id1->index(), stored[i]);
        }
        QCOMPARE(spin->editText(), shown);
        QCOMPARE(p.f.ask.messages().size(), messages);
        if (messages)
            QCOMPARE(p.f.ask.messages().first(), QString("'-' ist keine g\u00fcltige ganze Zahl"));
        // Only the pressed block's index ever changes.
        QCOMPARE(p.id2->index(), 0);
    }

    void noIndexRowWithoutLabel()
    {
        Props p;
        // A block without an index label hides both the spin edit and the label. Pressing a block
        // that has a label brings them back.
        p.id2->setIndexbezeichnung(QString());
        p.f.click(p.id2, kBody);
        QVERIFY(p.dialog->SpinEditIndex->isHidden());
        QVERIFY(p.dialog->EditIndexbezeichnung->isHidden());
        p.f.click(p.id1, kBody);
        QVERIFY(!p.dialog->SpinEditIndex->isHidden());
        QCOMPARE(p.dialog->EditIndexbezeichnung->text(), QString("Index"));
    }

    void inputCountKeepsWhatLiesAbove()
    {
        Props p;
        Dialog &d = *p.dialog;
        typeOver(d.SpinEditEingangszahl, "3");
        QCOMPARE(p.visibleRows(), (QList<int>{1, 2, 3}));
        // This text in row 3 must survive the row being hidden and shown again below.
        typeOver(d.eingangEditor(3), "dritter");
        // ID2 feeds inputs 2 and 3 of ID1.
        p.f.click(p.id2, kOutput);
        // With three inputs, (17, 5) and (29, 5) are ID1's inputs 2 and 3.
        p.f.click(p.id1, QPoint(17, 5));
        p.f.click(p.id2, kOutput);
        p.f.click(p.id1, QPoint(29, 5));
        QCOMPARE(p.id1->eingangQuelle(2), QString("ID2"));
        QCOMPARE(p.id1->eingangQuelle(3), QString("ID2"));
        QCOMPARE(p.f.dok().draehte().size(), 2);
        p.dialog->activateWindow();

        // Dropping to one input hides rows 2 and 3 and removes their wires. Going back to three
        // restores both the text and the two wires, so the sources outlive the hidden rows.
        typeOver(d.SpinEditEingangszahl, "1");
        QCOMPARE(p.id1->eingangszahl(), 1);
        QCOMPARE(p.visibleRows(), QList<int>{1});
        QCOMPARE(p.f.dok().draehte().size(), 0);
        typeOver(d.SpinEditEingangszahl, "3");
        QCOMPARE(p.visibleRows(), (QList<int>{1, 2, 3}));
        QCOMPARE(d.eingangEditor(3)->text(), QString("dritter"));
        QCOMPARE(p.f.dok().draehte().size(), 2);

        // Above the maximum: the maximum at once.
        typeOver(d.SpinEditEingangszahl, "9");
        QCOMPARE(d.SpinEditEingangszahl->editText(), QString("8"));
        QCOMPARE(p.id1->eingangszahl(), 8);
        QCOMPARE(p.visibleRows().size(), 8);
        QTest::keyClick(d.SpinEditEingangszahl, Qt::Key_Down);
        QCOMPARE(p.id1->eingangszahl(), 7);
        QCOMPARE(p.id2->eingangszahl(), 2);
        QVERIFY(p.f.ask.asked.isEmpty());
    }

    void parameterCheckBox()
    {
        Props p;
        // Each click toggles the parameter flag of the shown block only.
        QTest::mouseClick(p.dialog->CheckBox1, Qt::LeftButton);
        QVERIFY(p.id1->parameter());
        QVERIFY(!p.id2->parameter());
        QTest::mouseClick(p.dialog->CheckBox1, Qt::LeftButton);
        QVERIFY(!p.id1->parameter());
    }

    void pictureOfOneBlockOnly()
    {
        Props p;
        QString preselected;
        // Scripts the picker to return ODER.bmp through "accept" and to record the file it was
        // opened with.
        answerPicker(p.bildauswahl.get(), "ODER.bmp", "accept", &preselected);
        QTest::mouseClick(p.dialog->SpeedButton1, Qt::LeftButton);
        QCOMPARE(preselected, QString("UND.bmp"));
        QCOMPARE(p.id1->bitmapdatei(), QString("ODER.bmp"));
        // The new picture is loaded for ID1 alone, so pixel (5, 5) turns blue there while ID2 and
        // the template stay red.
        QCOMPARE(p.id1->bild().pixelColor(5, 5), QColor(Qt::blue));
        QCOMPARE(p.dialog->EditBitmap->text(), QString("ODER.bmp"));
        // The template and the other block keep theirs.
        QCOMPARE(p.id2->bitmapdatei(), QString("UND.bmp"));
        QCOMPARE(p.id2->bild().pixelColor(5, 5), QColor(Qt::red));
        QCOMPARE(p.f.vorlage.bild().pixelColor(5, 5), QColor(Qt::red));

        // The picker preselects what the picture field says; "übernehmen"
        // without a file changes nothing.
        p.dialog->EditBitmap->setText("FEHLT.bmp");
        answerPicker(p.bildauswahl.get(), QString(), "accept", &preselected);
        QTest::mouseClick(p.dialog->SpeedButton1, Qt::LeftButton);
        // The picker is opened with nothing preselected for FEHLT.bmp, and accepting without a
        // file keeps ODER.bmp.
        QCOMPARE(preselected, QString());
        QCOMPARE(p.id1->bitmapdatei(), QString("ODER.bmp"));
        QVERIFY(p.f.ask.asked.isEmpty());
    }

    void functionFile()
    {
        Props p;
        QString preselected;
        // Same flow as the picture picker. The preselection is the block's current function call,
        // and only ID1 changes.
        answerPicker(p.funktionsauswahl.get(), "F_ODER.bas", "accept", &preselected);
        QTest::mouseClick(p.dialog->SpeedButton2, Qt::LeftButton);
        QCOMPARE(preselected, QString("F_UND.bas"));
        QCOMPARE(p.id1->funktionsaufruf(), QString("F_ODER.bas"));
        QCOMPARE(p.dialog->Edit23->text(), QString("F_ODER.bas"));
        QCOMPARE(p.id2->funktionsaufruf(), QString("F_UND.bas"));
    }

    void nothingHappensWithoutTheComponent_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("component deleted") << "delete";
        QTest::newRow("deletion undone, then placing undone") << "undo";
        QTest::newRow("window closed") << "close";
        QTest::newRow("other window active") << "other";
    }
    void nothingHappensWithoutTheComponent()
    {
        QFETCH(QString, how);
        Props p;
        Dialog &d = *p.dialog;
        // A QPointer becomes null if the block object is destroyed, so the loop below skips it
        // instead of reading a freed block.
        QPointer<TKomponente> id1 = p.id1;
        // Stays null except in the "other" case.
        TKomponente *fremd = nullptr; // a block of another window with the same name
        if (how == "delete") {
            p.f.window->KomponenteLoeschen();
            QVERIFY(!p.f.dok().enthaelt(id1));
        } else if (how == "undo") {
            QUndoStack &stack = p.f.dok().undoStack();
            // Undoing past the deletion also undoes both placings, leaving the document empty.
            while (stack.canUndo())
                stack.undo(); // the two placings are undone as well
            QVERIFY(p.f.dok().komponenten().isEmpty());
        } else if (how == "close") {
            // The scripted No answers the question that closing asks, so the window does close.
            p.f.ask.answers << AskUser::Answer::No;
            QVERIFY(p.f.window->subWindow()->close());
            QVERIFY(!p.f.commands.aktivesDokument());
        } else {
            // The new window is active and holds a block also named ID1. The dialog must not pick
            // it up by name or write into it.
            TMDIChild *other = p.f.neu();
            fremd = p.f.place(10, 10);
            QCOMPARE(fremd->name(), QString("ID1"));
            QCOMPARE(p.f.commands.aktivesDokument(), other);
        }
        // Lets pending updates reach the dialog before it is inspected.
        QCoreApplication::processEvents();
        // The dialog shows nothing and offers nothing to type into.
        QCOMPARE(d.Edit4->text(), QString());
        QCOMPARE(d.Edit2->text(), QString());
        QVERIFY(!d.Edit4->isEnabled());
        QVERIFY(!d.CheckBox1->isEnabled());
        // Every kind of input is tried, and FormShow is called again. None of it may raise a
        // message or change any block.
        d.activateWindow();
        typeOver(d.Edit4, "neu");
        typeOver(d.Edit2, "ID7");
        typeOver(d.SpinEditEingangszahl, "5");
        QTest::mouseClick(d.CheckBox1, Qt::LeftButton);
        d.FormShow();
        QVERIFY(p.f.ask.messages().isEmpty());
        // Checks the old ID1 if it still exists and the other window's ID1 if one was placed.
        for (TKomponente *k : {id1.data(), fremd}) {
            if (!k)
                continue;
            QCOMPARE(k->beschreibung(), QString("Und"));
            QCOMPARE(k->name(), QString("ID1"));
            QCOMPARE(k->eingangszahl(), 2);
            QVERIFY(!k->parameter());
        }
        // Only after a plain deletion does ID2 remain, and it must be untouched too.
        if (how == "delete") {
            QCOMPARE(p.id2->beschreibung(), QString("Und"));
            QCOMPARE(p.id2->name(), QString("ID2"));
        }
    }

    // The dialog follows the active window: a block pressed in window B is
    // shown and edited there, and window A's block keeps its values.
    void followsTheActiveWindow()
    {
        Props p;
        Dialog &d = *p.dialog;
        TMDIChild *a = p.f.window;
        TMDIChild *b = p.f.neu();
        TKomponente *fremd = p.f.place(10, 10);
        // Sets the description through the document, so the dialog must read it from the block
        // when it is pressed.
        p.f.dok().eigenschaftSetzen(fremd, DiagrammDokument::Eigenschaft::Beschreibung, QString("Oder"));
        p.f.click(fremd, kBody);
        QCOMPARE(d.Edit4->text(), QString("Oder"));
        d.activateWindow();
        typeOver(d.Edit4, "Licht");
        QCOMPARE(fremd->beschreibung(), QString("Licht"));
        QCOMPARE(p.id1->beschreibung(), QString("Und"));
        // Back to A: its current block is shown again.
        p.f.area.setActiveSubWindow(a->subWindow());
        QCOMPARE(d.Edit4->text(), QString("Und"));
        QCOMPARE(d.gezeigteKomponente(), p.id1);
        // Typing into one field is one step; undo in B brings the old text back.
        QCOMPARE(b->dokument().undoStack().undoText(), QString("Beschreibung ändern"));
        b->dokument().undoStack().undo();
        QCOMPARE(fremd->beschreibung(), QString("Oder"));
    }

    // An edit in the dialog marks the document: closing then asks.
    void dialogEditMarksTheDocumentAndClosingAsks()
    {
        Props p;
        // Starts from a saved state, so any change seen next comes from the dialog edit.
        p.f.dok().alsGespeichertMarkieren();
        QVERIFY(!p.f.window->geaendert());
        typeOver(p.dialog->eingangEditor(2), "Takt");
        QCOMPARE(p.id1->eingangBeschreibung(2), QString("Takt"));
        QVERIFY(p.f.window->geaendert());
        // Cancel answers the save question, so the close is refused.
        p.f.ask.answers << AskUser::Answer::Cancel;
        QVERIFY(!p.f.window->subWindow()->close());
        QCOMPARE(p.f.ask.asked.size(), 1);
        QVERIFY(p.f.ask.asked.constLast().text.endsWith("speichern?"));
        // Undone back to the saved state, it closes without a question.
        p.f.dok().undoStack().undo();
        QVERIFY(!p.f.window->geaendert());
        QVERIFY(p.f.window->subWindow()->close());
        QCOMPARE(p.f.ask.asked.size(), 1);
    }
};

// Creates the application object and runs every private slot as a test. The moc include is needed
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TstKomponentenEigenschaften)
#include "tst_komponenteneigenschaften.moc"
