/*
 * Tests MenueModell and Menueeintrag: the default field values, cutting texts to the room of their
 * ANSI fields, where new entries go, removal, drops of each Ablage kind, node text versus
 * description, parsing of numeric field text, the changed flag, and announcements collected by
 * Sammelmeldung. Trees are built from and compared as text like "A(A1),B" through baumAusText and
 * baumText, and nodes are found by text with knotenNamens. Where a QAbstractItemModelTester is
 * attached, it checks the model's structure and signals on every change.
 */
#include "core/menu/menueeintrag.h"
#include "core/menu/menuemodell.h"

#include "menuebaumtext.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Every node stands at the row its index reports, under its parent.
bool zeilenStimmen(const MenueModell &modell)
{
    // For each node, rebuilds its index from row and parent and checks that it leads back to the
    // same node; a row left stale after a move or removal fails this.
    for (const MenueKnoten *k : modell.vorordnung()) {
        const QModelIndex index = modell.indexVon(k);
        if (modell.knoten(modell.index(index.row(), 0, modell.parent(index))) != k)
            return false;
    }
    return true;
}

} // namespace

class TstMenueModell : public QObject
{
    Q_OBJECT
private slots:
    void startValues()
    {
        const Menueeintrag e;
        const QStringList texte{"Neu", "Zeile1", "Zeile2", " ", " ", "Text"};
        const QList<qint32> zahlen{0, 0, 1, 0, 0, 0, 0, 0, 0, 0};
        // Text fields come first, so number i sits at i - kMenueTextfeldAnzahl in zahlen.
        for (int i = 0; i < kMenueFeldAnzahl; ++i) {
            const auto feld = MenueFeld(i);
            if (istTextfeld(feld))
                QCOMPARE(e.text(feld), texte[i]);
            else
                QCOMPARE(e.zahl(feld), zahlen[i - kMenueTextfeldAnzahl]);
        }
    }

    // Room is counted in ANSI characters: 32 per field and 255 for Modul. An umlaut counts as one,
    // and a character outside the code page becomes '?'.
    void textsAreCutToTheirFieldInAnsi_data()
    {
        QTest::addColumn<int>("feld");
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("gespeichert");
        QTest::newRow("Zeile1 33") << int(MenueFeld::Zeile1) << QString(33, 'x') << QString(32, 'x');
        QTest::newRow("Typ 32 kept") << int(MenueFeld::Typ) << QString(32, 'y') << QString(32, 'y');
        QTest::newRow("Modul 256") << int(MenueFeld::Modul) << QString(256, 'm') << QString(255, 'm');
        QTest::newRow("umlauts count one each") << int(MenueFeld::Komponente) << QString::fromUtf8("ä").repeated(40)
                                                << QString::fromUtf8("ä").repeated(32);
        QTest::newRow("outside the code page") << int(MenueFeld::Zeile2) << QString::fromUtf8("a\u4e00b") << "a?b";
    }
    void textsAreCutToTheirFieldInAnsi()
    {
        QFETCH(int, feld);
        QFETCH(QString, eingabe);
        QFETCH(QString, gespeichert);
        Menueeintrag e;
        e.setText(MenueFeld(feld), eingabe);
        QCOMPARE(e.text(MenueFeld(feld)), gespeichert);
    }

    // With nothing or a top-level node selected, the new node becomes the last top-level node;
    // otherwise it becomes the last sibling of the selected node.
    void newEntryPlacement_data()
    {
        QTest::addColumn<QString>("baum");
        QTest::addColumn<QString>("ausgewaehlt");
        QTest::addColumn<QString>("ergebnis");
        QTest::newRow("empty tree") << "" << "" << "Neu";
        QTest::newRow("nothing selected") << "A(A1),B" << "" << "A(A1),B,Neu";
        QTest::newRow("top-level selected") << "A(A1),B" << "A" << "A(A1),B,Neu";
        QTest::newRow("child selected") << "A(A1,A2),B" << "A1" << "A(A1,A2,Neu),B";
        QTest::newRow("grandchild selected") << "A(A1(X)),B" << "X" << "A(A1(X,Neu)),B";
    }
    void newEntryPlacement()
    {
        QFETCH(QString, baum);
        QFETCH(QString, ausgewaehlt);
        QFETCH(QString, ergebnis);
        MenueModell modell;
        QAbstractItemModelTester tester(&modell, QAbstractItemModelTester::FailureReportingMode::QtTest);
        baumAusText(modell, baum);
        QSignalSpy geaendert(&modell, &MenueModell::geaendertChanged);
        MenueKnoten *neu = modell.neuerEintrag(ausgewaehlt.isEmpty() ? nullptr : knotenNamens(modell, ausgewaehlt));
        QCOMPARE(baumText(modell), ergebnis);
        QCOMPARE(neu->text(), QString("Neu"));
        // A new node carries the default entry and default images.
        QCOMPARE(neu->eintrag(), Menueeintrag());
        QCOMPARE(neu->bilder(), KnotenBilder{});
        QCOMPARE(modell.data(modell.indexVon(neu)).toString(), QString("Neu"));
        QVERIFY(modell.geaendert());
        // Exactly one change signal for the flag going from false to true.
        QCOMPARE(geaendert.count(), 1);
    }

