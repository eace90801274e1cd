#include "menuefixture.h"
#include "modalhelper.h"
#include "dateigrenze.h"
#include "testfiles.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Collects ComboBox1's item texts in list order, so a test can see which type names the menu
// editor offers after the window stores its list.
QStringList typnamenDesEditors(const MenueFixture &f)
{
    QStringList texte;
    for (int i = 0; i < f.menue()->ComboBox1->count(); ++i)
        texte << f.menue()->ComboBox1->itemText(i);
    return texte;
}

// The grid's rows as "Nummer|Typname", the heading first.
QStringList raster(const TFormParametertypen *t)
{
    const QTableWidget *g = t->StringGrid1;
    QStringList zeilen{g->horizontalHeaderItem(0)->text() + '|' + g->horizontalHeaderItem(1)->text()};
    for (int r = 0; r < g->rowCount(); ++r) {
        // A cell without an item reads as an empty string, so an empty row shows as "|".
        auto text = [g, r](int c) { return g->item(r, c) ? g->item(r, c)->text() : QString(); };
        zeilen << text(0) + '|' + text(1);
    }
    return zeilen;
}

QStringList datei(const MenueFixture &f)
{
    // Reads the types file back from the path the window itself uses, so the comparison shows what
    // was really written.
    return readTextLines(f.typen()->dateipfad());
}

void klicken(QAbstractButton *b)
{
    QTest::mouseClick(b, Qt::LeftButton);
}

// Types into the cell as the user does in edit mode: click it, type.
void zelleTippen(TFormParametertypen *t, int zeile, int spalte, const QString &text)
{
    QTableWidget *g = t->StringGrid1;
    // Clicks the centre of the cell's visual rectangle, the way a user would, instead of setting
    // the item's text directly.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(zeile, spalte)).center());
    // A click on the current cell opens its editor after the double-click time.
    auto offenerEditor = [g] {
        for (QLineEdit *e : g->viewport()->findChildren<QLineEdit *>())
            if (e->isVisible())
                return e;
        return static_cast<QLineEdit *>(nullptr);
    };
    // QTRY_VERIFY polls until some line editor on the viewport is visible, because the editor
    // appears only after the double-click time.
    QTRY_VERIFY(offenerEditor());
    QLineEdit *editor = offenerEditor();
    // Selecting everything first makes the typed text replace the cell's old content.
    editor->selectAll();
    QTest::keyClicks(editor, text);
}

} // namespace

// Each private slot is one test; init runs before each of them.
class TstFormParametertypen : public QObject
{
    Q_OBJECT
private slots:
    // The grid's editors open and close without Qt's warnings on stderr.
    void init()
    {
        // failOnWarning turns any matching qWarning into a failure, and because it sits in init it
        // covers every test.
        QTest::failOnWarning(QRegularExpression("editing failed"));
        QTest::failOnWarning(QRegularExpression("editor that does not belong"));
    }

