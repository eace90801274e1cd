// What stops a program: errors before the run (with the line of the program,
// the included file's line and the origin from the source map), errors while
// running, and the guards against endless loops and endless recursion.
#include "simulationslauf.h"

#include "core/text/textfile.h"

#include <QTemporaryDir>
#include <QTest>

class TstSimulatorfehler : public QObject
{
    Q_OBJECT
private slots:
    // Each row is refused while the Simulator is built, before any Durchlauf. The state is already
    // Fehler, and the text names the program line.
    void vorDemLauf_data()
    {
        QTest::addColumn<QString>("programm");
        QTest::addColumn<QString>("meldung");

        QTest::newRow("unbekannte Anweisung") << "Dim a As Byte\nFoo" << QString::fromUtf8("Zeile 2: Unbekannte Anweisung »Foo«");
        // Without a Dim, an assignment to a is read as a statement named a, so the message is
        // about an unknown statement.
        QTest::newRow("unbekannte Variable") << "a = 1" << QString::fromUtf8("Zeile 1: Unbekannte Anweisung »a«");
        QTest::newRow("unbekannter Name im Ausdruck")
            << "Dim a As Byte\na = b + 1" << QString::fromUtf8("Zeile 2: Unbekannter Name »b«");
        QTest::newRow("Do ohne Loop") << "Dim a As Byte\nDo\na = 1" << QString::fromUtf8("Zeile 2: »Do« ohne »Loop«");
        QTest::newRow("Next ohne For") << "Next" << QString::fromUtf8("Zeile 1: »Next« ohne »For«");
        QTest::newRow("End If ohne If") << "Do\nEnd If\nLoop" << QString::fromUtf8("Zeile 2: »End If« ohne »If«");
        // An unclosed Sub is reported at the line that opens it, under the Sub's name.
        QTest::newRow("Sub ohne End Sub") << "Sub A\nDim x As Byte" << QString::fromUtf8("Zeile 1: »A« ohne »End Sub«");
        QTest::newRow("unbekannte Marke") << "Goto Nirgends" << QString::fromUtf8("Zeile 1: Unbekannte Marke »Nirgends«");
        // Names are compared without regard to case, so A repeats a even with another type.
        QTest::newRow("doppelte Variable") << "Dim a As Byte\nDim A As Word" << QString::fromUtf8("Zeile 2: »A« gibt es schon");
        QTest::newRow("falsche Argumentzahl")
            << "Call S(1)\nSub S(a As Byte, b As Byte)\nEnd Sub" << QString::fromUtf8("Zeile 1: »S« erwartet 2 Argumente, nicht 1");
        QTest::newRow("Zeichenkette in Zahl")
            << "Dim a As Byte\na = \"x\"" << QString::fromUtf8("Zeile 2: Zeichenkette statt Zahl (Val() wandelt um)");
        QTest::newRow("Zeichenkette ohne Ende") << "Print \"abc" << QString::fromUtf8("Zeile 1: Zeichenkette ohne schließendes \"");
        QTest::newRow("Pin beschreiben") << "Pina.0 = 1" << QString::fromUtf8("Zeile 1: »Pina« ist ein Eingang und kann nicht beschrieben werden");
        // A literal too large for Long is refused before the run, unlike a literal that only fails
        // to fit its target (see imLauf).
        QTest::newRow("Zahl zu groß") << "Dim l As Long\nl = 99999999999" << QString::fromUtf8("Zeile 2: Zahl »99999999999« ist zu groß");
        // A division of constants is worked out while preparing, so it fails here rather than in
        // the run.
        QTest::newRow("Division durch null konstant") << "Const X = 1 / 0" << QString::fromUtf8("Zeile 1: Division durch null");
        QTest::newRow("Typ unbekannt") << "Dim d As Double" << QString::fromUtf8("Zeile 1: Unbekannter Typ »Double«");
        // A constant bit number is checked before the run. A bit number held in a variable is only
        // checked when its line runs (Bitnummer aus Variable).
        QTest::newRow("Bit außerhalb") << "Dim b As Byte\nb.8 = 1" << QString::fromUtf8("Zeile 2: Bit 8 gibt es nicht");
        QTest::newRow("Include fehlt") << "$include \"F_FEHLT.bas\"" << QString::fromUtf8("Zeile 1: Datei »F_FEHLT.bas« nicht gefunden");
        // A Declare without a body is reported at the line that calls it, not at the Declare.
        QTest::newRow("deklariert, nie definiert")
            << "Declare Sub X()\nCall X()" << QString::fromUtf8("Zeile 2: »X« ist deklariert, aber nirgends definiert");
        QTest::newRow("zu tief verschachtelt")
            << "Dim a As Integer\na = " + QString(300, u'(') + "1" + QString(300, u')') << QString::fromUtf8("Zeile 2: Ausdruck zu tief verschachtelt");
    }
    void vorDemLauf()
    {
        QFETCH(QString, programm);
        QFETCH(QString, meldung);
        const auto simulator = programmStarten(programm);
        QCOMPARE(simulator->zustand(), Simulator::Zustand::Fehler);
        QCOMPARE(simulator->fehler().text, meldung);
        QVERIFY(!simulator->durchlauf());
    }

