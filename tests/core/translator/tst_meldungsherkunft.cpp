// Where a compiler message leads: through the run's map to a line's origin,
// to a line of the output itself, into an included function file or another
// known file at its line, nowhere for an unknown file, and a note for a line
// past the end of its file.
#include "core/translator/meldungsherkunft.h"
#include "core/translator/meldungsmuster.h"

#include "testfiles.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

struct Erwartet
{
    QString text; // meldungszielText()
    QString datei; // relative to the directory; empty: none
    int zeile = 0;
    bool ausgabe = false;
    bool hinweis = false;
};

} // namespace

Q_DECLARE_METATYPE(Erwartet)

class TstMeldungsherkunft : public QObject
{
    Q_OBJECT
private slots:
    void ziel_data()
    {
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<Erwartet>("erwartet");
        // The output aus.bas has 5 lines: a block's call at 2, a BASIC line
        // at 3, a menu entry at 4, generated lines 1 and 5.
        QTest::newRow("Ausgabe, Baustein") << "Error : 46 Line : 2 Unknown statement [FOO] , in File : C:\\Pfad\\AUS.BAS"
                                           << Erwartet{"Tor / ID4", "aus.bas", 2, true, false};
        QTest::newRow("Ausgabe, BASIC-Zeile") << "aus.bas(3) : Fehler" << Erwartet{"Main / Zeile 7", "aus.bas", 3, true};
        QTest::newRow("Ausgabe, Menüeintrag") << "Warning : 1 Line : 4 x , in File : aus.bas"
                                              << Erwartet{QString::fromUtf8("Menü / Torzeit"), "aus.bas", 4, true};
        QTest::newRow("Ausgabe ohne Herkunft") << "Zeile 5: Feld zu klein"
                                               << Erwartet{"aus.bas / Zeile 5", "aus.bas", 5, true};
        QTest::newRow("Ausgabe, hinter dem Ende")
            << "Error : 2 Line : 6 x , in File : C:\\aus.bas"
            << Erwartet{QString::fromUtf8("aus.bas / Zeile 6 – hinter dem Ende"), "aus.bas", 6, true, true};
        QTest::newRow("Funktionsdatei") << "Warning : 3 Line : 2 unused , in File : C:\\Funktionen\\F_UND.BAS"
                                        << Erwartet{"F_UND.bas / Zeile 2", "Funktionen/F_UND.bas", 2};
        QTest::newRow("Funktionsdatei, hinter dem Ende")
            << "F_UND.bas(4) : Fehler"
            << Erwartet{QString::fromUtf8("F_UND.bas / Zeile 4 – hinter dem Ende"), "Funktionen/F_UND.bas", 4, false,
                        true};
        QTest::newRow("Quelle des Kompilers") << "quelle.bas:1: Fehler" << Erwartet{"quelle.bas / Zeile 1", "quelle.bas", 1};
        QTest::newRow("unbekannte Datei") << "Error : 46 Line : 2 x , in File : C:\\Pfad\\andere.bas" << Erwartet{};
        QTest::newRow("unbekannte Datei, dann Zeile") << "andere.bas(2) : Fehler in Zeile 3" << Erwartet{};
        QTest::newRow("keine Stelle") << "Kompiliert: 0 Fehler" << Erwartet{};
    }
    void ziel()
    {
        QFETCH(QString, meldung);
        QFETCH(Erwartet, erwartet);
        QTemporaryDir dir;
        const QString d = dir.path() + '/';
        writeFile(d + "Funktionen/F_UND.bas", "Sub F_UND\r\nEnd Sub\r\n' Ende\r\n");
        writeFile(d + "Funktionen/F_ODER.bas", "x\r\n");
        writeFile(d + "quelle.bas", "$include \"aus.bas\"\r\n");
        const Herkunftskarte karte{Zeilenherkunft(), Zeilenherkunft::ausKomponente("Tor", "Tor.QZ1", "ID4"),
                                   Zeilenherkunft::ausTextzeile("Main", "_Main.bas", 7),
                                   Zeilenherkunft::ausMenueeintrag(2, QString::fromUtf8("Torzeit")), Zeilenherkunft()};
        const Meldungsherkunft herkunft(d + "aus.bas", 5, karte, d + "Funktionen/", {d + "quelle.bas"});
        const Meldungsziel ziel = herkunft.ziel(meldung, Meldungsmuster());
        QCOMPARE(meldungszielText(ziel), erwartet.text);
        QCOMPARE(ziel.datei, erwartet.datei.isEmpty() ? QString() : d + erwartet.datei);
        QCOMPARE(ziel.zeile, erwartet.zeile);
        QCOMPARE(ziel.ausgabe, erwartet.ausgabe);
        QCOMPARE(!ziel.hinweis.isEmpty(), erwartet.hinweis);
        QCOMPARE(ziel.fuehrtWohin(), !erwartet.text.isEmpty());
        if (erwartet.hinweis)
            QVERIFY2(ziel.hinweis.startsWith(QString::fromUtf8("Die Zeile %1 gibt es in ").arg(erwartet.zeile)),
                     qPrintable(ziel.hinweis));
    }

    // A line of the output beyond the map (a map shorter than the file) has
    // no origin but is a line of the file.
    void karteKuerzerAlsAusgabe()
    {
        const Meldungsherkunft herkunft("/w/aus.bas", 10, {Zeilenherkunft()}, QString());
        const Meldungsziel ziel = herkunft.ziel(QString(), 8);
        QCOMPARE(ziel.herkunft, Zeilenherkunft());
        QVERIFY(ziel.hinweis.isEmpty());
        QCOMPARE(meldungszielText(ziel), QStringLiteral("aus.bas / Zeile 8"));
    }
};

QTEST_GUILESS_MAIN(TstMeldungsherkunft)
#include "tst_meldungsherkunft.moc"
