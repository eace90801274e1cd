/*
 * Tests the menu editor window against a MenueFixture. It covers the start layout, tree editing
 * through the tool buttons, fields that write into the selected entry with undo, drag and drop
 * inside the tree, saving and reading the menu files, project switches, walking the tree with the
 * preview keys, and the preview display under a fixed clock. Most tests call f.zeigen() before
 * touching the window, because the menu is read only when the window first shows. Helper functions
 * such as baumAusText and baumText build and describe the tree as text like "A(A1,A2),B", where
 * parentheses hold the children.
 */
#include "core/menu/menuedateien.h"
#include "gui/menu/tpanel1.h"
#include "menuefixture.h"
#include "modalhelper.h"
#include "dateigrenze.h"
#include "menuebaumtext.h"
#include "testfiles.h"

#include <QDrag>
#include <QLabel>
#include <QMimeData>
#include <QTimer>
#include <QToolBar>
#include <QUndoStack>

namespace {

// Only direct child labels are collected, so labels inside nested containers do not appear in the
// list.
QStringList beschriftungen(const QWidget *panel)
{
    QStringList texte;
    for (const QLabel *label : panel->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
        texte << label->text();
    return texte;
}

QStringList eintraege(const QComboBox *box)
{
    QStringList texte;
    for (int i = 0; i < box->count(); ++i)
        texte << box->itemText(i);
    return texte;
}

} // namespace

class TstFormMenue : public QObject
{
    Q_OBJECT
private slots:
    // Sets the default locale to German before each test, so number text such as "1,5" is read
    // under German rules whatever the machine's locale.
    void init() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }

    void windowAndStartState()
    {
        MenueFixture f;
        TFormMenue *m = f.menue();
        QCOMPARE(m->windowTitle(), QStringLiteral("FormMenue[*]"));
        // Before the first showing, the editor sits 100 pixels right of and below the main window.
        QCOMPARE(m->pos(), f.hauptfenster.pos() + QPoint(100, 100));
        QVERIFY(!m->Panel1->isEnabled());
        QVERIFY(!m->Panel2->isEnabled());
        QVERIFY(!m->Edit5->isEnabled());
        QVERIFY(m->Edit1->isEnabled());
        QVERIFY(m->Edit1->font().fixedPitch());
        QCOMPARE(m->Label11->text(), QStringLiteral("1234567812345678"));
        QCOMPARE(m->Label12->text(), QStringLiteral("1234567812345678"));
        QCOMPARE(beschriftungen(m->Panel2),
                 (QStringList{QString::fromUtf8("Nenü Nr.:"), "Parameter Nr.", "Komponente", "Modul", "Parameter Typ",
                              "Maximalwert", "Minimalwert", "Schrittweite", "Vorgabewert"}));
        // The parameter types window handed its list over at start.
        QCOMPARE(eintraege(m->ComboBox1), (QStringList{"Integer", "Text", "Temperatur", "EinAusAuto"}));
        QCOMPARE(m->SpeedButtonParametertypbearbeiten->toolTip(), QStringLiteral("Parametertypen bearbeiten"));
        QCOMPARE(m->ToolButtonNeu->toolTip(), QString::fromUtf8("Neue Zelle einfügen"));
        QCOMPARE(m->ToolBarOben->actions().size(), 3);
        QCOMPARE(m->ToolBarUnten->actions().size(), 4);
        const QList<QToolButton *> knoepfe{m->SpeedButton1, m->SpeedButton2, m->SpeedButton4, m->SpeedButton3};
        // Every tool button either has an icon or is hidden in the window.
        for (QToolButton *b : m->findChildren<QToolButton *>())
            QVERIFY2(!b->icon().isNull() || !b->isVisibleTo(m), qPrintable(b->objectName()));
        // The window it belongs to is placed after the windows exist: the
        // first showing follows it.
        f.hauptfenster.move(230, 170);
        // ESC, OK, Plus, Minus from top to bottom.
        f.zeigen();
        // The main window was moved to (230, 170) before the first showing, so the editor follows
        // it to (230 + 100, 170 + 100).
        QCOMPARE(m->pos(), QPoint(330, 270));
        for (int i = 1; i < knoepfe.size(); ++i)
            QVERIFY(knoepfe[i - 1]->geometry().top() < knoepfe[i]->geometry().top());
        QCOMPARE(m->size(), QSize(620, 500));
        QVERIFY(!m->PanelTasten->isVisible());
        QCOMPARE(m->PanelTasten->property("Count").toInt(), 0);
        QCOMPARE(m->TreeView1->indentation(), 19);
        QCOMPARE(m->TreeView1->editTriggers(), QAbstractItemView::NoEditTriggers);
        QVERIFY(m->Timer1->isActive());
        QCOMPARE(m->Timer1->interval(), 500);
        // Showing it again gives it its size back.
        m->hide();
        // The window is resized while hidden, so the test can see that zeigen, not resize
        // handling, sets the 620 x 500 size again.
        m->resize(300, 200);
        m->zeigen();
        QVERIFY(m->isVisible());
        QCOMPARE(m->size(), QSize(620, 500));
    }

