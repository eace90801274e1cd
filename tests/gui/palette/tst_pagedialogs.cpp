/*
 * Tests the palette's page rename and page move dialogs against a Palette built by PaletteFixture.
 * The rename tests run the dialog modally: whenModal scripts the keys while exec runs. They then
 * check the field's first text, that it starts fully selected, the dialog result, the page's name
 * and caption, and any message the shared scripted asker recorded. The move tests show the
 * non-modal dialog, click list lines and arrow buttons, compare the list and its selection, and
 * then check the palette's page titles after OK or Abbrechen and again on the next showing.
 */
#include "core/palette/palette.h"
#include "gui/common/scriptedaskuser.h"
#include "gui/palette/tformpaletteseiteverschieben.h"
#include "gui/palette/tseiteumbenennen.h"
#include "modalhelper.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

namespace {

// A palette with named pages (names equal to titles) and, on the first page,
// one template named "UND".
struct PaletteFixture
{
    Palette palette;

    // Pages are created in the given order. An empty entry leaves its page unnamed, and such a
    // page is listed and titled "Neue Seite" in the move data. The first page is then made active
    // and gets a template named UND, which the rename data uses as a colliding name.
    explicit PaletteFixture(const QStringList &names)
    {
        for (const QString &name : names) {
            PaletteSeite *seite = palette.neueSeite();
            if (!name.isEmpty())
                palette.seiteUmbenennen(seite, name);
        }
        if (!palette.seiten().isEmpty()) {
            palette.setAktiveSeite(palette.seiten().first());
            palette.vorlageUmbenennen(palette.neueVorlage(), QStringLiteral("UND"));
        }
    }

    // Page titles in palette order, compared against the move dialog's results.
    QStringList captions() const
    {
        QStringList result;
        for (const PaletteSeite *seite : palette.seiten())
            result << seite->caption();
        return result;
    }
    // Page names in palette order, which can differ from titles for unnamed pages.
    QStringList names() const
    {
        QStringList result;
        for (const PaletteSeite *seite : palette.seiten())
            result << seite->name();
        return result;
    }
};

// Text of each row in display order.
QStringList lines(const QListWidget *list)
{
    QStringList result;
    for (int row = 0; row < list->count(); ++row)
        result << list->item(row)->text();
    return result;
}

// Clicks the centre of the row's rectangle in viewport coordinates, so selection happens the way a
// user's click makes it.
void clickLine(QListWidget *list, int row)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

} // namespace

class TstPageDialogs : public QObject
{
    Q_OBJECT

    ScriptedAskUser m_ask;

private slots:
    // Qt Test calls init before each test function and each data row, so every rename row starts
    // with no recorded questions.
    void init()
    {
        m_ask.asked.clear();
    }

    void renameTexts()
    {
        TSeiteumbenennen dialog(m_ask);
        QCOMPARE(dialog.windowTitle(), QString("Seite umbenennen"));
        QCOMPARE(dialog.Label1->text(), QString("Bitte den Seitennahmen ohne  Leer- "));
        QCOMPARE(dialog.Label2->text(), QString("oder Sonderzeichen angeben."));
        QCOMPARE(dialog.Label3->text(), QString("Seite"));
        QCOMPARE(dialog.OKBtn->text(), QString("OK"));
        QCOMPARE(dialog.CancelBtn->text(), QString("Abbrechen"));
        QCOMPARE(dialog.size(), QSize(200, 120));
    }

