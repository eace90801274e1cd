/*
 * Tests the menu code generation: numbering nodes in pre-order, the key targets derived from the
 * tree, looking up a parameter type's number by name, the data tables written for the controller
 * program, and copying parameter numbers between menu and diagram files. Trees come from
 * baumAusText. MenueNeuNummerieren runs before TastenZuordnen and before any numbers are read.
 * MenueDatenErstellen turns the model and a type list into text lines. TestQuelle is the document
 * source given to Parameternummeruebernehmen: it hands out one in-memory diagram per path and
 * records every request.
 */
#include "core/diagram/diagrammdokument.h"
#include "core/diagram/dokumentquelle.h"
#include "core/menu/menuecode.h"
#include "core/menu/menuemodell.h"
#include "core/menu/parametertypen.h"

#include "errortext.h"
#include "menuebaumtext.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <ctime>
#include <map>

namespace {

// Documents kept per path, as a command-line run keeps them; counts the asks.
class TestQuelle : public DokumentQuelle
{
public:
    // Records the path and throws for any path ending in kaputt.QZ1. Otherwise it returns that
    // path's document, creating it on the first ask with components ID1 and ID2. Later asks get
    // the same object, so numbers written through it can be read back by the test.
    DiagrammDokument &dokument(const QString &pfad) override
    {
        anfragen << pfad;
        if (pfad.endsWith("kaputt.QZ1"))
            throw QzError("Ungültiges Stream-Format");
        auto &doc = dokumente[pfad];
        if (!doc) {
            doc = std::make_unique<DiagrammDokument>();
            doc->neueKomponente("ID1");
            doc->neueKomponente("ID2");
        }
        return *doc;
    }
    // Reads back the number the operation wrote. at() throws if the path was never asked for.
    int parameternummer(const QString &pfad, const QString &name) const
    {
        return dokumente.at(pfad)->findKomponente(name)->parameternummer();
    }

    std::map<QString, std::unique_ptr<DiagrammDokument>> dokumente;
    QStringList anfragen;
};

// Collects one field of every node in pre-order, the order in which the expected lists are
// written.
QList<qint32> feldwerte(const MenueModell &modell, MenueFeld feld)
{
    QList<qint32> werte;
    for (const MenueKnoten *k : modell.vorordnung())
        werte << k->eintrag().zahl(feld);
    return werte;
}

} // namespace

class TstMenueCode : public QObject
{
    Q_OBJECT
private slots:
    // Rows give a tree and, for each node in pre-order, the numbers the ESC, OK, Plus and Minus
    // keys lead to. A key with no target points at the node itself. In "A,B,C", Plus from C gives
    // 3 and ESC from B gives 2.
    void numbersAndKeyTargets_data()
    {
        QTest::addColumn<QString>("baum");
        QTest::addColumn<QList<qint32>>("esc");
        QTest::addColumn<QList<qint32>>("ok");
        QTest::addColumn<QList<qint32>>("plus");
        QTest::addColumn<QList<qint32>>("minus");
        using L = QList<qint32>;
        QTest::newRow("one entry") << "A" << L{1} << L{1} << L{1} << L{1};
        QTest::newRow("three top-level") << "A,B,C" << L{1, 2, 3} << L{1, 2, 3} << L{2, 3, 3} << L{1, 1, 2};
        // Pre-order: A=1, A1=2, X=3, A2=4, B=5
        QTest::newRow("children") << "A(A1(X),A2),B" << L{1, 1, 2, 1, 5} << L{2, 3, 3, 4, 5} << L{5, 4, 3, 4, 5}
                                  << L{1, 2, 3, 2, 1};
    }
    // Menu numbers must run from 1 to the node count in pre-order, so each key list can be read as
    // node numbers.
    void numbersAndKeyTargets()
    {
        QFETCH(QString, baum);
        MenueModell modell;
        baumAusText(modell, baum);
        MenueNeuNummerieren(modell);
        TastenZuordnen(modell);
        QList<qint32> nummern;
        for (int k = 1; k <= modell.knotenzahl(); ++k)
            nummern << k;
        QCOMPARE(feldwerte(modell, MenueFeld::MenueNr), nummern);
        QTEST(feldwerte(modell, MenueFeld::TasteESC), "esc");
        QTEST(feldwerte(modell, MenueFeld::TasteOK), "ok");
        QTEST(feldwerte(modell, MenueFeld::TastePlus), "plus");
        QTEST(feldwerte(modell, MenueFeld::TasteMinus), "minus");
    }

