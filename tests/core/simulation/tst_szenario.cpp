// The scenario language as text: each command and its parts, comments and
// case, a message naming the line for every malformed one; the splitting of
// expression lists and the operands a failed erwarte reports.
#include "core/simulation/ausdruckstext.h"
#include "core/simulation/szenario.h"
#include "core/text/qzerror.h"

#include <QTest>

// Parses scenario lines into steps and checks the parsed parts of each command: its kind, target,
// expression, count and time. It also checks that keywords and key names ignore case, that
// comments are stripped, and that each malformed line throws a QzError whose message starts with
// its 1-based line number. Further tests cover how ausdrucksnamen picks the operands a failed
// erwarte reports, and how simulationswertText renders values. The Art and Taste enums are
// declared as metatypes so QTest table columns and QFETCH can hold them.
Q_DECLARE_METATYPE(Szenarioschritt::Art)
Q_DECLARE_METATYPE(Simulator::Taste)

class TestSzenario : public QObject
{
    Q_OBJECT

private slots:
    void befehle_data()
    {
        QTest::addColumn<QString>("zeile");
        QTest::addColumn<Szenarioschritt::Art>("art");
        QTest::addColumn<QString>("ziel");
        QTest::addColumn<QString>("ausdruck");
        QTest::addColumn<qint64>("anzahl");
        QTest::addColumn<double>("ms");
        using A = Szenarioschritt::Art;
        QTest::newRow("setze Pin") << "setze Pina.0 = 1" << A::Setze << "Pina.0" << "1" << qint64(0) << 0.0;
        QTest::newRow("setze Analog") << "Setze Getadc(0) = 512 + 3" << A::Setze << "Getadc(0)" << "512 + 3"
                                      << qint64(0) << 0.0;
        // setze splits at the first '=', so later '=' signs stay in the expression: target Takt,
        // expression "F(1) = 0".
        QTest::newRow("setze Vergleich") << "setze Takt = F(1) = 0" << A::Setze << "Takt" << "F(1) = 0" << qint64(0)
                                         << 0.0;
        // Command words ignore case; laufe only fills anzahl and leaves the other parts empty or
        // 0.
        QTest::newRow("laufe") << "LAUFE 25" << A::Laufe << "" << "" << qint64(25) << 0.0;
        QTest::newRow("laufe 0") << "laufe 0" << A::Laufe << "" << "" << qint64(0) << 0.0;
        QTest::newRow("warte ms") << "warte 250 ms" << A::Warte << "" << "" << qint64(0) << 250.0;
        // Times are stored in ms: 3 s becomes 3000.
        QTest::newRow("warte s") << "warte 3 S" << A::Warte << "" << "" << qint64(0) << 3000.0;
        // A decimal comma is accepted, and no space is needed before the unit: 1,5 s = 1500 ms.
        QTest::newRow("warte Komma") << "warte 1,5s" << A::Warte << "" << "" << qint64(0) << 1500.0;
        QTest::newRow("erwarte") << "erwarte Portc.0 = 1" << A::Erwarte << "" << "Portc.0 = 1" << qint64(0) << 0.0;
        QTest::newRow("Kommentar") << "erwarte Portc.0 = 1 ' Tor offen" << A::Erwarte << "" << "Portc.0 = 1"
                                   << qint64(0) << 0.0;
        // An apostrophe inside a string literal does not start a comment.
        QTest::newRow("Apostroph im Text") << "erwarte Anzeige(1) = \"Tor's  \"" << A::Erwarte << ""
                                           << "Anzeige(1) = \"Tor's  \"" << qint64(0) << 0.0;
        // Tabs separate the parts as spaces do.
        QTest::newRow("Tab") << "\tlaufe\t3" << A::Laufe << "" << "" << qint64(3) << 0.0;
    }
    void befehle()
    {
        QFETCH(QString, zeile);
        QFETCH(Szenarioschritt::Art, art);
        QFETCH(QString, ziel);
        QFETCH(QString, ausdruck);
        QFETCH(qint64, anzahl);
        QFETCH(double, ms);
        const Szenario szenario = szenarioAusZeilen({"' Kopf", "", zeile});
        QCOMPARE(szenario.size(), 1);
        const Szenarioschritt &s = szenario.first();
        QCOMPARE(s.zeile, 3);
        QCOMPARE(s.art, art);
        QCOMPARE(s.ziel, ziel);
        QCOMPARE(s.ausdruck, ausdruck);
        QCOMPARE(s.anzahl, anzahl);
        QCOMPARE(s.ms, ms);
    }

