// Scenarios run on small programs in the simulator: each command's effect,
// the exact text of a failed erwarte with the values of its operands, the
// run going on after it, and the ends: the program's end, its errors, a line
// that cannot run, a wait that never advances.
#include "core/simulation/szenario.h"
#include "core/simulation/szenariolauf.h"

#include <QTest>

// Registers the enum as a metatype so the data table can hold an Ausgang column and QFETCH can
// read it back.
Q_DECLARE_METATYPE(Szenarioergebnis::Ausgang)

namespace {

// A main loop of 10 ms: Pina.0 to Portc.0, OK shows "OK" in line 2.
const QStringList Schleife{
    "Dim Zaehler As Integer",
    "Dim Gruss As String * 8",
    "Config Portc = Output",
    "Gruss = \"Hallo\"",
    "Cls",
    "Lcd Gruss",
    "Do",
    "  Incr Zaehler",
    "  If Pina.0 = 1 Then Set Portc.0 Else Reset Portc.0",
    "  If Pind.5 = 1 Then",
    "    Locate 2, 1",
    "    Lcd \"OK\"",
    "  End If",
    "  If Zaehler = 1000 Then Zaehler = Zaehler / 0",
    "  Waitms 10",
    "Loop",
};

// Everything one scenario run produced, gathered through the callbacks set up in laufen.
struct Ergebnis
{
    Szenarioergebnis ergebnis;
    // Texts from the meldung callback in the order they were reported: failed erwarte lines and
    // errors.
    QStringList meldungen;
    // Texts from the zeige callback, including the note that the program has ended.
    QStringList zeige;
    // Counts calls of nachDurchlauf, so a pass that stops on a program error is not counted.
    int durchlaeufe = 0;
};

// A fresh simulator is built for each call, so no state carries over between rows; the lambdas
// capture r by reference and are called only inside szenarioAusfuehren, while r is still alive.
Ergebnis laufen(const QStringList &programm, const QStringList &zeilen, const Simulationseinstellungen &e = {})
{
    Simulator simulator({programm, {}, {}}, e);
    Ergebnis r;
    Szenarioberichte berichte;
    berichte.nachDurchlauf = [&r] { ++r.durchlaeufe; };
    berichte.zeige = [&r](const QString &text) { r.zeige << text; };
    berichte.meldung = [&r](const QString &text) { r.meldungen << text; };
    r.ergebnis = szenarioAusfuehren(simulator, szenarioAusZeilen(zeilen), berichte);
    return r;
}

} // namespace