    // These programs prepare without error and fail in their first Durchlauf, with the line that
    // was running.
    void imLauf_data()
    {
        QTest::addColumn<QString>("programm");
        QTest::addColumn<QString>("meldung");

        QTest::newRow("Division durch null")
            << "Dim a As Integer, b As Integer\na = 5 / b" << QString::fromUtf8("Zeile 2: Division durch null");
        QTest::newRow("Mod null") << "Dim a As Integer, b As Integer\na = 5 Mod b" << QString::fromUtf8("Zeile 2: Division durch null");
        QTest::newRow("Single durch null")
            << "Dim s As Single, t As Single\ns = 1.5 / t" << QString::fromUtf8("Zeile 2: Division durch null");
        QTest::newRow("Feldgrenze")
            << "Dim f(3) As Integer, i As Integer\ni = 4\nf(i) = 1" << QString::fromUtf8("Zeile 3: Index 4 liegt außerhalb von f(0 bis 3)");
        // i still holds 0 from its Dim, so i - 1 is -1.
        QTest::newRow("negativer Index")
            << "Dim f(3) As Integer, i As Integer\ni = f(i - 1)" << QString::fromUtf8("Zeile 2: Index -1 liegt außerhalb von f(0 bis 3)");
        QTest::newRow("Return ohne Gosub") << "Dim a As Byte\nReturn" << QString::fromUtf8("Zeile 2: Return ohne Gosub");
        // Whether a constant fits its target's type is checked only when the assignment runs: 300
        // into Byte, -1 into Word, and 40000 into Integer through Const Gross.
        QTest::newRow("Konstante passt nicht") << "Dim b As Byte\nb = 300" << QString::fromUtf8("Zeile 2: Konstante 300 passt nicht in Byte");
        QTest::newRow("negative Konstante") << "Dim w As Word\nw = -1" << QString::fromUtf8("Zeile 2: Konstante -1 passt nicht in Word");
        QTest::newRow("Const passt nicht")
            << "Const Gross = 40000\nDim i As Integer\ni = Gross" << QString::fromUtf8("Zeile 3: Konstante 40000 passt nicht in Integer");
        QTest::newRow("Bitnummer aus Variable")
            << "Dim b As Byte, n As Byte\nn = 9\nb.n = 1" << QString::fromUtf8("Zeile 3: Bit 9 gibt es nicht");
        QTest::newRow("Read ohne Data") << "Dim a As Byte\nRead a" << QString::fromUtf8("Zeile 2: Read: keine Data-Werte mehr");
        QTest::newRow("Locate außerhalb")
            << "Locate 3, 1" << QString::fromUtf8("Zeile 1: Locate 3,1 liegt nicht auf der Anzeige (2 Zeilen, 40 Stellen je Zeile)");
        // Sub calls and Gosub count toward one depth of 256. A Sub calling itself, or a Gosub to a
        // label above it, reaches that depth at the inner call's line.
        QTest::newRow("Aufruftiefe")
            << "Call R\nSub R\n  Call R\nEnd Sub" << QString::fromUtf8("Zeile 3: Mehr als 256 Aufrufe ineinander (Gosub oder Sub)");
        QTest::newRow("Gosub-Tiefe")
            << "Oben:\nGosub Oben" << QString::fromUtf8("Zeile 2: Mehr als 256 Aufrufe ineinander (Gosub oder Sub)");
        // A Function calling itself inside an expression is stopped by a separate guard with its
        // own message, at the line of the recursive call.
        QTest::newRow("Funktion rekursiv im Ausdruck")
            << "Dim a As Long\na = F1(1)\nFunction F1(ByVal n As Long) As Long\n  F1 = F1(n + 1)\nEnd Function"
            << QString::fromUtf8("Zeile 4: Funktionen zu tief ineinander aufgerufen");
    }
    void imLauf()
    {
        QFETCH(QString, programm);
        QFETCH(QString, meldung);
        const auto simulator = programmStarten(programm);
        QVERIFY2(simulator->zustand() == Simulator::Zustand::Bereit, qPrintable(simulator->fehler().text));
        QVERIFY(!simulator->durchlauf());
        QCOMPARE(simulator->zustand(), Simulator::Zustand::Fehler);
        QCOMPARE(simulator->fehler().text, meldung);
        // The state stays Fehler, so later Durchläufe refuse to run as well.
        QVERIFY(!simulator->durchlauf());
    }