    void tasten_data()
    {
        QTest::addColumn<QString>("zeile");
        QTest::addColumn<Simulator::Taste>("taste");
        QTest::newRow("ESC") << "taste ESC" << Simulator::Taste::Esc;
        QTest::newRow("ok") << "Taste ok" << Simulator::Taste::Ok;
        QTest::newRow("Minus") << "taste Minus" << Simulator::Taste::Minus;
        QTest::newRow("PLUS") << "TASTE PLUS" << Simulator::Taste::Plus;
    }
    void tasten()
    {
        QFETCH(QString, zeile);
        QFETCH(Simulator::Taste, taste);
        const Szenario szenario = szenarioAusZeilen({zeile});
        QCOMPARE(szenario.size(), 1);
        QCOMPARE(szenario.first().art, Szenarioschritt::Art::Taste);
        QCOMPARE(szenario.first().taste, taste);
    }

    void zeigeListe()
    {
        // Commas inside parentheses or string literals do not split the list.
        const Szenario szenario = szenarioAusZeilen({"zeige Portc.0, Mid(Anzeige(1), 1, 3), \"a,b\""});
        QCOMPARE(szenario.first().ausdruecke,
                 (QStringList{"Portc.0", "Mid(Anzeige(1), 1, 3)", "\"a,b\""}));
    }

    void fehlerNenntDieZeile_data()
    {
        QTest::addColumn<QString>("zeile");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("unbekannt") << "springe 5" << QString::fromUtf8("Szenario Zeile 2: Unbekannter Befehl »springe«");
        QTest::newRow("setze ohne =") << "setze Pina.0 1" << "Szenario Zeile 2: setze braucht ZIEL = AUSDRUCK";
        QTest::newRow("setze ohne Ziel") << "setze = 1" << "Szenario Zeile 2: setze braucht ZIEL = AUSDRUCK";
        QTest::newRow("setze ohne Wert") << "setze Pina.0 =" << "Szenario Zeile 2: setze braucht ZIEL = AUSDRUCK";
        QTest::newRow("laufe ohne Zahl") << "laufe" << QString::fromUtf8("Szenario Zeile 2: laufe braucht eine Anzahl");
        // A negative count or a word is rejected in the same way as a missing count.
        QTest::newRow("laufe negativ") << "laufe -3" << QString::fromUtf8("Szenario Zeile 2: laufe braucht eine Anzahl");
        QTest::newRow("laufe Text") << "laufe viel" << QString::fromUtf8("Szenario Zeile 2: laufe braucht eine Anzahl");
        QTest::newRow("warte ohne Einheit") << "warte 5" << "Szenario Zeile 2: warte braucht eine Zeit in ms oder s";
        QTest::newRow("warte Minuten") << "warte 5 min" << "Szenario Zeile 2: warte braucht eine Zeit in ms oder s";
        QTest::newRow("Taste unbekannt") << "taste Enter"
                                         << QString::fromUtf8("Szenario Zeile 2: Unbekannte Taste »Enter« (ESC, OK, Minus oder Plus)");
        // A line whose only content after erwarte is a comment counts as empty.
        QTest::newRow("erwarte leer") << "erwarte   ' nichts" << "Szenario Zeile 2: erwarte braucht einen Ausdruck";
        QTest::newRow("zeige leer") << "zeige" << QString::fromUtf8("Szenario Zeile 2: zeige braucht Ausdrücke");
        // An empty item between two commas is rejected as well.
        QTest::newRow("zeige Lücke") << "zeige Takt,, F(1)" << QString::fromUtf8("Szenario Zeile 2: zeige braucht Ausdrücke");
    }
    void fehlerNenntDieZeile()
    {
        QFETCH(QString, zeile);
        QFETCH(QString, meldung);
        try {
            szenarioAusZeilen({"laufe 1", zeile, "laufe 2"});
            QFAIL("no error");
        } catch (const QzError &fehler) {
            QVERIFY2(fehler.message().startsWith(meldung), qPrintable(fehler.message()));
        }
    }

