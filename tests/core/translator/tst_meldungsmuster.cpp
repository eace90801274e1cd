// Which file and line a compiler message names, as a table.
#include "core/translator/meldungsmuster.h"

#include <QTest>

// Table tests for Meldungsmuster: stelle finds the file and line a message names, and musterFehler
// reports a user pattern it cannot use.
class TstMeldungsmuster : public QObject
{
    Q_OBJECT
private slots:
    // The place a message names: the file as written (empty: none) and the
    // line; the first pattern that matches decides.
    void stelle_data()
    {
        // A regular expression with the named group zeile and optionally datei.
        QTest::addColumn<QString>("muster"); // the user's; empty: none
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<QString>("datei");
        QTest::addColumn<int>("zeile"); // 0: none

        // The file is everything after "in File : " and the line is the number after "Line :".
        QTest::newRow("Error ... in File")
            << "" << "Error : 46 Line : 12 Unknown statement [FOO] , in File : C:\\Pfad\\ausgabe.bas"
            << "C:\\Pfad\\ausgabe.bas" << 12;
        // Trailing spaces after the path are not part of the file.
        QTest::newRow("Warning ... in File")
            << "" << "Warning : 3 Line : 7 Variable not used [X] , in File : /home/a/F_UND.bas  "
            << "/home/a/F_UND.bas" << 7;
        // A path with spaces stays whole.
        QTest::newRow("Datei mit Leerzeichen")
            << "" << "Error : 1 Line : 2 Syntax , in File : C:\\Eigene Dateien\\aus.bas" << "C:\\Eigene Dateien\\aus.bas"
            << 2;
        // The message has a line but no file, and the row still expects no place at all, since
        // zeile 0 means stelle returns nothing.
        QTest::newRow("Error ohne Datei") << "" << "Error : 46 Line : 12 Unknown statement [FOO]" << "" << 0;
        QTest::newRow("DATEI(ZEILE)") << "" << "aus.bas(412) : Fehler 12: Syntax" << "aus.bas" << 412;
        // The column after the comma is ignored.
        QTest::newRow("DATEI(ZEILE,SPALTE)") << "" << "aus.bas(7,3): error" << "aus.bas" << 7;
        // Parentheses after a full Windows path give file and line; the case of the name is kept.
        QTest::newRow("Windows-Pfad in Klammern") << "" << "C:\\Steuerung\\AUS.BAS(9) Fehler" << "C:\\Steuerung\\AUS.BAS"
                                                  << 9;
        QTest::newRow("DATEI:ZEILE:") << "" << "/home/a/aus.bas:23: undefined" << "/home/a/aus.bas" << 23;
        // The colon after the drive letter is not taken as the one before the line; 5 is the line,
        // 2 is ignored.
        QTest::newRow("Laufwerk DATEI:ZEILE:") << "" << "C:\\out\\aus.bas:5:2: warning" << "C:\\out\\aus.bas" << 5;
        // Another file's line is never a line of the output, even when the
        // text goes on to name a "Zeile".
        QTest::newRow("andere Datei, dann Zeile") << "" << "F_UND.bas(3) : Fehler in Zeile 5" << "F_UND.bas" << 3;
        QTest::newRow("Line") << "" << "Error in Line 17: missing Then" << "" << 17;
        QTest::newRow("line klein") << "" << "syntax error at line 4" << "" << 4;
        QTest::newRow("Zeile") << "" << "Fehler in Zeile 130: Next ohne For" << "" << 130;
        // A line number of 0 counts as none.
        QTest::newRow("Zeile 0") << "" << "Zeile 0" << "" << 0;
        QTest::newRow("ohne Zeile") << "" << "Kompiliert: 0 Fehler" << "" << 0;
        // "Line" must stand as a word of its own, so "Pipeline 12" gives nothing.
        QTest::newRow("Wort mit Line") << "" << "Pipeline 12 voll" << "" << 0;
        QTest::newRow("eigenes Muster") << "^E(?<zeile>\\d+)#" << "E88# kaputt" << "" << 88;
        // The user's pattern is tried first and wins over the "Zeile 9" that the usual patterns
        // would find.
        QTest::newRow("eigenes Muster vor üblichen") << "#(?<zeile>\\d+)" << "#5 in Zeile 9" << "" << 5;
        // A datei group in the user's pattern supplies the file.
        QTest::newRow("eigenes mit Datei") << "^(?<datei>\\S+) @(?<zeile>\\d+)" << "andere.bas @3 (Zeile 8)"
                                           << "andere.bas" << 3;
        // A pattern without the named group zeile, and an invalid pattern, are both ignored, and
        // the usual patterns decide.
        QTest::newRow("eigenes ohne Gruppe: übliche") << "E(\\d+)#" << "E88# in Zeile 2" << "" << 2;
        QTest::newRow("eigenes ungültig: übliche") << "E(?<zeile>" << "Zeile 6" << "" << 6;
    }
    void stelle()
    {
        QFETCH(QString, muster);
        QFETCH(QString, meldung);
        QFETCH(QString, datei);
        QFETCH(int, zeile);
        const std::optional<Meldungsstelle> stelle = Meldungsmuster(muster).stelle(meldung);
        // A place exists exactly when the row expects a line above 0.
        QCOMPARE(stelle.has_value(), zeile > 0);
        if (stelle) {
            QCOMPARE(stelle->datei, datei);
            QCOMPARE(stelle->zeile, zeile);
        }
    }

    void musterFehler_data()
    {
        QTest::addColumn<QString>("muster");
        QTest::addColumn<QString>("fehler"); // what the message begins with; empty: none
        QTest::newRow("keines") << "" << "";
        QTest::newRow("gut") << "(?<zeile>\\d+)" << "";
        // Only the beginning of the message is compared, so any text after "ungültig: " passes.
        QTest::newRow("ungültig") << "(?<zeile>" << QString::fromUtf8("Das Meldungsmuster '(?<zeile>' ist ungültig: ");
        // Unnamed groups do not count; only the named group is accepted.
        QTest::newRow("ohne Gruppe") << "(\\d+)" << QString::fromUtf8("Das Meldungsmuster '(\\d+)' hat keine Gruppe");
    }
    void musterFehler()
    {
        QFETCH(QString, muster);
        QFETCH(QString, fehler);
        const QString meldung = Meldungsmuster(muster).musterFehler();
        QVERIFY2(fehler.isEmpty() ? meldung.isEmpty() : meldung.startsWith(fehler), qPrintable(meldung));
    }
};

QTEST_GUILESS_MAIN(TstMeldungsmuster)
#include "tst_meldungsmuster.moc"