class TestSzenariolauf : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives the scenario lines, the expected outcome, the expected beginning of each
    // message and the number of completed passes.
    void befehle_data()
    {
        QTest::addColumn<QStringList>("szenario");
        QTest::addColumn<Szenarioergebnis::Ausgang>("ausgang");
        QTest::addColumn<QStringList>("meldungen");
        QTest::addColumn<int>("durchlaeufe");
        using A = Szenarioergebnis::Ausgang;
        // laufe 0 runs no pass, so Zaehler is still 3.
        QTest::newRow("laufe") << QStringList{"laufe 3", "erwarte Zaehler = 3", "laufe 0", "erwarte Zaehler = 3"}
                               << A::Bestanden << QStringList{} << 3;
        // 11 ms a Durchlauf (10 ms waiting, 1 ms Durchlaufzeit): 100 ms take 10.
        QTest::newRow("warte") << QStringList{"warte 100 ms", "erwarte Zaehler = 10", "warte 0,011 s",
                                              "erwarte Zaehler = 11"}
                               << A::Bestanden << QStringList{} << 11;
        // The right side of setze is an expression: 1 - 1 sets the pin to 0, and the loop copies
        // it to Portc.0 in the next pass.
        QTest::newRow("setze Pin") << QStringList{"setze Pina.0 = 1", "laufe 1", "erwarte Portc.0 = 1",
                                                  "setze Pina.0 = 1 - 1", "laufe 1", "erwarte Portc.0 = 0"}
                                   << A::Bestanden << QStringList{} << 2;
        // setze changes the variable without running a pass; the next pass then increments 42 to
        // 43.
        QTest::newRow("setze Variable") << QStringList{"setze Zaehler = 40 + 2", "erwarte Zaehler = 42", "laufe 1",
                                                       "erwarte Zaehler = 43"}
                                        << A::Bestanden << QStringList{} << 1;
        // Pressed for one Durchlauf, released for the next.
        QTest::newRow("taste") << QStringList{"laufe 1", "erwarte Anzeige(2) = \"                \"", "taste OK",
                                              "erwarte Left(Anzeige(2), 2) = \"OK\" And Pind.5 = 0",
                                              "erwarte Zaehler = 3"}
                               << A::Bestanden << QStringList{} << 3;
        // The display line is 16 characters wide, so "Hallo" comes back padded with eleven spaces.
        QTest::newRow("Anzeige") << QStringList{"laufe 1", "erwarte Anzeige(1) = \"Hallo           \""}
                                 << A::Bestanden << QStringList{} << 1;
        // A failed erwarte is reported with the value of each name in it, and the run goes on: the
        // second laufe still runs and the last erwarte holds, which gives NichtErfuellt with two
        // messages and two passes.
        QTest::newRow("erwarte gilt nicht") << QStringList{"laufe 1", "erwarte Portc.0 = 1", "laufe 1",
                                                           "erwarte Zaehler > 5 And Gruss = \"Hallo\"",
                                                           "erwarte Zaehler = 2"}
                                            << A::NichtErfuellt
                                            << QStringList{"Szenario Zeile 2: erwarte Portc.0 = 1 gilt nicht (Portc.0 = 0)",
                                                           "Szenario Zeile 4: erwarte Zaehler > 5 And Gruss = \"Hallo\" "
                                                           "gilt nicht (Zaehler = 2, Gruss = \"Hallo\")"}
                                            << 2;
        // An unknown name is a scenario error that stops the run: the later laufe 5 never runs, so
        // one pass counts. Only the prefix is compared, so the rest of the message can change.
        QTest::newRow("unbekannter Name") << QStringList{"laufe 1", "erwarte Gibtsnicht = 1", "laufe 5"}
                                          << A::Szenariofehler << QStringList{"Szenario Zeile 2: Gibtsnicht = 1: "}
                                          << 1;
        QTest::newRow("unbekanntes Ziel") << QStringList{"setze Pine.0 = 1", "laufe 5"} << A::Szenariofehler
                                          << QStringList{"Szenario Zeile 1: "} << 0;
        // erwarte needs a condition; a string variable on its own is rejected before anything
        // runs.
        QTest::newRow("Text statt Bedingung") << QStringList{"erwarte Gruss"} << A::Szenariofehler
                                              << QStringList{QString::fromUtf8("Szenario Zeile 1: »Gruss« ergibt einen Text, keine Bedingung")}
                                              << 0;
        QTest::newRow("Programmfehler") << QStringList{"laufe 2000", "erwarte Zaehler = 0"} << A::Programmfehler
                                        << QStringList{"Zeile 14"} << 999;
    }
    // Compares the number of messages first and then each message only by its beginning, so a row
    // may leave out the text it does not fix.
    void befehle()
    {
        QFETCH(QStringList, szenario);
        QFETCH(Szenarioergebnis::Ausgang, ausgang);
        QFETCH(QStringList, meldungen);
        QFETCH(int, durchlaeufe);
        const Ergebnis r = laufen(Schleife, szenario);
        QCOMPARE(r.meldungen.size(), meldungen.size());
        for (qsizetype i = 0; i < meldungen.size(); ++i)
            QVERIFY2(r.meldungen.at(i).startsWith(meldungen.at(i)), qPrintable(r.meldungen.at(i)));
        QCOMPARE(r.ergebnis.ausgang, ausgang);
        QCOMPARE(r.durchlaeufe, durchlaeufe);
    }

    void zeigeNenntZeileUndWerte()
    {
        const Ergebnis r = laufen(Schleife, {"laufe 2", "' Kommentar", "ZEIGE Zaehler, Gruss + \"!\", Portc.0 = 0"});
        // A comparison is -1 when it holds, as on the controller.
        QCOMPARE(r.zeige, QStringList{"Szenario Zeile 3: Zaehler = 2, Gruss + \"!\" = \"Hallo!\", Portc.0 = 0 = -1"});
    }

    void pinnamen()
    {
        Simulationseinstellungen e;
        // Aliases for pins; in the scenario they match in any letter case.
        e.pinnamen = {{"Pina.0", "Taster"}, {"Portc.0", "Lampe"}};
        const Ergebnis r = laufen(Schleife, {"setze Taster = 1", "laufe 1", "erwarte Lampe = 1", "setze taster = 0",
                                             "laufe 1", "erwarte LAMPE = 1",
                                             // a name inside a text stays text
                                             "erwarte Left(\"Lampe\", 1) = \"L\""}, e);
        QCOMPARE(r.meldungen, QStringList{"Szenario Zeile 6: erwarte LAMPE = 1 gilt nicht (LAMPE = 0)"});
    }

    void programmOhneHauptschleife()
    {
        // The program has no loop and ends after its single pass; laufe reports the end once on
        // its own line, taste and warte add no passes and no further zeige text, and erwarte still
        // reads A from the ended program.
        const Ergebnis r = laufen({"Dim A As Byte", "A = 7"}, {"laufe 3", "erwarte A = 7", "taste OK", "warte 1 s"});
        QCOMPARE(r.ergebnis.ausgang, Szenarioergebnis::Ausgang::Bestanden);
        QCOMPARE(r.zeige, QStringList{QString::fromUtf8("Szenario Zeile 1: Das Programm ist beendet.")});
        QCOMPARE(r.durchlaeufe, 1);
    }

    void uebersetzungsfehlerVorDemLauf()
    {
        const Ergebnis r = laufen({"Do", "Frobniziere 3", "Loop"}, {"laufe 1"});
        QCOMPARE(r.ergebnis.ausgang, Szenarioergebnis::Ausgang::Programmfehler);
        QCOMPARE(r.meldungen.size(), 1);
        QVERIFY2(r.meldungen.first().contains(QString::fromUtf8("Zeile 2: Unbekannte Anweisung »Frobniziere«")),
                 qPrintable(r.meldungen.first()));
        QCOMPARE(r.durchlaeufe, 0);
    }

    void warteOhneZeitEndet()
    {
        Simulationseinstellungen e;
        // With no pass time and no Waitms the simulated clock never moves, so warte could never
        // reach 1 s; it stops with a scenario error after one pass, and the laufe 1 after it does
        // not run.
        e.durchlaufzeitMs = 0;
        const Ergebnis r = laufen({"Dim A As Byte", "Do", "Incr A", "Loop"}, {"warte 1 s", "laufe 1"}, e);
        QCOMPARE(r.ergebnis.ausgang, Szenarioergebnis::Ausgang::Szenariofehler);
        QCOMPARE(r.meldungen.size(), 1);
        QVERIFY2(r.meldungen.first().startsWith("Szenario Zeile 1: warte kommt nicht voran"), qPrintable(r.meldungen.first()));
        QCOMPARE(r.durchlaeufe, 1);
    }
};

// Creates a main function without a GUI application; the moc include provides the code for the
// Q_OBJECT class that is defined in this .cpp.
QTEST_GUILESS_MAIN(TestSzenariolauf)
#include "tst_szenariolauf.moc"