    void ausdrucksnamen_data()
    {
        QTest::addColumn<QString>("ausdruck");
        QTest::addColumn<QStringList>("namen");
        // Only operands are returned: ports with their bit, variables, and array elements with
        // their index. Numbers, operators and function names are left out.
        QTest::newRow("Port-Bit") << "Portc.0 = 1" << QStringList{"Portc.0"};
        QTest::newRow("Bit über Variable") << "Portc.Bitnr = 0" << QStringList{"Portc.Bitnr"};
        QTest::newRow("Feld und Variable") << "F(5) + Takt > 3 And Not Pina.1" << QStringList{"F(5)", "Takt", "Pina.1"};
        QTest::newRow("Anzeige") << "Anzeige(1) = \"Tor Takt      \"" << QStringList{"Anzeige(1)"};
        // Functions such as Len and Trim are dropped, while Anzeige(2) is kept whole as an
        // operand.
        QTest::newRow("Funktion") << "Len(Trim(Anzeige(2))) > 0" << QStringList{"Anzeige(2)"};
        // A space between a function name and its parenthesis does not make the name an operand.
        QTest::newRow("Funktion mit Leerzeichen") << "Mid (Anzeige(1), Stelle, 3) = \"Tor\""
                                                  << QStringList{"Anzeige(1)", "Stelle"};
        // &HFF, &B101 and 2.5 are numbers, and And, Or and Mod are operators, so only Wert
        // remains.
        QTest::newRow("Zahlen") << "&HFF And Wert Or &B101 Mod 2.5" << QStringList{"Wert"};
        // A name that appears twice with different case is listed once, in its first spelling.
        QTest::newRow("einmal") << "Takt > 1 And takt < 9" << QStringList{"Takt"};
        // An element whose index contains another element is one name, taken with its full index.
        QTest::newRow("verschachtelter Index") << "F(F(1) + 1) = 0" << QStringList{"F(F(1) + 1)"};
        QTest::newRow("nur Zahlen") << "1 = 2" << QStringList{};
        // An unclosed parenthesis takes the rest of the text into the name.
        QTest::newRow("offene Klammer") << "F(3 = 1" << QStringList{"F(3 = 1"};
    }
    void ausdrucksnamen()
    {
        QFETCH(QString, ausdruck);
        QFETCH(QStringList, namen);
        QCOMPARE(::ausdrucksnamen(ausdruck), namen);
    }

    void werteAlsText_data()
    {
        QTest::addColumn<QVariant>("wert");
        QTest::addColumn<QString>("text");
        QTest::newRow("Zahl") << QVariant(-12) << "-12";
        QTest::newRow("Long") << QVariant(qint64(2147483647)) << "2147483647";
        // A whole-number Single is shown without decimals. 0.1f is shown as 0.1, not as its longer
        // double expansion.
        QTest::newRow("Single ganz") << QVariant(3.0f) << "3";
        QTest::newRow("Single") << QVariant(0.1f) << "0.1";
        // Strings are quoted so trailing spaces stay visible, and true is shown as "wahr".
        QTest::newRow("Text") << QVariant(QString("Tor ")) << "\"Tor \"";
        QTest::newRow("Wahrheit") << QVariant(true) << "wahr";
    }
    void werteAlsText()
    {
        QFETCH(QVariant, wert);
        QFETCH(QString, text);
        QCOMPARE(simulationswertText(wert), text);
    }
};

// Provides main with a QCoreApplication, so no GUI is needed.
QTEST_GUILESS_MAIN(TestSzenario)
#include "tst_szenario.moc"
