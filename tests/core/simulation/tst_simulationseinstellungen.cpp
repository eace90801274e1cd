// The simulation settings file beside a project: keys without regard to
// case, comments, defaults for what it does not name, a German message naming
// the line for every line that is no setting, and a written file that reads
// back the same.
#include "core/simulation/einstellungsdatei.h"
#include "core/text/qzerror.h"
#include "core/text/textfile.h"

#include <QTemporaryDir>
#include <QTest>

class TestSimulationseinstellungen : public QObject
{
    Q_OBJECT

private slots:
    // The settings path is the project path with its last suffix, in any case, replaced by
    // .simulation. Earlier dots in the name stay.
    void dateiNebenDemProjekt_data()
    {
        QTest::addColumn<QString>("projekt");
        QTest::addColumn<QString>("datei");
        QTest::newRow("Beispiel") << "/w/Beispiel.QZP" << "/w/Beispiel.simulation";
        QTest::newRow("Punkte im Namen") << "/w/Anlage.v2.qzp" << "/w/Anlage.v2.simulation";
    }
    void dateiNebenDemProjekt()
    {
        QFETCH(QString, projekt);
        QFETCH(QString, datei);
        QCOMPARE(simulationseinstellungsdatei(projekt), datei);
    }

    void zeilenLesen()
    {
        // Keys match without regard to case, and spaces around "=" do not matter. A trailing '
        // comment is cut off, and empty or comment lines are skipped.
        const Simulationseinstellungen e = simulationseinstellungenAusZeilen(
            {"' Einstellungen der Anlage", "", "taste esc = PINB.0", "Taste OK=pinb.1   ' mittlere Taste",
             "TASTE Minus = Pinc.7", "Taste Plus = Pina.3", "Durchlaufzeit = 0,5 s", "Anweisungsgrenze = 10.000",
             "Aufruftiefe = 64", "Name Pina.0 = Lichtschranke", "name PORTC.1 = Torantrieb"},
            "A.simulation");
        // Pins come back in one spelling, with a capital first letter and the rest in lower case,
        // so "PINB.0" and "pinb.1" become Pinb.0 and Pinb.1.
        QCOMPARE(e.tasteEsc, QStringLiteral("Pinb.0"));
        QCOMPARE(e.tasteOk, QStringLiteral("Pinb.1"));
        QCOMPARE(e.tasteMinus, QStringLiteral("Pinc.7"));
        QCOMPARE(e.tastePlus, QStringLiteral("Pina.3"));
        // "0,5 s" takes a decimal comma and seconds: 0.5 s is stored as 500 ms.
        QCOMPARE(e.durchlaufzeitMs, 500.0);
        // Here the dot groups thousands, as German numbers do, so "10.000" is 10000.
        QCOMPARE(e.anweisungsgrenze, qint64(10000));
        QCOMPARE(e.aufruftiefe, 64);
        // Pin names keep the file's order. The pin is respelled (PORTC.1 becomes Portc.1), but the
        // given name stays as written.
        const QList<QPair<QString, QString>> namen{{"Pina.0", "Lichtschranke"}, {"Portc.1", "Torantrieb"}};
        QCOMPARE(e.pinnamen, namen);
    }

    void fehlendeDateiGibtVorgaben()
    {
        QTemporaryDir dir;
        // A file that does not exist is no error. Each checked field keeps the default-constructed
        // value, and no pin has a name.
        const Simulationseinstellungen e = simulationseinstellungenLesen(dir.filePath("Beispiel.simulation"));
        const Simulationseinstellungen vorgabe;
        QCOMPARE(e.tasteEsc, vorgabe.tasteEsc);
        QCOMPARE(e.durchlaufzeitMs, vorgabe.durchlaufzeitMs);
        QCOMPARE(e.anweisungsgrenze, vorgabe.anweisungsgrenze);
        QVERIFY(e.pinnamen.isEmpty());
    }

    void schreibenUndLesen()
    {
        QTemporaryDir dir;
        Simulationseinstellungen e;
        e.tasteOk = "Pinb.2";
        e.durchlaufzeitMs = 2.5;
        e.anweisungsgrenze = 5000;
        e.aufruftiefe = 32;
        e.pinnamen = {{"Pina.1", "Taster"}, {"Portd.7", "Hupe"}};
        const QString pfad = dir.filePath("A.simulation");
        simulationseinstellungenSchreiben(pfad, e);
        // The writer uses a decimal point, milliseconds and CRLF line ends. Reading that text back
        // gives each field set above, including the pin names in order.
        QVERIFY(readFileBytes(pfad).contains("Durchlaufzeit = 2.5 ms\r\n"));
        const Simulationseinstellungen gelesen = simulationseinstellungenLesen(pfad);
        QCOMPARE(gelesen.tasteOk, e.tasteOk);
        QCOMPARE(gelesen.durchlaufzeitMs, e.durchlaufzeitMs);
        QCOMPARE(gelesen.anweisungsgrenze, e.anweisungsgrenze);
        QCOMPARE(gelesen.aufruftiefe, e.aufruftiefe);
        QCOMPARE(gelesen.pinnamen, e.pinnamen);
    }