    void builtInTypesUntilAListIsHandedOver()
    {
        // With an empty type list handed over, the user gets one message naming
        // Parametertypen.txt, and the combo box falls back to the built-in type names.
        MenueFixture f(QStringList{});
        QCOMPARE(f.ask.messages().size(), 1);
        QVERIFY(f.ask.messages().first().contains("Parametertypen.txt"));
        QCOMPARE(eintraege(f.menue()->ComboBox1), eingebauteTypnamen());
    }

    void newEntryPlacement_data()
    {
        QTest::addColumn<QString>("auswahl"); // clicked before "new"; empty: nothing
        QTest::addColumn<QString>("ergebnis");
        QTest::newRow("nothing selected") << "" << "A(A1,A2),B,Neu";
        QTest::newRow("top-level selected") << "A" << "A(A1,A2),B,Neu";
        // With a child selected, the new entry is appended after the child's last sibling, not
        // right after A1.
        QTest::newRow("child selected") << "A1" << "A(A1,A2,Neu),B";
    }
    void newEntryPlacement()
    {
        QFETCH(QString, auswahl);
        QFETCH(QString, ergebnis);
        MenueFixture f;
        f.zeigen();
        baumAusText(f.modell(), "A(A1,A2),B");
        f.menue()->TreeView1->expandAll();
        if (!auswahl.isEmpty())
            f.klicken(knotenNamens(f.modell(), auswahl));
        f.klicken(f.menue()->ToolButtonNeu);
        QCOMPARE(baumText(f.modell()), ergebnis);
        MenueKnoten *neu = f.menue()->ausgewaehlt();
        QVERIFY(neu);
        QCOMPARE(neu->text(), QStringLiteral("Neu"));
        QCOMPARE(f.menue()->Edit5->text(), QStringLiteral("Neu"));
        // A new entry starts as "Neu" with type Text and step width 1. Both panels open and the
        // description field gets focus, so typing names it at once.
        QCOMPARE(f.menue()->ComboBox1->currentText(), QStringLiteral("Text"));
        QCOMPARE(f.menue()->SpinEdit3->editText(), QStringLiteral("1"));
        QVERIFY(f.menue()->Panel1->isEnabled() && f.menue()->Panel2->isEnabled() && f.menue()->Edit5->isEnabled());
        QCOMPARE(QApplication::focusWidget(), f.menue()->Edit5);
    }

