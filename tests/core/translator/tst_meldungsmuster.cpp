// Which line of the output file a compiler message names, as a table.
#include "core/translator/meldungsmuster.h"

#include <QTest>

class TstMeldungsmuster : public QObject
{
    Q_OBJECT
private slots:
    void ausgabezeile_data()
    {
        QTest::addColumn<QString>("muster"); // the user's; empty: none
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<int>("zeile"); // 0: none

        QTest::newRow("DATEI(ZEILE)") << "" << "aus.bas(412) : Fehler 12: Syntax" << 412;
        QTest::newRow("DATEI(ZEILE,SPALTE)") << "" << "aus.bas(7,3): error" << 7;
        QTest::newRow("Windows-Pfad in Klammern") << "" << "C:\\Steuerung\\AUS.BAS(9) Fehler" << 9;
        QTest::newRow("DATEI:ZEILE:") << "" << "/home/a/aus.bas:23: undefined" << 23;
        QTest::newRow("Laufwerk DATEI:ZEILE:") << "" << "C:\\out\\aus.bas:5:2: warning" << 5;
        QTest::newRow("andere Datei (Klammern)") << "" << "F_UND.bas(3) : Fehler" << 0;
        QTest::newRow("andere Datei (Doppelpunkt)") << "" << "F_UND.bas:3: Fehler" << 0;
        QTest::newRow("Line") << "" << "Error in Line 17: missing Then" << 17;
        QTest::newRow("line klein") << "" << "syntax error at line 4" << 4;
        QTest::newRow("Zeile") << "" << "Fehler in Zeile 130: Next ohne For" << 130;
        QTest::newRow("Zeile 0") << "" << "Zeile 0" << 0;
        QTest::newRow("ohne Zeile") << "" << "Kompiliert: 0 Fehler" << 0;
        QTest::newRow("Wort mit Line") << "" << "Pipeline 12 voll" << 0;
        QTest::newRow("eigenes Muster") << "^E(?<zeile>\\d+)#" << "E88# kaputt" << 88;
        QTest::newRow("eigenes Muster vor üblichen") << "#(?<zeile>\\d+)" << "#5 in Zeile 9" << 5;
        QTest::newRow("eigenes mit Datei") << "^(?<datei>\\S+) @(?<zeile>\\d+)" << "andere.bas @3 (Zeile 8)" << 8;
        QTest::newRow("eigenes ohne Gruppe: übliche") << "E(\\d+)#" << "E88# in Zeile 2" << 2;
        QTest::newRow("eigenes ungültig: übliche") << "E(?<zeile>" << "Zeile 6" << 6;
    }
    void ausgabezeile()
    {
        QFETCH(QString, muster);
        QFETCH(QString, meldung);
        QFETCH(int, zeile);
        const Meldungsmuster muster_(QStringLiteral("/tmp/werk/aus.bas"), muster);
        QCOMPARE(muster_.ausgabezeile(meldung).value_or(0), zeile);
    }

    void musterFehler_data()
    {
        QTest::addColumn<QString>("muster");
        QTest::addColumn<QString>("fehler"); // what the message begins with; empty: none
        QTest::newRow("keines") << "" << "";
        QTest::newRow("gut") << "(?<zeile>\\d+)" << "";
        QTest::newRow("ungültig") << "(?<zeile>" << QString::fromUtf8("Das Meldungsmuster '(?<zeile>' ist ungültig: ");
        QTest::newRow("ohne Gruppe") << "(\\d+)" << QString::fromUtf8("Das Meldungsmuster '(\\d+)' hat keine Gruppe");
    }
    void musterFehler()
    {
        QFETCH(QString, muster);
        QFETCH(QString, fehler);
        const QString meldung = Meldungsmuster("aus.bas", muster).musterFehler();
        QVERIFY2(fehler.isEmpty() ? meldung.isEmpty() : meldung.startsWith(fehler), qPrintable(meldung));
    }
};

QTEST_GUILESS_MAIN(TstMeldungsmuster)
#include "tst_meldungsmuster.moc"