    // Shows the dialog modally on the active page, types into the field and
    // leaves by the given way.
    void rename_data()
    {
        QTest::addColumn<QString>("active");  // name of the active page
        QTest::addColumn<QString>("shown");   // what the field shows first
        QTest::addColumn<QString>("typed");   // keys typed over the selected text
        QTest::addColumn<QString>("leave");   // "ok", "enter", "cancel", "escape"
        QTest::addColumn<QString>("name");    // the page's name afterwards
        QTest::addColumn<QString>("caption"); // and its title
        QTest::addColumn<QString>("message");
        QTest::newRow("rename") << "Logik" << "Logik" << "Zeit2" << "ok" << "Zeit2" << "Zeit2" << "";
        QTest::newRow("enter is OK") << "Logik" << "Logik" << "Zeit2" << "enter" << "Zeit2" << "Zeit2" << "";
        QTest::newRow("cancel") << "Logik" << "Logik" << "Zeit2" << "cancel" << "Logik" << "Logik" << "";
        QTest::newRow("escape") << "Logik" << "Logik" << "Zeit2" << "escape" << "Logik" << "Logik" << "";
        // An empty name is accepted and becomes both name and title.
        QTest::newRow("empty name") << "Logik" << "Logik" << "" << "ok" << "" << "" << "";
        QTest::newRow("new page shows its name") << "" << "" << "Neu" << "ok" << "Neu" << "Neu" << "";
        // Blanks and signs are dropped as typed rather than refused: "a b-c_d.e" ends as "abcde".
        QTest::newRow("blanks and signs are not taken") << "Logik" << "Logik" << "a b-c_d.e" << "ok" << "abcde" << "abcde" << "";
        // 23 characters are typed but only the first 20 are kept.
        QTest::newRow("at most 20 characters") << "Logik" << "Logik" << "abcdefghij0123456789XYZ" << "ok"
                                                << "abcdefghij0123456789" << "abcdefghij0123456789" << "";
        QTest::newRow("leading digit refused") << "Logik" << "Logik" << "1Logik" << "ok" << "Logik" << "Logik"
                                                << "'1Logik' ist kein g\u00fcltiger Komponentenname";
        QTest::newRow("umlaut refused") << "Logik" << "Logik" << "T\u00fcr" << "ok" << "Logik" << "Logik"
                                         << "'T\u00fcr' ist kein g\u00fcltiger Komponentenname";
        // "zeit" collides with the page "Zeit" despite the different case, so the page keeps its
        // name.
        QTest::newRow("name of another page refused") << "Logik" << "Logik" << "zeit" << "ok" << "Logik" << "Logik"
                                                       << "Eine Komponente mit der Bezeichnung zeit existiert bereits";
        // Template names count as taken too.
        QTest::newRow("name of a template refused") << "Logik" << "Logik" << "UND" << "ok" << "Logik" << "Logik"
                                                     << "Eine Komponente mit der Bezeichnung UND existiert bereits";
        // The page's own name in another case is not a collision and is taken as typed.
        QTest::newRow("own name again") << "Logik" << "Logik" << "LOGIK" << "ok" << "LOGIK" << "LOGIK" << "";
    }
    void rename()
    {
        QFETCH(QString, active);
        QFETCH(QString, shown);
        QFETCH(QString, typed);
        QFETCH(QString, leave);
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, message);
        PaletteFixture fixture({"Logik", "Zeit", ""});
        // An empty active name selects the last page, the unnamed one.
        PaletteSeite *seite = active.isEmpty() ? fixture.palette.seiten().last() : fixture.palette.findSeite(active);
        QVERIFY(seite);
        fixture.palette.setAktiveSeite(seite);