    // Every field stores into the selected entry; selecting another node
    // fills the fields from its entry.
    void fieldsEditTheSelectedEntry()
    {
        MenueFixture f;
        f.zeigen();
        TFormMenue *m = f.menue();
        MenueKnoten *erster = f.zweiEintraegeErsterGewaehlt();
        // Edit1 and Edit2 map to zeile1 and zeile2, Edit3 to komponente, and Edit6 to modul.
        // SpinEdit1 to SpinEdit4 map to the maximum, minimum, step width and default value.
        f.tippen(m->Edit1, "Heizung");
        f.tippen(m->Edit2, "Soll");
        f.tippen(m->Edit3, "ID4");
        f.tippen(m->Edit6, "Heizung.QZ1");
        f.tippen(m->ComboBox1->lineEdit(), "Integer");
        f.tippen(m->SpinEdit1, "30");
        f.tippen(m->SpinEdit2, "-5");
        f.tippen(m->SpinEdit3, "10");
        f.tippen(m->SpinEdit4, "21");
        const Menueeintrag &e = erster->eintrag();
        QCOMPARE(e.zeile1(), QStringLiteral("Heizung"));
        QCOMPARE(e.zeile2(), QStringLiteral("Soll"));
        QCOMPARE(e.komponente(), QStringLiteral("ID4"));
        QCOMPARE(e.modul(), QStringLiteral("Heizung.QZ1"));
        QCOMPARE(m->Edit6->toolTip(), QStringLiteral("Heizung.QZ1"));
        QCOMPARE(e.typ(), QStringLiteral("Integer"));
        QCOMPARE(e.zahl(MenueFeld::Maximalwert), 30);
        QCOMPARE(e.zahl(MenueFeld::Minimalwert), -5);
        QCOMPARE(e.zahl(MenueFeld::Schrittweite), 10);
        QCOMPARE(e.zahl(MenueFeld::Vorgabewert), 21);
        // The other entry kept its start values, and shows them.
        f.klicken(f.modell().wurzel(1));
        // The second entry still equals a default-constructed Menueeintrag, which the fields show
        // as "Zeile1" and "0".
        QCOMPARE(f.modell().wurzel(1)->eintrag(), Menueeintrag());
        QCOMPARE(m->Edit1->text(), QStringLiteral("Zeile1"));
        QCOMPARE(m->SpinEdit1->editText(), QStringLiteral("0"));
        f.klicken(erster);
        QCOMPARE(m->Edit2->text(), QStringLiteral("Soll"));
        QCOMPARE(m->SpinEdit2->editText(), QStringLiteral("-5"));
        QCOMPARE(m->ComboBox1->currentText(), QStringLiteral("Integer"));
    }

    // Typing into a field is one step; an undo selects the entry it changed
    // and shows its fields as the step left them; the title's changed mark
    // follows the stack; "Komponente ins Menü kopieren" is one step.
    void undoShowsTheEntryItChanged()
    {
        MenueFixture f;
        f.zeigen();
        TFormMenue *m = f.menue();
        MenueKnoten *erster = f.zweiEintraegeErsterGewaehlt();
        // Marking the model unchanged sets the clean point, so the changed mark must vanish
        // exactly when the stack returns to this index.
        f.modell().setGeaendert(false);
        QVERIFY(!m->isWindowModified());
        QUndoStack &stapel = f.modell().undoStack();
        const int vorher = stapel.index();
        f.tippen(m->Edit1, "Heizung");
        f.tippen(m->SpinEdit1, "30");
        // Each tippen call adds exactly one undo step, here one for Edit1 and one for SpinEdit1.
        QCOMPARE(stapel.index(), vorher + 2);
        QVERIFY(m->isWindowModified());
        // Another node is selected before undoing, so the test can see that undo switches the
        // selection back to the changed entry.
        f.klicken(f.modell().wurzel(1));
        stapel.undo();
        QCOMPARE(m->ausgewaehlt(), erster);
        QCOMPARE(m->SpinEdit1->editText(), QStringLiteral("0"));
        QCOMPARE(m->Edit1->text(), QStringLiteral("Heizung"));
        stapel.undo();
        QCOMPARE(m->Edit1->text(), QStringLiteral("Zeile1"));
        // Back at the index recorded as clean, the title loses its changed mark; redo sets it
        // again.
        QVERIFY(!m->isWindowModified());
        QCOMPARE(stapel.index(), vorher);
        stapel.redo();
        QCOMPARE(m->Edit1->text(), QStringLiteral("Heizung"));
        QCOMPARE(erster->eintrag().zeile1(), QStringLiteral("Heizung"));
        QVERIFY(m->isWindowModified());

        // A deleted entry comes back selected.
        f.klicken(m->ToolButtonLoeschen);
        QCOMPARE(f.modell().wurzelzahl(), 1);
        stapel.undo();
        // The deleted root returns at its old position, index 0, and is selected again.
        QCOMPARE(f.modell().wurzel(0), erster);
        QCOMPARE(m->ausgewaehlt(), erster);

        const int davor = stapel.index();
        m->komponenteUebernehmen("ID3", "Kessel", "a.QZ1");
        QCOMPARE(stapel.index(), davor + 1);
        QCOMPARE(stapel.undoText(), QString::fromUtf8("Komponente ins Menü kopieren"));
        // Copying a component adds one top-level node named by the second argument, after the two
        // existing entries.
        QCOMPARE(baumText(f.modell()), QStringLiteral("Neu,Neu,Kessel"));
        stapel.undo();
        QCOMPARE(baumText(f.modell()), QStringLiteral("Neu,Neu"));
    }

