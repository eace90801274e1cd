// The translated example program with the example's function files: the
// blocks' outputs for given inputs, the blocks' own values, and the menu's
// data tables read the way a menu routine reads them.
#include "core/simulation/simulator.h"
#include "core/text/textfile.h"

#include <QTest>

namespace {

const QString kFunktionen = QStringLiteral(QZ_TEST_DATA "/../../examples/workspace/Funktionen/");

Simulationsprogramm beispiel(const QStringList &anhang = {})
{
    Simulationsprogramm programm;
    programm.zeilen = readTextLines(QStringLiteral(QZ_TEST_DATA "/beispiel/Beispiel.bas")) + anhang;
    programm.funktionsverzeichnis = kFunktionen;
    return programm;
}

int zeileVon(const QStringList &zeilen, const QString &text, int ab = 0)
{
    return int(zeilen.indexOf(text, ab)) + 1;
}

} // namespace

class TstSimulatorbeispiel : public QObject
{
    Q_OBJECT
private slots:
    void bloecke_data()
    {
        QTest::addColumn<int>("pina");
        QTest::addColumn<QString>("f");     // F(1) to F(7) after the run
        QTest::addColumn<int>("portc");
        QTest::addColumn<int>("nichtTor"); // the Tor cell's ID3 (F_NICHT) just after its call

        // Both cells read Pina.0; the light cell's numbers overwrite the gate's.
        QTest::newRow("Eingang aus") << 0 << "0 0 0 0 0 0 1" << 0 << 1;
        QTest::newRow("Eingang an") << 1 << "1 1 1 0 0 1 0" << 1 << 0;
        QTest::newRow("anderes Bit") << 2 << "0 0 0 0 0 0 1" << 0 << 1;
    }
    void bloecke()
    {
        QFETCH(int, pina);
        QFETCH(QString, f);
        QFETCH(int, portc);
        QFETCH(int, nichtTor);
        const Simulationsprogramm programm = beispiel();
        Simulator simulator(programm, {});
        QVERIFY2(simulator.zustand() == Simulator::Zustand::Bereit, qPrintable(simulator.fehler().text));
        QCOMPARE(simulator.setze("Pina", pina), QString());
        // No main loop yet: one run to the end.
        QVERIFY(!simulator.durchlauf());
        QCOMPARE(simulator.zustand(), Simulator::Zustand::Beendet);
        QStringList werte;
        for (int i = 1; i <= 7; ++i)
            werte << simulator.auswerten(QStringLiteral("F(%1)").arg(i)).toString();
        QCOMPARE(werte.join(u' '), f);
        QCOMPARE(simulator.auswerten("Portc").toInt(), portc);
        QCOMPARE(simulator.auswerten("Takt").toInt(), 1);

        const int tor = zeileVon(programm.zeilen, "'Tor.QZ1");
        const int nicht = zeileVon(programm.zeilen, "Call F_NICHT(3,0,0,2)'ID3", tor);
        QVERIFY(nicht > tor && tor > 0);
        QCOMPARE(simulator.blockwert(nicht), QVariant(qlonglong(nichtTor)));
        // The light cell's block 3 (F_ODER) is the one whose value F(3) keeps.
        const int oder = zeileVon(programm.zeilen, "Call F_ODER(3,0,0,1,2)'ID3");
        QCOMPARE(simulator.blockwert(oder), simulator.auswerten("F(3)"));
        // A line that is no block's call has no value.
        QVERIFY(!simulator.blockwert(tor).isValid());
    }

    // The timer counts Durchläufe: with a main loop around the cells it
    // switches after its index (10) passes with the input on.
    void timerImHauptprogramm()
    {
        QStringList zeilen = beispiel().zeilen;
        const int erste = zeileVon(zeilen, "'Tor") - 1;
        const int letzte = zeileVon(zeilen, "Takt = Takt + 1") - 1;
        zeilen.insert(letzte + 1, "Loop");
        zeilen.insert(erste, "Do");
        Simulationsprogramm programm;
        programm.zeilen = zeilen;
        programm.funktionsverzeichnis = kFunktionen;
        Simulator simulator(programm, {});
        QVERIFY2(simulator.zustand() == Simulator::Zustand::Bereit, qPrintable(simulator.fehler().text));
        QCOMPARE(simulator.setze("Pina.0", 1), QString());
        for (int i = 1; i <= 9; ++i) {
            QVERIFY(simulator.durchlauf());
            QCOMPARE(simulator.auswerten("F(4)").toInt(), 0);
        }
        QVERIFY(simulator.durchlauf());
        QCOMPARE(simulator.auswerten("F(4)").toInt(), 1);
        QCOMPARE(simulator.auswerten("Takt").toInt(), 10);
        QCOMPARE(simulator.durchlaeufe(), qint64(10));
        QCOMPARE(simulator.virtuelleZeitMs(), 10.0);
        QCOMPARE(simulator.setze("Pina.0", 0), QString());
        QVERIFY(simulator.durchlauf());
        QCOMPARE(simulator.auswerten("F(4)").toInt(), 0);
    }

    // The menu's tables: item m of each table belongs to menu entry m.
    void menuetabellen()
    {
        const Simulationsprogramm programm = beispiel(
            {"Dim Menue As Byte, K As Byte, Text1 As String * 16, Ziele As String * 20, Ziel As Integer",
             "Menue = 4", "Restore P_Zeile1", "For K = 0 To Menue", "  Read Text1", "Next",
             "Restore P_OK", "For K = 0 To 5", "  Read Ziel", "  Ziele = Ziele + Str(Ziel)", "Next"});
        Simulator simulator(programm, {});
        QVERIFY2(simulator.zustand() == Simulator::Zustand::Bereit, qPrintable(simulator.fehler().text));
        QVERIFY(!simulator.durchlauf());
        QCOMPARE(simulator.zustand(), Simulator::Zustand::Beendet);
        QCOMPARE(simulator.auswerten("Text1").toString(), "Treppenlicht    ");
        QCOMPARE(simulator.auswerten("Ziele").toString(), "022355");
        QCOMPARE(simulator.auswerten("Lookup(2, P_Maximalwert) + Lookup(5, P_Vorgabewert)").toInt(), 210);
        QCOMPARE(simulator.auswerten("Trim(Lookupstr(2, P_Zeile2))").toString(), "Sekunden");
        QCOMPARE(simulator.auswerten("Lookup(5, P_Parametertyp)").toInt(), 6);
    }
};

QTEST_GUILESS_MAIN(TstSimulatorbeispiel)
#include "tst_simulatorbeispiel.moc"