        TSeiteumbenennen dialog(m_ask);
        dialog.setPaletteModell(&fixture.palette);
        QString fieldShown;
        bool allSelected = false;
        // Runs once the dialog is modal inside exec below. Every branch ends the dialog, so exec
        // returns.
        whenModal([&](QWidget *) {
            fieldShown = dialog.Seite->text();
            if (QByteArray(QTest::currentDataTag()) == "rename")
                grabIfAsked(&dialog, "seiteumbenennen");
            allSelected = dialog.Seite->selectedText() == dialog.Seite->text();
            // With nothing to type, Delete removes the selected text instead.
            if (typed.isEmpty())
                QTest::keyClick(dialog.Seite, Qt::Key_Delete);
            else
                typeText(dialog.Seite, typed);
            if (leave == "ok")
                QTest::mouseClick(dialog.OKBtn, Qt::LeftButton);
            else if (leave == "enter")
                QTest::keyClick(dialog.Seite, Qt::Key_Return);
            else if (leave == "cancel")
                QTest::mouseClick(dialog.CancelBtn, Qt::LeftButton);
            else
                QTest::keyClick(dialog.Seite, Qt::Key_Escape);
        });
        const int result = dialog.exec();
        QCOMPARE(fieldShown, shown);
        QVERIFY(allSelected);
        // OK and Return accept; Abbrechen and Escape reject.
        QCOMPARE(result, int(leave == "ok" || leave == "enter" ? QDialog::Accepted : QDialog::Rejected));
        QCOMPARE(seite->name(), name);
        QCOMPARE(seite->caption(), caption);
        QCOMPARE(m_ask.messages(), message.isEmpty() ? QStringList{} : QStringList{message});
    }

    // Without pages, OK still accepts, but nothing is renamed or created and nothing is asked.
    void renameWithoutPagesDoesNothing()
    {
        Palette empty;
        TSeiteumbenennen dialog(m_ask);
        dialog.setPaletteModell(&empty);
        whenModal([&](QWidget *) {
            QTest::keyClicks(dialog.Seite, "Logik");
            QTest::mouseClick(dialog.OKBtn, Qt::LeftButton);
        });
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QVERIFY(empty.seiten().isEmpty());
        QVERIFY(m_ask.asked.isEmpty());
    }

    void moveTexts()
    {
        TFormPaletteSeiteverschieben dialog;
        QCOMPARE(dialog.windowTitle(), QString("Seite verschieben"));
        QCOMPARE(dialog.Button1->text(), QString("OK"));
        QCOMPARE(dialog.Button2->text(), QString("Abbrechen"));
        QCOMPARE(dialog.ListBox1->size(), QSize(121, 209));
        QCOMPARE(dialog.SpeedButton1->arrowType(), Qt::UpArrow);
        QCOMPARE(dialog.SpeedButton2->arrowType(), Qt::DownArrow);
        // The move dialog is shown non-modally, unlike the rename dialog.
        QVERIFY(!dialog.isModal());
    }

    // Selects a line, presses the arrows ('u' up, 'd' down) and confirms or
    // cancels.
    void move_data()
    {
        QTest::addColumn<QStringList>("pages");
        QTest::addColumn<int>("select"); // -1: none
        QTest::addColumn<QString>("arrows");
        QTest::addColumn<QStringList>("listed"); // the list before leaving
        QTest::addColumn<int>("selected");       // the selected line then
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QStringList>("after"); // page titles afterwards
        const QStringList abc{"A", "B", "C"};
        // "C up twice" traces as A B C, then A C B, then C A B, with the selection following C to
        // row 0.
        QTest::newRow("C up twice") << abc << 2 << "uu" << QStringList{"C", "A", "B"} << 0 << true << QStringList{"C", "A", "B"};
        QTest::newRow("A down once") << abc << 0 << "d" << QStringList{"B", "A", "C"} << 1 << true << QStringList{"B", "A", "C"};
        // Arrows at the ends of the list do nothing, and the selection stays put.
        QTest::newRow("first line up") << abc << 0 << "u" << abc << 0 << true << abc;
        QTest::newRow("last line down") << abc << 2 << "dd" << abc << 2 << true << abc;
        QTest::newRow("no selection") << abc << -1 << "ud" << abc << -1 << true << abc;
        QTest::newRow("cancel") << abc << 2 << "uu" << QStringList{"C", "A", "B"} << 0 << false << abc;
        // A new page matches no line by its empty name: it only shifts.
        QTest::newRow("unnamed page shifts") << QStringList{"A", "", "B"} << 2 << "u" << QStringList{"A", "B", "Neue Seite"} << 1
                                             << true << QStringList{"A", "B", "Neue Seite"};
        QTest::newRow("unnamed page moved up") << QStringList{"A", "", "B"} << 1 << "u" << QStringList{"Neue Seite", "A", "B"} << 0
                                               << true << QStringList{"Neue Seite", "A", "B"};
        QTest::newRow("unnamed page in front") << QStringList{"A", "", "B"} << 0 << "d" << QStringList{"Neue Seite", "A", "B"} << 1
                                                         << true << QStringList{"Neue Seite", "A", "B"};
        QTest::newRow("unnamed page shifted by placing B") << QStringList{"A", "B", ""} << 2 << "u" << QStringList{"A", "Neue Seite", "B"} << 1
                                                << true << QStringList{"A", "Neue Seite", "B"};
    }
    void move()
    {
        QFETCH(QStringList, pages);
        QFETCH(int, select);
        QFETCH(QString, arrows);
        QFETCH(QStringList, listed);
        QFETCH(int, selected);
        QFETCH(bool, ok);
        QFETCH(QStringList, after);
        PaletteFixture fixture(pages);
        TFormPaletteSeiteverschieben dialog;
        dialog.setPaletteModell(&fixture.palette);
        dialog.show();
        // Waits until the dialog is on screen, so clicks hit its list and buttons.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        if (select >= 0)
            clickLine(dialog.ListBox1, select);
        for (QChar arrow : arrows)
            QTest::mouseClick(arrow == u'u' ? dialog.SpeedButton1 : dialog.SpeedButton2, Qt::LeftButton);
        QCOMPARE(lines(dialog.ListBox1), listed);
        if (QByteArray(QTest::currentDataTag()) == "C up twice")
            grabIfAsked(&dialog, "seiteverschieben");
        const QList<QListWidgetItem *> selection = dialog.ListBox1->selectedItems();
        // -1 stands for no selected line.
        QCOMPARE(selection.isEmpty() ? -1 : dialog.ListBox1->row(selection.first()), selected);
        // Button1 confirms and Button2 cancels. Either way the dialog hides.
        QTest::mouseClick(ok ? dialog.Button1 : dialog.Button2, Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(fixture.captions(), after);
        // The next showing lists the pages as they are.
        dialog.show();
        QCOMPARE(lines(dialog.ListBox1), after);
    }
};

// Creates the application object and runs every private slot as a test.
QTEST_MAIN(TstPageDialogs)
#include "tst_pagedialogs.moc"
