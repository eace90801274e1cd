// The translated example program with the example's function files: the
// blocks' outputs for given inputs, the blocks' own values, the off-delay in
// virtual time, and the menu's data tables as the menu cell reads them.
#include "core/simulation/simulator.h"
#include "core/text/textfile.h"

#include <QTest>

namespace {

const QString kFunktionen = QStringLiteral(QZ_TEST_DATA "/../../examples/workspace/Funktionen/");

Simulationsprogramm beispiel()
{
    Simulationsprogramm programm;
    programm.zeilen = readTextLines(QStringLiteral(QZ_TEST_DATA "/beispiel/Beispiel.bas"));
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
    // One Durchlauf of the main loop. The gate reads Pina.0 (button) and
    // Pina.1 (light barrier), the light Pina.2 and Pina.3; the light cell's
    // numbers F(1) to F(6) overwrite the gate's.
    void bloecke_data()
    {
        QTest::addColumn<int>("pina");
        QTest::addColumn<QString>("f");     // F(1) to F(7) after the Durchlauf
        QTest::addColumn<int>("portc");
        QTest::addColumn<int>("nichtTor"); // the Tor cell's ID3 (F_NICHT) just after its call

        QTest::newRow("nichts") << 0 << "0 0 0 0 0 0 1" << 2 << 1;
        QTest::newRow("Taster Tor") << 1 << "0 0 0 0 0 0 1" << 3 << 1;
        QTest::newRow("Lichtschranke") << 2 << "0 0 0 0 0 0 0" << 1 << 0;
        QTest::newRow("Taster Licht") << 4 << "1 0 1 1 1 1 1" << 14 << 1;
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
        QVERIFY(simulator.durchlauf());
        QCOMPARE(simulator.zustand(), Simulator::Zustand::Laeuft);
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

    // The stair light's off-delay counts Durchläufe of 100 ms waiting and 1 ms
    // Durchlaufzeit: the Leuchtdauer of the menu (90 s) is 900 of them after
    // the button is released.
    void nachlaufImHauptprogramm()
    {
        Simulator simulator(beispiel(), {});
        QVERIFY2(simulator.zustand() == Simulator::Zustand::Bereit, qPrintable(simulator.fehler().text));
        QCOMPARE(simulator.setze("Pina.2", 1), QString());
        QVERIFY(simulator.durchlauf());
        QCOMPARE(simulator.auswerten("Portc.2").toInt(), 1);
        QCOMPARE(simulator.setze("Pina.2", 0), QString());
        for (int i = 1; i <= 900; ++i)
            QVERIFY(simulator.durchlauf());
        QCOMPARE(simulator.auswerten("Portc.2").toInt(), 1);
        QVERIFY(simulator.durchlauf());
        QCOMPARE(simulator.auswerten("Portc.2").toInt(), 0);
        QCOMPARE(simulator.auswerten("Takt").toInt(), 902);
        QCOMPARE(simulator.durchlaeufe(), qint64(902));
        QCOMPARE(simulator.virtuelleZeitMs(), 902 * 101.0);
    }

    // The menu's tables: item m of each table belongs to menu entry m. The
    // menu cell reads the defaults into Parameter() and shows entry 1.
    void menuetabellen()
    {
        Simulator simulator(beispiel(), {});
        QVERIFY2(simulator.zustand() == Simulator::Zustand::Bereit, qPrintable(simulator.fehler().text));
        QVERIFY(simulator.durchlauf());
        QStringList parameter;
        for (int i = 1; i <= 5; ++i)
            parameter << simulator.auswerten(QStringLiteral("Parameter(%1)").arg(i)).toString();
        QCOMPARE(parameter.join(u' '), "0 30 1 0 90");
        QCOMPARE(simulator.anzeigezeile(1), "Tor             ");
        QCOMPARE(simulator.anzeigezeile(2), "Einstellungen   ");
        QCOMPARE(simulator.auswerten("Lookup(2, P_Maximalwert) + Lookup(5, P_Vorgabewert)").toInt(), 210);
        QCOMPARE(simulator.auswerten("Trim(Lookupstr(2, P_Zeile2))").toString(), "Sekunden");
        QCOMPARE(simulator.auswerten("Lookup(5, P_Parametertyp)").toInt(), 6);
        QCOMPARE(simulator.auswerten("Lookupstr(4, P_Zeile1)").toString(), "Treppenlicht    ");
    }
};

QTEST_GUILESS_MAIN(TstSimulatorbeispiel)
#include "tst_simulatorbeispiel.moc"