    // Each node's row is known without searching its siblings: a flat menu of
    // 160,000 entries numbers in a fraction of the bound.
    void flatMenuNumbersInLinearTime()
    {
        // The roots are handed over as one flat list of 160,000 empty nodes, with no tree text to
        // parse.
        constexpr int anzahl = 160000;
        MenueModell modell;
        MenueKnotenListe wurzeln;
        for (int i = 0; i < anzahl; ++i)
            wurzeln.push_back(std::make_unique<MenueKnoten>());
        modell.baumErsetzen(std::move(wurzeln));
        // Processor time, not wall time: on a busy machine the wall clock
        // measures the other processes too.
        const std::clock_t start = std::clock();
        MenueNeuNummerieren(modell);
        TastenZuordnen(modell);
        const double ms = double(std::clock() - start) * 1000.0 / CLOCKS_PER_SEC;
        // About ten seconds under the sanitizers; searching each node's row
        // among its siblings took minutes.
        QVERIFY2(ms < 30000, qPrintable(QStringLiteral("%1 ms").arg(ms)));
        // Spot checks at both ends and in the middle. The first node's Minus stays at 1 and the
        // last node's Plus stays at anzahl. A middle node, having no parent or child, points ESC
        // and OK at itself.
        const Menueeintrag &erster = modell.wurzel(0)->eintrag();
        const Menueeintrag &mitte = modell.wurzel(anzahl / 2)->eintrag();
        const Menueeintrag &letzter = modell.wurzel(anzahl - 1)->eintrag();
        QCOMPARE(QList<qint32>({erster.menueNr(), erster.zahl(MenueFeld::TasteMinus), erster.zahl(MenueFeld::TastePlus)}),
                 QList<qint32>({1, 1, 2}));
        QCOMPARE(QList<qint32>({mitte.menueNr(), mitte.zahl(MenueFeld::TasteMinus), mitte.zahl(MenueFeld::TastePlus),
                                mitte.zahl(MenueFeld::TasteESC), mitte.zahl(MenueFeld::TasteOK)}),
                 QList<qint32>({anzahl / 2 + 1, anzahl / 2, anzahl / 2 + 2, anzahl / 2 + 1, anzahl / 2 + 1}));
        QCOMPARE(QList<qint32>({letzter.menueNr(), letzter.zahl(MenueFeld::TasteMinus),
                                letzter.zahl(MenueFeld::TastePlus)}),
                 QList<qint32>({anzahl, anzahl - 1, anzahl}));
    }

    // After C is moved with Ablage::Einrueckung next to A, renumbering gives C number 1 and B
    // number 3, so the numbers follow the new order.
    void renumberingFollowsAMove()
    {
        MenueModell modell;
        baumAusText(modell, "A,B,C");
        MenueNeuNummerieren(modell);
        MenueKnoten *c = knotenNamens(modell, "C");
        modell.verschieben(c, Ablage::Einrueckung, knotenNamens(modell, "A"));
        MenueNeuNummerieren(modell);
        QCOMPARE(c->eintrag().menueNr(), 1);
        QCOMPARE(knotenNamens(modell, "B")->eintrag().menueNr(), 3);
    }