    void fehlerNenntDieZeile_data()
    {
        QTest::addColumn<QString>("zeile");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("unbekannt") << "Farbe = rot" << QString::fromUtf8("A.simulation Zeile 2: Unbekannte Einstellung »Farbe«");
        QTest::newRow("unbekannte Taste") << "Taste Enter = Pind.1"
                                          << QString::fromUtf8("A.simulation Zeile 2: Unbekannte Einstellung »Taste Enter«");
        QTest::newRow("ohne Gleichheitszeichen") << "Durchlaufzeit 1 ms"
                                                 << QString::fromUtf8("Zeile 2: »Durchlaufzeit 1 ms« ist keine Einstellung");
        // A key must name an input pin. Port registers, port E and bit numbers above 7 are
        // refused.
        QTest::newRow("Taste auf Ausgang") << "Taste OK = Portd.5" << QString::fromUtf8("»Portd.5« ist kein Eingangspin");
        QTest::newRow("Port E") << "Taste OK = Pine.5" << QString::fromUtf8("»Pine.5« ist kein Eingangspin");
        QTest::newRow("Bit 8") << "Taste OK = Pind.8" << QString::fromUtf8("»Pind.8« ist kein Eingangspin");
        QTest::newRow("Zeit ohne Zahl") << "Durchlaufzeit = kurz" << QString::fromUtf8("»kurz« ist keine Zeit");
        QTest::newRow("negative Zeit") << "Durchlaufzeit = -1 ms" << QString::fromUtf8("»-1 ms« ist keine Zeit");
        QTest::newRow("Grenze 0") << "Anweisungsgrenze = 0" << QString::fromUtf8("»0« ist keine erlaubte Zahl");
        // Twenty digits lie beyond qint64. The row checks only part of the message.
        QTest::newRow("Grenze zu groß") << "Anweisungsgrenze = 99999999999999999999"
                                        << QString::fromUtf8("ist keine erlaubte Zahl");
        QTest::newRow("Tiefe zu groß") << "Aufruftiefe = 100001" << QString::fromUtf8("(1 bis 100000)");
        QTest::newRow("doppelt") << "Durchlaufzeit = 2 ms"
                                 << QString::fromUtf8("Zeile 2: »Durchlaufzeit« steht schon in Zeile 1");
        QTest::newRow("Name kein Pin") << "Name Takt = Zaehler" << QString::fromUtf8("»Takt« ist kein Pin");
        QTest::newRow("Name mit Leerzeichen") << "Name Pina.2 = Tor auf" << QString::fromUtf8("»Tor auf« ist kein Name");
        QTest::newRow("Name doppelt") << "Name Pina.2 = lichtschranke"
                                      << QString::fromUtf8("Der Name »lichtschranke« ist schon Pina.0 gegeben");
        QTest::newRow("Pin doppelt") << "Name PINA.0 = Taster" << QString::fromUtf8("Pina.0 hat schon den Namen »Lichtschranke«");
    }
    void fehlerNenntDieZeile()
    {
        QFETCH(QString, zeile);
        QFETCH(QString, meldung);
        // Line 1 holds a setting the doubled cases repeat.
        const QString erste = QTest::currentDataTag() == QByteArray("doppelt") ? "Durchlaufzeit = 1 ms"
                                                                               : "Name Pina.0 = Lichtschranke";
        try {
            simulationseinstellungenAusZeilen({erste, zeile}, "A.simulation");
            // Reached only if the bad line is accepted.
            QFAIL("no error");
        } catch (const QzError &fehler) {
            QVERIFY2(fehler.message().contains(meldung), qPrintable(fehler.message()));
            QVERIFY2(fehler.message().startsWith("A.simulation Zeile 2: "), qPrintable(fehler.message()));
        }
    }

    void dateiFehlerNenntDieDatei()
    {
        QTemporaryDir dir;
        const QString pfad = dir.filePath("Beispiel.simulation");
        writeTextLines(pfad, {"Durchlaufzeit = 1 ms", "", "Takt = 5"});
        try {
            simulationseinstellungenLesen(pfad);
            QFAIL("no error");
        } catch (const QzError &fehler) {
            QCOMPARE(fehler.message(), QString::fromUtf8("Beispiel.simulation Zeile 3: Unbekannte Einstellung »Takt«"));
        }
    }
};

QTEST_GUILESS_MAIN(TestSimulationseinstellungen)
#include "tst_simulationseinstellungen.moc"