    void windowGridAndToolBar()
    {
        MenueFixture f;
        TFormParametertypen *t = f.typen();
        QCOMPARE(t->windowTitle(), QStringLiteral("Parametertypen"));
        QCOMPARE(t->size(), QSize(247, 472));
        QCOMPARE(t->pos(), QPoint(421, 104));
        QCOMPARE(t->StringGrid1->horizontalHeader()->sectionSize(0), 45);
        QCOMPARE(t->StringGrid1->horizontalHeader()->sectionSize(1), 155);
        QCOMPARE(t->StringGrid1->verticalHeader()->width(), 13);
        QCOMPARE(t->StringGrid1->rowHeight(0), 16);
        // The default file gives the heading and four rows, numbered 1 to 4.
        QCOMPARE(raster(t), (QStringList{"Nr|Typname", "1|Integer", "2|Text", "3|Temperatur", "4|EinAusAuto"}));
        QCOMPARE(t->ToolButtonAdd->toolTip(), QString::fromUtf8("Neuen Parametertyp unter der aktuellen Zeile Einfügen."));
        QCOMPARE(t->ToolButtonDel->toolTip(), QString::fromUtf8("Aktuelle Zeile löschen"));
        QCOMPARE(t->ToolButtonEdit->toolTip(), QStringLiteral("Parametertypen zum Barbeiten öffnen"));
        QCOMPARE(t->ToolButtonOK->toolTip(), QString::fromUtf8("Änderungen speichern"));
        QCOMPARE(t->ToolButtonChancel->toolTip(), QString::fromUtf8("Änderungen verwerfen"));
        QCOMPARE(t->ButtonOK->text(), QString::fromUtf8("übernehmen"));
        QCOMPARE(t->ButtonAbbrechen->text(), QStringLiteral("abbrechen"));
        QCOMPARE(t->ButtonAbbrechen->toolTip(),
                 QString::fromUtf8("Änderungen seit dem Öffnen des Fensters zurücksetzen und Fenster schließen"));
        // Browse mode: rows, no editing, four buttons off.
        QVERIFY(!t->bearbeitungsmodus());
        // Browse mode: the cells can't be edited and a click selects a whole row.
        QCOMPARE(t->StringGrid1->editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(t->StringGrid1->selectionBehavior(), QAbstractItemView::SelectRows);
        for (QToolButton *b : {t->ToolButtonAdd, t->ToolButtonDel, t->ToolButtonOK, t->ToolButtonChancel})
            QVERIFY(!b->isEnabled());
        for (QToolButton *b : {t->ToolButtonHelp, t->ToolButtonAdd, t->ToolButtonDel, t->ToolButtonEdit,
                               t->ToolButtonOK, t->ToolButtonChancel})
            QVERIFY(!b->icon().isNull());
        // Entering edit mode switches selection to single cells and enables the four buttons.
        klicken(t->ToolButtonEdit);
        QVERIFY(t->bearbeitungsmodus());
        QCOMPARE(t->StringGrid1->selectionBehavior(), QAbstractItemView::SelectItems);
        for (QToolButton *b : {t->ToolButtonAdd, t->ToolButtonDel, t->ToolButtonOK, t->ToolButtonChancel})
            QVERIFY(b->isEnabled());
    }

    void fileEdgeCases_data()
    {
        QTest::addColumn<QStringList>("zeilen");
        QTest::addColumn<QStringList>("gitter");
        QTest::addColumn<QStringList>("namen");
        // A trailing number without a name line still gives row "2|" and an empty name in the
        // editor's list.
        QTest::newRow("odd line count") << QStringList{"Nr", "Typ", "1", "Zeit", "2"}
                                        << QStringList{"Nr|Typ", "1|Zeit", "2|"} << QStringList{"Zeit", ""};
        // Numbers are cut to 2 characters ("123" becomes "12") and names to 32 characters (40 x
        // become 32).
        QTest::newRow("long texts cut") << QStringList{"Nr", "Typ", "123", QString(40, 'x')}
                                        << QStringList{"Nr|Typ", "12|" + QString(32, 'x')}
                                        << QStringList{QString(32, 'x')};
        // With only the heading, the grid keeps one empty row and the editor's list is empty.
        QTest::newRow("only the heading") << QStringList{"Nr", "Typ"} << QStringList{"Nr|Typ", "|"} << QStringList{};
    }
    void fileEdgeCases()
    {
        QFETCH(QStringList, zeilen);
        QFETCH(QStringList, gitter);
        QFETCH(QStringList, namen);
        // The fixture is built on the given file lines.
        MenueFixture f(zeilen);
        QCOMPARE(raster(f.typen()), gitter);
        QCOMPARE(typnamenDesEditors(f), namen);
        // Closing writes the list back, cut texts cut, the kept empty row left out.
        f.typen()->show();
        f.typen()->close();
        QStringList erwartet;
        // With no names, only the heading row is expected back. Otherwise each grid row becomes a
        // number line and a name line, e.g. "12|xxx…" gives "12" and the 32 x.
        for (const QString &z : gitter.mid(0, namen.isEmpty() ? 1 : gitter.size()))
            erwartet << z.section('|', 0, 0) << z.section('|', 1);
        QCOMPARE(datei(f), erwartet);
    }

    void missingFileKeepsBuiltInTypesUntilTheFirstClose()
    {
        // An empty line list leads to exactly one message and nine built-in rows.
        MenueFixture f(QStringList{});
        QCOMPARE(f.ask.messages().size(), 1);
        QCOMPARE(f.typen()->StringGrid1->rowCount(), 9);
        QCOMPARE(typnamenDesEditors(f), eingebauteTypnamen());
        f.typen()->show();
        f.typen()->close();
        // After the first close the file has 20 empty lines: 2 for the heading plus 9 rows × 2.
        QCOMPARE(datei(f), QStringList(20, QString()));
        QCOMPARE(typnamenDesEditors(f), QStringList(9, QString()));
    }

    void addAndDeleteRows()
    {
        MenueFixture f;
        TFormParametertypen *t = f.typen();
        t->show();
        klicken(t->ToolButtonEdit);
        // Row 3 is the last of the four rows, so Add appends row 4 and makes it current.
        t->StringGrid1->setCurrentCell(3, 1); // the last row
        klicken(t->ToolButtonAdd);
        QCOMPARE(t->StringGrid1->rowCount(), 5);
        QCOMPARE(t->StringGrid1->currentRow(), 4);
        QCOMPARE(raster(t).last(), QStringLiteral("|"));
        t->StringGrid1->setCurrentCell(0, 1);
        // Add inserts below the current row, so the empty row lands at index 1 and the old rows
        // shift down.
        klicken(t->ToolButtonAdd);
        QCOMPARE(raster(t).mid(1, 3), (QStringList{"1|Integer", "|", "2|Text"}));
        QCOMPARE(t->StringGrid1->currentRow(), 1);
        // Six rows at this point, so six deletes remove them all.
        for (int i = 0; i < 6; ++i)
            klicken(t->ToolButtonDel);
        // The last type row gone: one empty row stays to type into.
        QCOMPARE(raster(t), (QStringList{"Nr|Typname", "|"}));
        klicken(t->ToolButtonOK);
        // With no type rows left, the file holds only the heading pair and the editor offers no
        // names.
        QCOMPARE(datei(f), (QStringList{"Nr", "Typname"}));
        QCOMPARE(typnamenDesEditors(f), QStringList());
    }

    void editsAreStoredDiscardedOrKept()
    {
        MenueFixture f;
        TFormParametertypen *t = f.typen();
        t->show();
        QVERIFY(QTest::qWaitForWindowExposed(t));
        klicken(t->ToolButtonEdit);
        zelleTippen(t, 0, 1, "Ganzzahl");
        // Discarding restores the grid, leaves the file as it was and ends edit mode.
        klicken(t->ToolButtonChancel); // "Änderungen verwerfen"
        QCOMPARE(raster(t)[1], QStringLiteral("1|Integer"));
        QCOMPARE(datei(f), typenZeilen());
        QVERIFY(!t->bearbeitungsmodus());

        klicken(t->ToolButtonEdit);
        zelleTippen(t, 1, 1, "Texte");
        klicken(t->ToolButtonOK); // "Änderungen speichern"
        QCOMPARE(datei(f)[5], QStringLiteral("Texte"));
        QVERIFY(typnamenDesEditors(f).contains("Texte"));
        klicken(t->ToolButtonEdit);
        zelleTippen(t, 2, 1, "Grad");
        // "abbrechen" hides the window and returns to the last saved state, so the earlier "Texte"
        // stays and row 3 keeps "Temperatur".
        klicken(t->ButtonAbbrechen); // back to the last saved state
        QVERIFY(!t->isVisible());
        QCOMPARE(datei(f)[5], QStringLiteral("Texte"));
        QCOMPARE(datei(f)[7], QStringLiteral("Temperatur"));

        // The close box stores pending edits, and the mode stays.
        t->show();
        klicken(t->ToolButtonEdit);
        zelleTippen(t, 3, 0, "9");
        t->close();
        QCOMPARE(datei(f)[8], QStringLiteral("9"));
        QVERIFY(t->bearbeitungsmodus());
    }

    void rowDragInEditModeIsStored()
    {
        MenueFixture f;
        TFormParametertypen *t = f.typen();
        t->show();
        QVERIFY(QTest::qWaitForWindowExposed(t));
        klicken(t->ToolButtonEdit);
        QHeaderView *fest = t->StringGrid1->verticalHeader();
        // The press lands inside the vertical header section of row 0, and the move ends inside
        // row 3's section.
        const QPoint von(6, fest->sectionViewportPosition(0) + 8);
        const QPoint nach(6, fest->sectionViewportPosition(3) + 12);
        QTest::mousePress(fest->viewport(), Qt::LeftButton, {}, von);
        // The move is built by hand so that it reports the left button as still held.
        QMouseEvent bewegen(QEvent::MouseMove, nach, fest->viewport()->mapToGlobal(nach), Qt::NoButton,
                            Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(fest->viewport(), &bewegen);
        QTest::mouseRelease(fest->viewport(), Qt::LeftButton, {}, nach);
        // Row 1 is moved past the other three rows to the end.
        QCOMPARE(raster(t), (QStringList{"Nr|Typname", "2|Text", "3|Temperatur", "4|EinAusAuto", "1|Integer"}));
        klicken(t->ToolButtonOK);
        QCOMPARE(typnamenDesEditors(f), (QStringList{"Text", "Temperatur", "EinAusAuto", "Integer"}));
    }

    // "übernehmen" from the menu editor hands the current row's name to the
    // selected entry; from the main menu it leaves the menu editor alone.
    void uebernehmenFromTheMenuEditor()
    {
        MenueFixture f;
        f.zeigen();
        // ToolButtonNeu creates an entry and selects it; that entry receives the type.
        QTest::mouseClick(f.menue()->ToolButtonNeu, Qt::LeftButton);
        MenueKnoten *eintrag = f.menue()->ausgewaehlt();
        // The handler is registered before the click because the window opens as a modal named
        // "FormParametertypen".
        whenModalNamed("FormParametertypen", [&](QWidget *w) {
            auto *t = static_cast<TFormParametertypen *>(w);
            klicken(t->ToolButtonEdit);
            zelleTippen(t, 2, 1, "Grad");
            klicken(t->ButtonOK);
        });
        QTest::mouseClick(f.menue()->SpeedButtonParametertypbearbeiten, Qt::LeftButton);
        QCOMPARE(f.menue()->ComboBox1->currentText(), QStringLiteral("Grad"));
        QCOMPARE(eintrag->eintrag().typ(), QStringLiteral("Grad"));
        QCOMPARE(datei(f)[7], QStringLiteral("Grad"));
        // After "übernehmen" the window no longer counts as opened from the menu editor.
        QVERIFY(!f.typen()->ausMenueeditor());
    }

    void uebernehmenFromTheMainMenuLeavesTheEditorAlone()
    {
        MenueFixture f;
        f.zeigen();
        QTest::mouseClick(f.menue()->ToolButtonNeu, Qt::LeftButton);
        MenueKnoten *eintrag = f.menue()->ausgewaehlt();
        // First from the menu editor, ended with "abbrechen".
        whenModalNamed("FormParametertypen", [](QWidget *w) {
            klicken(static_cast<TFormParametertypen *>(w)->ButtonAbbrechen);
        });
        QTest::mouseClick(f.menue()->SpeedButtonParametertypbearbeiten, Qt::LeftButton);
        // Moving the main window lets the test check that the window opens at the main window's
        // position.
        f.hauptfenster.move(37, 21);
        QPoint lage;
        whenModalNamed("FormParametertypen", [&](QWidget *w) {
            lage = w->pos();
            auto *t = static_cast<TFormParametertypen *>(w);
            // Row 3 ("EinAusAuto") is current when accepting from the main menu, yet the entry
            // keeps "Text".
            t->StringGrid1->setCurrentCell(3, 1);
            klicken(t->ButtonOK);
        });
        f.typen()->ausHauptmenueOeffnen();
        QCOMPARE(lage, f.hauptfenster.pos());
        QCOMPARE(f.menue()->ComboBox1->currentText(), QStringLiteral("Text"));
        QCOMPARE(eintrag->eintrag().typ(), QStringLiteral("Text"));
    }

    // A failed write shows the message and keeps the window open.
    void failedWriteKeepsTheWindowOpen()
    {
        MenueFixture f;
        TFormParametertypen *t = f.typen();
        t->show();
        klicken(t->ToolButtonEdit);
        zelleTippen(t, 0, 1, QString(30, 'y'));
        {
            // The close inside grenze's scope fails to write: one message, the file unchanged and
            // the window still visible.
            Dateigrenze grenze(20);
            t->close();
        }
        QVERIFY(t->isVisible());
        QCOMPARE(f.ask.messages().size(), 1);
        QCOMPARE(datei(f), typenZeilen());
        // Once grenze is gone, the same close writes and hides the window.
        t->close();
        QVERIFY(!t->isVisible());
        QCOMPARE(datei(f)[3], QString(30, 'y'));
    }
};

// QTEST_MAIN supplies main(), which runs every private slot with init before each.
QTEST_MAIN(TstFormParametertypen)
#include "tst_formparametertypen.moc"