    void deleteRemovesTheSubtree()
    {
        MenueModell modell;
        QAbstractItemModelTester tester(&modell, QAbstractItemModelTester::FailureReportingMode::QtTest);
        baumAusText(modell, "A(A1(X),A2),B");
        modell.entfernen(knotenNamens(modell, "A1"));
        QCOMPARE(baumText(modell), QString("A(A2),B"));
        QCOMPARE(modell.knotenzahl(), 3);
        QVERIFY(zeilenStimmen(modell));
        QVERIFY(modell.geaendert());
        // Removing with no node changes nothing.
        modell.entfernen(nullptr);
        QCOMPARE(baumText(modell), QString("A(A2),B"));
    }

    void dropMoves_data()
    {
        QTest::addColumn<QString>("knoten");
        QTest::addColumn<int>("ablage");
        QTest::addColumn<QString>("ziel");
        QTest::addColumn<QString>("ergebnis"); // empty: unchanged
        const int auf = int(Ablage::AufKnoten), leer = int(Ablage::Leerraum), ein = int(Ablage::Einrueckung),
                  nirgends = int(Ablage::Nirgends);
        // Start tree: A(A1(X),A2),B,C
        QTest::newRow("on a node: last child") << "B" << auf << "A" << "A(A1(X),A2,B),C";
        QTest::newRow("on a sibling's child") << "C" << auf << "X" << "A(A1(X(C)),A2),B";
        // A child dropped on its own parent moves to the end of its siblings; if it is already
        // last, nothing happens.
        QTest::newRow("child on its parent: to the end") << "A1" << auf << "A" << "A(A2,A1(X)),B,C";
        QTest::newRow("last child on its parent") << "A2" << auf << "A" << "";
        QTest::newRow("on its own child") << "A" << auf << "A1" << "";
        // Dropping a node on any node in its own subtree is refused.
        QTest::newRow("on its grandchild") << "A" << auf << "X" << "";
        QTest::newRow("on itself") << "B" << auf << "B" << "";
        QTest::newRow("empty space: last top-level") << "A1" << leer << "" << "A(A2),B,C,A1(X)";
        QTest::newRow("empty space, already last") << "C" << leer << "" << "";
        // Einrueckung puts the node just before the target, on the target's level; a node already
        // right before the target stays.
        QTest::newRow("indent of first top-level") << "C" << ein << "A" << "C,A(A1(X),A2),B";
        QTest::newRow("indent: child out before a top-level") << "X" << ein << "B" << "A(A1,A2),X,B,C";
        QTest::newRow("indent: down on the same level") << "A" << ein << "C" << "B,A(A1(X),A2),C";
        QTest::newRow("indent of the next sibling") << "A" << ein << "B" << "";
        QTest::newRow("indent of itself") << "B" << ein << "B" << "";
        QTest::newRow("indent into own subtree") << "A" << ein << "X" << "";
        QTest::newRow("nowhere") << "B" << nirgends << "A" << "";
    }
    void dropMoves()
    {
        QFETCH(QString, knoten);
        QFETCH(int, ablage);
        QFETCH(QString, ziel);
        QFETCH(QString, ergebnis);
        MenueModell modell;
        QAbstractItemModelTester tester(&modell, QAbstractItemModelTester::FailureReportingMode::QtTest);
        const QString start = "A(A1(X),A2),B,C";
        baumAusText(modell, start);
        MenueKnoten *bewegt = knotenNamens(modell, knoten);
        const Menueeintrag eintrag = bewegt->eintrag();
        // A move that happens must send exactly one rowsMoved; a refused move sends none.
        QSignalSpy verschoben(&modell, &QAbstractItemModel::rowsMoved);
        const bool geaendert = modell.verschieben(bewegt, Ablage(ablage), ziel.isEmpty() ? nullptr : knotenNamens(modell, ziel));
        QCOMPARE(baumText(modell), ergebnis.isEmpty() ? start : ergebnis);
        QCOMPARE(geaendert, !ergebnis.isEmpty());
        QCOMPARE(modell.geaendert(), !ergebnis.isEmpty());
        QCOMPARE(verschoben.count(), ergebnis.isEmpty() ? 0 : 1);
        QCOMPARE(bewegt->eintrag(), eintrag); // the node keeps its entry and its handle
        QVERIFY(zeilenStimmen(modell));
    }

