#include "core/menu/menuebaumdatei.h"
#include "core/menu/menuecode.h"
#include "core/menu/menuedateien.h"
#include "core/menu/menueeintragsdatei.h"
#include "core/menu/menuemodell.h"

#include "menuebaumtext.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

namespace {

// Both menu files as the model would write them now.
QByteArray dateien(const MenueModell &modell)
{
    return baumdateiBytes(modell) + "|" + eintragsdateiBytes(modell);
}

// Runs one operation of the tables below on the model:
//   neu:X            "Neue Zelle einfügen" with X selected (X empty: nothing)
//   loeschen:X       removes X with its subtree
//   auf:X:Z, vor:X:Z a drop of X on Z, on the indentation before Z
//   ende:X           a drop of X on the empty space
//   tippen:X:F:text  types the text into field F of X, one keystroke a time
//   zahl:X:F:text    the same into a numeric field
//   fertig           ends the current input (another entry selected)
//   nummerieren      renumbers the menu and assigns the keys, one step
//   kopieren:X:K     "Komponente ins Menü kopieren" of component K beside X
//   zurueck          undoes one step
void ausfuehren(MenueModell &modell, const QString &operation)
{
    const QStringList teil = operation.split(QLatin1Char(':'));
    const auto k = [&](int i) { return teil.at(i).isEmpty() ? nullptr : knotenNamens(modell, teil.at(i)); };
    const QString art = teil.at(0);
    if (art == "neu") {
        modell.neuerEintrag(k(1));
    } else if (art == "loeschen") {
        modell.entfernen(k(1));
    } else if (art == "auf" || art == "vor") {
        QVERIFY(modell.verschieben(k(1), art == "auf" ? Ablage::AufKnoten : Ablage::Einrueckung, k(2)));
    } else if (art == "ende") {
        QVERIFY(modell.verschieben(k(1), Ablage::Leerraum, nullptr));
    } else if (art == "tippen" || art == "zahl") {
        MenueKnoten *knoten = k(1);
        const auto feld = MenueFeld(teil.at(2).toInt());
        for (qsizetype n = 1; n <= teil.at(3).size(); ++n) {
            if (art == "tippen")
                modell.setText(knoten, feld, teil.at(3).left(n));
            else
                modell.setZahlAusFeldtext(knoten, feld, teil.at(3).left(n));
        }
    } else if (art == "fertig") {
        modell.eingabeAbschliessen();
    } else if (art == "nummerieren") {
        const MenueModell::Schritt schritt(modell, "Menü neu nummerieren");
        MenueNeuNummerieren(modell);
        TastenZuordnen(modell);
    } else if (art == "kopieren") {
        const MenueModell::Schritt schritt(modell, QString::fromUtf8("Komponente ins Menü kopieren"));
        MenueKnoten *neu = modell.neuerEintrag(k(1));
        modell.setText(neu, MenueFeld::Komponente, teil.at(2));
        modell.setText(neu, MenueFeld::Beschreibung, "Wert " + teil.at(2));
        modell.setText(neu, MenueFeld::Modul, "Zelle.QZ1");
    } else if (art == "zurueck") {
        modell.undoStack().undo();
    } else {
        QFAIL(qPrintable("unknown operation " + operation));
    }
}

} // namespace

class TstMenueRueckgaengig : public QObject
{
    Q_OBJECT
private slots:
    // Every sequence is undone to the start, byte for byte as the files were,
    // redone to its end, and undone again.
    void undoAndRedoRestoreTheFiles_data()
    {
        QTest::addColumn<QStringList>("operationen");
        QTest::addColumn<int>("schritte");
        QTest::addColumn<QString>("baumDanach");
        QTest::newRow("new entries") << QStringList{"neu:A1", "neu:", "neu:X"} << 3 << "A(A1(X,Neu),A2,Neu),B,Neu";
        QTest::newRow("delete a subtree") << QStringList{"loeschen:A"} << 1 << "B";
        QTest::newRow("delete a leaf, then its parent") << QStringList{"loeschen:X", "loeschen:A1"} << 2 << "A(A2),B";
        QTest::newRow("move a subtree onto a node") << QStringList{"auf:A1:B"} << 1 << "A(A2),B(A1(X))";
        QTest::newRow("move before a sibling") << QStringList{"vor:A2:A1"} << 1 << "A(A2,A1(X)),B";
        QTest::newRow("move up, then to the end") << QStringList{"vor:B:A", "ende:A1"} << 2 << "B,A(A2),A1(X)";
        QTest::newRow("typing into one field is one step")
            << QStringList{"tippen:A1:1:Temperatur"} << 1 << "A(A1(X),A2),B";
        QTest::newRow("the description renames the node")
            << QStringList{"tippen:A2:0:Heizung"} << 1 << "A(A1(X),Heizung),B";
        QTest::newRow("two fields are two steps")
            << QStringList{"tippen:A1:1:Oben", "tippen:A1:2:Unten", "zahl:A1:6:250"} << 3 << "A(A1(X),A2),B";
        QTest::newRow("back in a field after another one")
            << QStringList{"tippen:B:1:ab", "tippen:B:2:cd", "tippen:B:1:xy"} << 3 << "A(A1(X),A2),B";
        QTest::newRow("another input in the same field") << QStringList{"tippen:B:1:ab", "fertig", "tippen:B:1:abc"}
                                                         << 2 << "A(A1(X),A2),B";
        QTest::newRow("typing back to the start leaves no step") << QStringList{"tippen:B:3:x", "tippen:B:3: "} << 0
                                                                 << "A(A1(X),A2),B";
        QTest::newRow("renumbering is one step") << QStringList{"nummerieren"} << 1 << "A(A1(X),A2),B";
        QTest::newRow("copying a component is one step")
            << QStringList{"kopieren:A1:Kessel"} << 1 << "A(A1(X),A2,Wert Kessel),B";
        QTest::newRow("edit a node that came back")
            << QStringList{"loeschen:A", "zurueck", "tippen:X:1:Z", "auf:A:B"} << 2 << "B(A(A1(X),A2))";
        QTest::newRow("mixed") << QStringList{"neu:B", "tippen:Neu:0:C", "auf:A2:C", "loeschen:A1", "nummerieren",
                                              "kopieren:C:K"}
                               << 6 << "A,B,C(A2),Wert K";
    }
    void undoAndRedoRestoreTheFiles()
    {
        QFETCH(QStringList, operationen);
        QFETCH(int, schritte);
        QFETCH(QString, baumDanach);
        MenueModell modell;
        QAbstractItemModelTester pruefer(&modell, QAbstractItemModelTester::FailureReportingMode::QtTest);
        baumAusText(modell, "A(A1(X),A2),B");
        const QByteArray vorher = dateien(modell);
        for (const QString &operation : std::as_const(operationen)) {
            ausfuehren(modell, operation);
            if (QTest::currentTestFailed())
                return;
        }
        QCOMPARE(baumText(modell), baumDanach);
        QUndoStack &stapel = modell.undoStack();
        QCOMPARE(stapel.index(), schritte);
        QCOMPARE(modell.geaendert(), dateien(modell) != vorher);
        const QByteArray nachher = dateien(modell);
        for (int runde = 0; runde < 2; ++runde) {
            while (stapel.canUndo())
                stapel.undo();
            QCOMPARE(dateien(modell), vorher);
            QVERIFY(!modell.geaendert());
            while (stapel.canRedo())
                stapel.redo();
            QCOMPARE(dateien(modell), nachher);
            QCOMPARE(baumText(modell), baumDanach);
        }
    }