    void longDescriptionShowsInFullUntilSelectedAgain()
    {
        MenueFixture f;
        f.zeigen();
        TFormMenue *m = f.menue();
        MenueKnoten *erster = f.zweiEintraegeErsterGewaehlt();
        // The node keeps the full 35 characters while it is selected. The stored description is
        // cut to 32, "Vorlauftemperatur des Heizkreise", and reselecting shows the cut text in the
        // field and the tree.
        const QString lang = QStringLiteral("Vorlauftemperatur des Heizkreises 2"); // 35 characters
        f.tippen(m->Edit5, lang);
        QCOMPARE(erster->text(), lang);
        QCOMPARE(f.modell().indexVon(erster).data().toString(), lang);
        QCOMPARE(erster->eintrag().beschreibung(), lang.left(32));
        f.klicken(f.modell().wurzel(1));
        f.klicken(erster);
        QCOMPARE(m->Edit5->text(), lang.left(32));
        QCOMPARE(erster->text(), lang.left(32));
    }

    void numberFieldTyping()
    {
        MenueFixture f;
        f.zeigen();
        TFormMenue *m = f.menue();
        f.klicken(m->ToolButtonNeu);
        MenueKnoten *k = m->ausgewaehlt();
        // The maximum is set through the model, so the typing below starts from a known value of
        // 9.
        f.modell().setZahl(k, MenueFeld::Maximalwert, 9);
        m->SpinEdit1->setFocus();
        m->SpinEdit1->selectAll();
        QTest::keyClick(m->SpinEdit1, Qt::Key_Backspace);
        // An empty field and a lone minus sign are not numbers, so the stored 9 stays until "-5"
        // is complete.
        QCOMPARE(k->eintrag().zahl(MenueFeld::Maximalwert), 9); // empty: unchanged
        QTest::keyClick(m->SpinEdit1, '-');
        QCOMPARE(k->eintrag().zahl(MenueFeld::Maximalwert), 9);
        QTest::keyClick(m->SpinEdit1, '5');
        QCOMPARE(k->eintrag().zahl(MenueFeld::Maximalwert), -5);
        f.tippen(m->SpinEdit1, "1,5");
        QCOMPARE(m->SpinEdit1->editText(), QStringLiteral("1,5"));
        // "1,5" stays in the field as typed, but it is not a whole number and stores 0.
        QCOMPARE(k->eintrag().zahl(MenueFeld::Maximalwert), 0);
        f.tippen(m->SpinEdit1, "abc"); // letters are refused by the field
        QCOMPARE(m->SpinEdit1->editText(), QString());
        // The shown-only numbers take no typing.
        QVERIFY(m->SpinEdit6->isReadOnly());
        QVERIFY(m->SpinEdit5->isReadOnly());
    }

    void deleteRemovesTheSubtreeAndSelectsANeighbour()
    {
        MenueFixture f;
        f.zeigen();
        TFormMenue *m = f.menue();
        baumAusText(f.modell(), "A(A1,A2),B");
        m->TreeView1->expandAll();
        f.klicken(knotenNamens(f.modell(), "A"));
        f.klicken(m->ToolButtonLoeschen);
        // Deleting A removes its children A1 and A2 too, and the neighbour B becomes selected and
        // fills the fields.
        QCOMPARE(baumText(f.modell()), QStringLiteral("B"));
        QCOMPARE(m->ausgewaehlt(), knotenNamens(f.modell(), "B"));
        QCOMPARE(m->Edit5->text(), QStringLiteral("B"));
        f.klicken(m->ToolButtonLoeschen);
        QVERIFY(f.modell().istLeer());
        // With the tree empty, nothing is selected, so the fields' panel is disabled and a further
        // delete does nothing.
        QVERIFY(!m->Panel2->isEnabled());
        f.klicken(m->ToolButtonLoeschen); // nothing selected: nothing happens
        QVERIFY(f.modell().istLeer());
    }