    // The description sets the full node text, but the entry keeps only the first 32 characters.
    void descriptionSetsTheWholeNodeText()
    {
        MenueModell modell;
        MenueKnoten *k = modell.neuerEintrag(nullptr);
        QSignalSpy daten(&modell, &QAbstractItemModel::dataChanged);
        const QString lang = QString::fromUtf8("Heizung Wohnzimmer Obergeschoß Süd");
        QVERIFY(lang.size() > 32);
        modell.setText(k, MenueFeld::Beschreibung, lang);
        QCOMPARE(k->text(), lang);
        QCOMPARE(k->eintrag().beschreibung(), lang.left(32));
        QCOMPARE(daten.count(), 1); // the text and the entry, in one announcement
        // Roles that dataChanged reports: a description change announces both roles.
        QCOMPARE(daten.last().at(2).value<QList<int>>(), (QList<int>{Qt::DisplayRole, MenueModell::EintragRolle}));
        modell.setText(k, MenueFeld::Zeile1, QString(40, 'z'));
        QCOMPARE(k->eintrag().zeile1(), QString(32, 'z'));
        QCOMPARE(k->text(), lang);
        // A field other than the description announces only the entry role, and the node text
        // stays.
        QCOMPARE(daten.last().at(2).value<QList<int>>(), QList<int>{MenueModell::EintragRolle});
        modell.setText(nullptr, MenueFeld::Zeile1, "x"); // no node: nothing happens
    }