    // Letters a-z compare without case, umlauts do not; the last matching entry wins, and no match
    // gives 0. The heading row is matched like any other entry. Only a matching entry's number is
    // parsed: a leading blank, zero or sign is allowed, anything after the digits fails.
    void typeNumbers_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("nummer");
        QTest::addColumn<QString>("fehler");
        QTest::newRow("exact") << "Zeit" << 4 << "";
        QTest::newRow("other case of a-z") << "ZEIT" << 4 << "";
        QTest::newRow("umlaut case is not folded") << QString::fromUtf8("GRÖßE") << 0 << "";
        QTest::newRow("umlaut exact") << QString::fromUtf8("größe") << 7 << "";
        QTest::newRow("last match wins") << "integer" << 12 << "";
        QTest::newRow("no match") << "Datum" << 0 << "";
        QTest::newRow("heading entry counts") << "Typname" << 0
                                              << "Parametertyp 'Typname': 'Nr' ist kein gültiger Integerwert";
        QTest::newRow("not a number") << "kaputt" << 0 << "Parametertyp 'kaputt': 'x1' ist kein gültiger Integerwert";
        QTest::newRow("negative") << "minus" << -5 << "";
        QTest::newRow("leading blank") << "blank" << 5 << "";
        QTest::newRow("leading zero") << "null" << 5 << "";
        QTest::newRow("plus sign") << "plus" << 5 << "";
        QTest::newRow("trailing blank") << "hinten" << 0
                                        << "Parametertyp 'hinten': '5 ' ist kein gültiger Integerwert";
        QTest::newRow("blank after the sign") << "zeichen" << 0
                                              << "Parametertyp 'zeichen': '- ' ist kein gültiger Integerwert";
    }
    void typeNumbers()
    {
        QFETCH(QString, name);
        QFETCH(int, nummer);
        QFETCH(QString, fehler);
        const Parametertypenliste typen{{"Nr", "Typname"}, {"4", "Zeit"},    {"3", "Integer"}, {"7", QString::fromUtf8("größe")},
                                        {"12", "INTEGER"}, {"x1", "kaputt"}, {"-5", "minus"},
                                        {" 5", "blank"},   {"05", "null"},    {"+5", "plus"},
                                        {"5 ", "hinten"},  {"- ", "zeichen"}};
        // Starts at −1 so that a lookup which threw is not mistaken for a result of 0. The number
        // is compared only when no message came.
        qint32 ergebnis = -1;
        QCOMPARE(errorText([&] { ergebnis = ParametertypToInteger(typen, name); }), fehler);
        if (fehler.isEmpty())
            QCOMPARE(ergebnis, nummer);
    }

    // Each table opens with a blank line and its label, then one Data row standing for no entry,
    // then one row per entry. That row holds the text padded to 16 columns, or 16 blanks when
    // empty, and the entry's index after the quote mark.
    void workedExampleOfTheTextTable()
    {
        MenueModell modell;
        MenueKnoten *a = modell.neuerEintrag(nullptr);
        MenueKnoten *b = modell.neuerEintrag(nullptr);
        modell.setText(a, MenueFeld::Zeile1, "Heizung");
        modell.setText(b, MenueFeld::Zeile1, "");
        const QStringList zeilen = MenueDatenErstellen(modell, {});
        QCOMPARE(zeilen.mid(0, 5), (QStringList{" ", "P_Zeile1:", "Data \"                \"",
                                                "Data \"Heizung         \" '0       ", "Data \"                \" '1"}));
    }

    void tablesOfAMenu()
    {
        MenueModell modell;
        baumAusText(modell, "A(A1),B");
        const QList<MenueKnoten *> k = modell.vorordnung();
        modell.setText(k[0], MenueFeld::Zeile2, "Sollwert Vorlauftemp."); // 21 characters
        modell.setText(k[1], MenueFeld::Typ, "zeit");
        modell.setZahl(k[2], MenueFeld::Maximalwert, -40);
        modell.setZahl(k[2], MenueFeld::Minimalwert, -2147483647 - 1);
        modell.setZahl(k[2], MenueFeld::Vorgabewert, 2147483647);
        MenueNeuNummerieren(modell);
        TastenZuordnen(modell);
        const Parametertypenliste typen{{"Nr", "Typ"}, {"5", "Text"}, {"9", "Zeit"}};
        const QStringList zeilen = MenueDatenErstellen(modell, typen);
        // 11 tables, each with 3 head lines plus one row per node (3 nodes): 11 × 6 = 66.
        QCOMPARE(zeilen.size(), 11 * (3 + 3));
        const auto tabelle = [&zeilen](int t) { return zeilen.mid(6 * t, 6); };
        QCOMPARE(tabelle(1), (QStringList{" ", "P_Zeile2:", "Data \"                \"", "Data \"Sollwert Vorlauf\" '0" + QString(16, ' '),
                                          "Data \"Zeile2          \" '1      ", "Data \"Zeile2          \" '2      "}));
        // The type "zeit" finds "Zeit" (9) through the case-free lookup; the nodes without their
        // own type show 5.
        QCOMPARE(tabelle(2), (QStringList{" ", "P_Parametertyp:", "Data 0%", "Data 5% '0", "Data 9% '1", "Data 5% '2"}));
        QCOMPARE(tabelle(3), (QStringList{" ", "P_ESC:", "Data 0%", "Data 1% '1", "Data 1% '2", "Data 3% '3"}));
        QCOMPARE(tabelle(4), (QStringList{" ", "P_OK:", "Data 0%", "Data 2% '1", "Data 2% '2", "Data 3% '3"}));
        QCOMPARE(tabelle(5), (QStringList{" ", "P_Minus:", "Data 0%", "Data 1% '1", "Data 2% '2", "Data 1% '3"}));
        QCOMPARE(tabelle(6), (QStringList{" ", "P_Plus:", "Data 0%", "Data 3% '1", "Data 2% '2", "Data 3% '3"}));
        // Unset limits appear as 0 and the unset step as 1, while the 32-bit extremes are written
        // out in full.
        QCOMPARE(tabelle(7), (QStringList{" ", "P_Maximalwert:", "Data 0%", "Data 0% '0", "Data 0% '1", "Data -40% '2"}));
        QCOMPARE(tabelle(8), (QStringList{" ", "P_Minimalwert:", "Data 0%", "Data 0% '0", "Data 0% '1",
                                          "Data -2147483648% '2"}));
        QCOMPARE(tabelle(9), (QStringList{" ", "P_Schrittweite:", "Data 0%", "Data 1% '0", "Data 1% '1", "Data 1% '2"}));
        QCOMPARE(tabelle(10), (QStringList{" ", "P_Vorgabewert:", "Data 0%", "Data 0% '0", "Data 0% '1",
                                           "Data 2147483647% '2"}));
    }

    // With no entries each of the 11 tables keeps only its three head lines: 11 × 3 = 33.
    void emptyMenuGivesTheHeadsOnly()
    {
        MenueModell modell;
        const QStringList zeilen = MenueDatenErstellen(modell, {});
        QCOMPARE(zeilen.size(), 33);
        const QStringList marken{"P_Zeile1:", "P_Zeile2:", "P_Parametertyp:", "P_ESC:", "P_OK:", "P_Minus:",
                                 "P_Plus:", "P_Maximalwert:", "P_Minimalwert:", "P_Schrittweite:", "P_Vorgabewert:"};
        for (int t = 0; t < 11; ++t) {
            QCOMPARE(zeilen[3 * t], QString(" "));
            QCOMPARE(zeilen[3 * t + 1], marken[t]);
            QCOMPARE(zeilen[3 * t + 2], t < 2 ? QString("Data \"                \"") : QString("Data 0%"));
        }
    }

    // An entry file may hold any byte; a line break in the part of a display
    // line that goes into the table would tear the program's line.
    void lineBreakInADisplayLine_data()
    {
        // An LF or CR within the first 16 characters fails, and the message names the field, the
        // entry number and its description. A break after column 16 is cut off with the rest of
        // the line and is no error.
        QTest::addColumn<int>("feld");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("fehler");
        const QString meldung = QString::fromUtf8("%1 des Menüeintrags 2 'Kessel' enthält einen Zeilenumbruch.");
        QTest::newRow("LF in Zeile1") << int(MenueFeld::Zeile1) << "Hei\nzung" << meldung.arg("Zeile1");
        QTest::newRow("CR in Zeile2") << int(MenueFeld::Zeile2) << "Soll\rwert" << meldung.arg("Zeile2");
        QTest::newRow("beyond the 16 columns") << int(MenueFeld::Zeile1) << "0123456789abcdef\r\nx" << QString();
    }
    void lineBreakInADisplayLine()
    {
        QFETCH(int, feld);
        QFETCH(QString, text);
        QFETCH(QString, fehler);
        MenueModell modell;
        // An empty first entry makes the tested one the second, as the expected message names it.
        modell.neuerEintrag(nullptr);
        MenueKnoten *k = modell.neuerEintrag(nullptr);
        modell.setText(k, MenueFeld::Beschreibung, "Kessel");
        modell.setText(k, MenueFeld(feld), text);
        QStringList zeilen;
        QCOMPARE(errorText([&] { zeilen = MenueDatenErstellen(modell, {}); }), fehler);
        if (fehler.isEmpty())
            QCOMPARE(zeilen.at(4), QString("Data \"0123456789abcdef\" '1") + QString(16, ' '));
    }

    // A matching type whose number cannot be read fails the whole table build with the lookup's
    // message.
    void badTypeNumberGivesNoTables()
    {
        MenueModell modell;
        MenueKnoten *k = modell.neuerEintrag(nullptr);
        modell.setText(k, MenueFeld::Typ, "Zeit");
        QCOMPARE(errorText([&] { MenueDatenErstellen(modell, {{"Nr", "Typ"}, {"z", "Zeit"}}); }),
                 QString::fromUtf8("Parametertyp 'Zeit': 'z' ist kein gültiger Integerwert"));
    }

    // The directory holds a readable diagram, an unreadable one, a text file, a project file and a
    // directory named like a diagram. Only an entry whose module is a readable .QZ1 file and whose
    // component exists there, under its exact name, takes part. Its ParameterNr becomes the node's
    // menu number, and the component gets that number too.
    void parameterNumbersGoIntoTheDiagrams()
    {
        QTemporaryDir dir;
        const QString arbeit = dir.path() + "/";
        for (const char *name : {"Heizung.QZ1", "kaputt.QZ1", "Notiz.txt", "Haus.QZP"}) {
            QFile f(arbeit + name);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QVERIFY(QDir(arbeit).mkdir("Ordner.QZ1"));
        MenueModell modell;
        baumAusText(modell, "kein Modul,fehlt,ID1,fremd,klein,ID1 später,ID2,Text,Projekt,Ordner");
        const QList<MenueKnoten *> k = modell.vorordnung();
        const auto setze = [&](int i, const QString &modul, const QString &komponente) {
            modell.setText(k[i], MenueFeld::Modul, modul);
            modell.setText(k[i], MenueFeld::Komponente, komponente);
            modell.setZahl(k[i], MenueFeld::ParameterNr, 99);
        };
        setze(0, "", "ID1");
        setze(1, "Fehlt.QZ1", "ID1");
        setze(2, "Heizung.QZ1", "ID1");
        setze(3, "Heizung.QZ1", "ID7");
        setze(4, "Heizung.QZ1", "id2"); // names compare exactly
        setze(5, "Heizung.QZ1", "ID1");
        setze(6, "Heizung.QZ1", "ID2");
        // Files that are no cell are passed over like missing ones.
        setze(7, "Notiz.txt", "ID1");
        setze(8, "Haus.QZP", "ID1");
        setze(9, "Ordner.QZ1", "ID1");
        MenueNeuNummerieren(modell);
        TestQuelle quelle;
        Parameternummeruebernehmen(modell, arbeit, quelle);
        QCOMPARE(feldwerte(modell, MenueFeld::ParameterNr), (QList<qint32>{99, 99, 3, 99, 99, 6, 7, 99, 99, 99}));
        const QString heizung = arbeit + "Heizung.QZ1";
        // Each of the five Heizung entries asks the source, even those whose component is unknown.
        // The missing file, the other endings and the directory are never asked for.
        QCOMPARE(quelle.anfragen, QStringList(5, heizung));
        // Nodes 3 and 6 both name ID1, and the component keeps 6, the number of the later entry.
        QCOMPARE(quelle.parameternummer(heizung, "ID1"), 6); // the later entry wins
        QCOMPARE(quelle.parameternummer(heizung, "ID2"), 7);
        // The numbers are set without marking the diagram as changed.
        QVERIFY(!quelle.dokumente.at(heizung)->geaendert());

        // A diagram that cannot be read ends the operation with its message.
        setze(0, "kaputt.QZ1", "ID1");
        // Node 2's number is reset to 99 and stays 99 after the failure, so this run writes no
        // number into it.
        modell.setZahl(k[2], MenueFeld::ParameterNr, 99);
        QCOMPARE(errorText([&] { Parameternummeruebernehmen(modell, arbeit, quelle); }), QString("Ungültiges Stream-Format"));
        QCOMPARE(k[2]->eintrag().zahl(MenueFeld::ParameterNr), 99);
    }
};

QTEST_GUILESS_MAIN(TstMenueCode)
#include "tst_menuecode.moc"