    void dropOutcomes_data()
    {
        QTest::addColumn<QString>("gezogen");
        QTest::addColumn<QString>("ort"); // text:X, einzug:X, knopf:X, rechts:X, unten
        QTest::addColumn<QString>("ergebnis");
        // Dropping on a node's text makes the dragged node that node's last child; dropping below
        // all rows appends it at the top level.
        QTest::newRow("on a node's text") << "B" << "text:A2" << "A(A1,A2(B)),C";
        QTest::newRow("below the nodes") << "A1" << "unten" << "A(A2),B,C,A1";
        QTest::newRow("indentation of the first top-level") << "C" << "einzug:A" << "C,A(A1,A2),B";
        // Dropping in a row's indentation inserts the node before that row, among that row's
        // siblings.
        QTest::newRow("indentation of a child") << "C" << "einzug:A2" << "A(A1,C,A2),B";
        QTest::newRow("on its own child") << "A" << "text:A1" << "A(A1,A2),B,C";
        QTest::newRow("on itself") << "B" << "text:B" << "A(A1,A2),B,C";
        QTest::newRow("expand button") << "C" << "knopf:A" << "A(A1,A2),B,C";
        // Dropping onto its own child, onto itself, on an expand button or beside a text leaves
        // the tree unchanged.
        QTest::newRow("right of a text") << "C" << "rechts:B" << "A(A1,A2),B,C";
    }
    void dropOutcomes()
    {
        QFETCH(QString, gezogen);
        QFETCH(QString, ort);
        QFETCH(QString, ergebnis);
        MenueFixture f;
        f.zeigen();
        TFormMenue *m = f.menue();
        MenueBaumansicht *baum = m->TreeView1;
        baumAusText(f.modell(), "A(A1,A2),B,C");
        baum->expandAll();
        MenueKnoten *knoten = knotenNamens(f.modell(), gezogen);
        f.klicken(knoten);
        const QString was = ort.section(':', 0, 0);
        const QModelIndex ziel = f.modell().indexVon(knotenNamens(f.modell(), ort.section(':', 1)));
        QPoint punkt;
        if (was == "text")
            punkt = baum->textRechteck(ziel).center();
        else if (was == "einzug")
            punkt = QPoint(baum->visualRect(ziel).left() - baum->indentation() + 1, baum->visualRect(ziel).top() + 2);
        else if (was == "knopf")
            punkt = baum->knopfRechteck(ziel).center();
        else if (was == "rechts")
            punkt = QPoint(baum->textRechteck(ziel).right() + 20, baum->textRechteck(ziel).center().y());
        else
            punkt = QPoint(20, baum->viewport()->height() - 3);
        // Clearing the changed flag here makes the check after the drop depend only on the drop.
        f.modell().setGeaendert(false);
        // The drag as the tree starts it, dropped at the point.
        QMimeData daten;
        // The data names this process and this tree view, as the view's own drag does. The view
        // accepts only data naming itself.
        daten.setData("application/x-qzedit-menueknoten",
                      QByteArray::number(QCoreApplication::applicationPid()) + ':' + QByteArray::number(quintptr(baum)));
        QDragEnterEvent enter(punkt, Qt::MoveAction, &daten, Qt::LeftButton, {});
        QApplication::sendEvent(baum->viewport(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(punkt, Qt::MoveAction, &daten, Qt::LeftButton, {});
        QApplication::sendEvent(baum->viewport(), &drop);
        QCOMPARE(baumText(f.modell()), ergebnis);
        // The model counts as changed only when the drop actually altered the tree.
        QCOMPARE(f.modell().geaendert(), ergebnis != "A(A1,A2),B,C");
        // The moved node stays selected, its parent is open.
        QCOMPARE(m->ausgewaehlt(), knoten);
        if (knoten->elternknoten())
            QVERIFY(baum->isExpanded(f.modell().indexVon(knoten->elternknoten())));
    }

    void dropsFromElsewhereAreRefused()
    {
        MenueFixture f;
        f.zeigen();
        MenueBaumansicht *baum = f.menue()->TreeView1;
        baumAusText(f.modell(), "A,B");
        f.klicken(knotenNamens(f.modell(), "B"));
        QMimeData fremd;
        fremd.setText("B");
        const QPoint punkt = baum->textRechteck(f.modell().indexVon(knotenNamens(f.modell(), "A"))).center();
        // Plain text from another source is refused on enter. The drop is sent anyway to show it
        // cannot change the tree.
        QDragEnterEvent enter(punkt, Qt::MoveAction, &fremd, Qt::LeftButton, {});
        QApplication::sendEvent(baum->viewport(), &enter);
        QVERIFY(!enter.isAccepted());
        QDropEvent drop(punkt, Qt::MoveAction, &fremd, Qt::LeftButton, {});
        QApplication::sendEvent(baum->viewport(), &drop);
        QCOMPARE(baumText(f.modell()), QStringLiteral("A,B"));
    }

    void savedAndLoadedMenuIsTheSame()
    {
        QString baum;
        QList<Menueeintrag> eintraegeVorher;
        // The shared directory outlives both fixtures, so the second reads the files the first
        // wrote after the first is destroyed.
        QTemporaryDir gemeinsam;
        {
            MenueFixture f;
            // The menu files are found from the main window's title: Haus.QZP leads to Haus.QZ3
            // and Haus.QZ4 beside it.
            f.hauptfenster.setWindowTitle(gemeinsam.filePath("Haus.QZP"));
            f.zeigen();
            TFormMenue *m = f.menue();
            f.klicken(m->ToolButtonNeu);
            f.tippen(m->Edit5, "Heizung");
            f.klicken(m->ToolButtonNeu);
            f.tippen(m->Edit5, "Wasser");
            f.tippen(m->SpinEdit2, "-40");
            f.tippen(m->ComboBox1->lineEdit(), "Temperatur");
            f.klicken(m->ToolButtonNeu);
            f.tippen(m->Edit5, "Licht");
            f.klicken(m->ToolButtonNummerieren);
            QCOMPARE(f.modell().wurzel(2)->eintrag().zahl(MenueFeld::TasteMinus), 2);
            f.klicken(m->ToolButtonSpeichern);
            QVERIFY(!f.modell().geaendert());
            baum = baumText(f.modell());
            for (const MenueKnoten *k : f.modell().vorordnung())
                eintraegeVorher << k->eintrag();
            QVERIFY(QFileInfo::exists(gemeinsam.filePath("Haus.QZ3")));
            QCOMPARE(QFileInfo(gemeinsam.filePath("Haus.QZ4")).size(), 3 * 464);
        }
        MenueFixture g;
        g.hauptfenster.setWindowTitle(gemeinsam.filePath("Haus.QZP"));
        QVERIFY(g.modell().istLeer()); // nothing is read before the window shows
        g.zeigen();
        QCOMPARE(baumText(g.modell()), baum);
        QList<Menueeintrag> eintraegeNachher;
        for (const MenueKnoten *k : g.modell().vorordnung())
            eintraegeNachher << k->eintrag();
        // Every entry's fields, compared node by node in preorder, survive the save and the
        // reading.
        QCOMPARE(eintraegeNachher, eintraegeVorher);
        QVERIFY(!g.modell().geaendert());
        // The first node is selected and shown; the panels are open.
        QCOMPARE(g.menue()->ausgewaehlt(), g.modell().wurzel(0));
        QCOMPARE(g.menue()->Edit5->text(), QStringLiteral("Heizung"));
        QVERIFY(g.menue()->Panel2->isEnabled());
    }

    // Closing the window keeps the menu: showing it again reads nothing.
    void showingAgainKeepsUnsavedEdits()
    {
        MenueFixture f;
        baumAusText(f.modell(), "Alt");
        // The saved menu would replace the edit if showing read the files again, so the "Alt,Neu"
        // check below proves it does not.
        saveMenu(f);
        f.zeigen();
        f.klicken(f.menue()->ToolButtonNeu);
        f.menue()->close();
        QVERIFY(!f.menue()->isVisible());
        f.menue()->zeigen();
        QVERIFY(f.menue()->isVisible());
        QCOMPARE(baumText(f.modell()), QStringLiteral("Alt,Neu"));
        QVERIFY(f.modell().geaendert());
        // Closing with unsaved changes asks the user nothing.
        QCOMPARE(f.ask.asked.size(), 0);
    }

    void projectChangeLoadsTheNewProjectsMenu()
    {
        MenueFixture f;
        baumAusText(f.modell(), "Haus1,Haus2");
        saveMenu(f);
        f.zeigen();
        QCOMPARE(f.modell().knotenzahl(), 2);
        // Another project without menu files: an empty menu.
        f.hauptfenster.setWindowTitle(f.ws + "Garten.QZP");
        // The new title names a project with no menu files, so the menu becomes empty and
        // unchanged, and the panel is disabled.
        f.menue()->projektGewechselt();
        QVERIFY(f.modell().istLeer());
        QVERIFY(!f.modell().geaendert());
        QVERIFY(!f.menue()->Panel2->isEnabled());
        // Back: the saved menu again.
        f.hauptfenster.setWindowTitle(f.projekt());
        // Switching back reads the saved menu again and selects its first root.
        f.menue()->projektGewechselt();
        QCOMPARE(baumText(f.modell()), QStringLiteral("Haus1,Haus2"));
        QCOMPARE(f.menue()->ausgewaehlt(), f.modell().wurzel(0));
    }

    void keyWalk()
    {
        MenueFixture f;
        f.zeigen();
        TFormMenue *m = f.menue();
        baumAusText(f.modell(), "A(A1,A2),B");
        m->TreeView1->expandAll();
        f.klicken(knotenNamens(f.modell(), "A"));
        const QList<std::pair<QToolButton *, QString>> schritte = {
            {m->SpeedButton2, "A1"}, // OK: first child
            {m->SpeedButton4, "A2"}, // Plus: next sibling
            {m->SpeedButton4, "A2"}, // Plus at the end stays
            {m->SpeedButton3, "A1"}, // Minus: previous sibling
            {m->SpeedButton3, "A1"}, // Minus at the start stays
            {m->SpeedButton1, "A"},  // ESC: parent
            {m->SpeedButton1, "A"},  // ESC at the top stays
            {m->SpeedButton4, "B"},
        };
        for (const auto &[button, name] : schritte) {
            f.klicken(button);
            QCOMPARE(m->ausgewaehlt()->text(), name);
            QCOMPARE(m->Edit5->text(), name);
        }
        // OK was pressed only on A, which has children, so it moved down a level each time and
        // never started an edit.
        QVERIFY(!m->vorschau().bearbeitungsmodus());
    }

    void okPlusOkStoresTheSteppedDefault_data()
    {
        QTest::addColumn<bool>("speichern"); // the last key OK, else ESC
        QTest::newRow("OK Plus OK") << true;
        QTest::newRow("OK Plus ESC") << false;
    }
    void okPlusOkStoresTheSteppedDefault()
    {
        QFETCH(bool, speichern);
        MenueFixture f;
        f.zeigen();
        TFormMenue *m = f.menue();
        f.klicken(m->ToolButtonNeu);
        f.tippen(m->ComboBox1->lineEdit(), "Integer");
        f.tippen(m->Edit2, "Soll");
        f.tippen(m->SpinEdit1, "30");
        f.tippen(m->SpinEdit2, "5");
        f.tippen(m->SpinEdit3, "10");
        f.tippen(m->SpinEdit4, "21");
        MenueKnoten *k = m->ausgewaehlt();
        // The timer is stopped so blinking cannot change the label while it is compared.
        m->Timer1->stop();
        // The preview takes the default when the entry is selected.
        f.klicken(m->ToolButtonNeu);
        f.klicken(k);
        QCOMPARE(m->vorschau().anzeigewert(), 21);
        f.klicken(m->SpeedButton2);
        QVERIFY(m->vorschau().bearbeitungsmodus());
        f.klicken(m->SpeedButton4);
        // Plus adds the step width of 10 to 21, which gives 31. The maximum caps it at 30.
        QCOMPARE(m->vorschau().anzeigewert(), 30);
        f.klicken(speichern ? m->SpeedButton2 : m->SpeedButton1);
        QVERIFY(!m->vorschau().bearbeitungsmodus());
        // OK stores the stepped value as the new default, while ESC leaves 21 in the entry, the
        // field and the label.
        QCOMPARE(k->eintrag().zahl(MenueFeld::Vorgabewert), speichern ? 30 : 21);
        QCOMPARE(m->SpinEdit4->editText(), speichern ? QStringLiteral("30") : QStringLiteral("21"));
        // "Soll" with 10 spaces and a two-digit value fills the 16 characters of the label's width
        // pattern.
        QCOMPARE(m->Label12->text(), speichern ? "Soll" + QString(10, ' ') + "30" : "Soll" + QString(10, ' ') + "21");
    }

    // The timer's ticks blink the value while it is edited; a fixed clock
    // gives the date and time forms.
    void displayUnderAControlledClock()
    {
        MenueFixture f;
        f.zeigen();
        TFormMenue *m = f.menue();
        m->Timer1->stop();
        m->uhr = [] { return QDateTime(QDate(2026, 12, 16), QTime(13, 5, 9)); };
        // Invoking the timeout signal directly makes each tick happen exactly when the test calls
        // it.
        auto tick = [m] { QVERIFY(QMetaObject::invokeMethod(m->Timer1, "timeout")); };
        f.klicken(m->ToolButtonNeu);
        f.tippen(m->ComboBox1->lineEdit(), "Temperatur");
        f.tippen(m->Edit2, "Soll");
        f.tippen(m->SpinEdit4, "-5");
        f.tippen(m->SpinEdit2, "-10");
        MenueKnoten *k = m->ausgewaehlt();
        f.klicken(m->ToolButtonNeu);
        f.klicken(k);
        // Lit, the line is "Soll" with 9 spaces, "-5" and a degree sign, 16 characters in all.
        // Dark, the value is blanked to 12 spaces after "Soll".
        const QString hell = "Soll" + QString(9, ' ') + "-5" + QChar(0x00B0);
        const QString dunkel = "Soll" + QString(12, ' ');
        tick();
        QCOMPARE(m->Label12->text(), hell);
        tick();
        QCOMPARE(m->Label12->text(), hell); // not editing: always drawn
        f.klicken(m->SpeedButton2); // OK: editing, the key's refresh flips
        QStringList phasen{m->Label12->text()};
        for (int i = 0; i < 3; ++i) {
            tick();
            phasen << m->Label12->text();
        }
        // After OK the line starts dark and then alternates with each tick.
        QCOMPARE(phasen, (QStringList{dunkel, hell, dunkel, hell}));
        f.klicken(m->SpeedButton1); // ESC
        tick();
        QCOMPARE(m->Label12->text(), hell);

        f.tippen(m->Edit1, "Datum:");
        f.tippen(m->Edit2, "Zeit");
        f.tippen(m->ComboBox1->lineEdit(), "DatumZeit");
        tick();
        // For DatumZeit, the first line appends the clock's date to Edit1's text and the second
        // appends the time to Edit2's.
        QCOMPARE(m->Label11->text(), QStringLiteral("Datum:16.12.26"));
        QCOMPARE(m->Label12->text(), QStringLiteral("Zeit13:05:09"));
        f.tippen(m->ComboBox1->lineEdit(), "Zeit");
        tick();
        // For Zeit, the first line is Edit1's text alone and the second shows only the time,
        // without Edit2's text.
        QCOMPARE(m->Label11->text(), QStringLiteral("Datum:"));
        QCOMPARE(m->Label12->text(), QStringLiteral("13:05:09"));
        // A type in other letter case shows its form, as the type list writes it.
        f.tippen(m->ComboBox1->lineEdit(), "text");
        f.tippen(m->Edit1, "anders");
        tick();
        QCOMPARE(m->Label11->text(), QStringLiteral("anders"));
        // A type without a form keeps the lines drawn last.
        f.tippen(m->ComboBox1->lineEdit(), "zehnte");
        f.tippen(m->Edit1, "wieder");
        tick();
        QCOMPARE(m->Label11->text(), QStringLiteral("anders"));
    }

    // The menu editor's button opens the parameter types window on the
    // editor's behalf, for that one showing.
    void typeButtonOpensTheTypesWindowForTheEditor()
    {
        MenueFixture f;
        f.zeigen();
        f.klicken(f.menue()->ToolButtonNeu);
        bool ausEditor = false;
        whenModalNamed("FormParametertypen", [&](QWidget *w) {
            // The handler reads the flag while the modal window is open and then closes it, so the
            // click returns.
            ausEditor = static_cast<TFormParametertypen *>(w)->ausMenueeditor();
            w->close();
        });
        f.klicken(f.menue()->SpeedButtonParametertypbearbeiten);
        QVERIFY(ausEditor);
        // After that showing, the types window no longer counts as opened from the menu editor.
        QVERIFY(!f.typen()->ausMenueeditor());
    }

private:
    static void saveMenu(MenueFixture &f)
    {
        // Writes the model to the project's menu files, so later showings and project switches
        // have a saved menu to read.
        menueSpeichern(f.modell(), f.projekt());
    }
};

QTEST_MAIN(TstFormMenue)
#include "tst_formmenue.moc"