    // Text the field's input allows, even when incomplete, leaves the value alone. Any other text
    // that is not a whole int32 gives 0, such as 2147483648, one above the maximum.
    void numericFieldRule_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("wert");
        // The field holds 9 before each text.
        QTest::newRow("empty") << "" << 9;
        QTest::newRow("minus") << "-" << 9;
        QTest::newRow("plus") << "+" << 9;
        QTest::newRow("comma") << "," << 9;
        QTest::newRow("negative") << "-5" << -5;
        QTest::newRow("signed") << "+7" << 7;
        QTest::newRow("decimal comma") << "1,5" << 0;
        QTest::newRow("letters") << "abc" << 0;
        QTest::newRow("blank") << " 3" << 0;
        QTest::newRow("int max") << "2147483647" << 2147483647;
        QTest::newRow("int min") << "-2147483648" << int(-2147483647 - 1);
        QTest::newRow("beyond 32 bits") << "2147483648" << 0;
    }
    void numericFieldRule()
    {
        QFETCH(QString, text);
        QFETCH(int, wert);
        MenueModell modell;
        MenueKnoten *k = modell.neuerEintrag(nullptr);
        modell.setZahl(k, MenueFeld::Maximalwert, 9);
        modell.setZahlAusFeldtext(k, MenueFeld::Maximalwert, text);
        QCOMPARE(k->eintrag().zahl(MenueFeld::Maximalwert), wert);
    }

    void modifiedFlagFollowsChangesOnly()
    {
        MenueModell modell;
        baumAusText(modell, "A,B");
        QVERIFY(!modell.geaendert());
        MenueKnoten *a = knotenNamens(modell, "A");
        // An equal value, text or number, does not count as a change.
        modell.setText(a, MenueFeld::Beschreibung, "A"); // same text: no change
        modell.setZahl(a, MenueFeld::Schrittweite, 1);
        QVERIFY(!modell.geaendert());
        QSignalSpy spy(&modell, &MenueModell::geaendertChanged);
        modell.setZahl(a, MenueFeld::Schrittweite, 2);
        QVERIFY(modell.geaendert());
        modell.setGeaendert(false);
        // Two flag signals: true after the change, false after setGeaendert.
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.last().at(0).toBool(), false);
    }

    // While collected, changes are announced at the end, one range per run of
    // neighbouring siblings; a node removed meanwhile is announced before it goes.
    void collectedChangesAreAnnouncedPerRunOfSiblings()
    {
        MenueModell modell;
        QAbstractItemModelTester tester(&modell, QAbstractItemModelTester::FailureReportingMode::QtTest);
        baumAusText(modell, "A(A1,A2,A3,A4),B,C");
        modell.setGeaendert(false);
        QSignalSpy daten(&modell, &QAbstractItemModel::dataChanged);
        QSignalSpy geaendert(&modell, &MenueModell::geaendertChanged);
        {
            // Changes are held while sammeln lives and announced when it goes out of scope.
            const MenueModell::Sammelmeldung sammeln(modell);
            // daten.count() stays 0 while collecting, so every node gets 7; A1 is named twice but
            // announced once.
            for (const char *name : {"A4", "A1", "A2", "C", "A", "A1"})
                modell.setZahl(knotenNamens(modell, name), MenueFeld::MenueNr, int(daten.count()) + 7);
            // 0 is the value B already holds.
            modell.setZahl(knotenNamens(modell, "B"), MenueFeld::MenueNr, 0); // unchanged: not announced
            QCOMPARE(daten.count(), 0);
        }
        QVERIFY(modell.geaendert());
        // A whole batch raises the changed flag with one signal.
        QCOMPARE(geaendert.count(), 1);
        QStringList bereiche;
        for (const QList<QVariant> &signal : std::as_const(daten)) {
            const auto von = signal.at(0).value<QModelIndex>();
            const auto bis = signal.at(1).value<QModelIndex>();
            // Each announced range lies under a single parent.
            QCOMPARE(von.parent(), bis.parent());
            QCOMPARE(signal.at(2).value<QList<int>>(), QList<int>{MenueModell::EintragRolle});
            bereiche << modell.knoten(von)->text() + "-" + modell.knoten(bis)->text();
        }
        // Sorted, because the order of the ranges is not checked. A and C are separate ranges,
        // since B lies between them.
        bereiche.sort();
        QCOMPARE(bereiche, (QStringList{"A-A", "A1-A2", "A4-A4", "C-C"}));

        daten.clear();
        {
            const MenueModell::Sammelmeldung sammeln(modell);
            modell.setZahl(knotenNamens(modell, "A3"), MenueFeld::TasteOK, 5);
            // A3's change is still pending when A and its subtree are removed; it is announced
            // before the removal, so nothing follows at the end.
            modell.entfernen(knotenNamens(modell, "A"));
            QCOMPARE(daten.count(), 1);
        }
        QCOMPARE(daten.count(), 1);
        QCOMPARE(baumText(modell), QString("B,C"));
    }

    void preOrderIndexAndNeighbours()
    {
        MenueModell modell;
        baumAusText(modell, "A(A1(X),A2),B");
        QStringList texte;
        for (const MenueKnoten *k : modell.vorordnung())
            texte << k->text();
        QCOMPARE(texte, (QStringList{"A", "A1", "X", "A2", "B"}));
        MenueKnoten *a1 = knotenNamens(modell, "A1");
        QCOMPARE(modell.naechstesGeschwister(a1), knotenNamens(modell, "A2"));
        // The first child has no previous sibling.
        QCOMPARE(modell.vorigesGeschwister(a1), nullptr);
        QCOMPARE(modell.knoten(modell.indexVon(a1)), a1);
        // The row of an index is the node's position among its siblings.
        QCOMPARE(modell.indexVon(a1).row(), 0);
        QCOMPARE(modell.knoten(modell.indexVon(a1).parent()), knotenNamens(modell, "A"));
    }
};

QTEST_GUILESS_MAIN(TstMenueModell)
#include "tst_menuemodell.moc"