    void stepsAreNamed()
    {
        MenueModell modell;
        baumAusText(modell, "A,B");
        for (const char *operation : {"tippen:A:1:x", "loeschen:B", "neu:A", "ende:A", "kopieren:A:K"})
            ausfuehren(modell, operation);
        QStringList namen;
        for (int i = 0; i < modell.undoStack().count(); ++i)
            namen << modell.undoStack().text(i);
        QCOMPARE(namen, (QStringList{QString::fromUtf8("Zeile 1 ändern"), QString::fromUtf8("Eintrag löschen"),
                                     QString::fromUtf8("Eintrag einfügen"), "Eintrag verschieben",
                                     QString::fromUtf8("Komponente ins Menü kopieren")}));
    }

    // Saving marks the state; undoing back to it makes the menu unchanged,
    // and reading the files starts a new history.
    void savedStateFollowsTheStack()
    {
        QTemporaryDir dir;
        const QString projekt = dir.filePath("Haus.QZP");
        MenueModell modell;
        baumAusText(modell, "A(A1),B");
        modell.setGeaendert(true);
        menueSpeichern(modell, projekt);
        QVERIFY(!modell.geaendert());
        QSignalSpy geaendert(&modell, &MenueModell::geaendertChanged);
        ausfuehren(modell, "loeschen:A1");
        menueSpeichern(modell, projekt);
        ausfuehren(modell, "tippen:B:1:x");
        QVERIFY(modell.geaendert());
        modell.undoStack().undo();
        QVERIFY(!modell.geaendert());
        modell.undoStack().undo(); // before the save: changed again
        QVERIFY(modell.geaendert());
        QCOMPARE(geaendert.count(), 5);
        modell.undoStack().redo();
        QVERIFY(!modell.geaendert());

        menueLaden(modell, projekt);
        QCOMPARE(modell.undoStack().count(), 0);
        QVERIFY(!modell.geaendert());
        QCOMPARE(baumText(modell), "A,B");
        // A new tree differs from the files whatever is undone.
        baumAusText(modell, "C");
        modell.setGeaendert(true);
        ausfuehren(modell, "tippen:C:1:x");
        modell.undoStack().undo();
        QVERIFY(modell.geaendert());
    }

    // After an undo or redo the view is told which node to show, once the
    // step is complete; a push tells nothing.
    void undoTellsTheNodeToShow()
    {
        MenueModell modell;
        baumAusText(modell, "A(A1),B");
        QSignalSpy gezeigt(&modell, &MenueModell::schrittGezeigt);
        ausfuehren(modell, "tippen:A1:1:x");
        ausfuehren(modell, "loeschen:B");
        QCOMPARE(gezeigt.count(), 0);
        modell.undoStack().undo();
        QCOMPARE(gezeigt.count(), 1);
        QCOMPARE(gezeigt.last().at(0).value<MenueKnoten *>(), knotenNamens(modell, "B"));
        modell.undoStack().undo();
        QCOMPARE(gezeigt.last().at(0).value<MenueKnoten *>(), knotenNamens(modell, "A1"));
        modell.undoStack().redo();
        modell.undoStack().redo();
        QCOMPARE(gezeigt.count(), 4);
        QCOMPARE(gezeigt.last().at(0).value<MenueKnoten *>(), nullptr);
    }
};

QTEST_GUILESS_MAIN(TstMenueRueckgaengig)
#include "tst_menuerueckgaengig.moc"