    // The statement limit of a Durchlauf, in the German way of writing numbers.
    void anweisungsgrenze()
    {
        Simulationseinstellungen einstellungen;
        einstellungen.anweisungsgrenze = 1000;
        const auto simulator = programmStarten(QStringLiteral("Dim a As Byte\nDo\n  Incr a\n  While 1\n    a = 2\n  Wend\nLoop"),
                                               einstellungen);
        QVERIFY(!simulator->durchlauf());
        QCOMPARE(simulator->fehler().text,
                 QString::fromUtf8("Zeile 4: Durchlauf nach 1.000 Anweisungen abgebrochen (Endlosschleife?)"));
        QCOMPARE(simulator->fehler().zeile, 4);

        // The limit counts per Durchlauf: many short passes stay below it.
        const auto kurz = programmStarten(QStringLiteral("Dim a As Long\nDo\n  Incr a\nLoop"), einstellungen);
        for (int i = 0; i < 2000; ++i)
            QVERIFY(kurz->durchlauf());
    }

    void standardgrenze()
    {
        const auto simulator = programmStarten(QStringLiteral("Do\n  While 1\n  Wend\nLoop"));
        QVERIFY(!simulator->durchlauf());
        QCOMPARE(simulator->fehler().text,
                 QString::fromUtf8("Zeile 2: Durchlauf nach 10.000.000 Anweisungen abgebrochen (Endlosschleife?)"));
    }

    // Origins: the program's line from the source map; in an included file
    // the file's line, and for a run-time error the block's call line.
    void herkunft()
    {
        QTemporaryDir verzeichnis;
        QVERIFY(verzeichnis.isValid());
        writeTextLines(verzeichnis.filePath("F_TEILE.bas"),
                       {"' teilt", "Sub F_TEILE(Nr As Integer, Idx As Integer, Parnr As Integer)", "  F(Nr) = 10 / Idx",
                        "End Sub"});
        writeTextLines(verzeichnis.filePath("F_KAPUTT.bas"), {"Sub F_KAPUTT(Nr As Integer)", "  Quatsch", "End Sub"});

        Herkunftskarte karte(6);
        karte[3] = Zeilenherkunft::ausKomponente("Tor", "Tor.QZ1", "ID5");
        karte[4] = Zeilenherkunft::ausTextzeile("Hilfen", "Hilfen.bas", 2);
        // The include is written f_teile.bas in lower case and still finds F_TEILE.bas. The
        // message below uses the file's own spelling.
        const QString programm = "Dim F(5) As Integer\n$include \"f_teile.bas\"\n\nCall F_TEILE(5,2,0)'ID5\nCall F_TEILE(5,0,0)'ID5\n";

        const auto lauf = programmStarten(programm, {}, verzeichnis.path(), karte);
        QVERIFY(!lauf->durchlauf());
        QCOMPARE(lauf->fehler().text,
                 QString::fromUtf8("Zeile 5: Division durch null (F_TEILE.bas, Zeile 3) – Zelle Hilfen (Hilfen.bas), Zeile 2"));
        QCOMPARE(lauf->fehler().zeile, 5);
        QCOMPARE(lauf->fehler().herkunft, karte[4]);
        // The block that ran before the failure keeps its value.
        QCOMPARE(lauf->blockwert(4), QVariant(qlonglong(5)));

        const auto kaputt = programmStarten("Dim F(5) As Integer\n\n\n$include \"F_KAPUTT.bas\"", {}, verzeichnis.path(),
                                            Herkunftskarte(4, Zeilenherkunft::ausZelle("Main", "_Main.bas")));
        QCOMPARE(kaputt->fehler().text,
                 QString::fromUtf8("Zeile 4: Unbekannte Anweisung »Quatsch« (F_KAPUTT.bas, Zeile 2) – Zelle Main (_Main.bas)"));

        const auto main = programmStarten("Dim a As Byte\n\n\nWas Ist Das", {}, QString(), karte);
        QCOMPARE(main->fehler().text,
                 QString::fromUtf8("Zeile 4: Unbekannte Anweisung »Was« – Zelle Tor (Tor.QZ1), Komponente ID5"));
    }

    // Files that include themselves are refused, not followed for ever.
    void einbindungImKreis()
    {
        QTemporaryDir verzeichnis;
        QVERIFY(verzeichnis.isValid());
        writeTextLines(verzeichnis.filePath("A.bas"), {"$include \"B.bas\""});
        writeTextLines(verzeichnis.filePath("B.bas"), {"Dim x As Byte", "$include \"a.bas\""});
        const auto simulator = programmStarten("$include \"A.bas\"", {}, verzeichnis.path());
        QCOMPARE(simulator->fehler().text, QString::fromUtf8("Zeile 1: »a.bas« bindet sich selbst ein (B.bas, Zeile 2)"));
    }
};

QTEST_GUILESS_MAIN(TstSimulatorfehler)
#include "tst_simulatorfehler.moc"
