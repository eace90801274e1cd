// The controller's BASIC as the interpreter runs it: small programs and the
// value of an expression after their run, as a table.
#include "simulationslauf.h"

#include "core/text/ansi.h"

#include <QTest>

// Runs small programs in the controller's BASIC through the simulator and checks what they leave
// behind. The checks cover the value of an expression after a run to completion, the two display
// lines, the terminal output, virtual time, what counts as a main-loop pass (Durchlauf), debounced
// keys, and values set from outside. Table rows for wert and anzeige hold program text with lines
// split at '\n'. programmLaufen runs a program to its end. programmStarten returns a simulator
// that the test advances one Durchlauf at a time, so values can be read or set between passes.
class TstSimulatorsprache : public QObject
{
    Q_OBJECT
private slots:
    void wert_data()
    {
        QTest::addColumn<QString>("programm"); // lines split at '\n'
        QTest::addColumn<QString>("ausdruck");
        QTest::addColumn<QString>("erwartet"); // QVariant::toString() of the value

        // Integer types wrap at their width; Single is a 32-bit float.
        QTest::newRow("Byte über 255") << "Dim b As Byte\nb = 250\nb = b + 10" << "b" << "4";
        // Byte wraps below zero as well: 3 - 5 = -2, which is stored as 256 - 2 = 254.
        QTest::newRow("Byte unter 0") << "Dim b As Byte\nb = 3\nb = b - 5" << "b" << "254";
        // Integer is 16-bit signed: 32767 + 1 wraps to -32768.
        QTest::newRow("Integer Incr") << "Dim i As Integer\ni = 32767\nIncr i" << "i" << "-32768";
        // An undeclared start value is 0, so Decr on a Word wraps to 65535.
        QTest::newRow("Word Decr") << "Dim w As Word\nDecr w" << "w" << "65535";
        QTest::newRow("Long") << "Dim l As Long\nl = &H7FFFFFFF\nl = l + 1" << "l" << "-2147483648";
        QTest::newRow("Bit aus Variable") << "Dim x As Bit, y As Byte\ny = 3\nx = y" << "x" << "1";
        QTest::newRow("Integer in Byte") << "Dim b As Byte, i As Integer\ni = -1\nb = i" << "b" << "255";
        // 2^24 + 1 cannot be held in a 32-bit float and rounds back to 16777216. The comparison is
        // therefore true, and true reads as -1.
        QTest::newRow("Single rundet auf 32 Bit")
            << "Dim s As Single\ns = 16777216\ns = s + 1" << "s = 16777216" << "-1";
        QTest::newRow("Single Division") << "Dim s As Single\ns = 1.0 / 4" << "s * 100" << "25";
        // Conversion to an integer type truncates toward zero: -2.75 becomes -2, not -3.
        QTest::newRow("Single in Integer schneidet ab") << "Dim s As Single, i As Integer\ns = -2.75\ni = s" << "i" << "-2";
        // 90000 exceeds the Integer range, so the product must reach the Long target without
        // passing through a 16-bit step.
        QTest::newRow("Produkt in Long") << "Dim l As Long\nl = 300 * 300" << "l" << "90000";

        // Operators.
        QTest::newRow("Punkt vor Strich") << "" << "2 + 3 * 4" << "14";
        QTest::newRow("Klammern") << "" << "(2 + 3) * 4" << "20";
        // / between integers is integer division: 7 / 2 gives 3.
        QTest::newRow("ganzzahliges /") << "Dim a As Integer\na = 7" << "a / 2" << "3";
        QTest::newRow("\\ und Mod") << "Dim a As Integer\na = -7" << "Str(a \\ 2) + Str(a Mod 2)" << "-3-1";
        // 12 And 10 = 8, 12 Or 3 = 15, 6 Xor 3 = 5, so 8 + 1500 + 50000 = 51508.
        QTest::newRow("And Or Xor") << "" << "(12 And 10) + (12 Or 3) * 100 + (6 Xor 3) * 10000" << "51508";
        // Not is bitwise: on a Byte, Not 5 gives 255 - 5 = 250.
        QTest::newRow("Not bitweise") << "Dim b As Byte\nb = Not 5" << "b" << "250";
        QTest::newRow("negative Konstante über Const") << "Const M = -2\nDim i As Integer\ni = M" << "i" << "-2";
        QTest::newRow("Vergleich wahr") << "" << "3 < 4" << "-1";
        QTest::newRow("Vergleich falsch") << "" << "3 >= 4" << "0";
        // Or binds more loosely than the comparisons: (a <> 0) Or (a = 0) gives 0 Or -1 = -1.
        QTest::newRow("Or über Vergleichen") << "Dim a As Integer\na = 0" << "a <> 0 Or a = 0" << "-1";
        // &H1F is 31 and &B101 is 5, so the sum is 36.
        QTest::newRow("Hex und Binär") << "" << "&H1F + &B101" << "36";
        QTest::newRow("negatives Vorzeichen") << "Dim a As Integer\na = 5" << "-a * 2" << "-10";
        // 4 * 10 + (-1) = 39.
        QTest::newRow("Abs Sgn") << "" << "Abs(-4) * 10 + Sgn(-9)" << "39";
        // High and Low take the two bytes of &H1234: 18 * 1000 + 52 = 18052.
        QTest::newRow("Low High") << "Dim w As Word\nw = &H1234" << "High(w) * 1000 + Low(w)" << "18052";

        // Strings.
        QTest::newRow("verketten") << "Dim t As String * 20\nt = \"ab\" + \"cd\"" << "t" << "abcd";
        QTest::newRow("String * N schneidet ab") << "Dim t As String * 3\nt = \"abcdef\"" << "t" << "abc";
        // From "Steuerung": "St" + "ung" + "ue" + "ng" gives "Stungueng". Mid without a length
        // runs to the end of the string.
        QTest::newRow("Left Right Mid") << "Dim t As String * 9\nt = \"Steuerung\""
                                        << "Left(t, 2) + Right(t, 3) + Mid(t, 4, 2) + Mid(t, 8)" << "Stungueng";
        QTest::newRow("Len Asc Chr") << "" << "Str(Len(\"abc\")) + Chr(Asc(\"A\") + 1)" << "3B";
        QTest::newRow("Ucase Lcase") << "" << "Ucase(\"grün\") + Lcase(\"ÄB\")" << "GRÜNäb";
        QTest::newRow("Trim") << "" << "\"[\" + Trim(\"  x  \") + \"]\"" << "[x]";
        QTest::newRow("Str Val") << "Dim i As Integer\ni = Val(\" 42 \")" << "Str(i + 1)" << "43";
        // Hex pads to the variable's width: two digits for a Byte ("0A"), four for a Word
        // ("00FF").
        QTest::newRow("Hex nach Typ") << "Dim b As Byte, w As Word\nb = 10\nw = 255" << "Hex(b) + Hex(w)" << "0A00FF";
        // "123" shown as "00.00" gives "01.23". "-5" shown as "+000" keeps the minus sign: "-005".
        QTest::newRow("Format") << "" << "Format(\"123\", \"00.00\") + Format(\"-5\", \"+000\")" << "01.23-005";
        QTest::newRow("Zeichenkettenvergleich") << "" << "\"abc\" < \"abd\"" << "-1";
        QTest::newRow("Space String") << "" << "\"[\" + Space(2) + String(3, \"x\") + \"]\"" << "[  xxx]";

        // Bit access on variables and ports, with a number and with a variable.
        QTest::newRow("Bit lesen") << "Dim b As Byte\nb = 8" << "b.3 * 10 + b.2" << "10";
        // The bit number can come from a variable: bit 6 gives 64, then Set b.0 adds 1, giving 65.
        QTest::newRow("Bit mit Variable")
            << "Dim b As Byte, n As Byte\nn = 6\nb.n = 1\nSet b.0" << "b" << "65";
        // 255 with bit 7 cleared is 127. Toggling bit 0 gives 126, and toggling bit 1 twice leaves
        // it unchanged.
        QTest::newRow("Reset Toggle")
            << "Dim b As Byte\nb = 255\nReset b.7\nToggle b.0\nToggle b.1\nToggle b.1" << "b" << "126";
        // Bit 5 of Portc is 32 and bit 2 of Portb is 4, so the result is 32004.
        QTest::newRow("Port Bit mit Variable")
            << "Dim bitnr As Byte\nbitnr = 5\nSet Portc.bitnr\nPortb.2 = 1" << "Portc * 1000 + Portb" << "32004";
        QTest::newRow("Alias") << "Led Alias Portd.1\nSet Led" << "Portd.1" << "1";
        // 3 shifted left by 7 is 384, which keeps only its low byte, 128. Shifting -8 right by 1
        // keeps the sign and gives -4.
        QTest::newRow("Shift") << "Dim b As Byte, i As Integer\nb = 3\nShift b, Left, 7\ni = -8\nShift i, Right, 1"
                               << "Str(b) + Str(i)" << "128-4";
        // Rotating 10000001 left once gives 00000011 (3). Two more to the left give 00001100 (12).
        // Five to the right give 01100000 (96).
        QTest::newRow("Rotate") << "Dim b As Byte\nb = &B10000001\nRotate b, Left\nRotate b, Left, 2\nRotate b, Right, 5" << "b" << "96";
        // Set on a whole variable sets bit 0, so 4 becomes 5.
        QTest::newRow("Set ganze Variable") << "Dim b As Byte\nb = 4\nSet b" << "b" << "5";

        // Subs and functions.
        QTest::newRow("ByRef ohne Angabe")
            << "Dim k As Integer\nk = 7\nCall Doppelt(k)\nDoppelt k\nSub Doppelt(x As Integer)\n  x = x * 2\nEnd Sub"
            << "k" << "28";
        QTest::newRow("ByVal")
            << "Dim k As Integer\nk = 7\nCall Nie(k)\nSub Nie(ByVal x As Integer)\n  x = 0\nEnd Sub" << "k" << "7";
        QTest::newRow("ByRef Feldelement")
            << "Dim a(3) As Byte\nCall Setze(a(2), 9)\nSub Setze(z As Byte, ByVal w As Byte)\n  z = w\nEnd Sub"
            << "a(2) * 10 + a(1)" << "90";
        // The Byte 200 is widened into the Integer parameter. The 300 written back wraps to 300 -
        // 256 = 44.
        QTest::newRow("ByRef mit anderem ganzzahligem Typ")
            << "Dim b As Byte\nb = 200\nCall Mehr(b)\nSub Mehr(x As Integer)\n  x = x + 100\nEnd Sub" << "b" << "44";
        // A constant can be passed by reference: the call gets 5, and k receives 6.
        QTest::newRow("ByRef Konstante")
            << "Dim k As Integer\nCall Mehr(5)\nSub Mehr(x As Integer)\n  x = x + 1\n  k = x\nEnd Sub" << "k" << "6";
        QTest::newRow("ByRef Zeichenkette")
            << "Dim t As String * 8\nt = \"a\"\nCall Anh(t)\nSub Anh(s As String)\n  s = s + \"b\"\nEnd Sub" << "t" << "ab";
        // The function's name serves as its result variable, and recursion works: 6! = 720.
        QTest::newRow("Funktion rekursiv")
            << "Dim r As Long\nr = Fak(6)\nFunction Fak(ByVal n As Long) As Long\n  If n <= 1 Then\n    Fak = 1\n"
               "  Else\n    Fak = n * Fak(n - 1)\n  End If\nEnd Function"
            << "r" << "720";
        // Local starts again at 0 on each call, so each call adds 1 and a ends at 2.
        QTest::newRow("Local je Aufruf neu")
            << "Dim a As Integer\nCall Z\nCall Z\nSub Z\n  Local n As Integer\n  Incr n\n  a = a + n\nEnd Sub" << "a" << "2";
        QTest::newRow("Exit Sub")
            << "Dim a As Integer\nCall Z\nSub Z\n  a = 1\n  Exit Sub\n  a = 2\nEnd Sub" << "a" << "1";
        // A Sub body that lies in the run's path is skipped, not executed, so a is only
        // incremented once.
        QTest::newRow("Sub von oben übergangen")
            << "Dim a As Integer\nSub Z\n  a = 99\nEnd Sub\na = a + 1" << "a" << "1";
        QTest::newRow("Declare")
            << "Declare Function Zwei() As Byte\nDim a As Byte\na = Zwei()\nFunction Zwei() As Byte\n  Zwei = 2\nEnd Function"
            << "a" << "2";

        // Branches and loops.
        QTest::newRow("If einzeilig Else") << "Dim a As Integer\nIf 1 > 2 Then a = 1 Else a = 2 : a = a * 10" << "a" << "20";
        QTest::newRow("If Block ElseIf")
            << "Dim a As Integer, b As Integer\na = 2\nIf a = 1 Then\n  b = 10\nElseIf a = 2 Then\n  b = 20\nElse\n  b = 30\nEnd If"
            << "b" << "20";
        QTest::newRow("Select Case Bereich")
            << "Dim a As Integer, b As Integer\na = 25\nSelect Case a\n  Case 1, 2\n    b = 1\n  Case 20 To 30\n    b = 2\n"
               "  Case Is > 30\n    b = 3\n  Case Else\n    b = 4\nEnd Select"
            << "b" << "2";
        QTest::newRow("Select Case Is")
            << "Dim a As Integer, b As Integer\na = 31\nSelect Case a\n  Case 1, 2 : b = 1\n  Case 20 To 30 : b = 2\n"
               "  Case Is > 30 : b = 3\n  Case Else : b = 4\nEnd Select"
            << "b" << "3";
        QTest::newRow("Select Case Else")
            << "Dim a As Integer, b As Integer\na = 2\nSelect Case a + 10\n  Case 1, 2 : b = 1\n  Case Else : b = 4\nEnd Select"
            << "b" << "4";
        QTest::newRow("Select Case Zeichenkette")
            << "Dim b As Integer\nSelect Case \"ab\"\n  Case \"a\" : b = 1\n  Case \"ab\" : b = 2\nEnd Select" << "b" << "2";
        // The loop runs for i = 10, 7, 4, 1. Each pass appends two digits: 10, 1007, 100704,
        // 10070401.
        QTest::newRow("For Step")
            << "Dim i As Integer, s As Long\nFor i = 10 To 1 Step -3\n  s = s * 100 + i\nNext i" << "s" << "10070401";
        // Reaching the Byte's upper limit 255 must still end the loop instead of wrapping to 0:
        // 250 to 255 is 6 passes.
        QTest::newRow("For Byte bis 255 endet")
            << "Dim b As Byte, n As Integer\nFor b = 250 To 255\n  Incr n\nNext" << "n" << "6";
        // With no Step, a start above the end runs the body zero times.
        QTest::newRow("For leer") << "Dim i As Integer, n As Integer\nFor i = 5 To 1\n  Incr n\nNext" << "n" << "0";
        QTest::newRow("Exit For")
            << "Dim i As Integer\nFor i = 1 To 100\n  If i = 7 Then Exit For\nNext" << "i" << "7";
        QTest::newRow("Do While") << "Dim i As Integer\nDo While i < 5\n  Incr i\nLoop" << "i" << "5";
        // i goes 0, 2, 4, 6 and stops at the first value at or above 5.
        QTest::newRow("Do Until") << "Dim i As Integer\nDo Until i >= 5\n  i = i + 2\nLoop" << "i" << "6";
        QTest::newRow("Loop While") << "Dim i As Integer\nFor i = 0 To 0 : Next\nDo\n  Incr i\nLoop While i < 3" << "i" << "3";
        QTest::newRow("While Wend Exit While")
            << "Dim i As Integer\nWhile 1\n  Incr i\n  If i = 4 Then Exit While\nWend" << "i" << "4";
        QTest::newRow("Exit Do") << "Dim i As Integer\nDo\n  Incr i\n  If i = 3 Then Exit Do\nLoop" << "i" << "3";
        // Goto jumps over a = 1, so only the + 5 runs.
        QTest::newRow("Goto") << "Dim a As Integer\nGoto Weiter\na = 1\nWeiter:\na = a + 5" << "a" << "5";
        // End stops the run before the Gosub target is reached from above. The two Gosubs each add
        // 2.
        QTest::newRow("Gosub Return")
            << "Dim a As Integer\nGosub Zwei\nGosub Zwei\nEnd\nZwei:\n  a = a + 2\nReturn" << "a" << "4";
        QTest::newRow("End") << "Dim a As Integer\na = 1\nEnd\na = 2" << "a" << "1";

        // Data, Read, Restore and the menu's tables.
        QTest::newRow("Read Restore")
            << "Dim a As Integer, t As String * 5, s As Single\nRestore Zwei\nRead a, t, s\nEnd\nEins:\nData 1%\n"
               "Zwei:\nData -300%, \"xy\", 2.5!"
            << "Str(a) + t + Str(s)" << "-300xy2.5";
        // The index counts Data lines from 0 after the label: 1 picks "Tor…" and 120. Str(120)
        // adds no space, giving "Tor120".
        QTest::newRow("Lookup Lookupstr")
            << "End\nP_Zeile1:\nData \"                \"\nData \"Tor             \" '0\nP_Maximalwert:\nData 0%\nData 120% '1"
            << "Trim(Lookupstr(1, P_Zeile1)) + Str(Lookup(1, P_Maximalwert))" << "Tor120";
        // The & suffix makes 70000 a Long value in Data.
        QTest::newRow("Long aus Data") << "Dim l As Long\nRestore T\nRead l\nEnd\nT:\nData 70000&" << "l" << "70000";

        // Ports and settings lines.
        QTest::newRow("Config Port") << "Config Portc = Output\nConfig Pinb.2 = Output" << "Ddrc * 1000 + Ddrb" << "255004";
        // Pinc reads back the output latch only where Ddrc marks output: &HFF limited to &H0F
        // gives 15.
        QTest::newRow("Ausgang liest sich über Pin") << "Ddrc = &H0F\nPortc = &HFF" << "Pinc" << "15";
        // Directives and Config Lcd are accepted without effect on values; the expression "1" only
        // checks that the run ended.
        QTest::newRow("Direktiven") << "$regfile = \"m32def.dat\"\n$crystal = 8000000\nConfig Lcd = 16 * 2" << "1" << "1";
        QTest::newRow("Kommentare und Rem")
            << "Dim a As Integer ' Zähler\nRem a = 5\na = 2 : Rem a = 3\na = a + 1 ' a = 9" << "a" << "3";
        // Names and keywords ignore case: ZAHL, zahl and zAhL are the same variable.
        QTest::newRow("Namen ohne Groß/klein") << "DIM Zahl AS INTEGER\nzahl = 4\nINCR ZAHL" << "zAhL" << "5";
    }

    // Reports the simulator's error text if the run did not reach Beendet. It then compares the
    // expression's value, as text, with the expected value.
    void wert()
    {
        QFETCH(QString, programm);
        QFETCH(QString, ausdruck);
        QFETCH(QString, erwartet);
        const auto simulator = programmLaufen(programm);
        QVERIFY2(simulator->zustand() == Simulator::Zustand::Beendet, qPrintable(simulator->fehler().text));
        QString fehler;
        const QVariant wert = simulator->auswerten(ausdruck, &fehler);
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler));
        QCOMPARE(wert.toString(), erwartet);
    }

    // The display: Locate, Lcd, Cls, Home, Shiftlcd, and the characters it shows.
    void anzeige_data()
    {
        QTest::addColumn<QString>("programm");
        QTest::addColumn<QString>("zeile1");
        QTest::addColumn<QString>("zeile2");

        // Locate 2, 3 starts at row 2, column 3, hence two leading spaces. Each display line is 16
        // characters, padded with spaces.
        QTest::newRow("Locate Lcd") << "Cls\nLcd \"Tor\"\nLocate 2, 3\nLcd \"Wert \" ; 42"
                                    << "Tor             " << "  Wert 42       ";
        // Home Lower goes to row 2 and Home to row 1, column 1, where X overwrites a but leaves b.
        QTest::newRow("Home Lower") << "Lcd \"ab\"\nHome Lower\nLcd \"c\"\nHome\nLcd \"X\"" << "Xb              "
                                    << "c               ";
        QTest::newRow("Cls löscht") << "Lcd \"ab\"\nCls\nLcd \"z\"" << "z               " << "                ";
        // Column 40 of row 1 takes "a" beyond the visible 16 columns. The next character goes on
        // at row 2, column 1.
        QTest::newRow("über 40 Stellen in Zeile 2") << "Locate 1, 40\nLcd \"ab\"" << "                "
                                                    << "b               ";
        // Shiftlcd Left moves the visible window one column, so "a" scrolls out of view.
        QTest::newRow("Shiftlcd") << "Lcd \"abc\"\nShiftlcd Left" << "bc              " << "                ";
        // Byte codes are shown through the display's own character set. In this row 225 shows as
        // ä, "~" as → and Chr(92) as ¥.
        QTest::newRow("Zeichensatz") << "Lcd Chr(225) ; Chr(239) ; Chr(245) ; Chr(226) ; \"~\" ; Chr(92)"
                                     << QString::fromUtf8("äöüß→¥          ") << "                ";
        // The ä in the program text becomes a single byte in the Windows code page. The display's
        // character set shows that byte as µ.
        QTest::newRow("Windows-Byte von ä") << QString::fromUtf8("Lcd \"ä\"") << QString::fromUtf8("µ               ")
                                            << "                ";
    }

    void anzeige()
    {
        QFETCH(QString, programm);
        QFETCH(QString, zeile1);
        QFETCH(QString, zeile2);
        const auto simulator = programmLaufen(programm);
        QVERIFY2(simulator->zustand() == Simulator::Zustand::Beendet, qPrintable(simulator->fehler().text));
        QCOMPARE(simulator->anzeigezeile(1), zeile1);
        QCOMPARE(simulator->anzeigezeile(2), zeile2);
        // Anzeige(1) is a string of the program's code page: signs outside it
        // (the arrows) cannot be compared there.
        if (fromAnsi(toAnsi(zeile1)) == zeile1)
            QCOMPARE(simulator->auswerten(QStringLiteral("Anzeige(1)")).toString(), zeile1);
    }

    // Print ends a line unless it ends in ';'. A ';' between items adds no space, so the lines are
    // "a=5", "xy" and "1.5".
    void terminal()
    {
        const auto simulator =
            programmLaufen(QStringLiteral("Dim a As Integer\na = 5\nPrint \"a=\"; a\nPrint \"x\";\nPrint \"y\"\nPrint 1.5"));
        QCOMPARE(simulator->terminal(), (QStringList{"a=5", "xy", "1.5"}));
    }

    // Virtual time: waits and each Durchlauf move the clock; nothing sleeps.
    void virtuelleZeit()
    {
        Simulationseinstellungen einstellungen;
        // Each completed Durchlauf adds 2 ms of virtual time, on top of the program's waits.
        einstellungen.durchlaufzeitMs = 2;
        const auto simulator = programmStarten(
            QStringLiteral("Dim n As Long\nWaitms 5\nDo\n  Incr n\n  Waitus 250\n  If n = 3 Then Wait 3600\nLoop"),
            einstellungen);
        QVERIFY(simulator->durchlauf());
        // First pass: Waitms 5 before the loop, Waitus 250 (0.25 ms) in it, plus 2 ms for the
        // pass, giving 7.25.
        QCOMPARE(simulator->virtuelleZeitMs(), 5 + 0.25 + 2);
        QVERIFY(simulator->durchlauf());
        QVERIFY(simulator->durchlauf());
        // After three passes: 5 + 3 * (0.25 + 2) + Wait 3600 s (3,600,000 ms) on the third pass.
        // No real time passes for it.
        QCOMPARE(simulator->virtuelleZeitMs(), 5 + 3 * 2.25 + 3'600'000);
        QCOMPARE(simulator->durchlaeufe(), qint64(3));
    }

    // A Durchlauf is one pass of the first outer loop the run enters; a For
    // loop ahead of it only prepares.
    void durchlauf()
    {
        // The For loop before the Do does not count as a pass. The inner Do runs to completion
        // within the first pass of the outer Do.
        const auto simulator = programmStarten(QStringLiteral(
            "Dim i As Integer, n As Integer, v As Integer\nFor i = 1 To 5 : Incr v : Next\nDo\n  Incr n\n  Do\n    Incr v\n"
            "  Loop Until v > 100\nLoop"));
        QVERIFY(simulator->durchlauf());
        QCOMPARE(simulator->auswerten("n").toInt(), 1);
        QVERIFY(simulator->durchlauf());
        QCOMPARE(simulator->auswerten("n").toInt(), 2);
        // A main loop never ends by itself, so the state stays Laeuft between passes.
        QCOMPARE(simulator->zustand(), Simulator::Zustand::Laeuft);

        // A backward Goto at the outer level is a main loop as well.
        const auto mitGoto = programmStarten(QStringLiteral("Dim n As Integer\nOben:\nIncr n\nGoto Oben"));
        QVERIFY(mitGoto->durchlauf());
        QVERIFY(mitGoto->durchlauf());
        QCOMPARE(mitGoto->auswerten("n").toInt(), 2);

        // Without a main loop the program runs once and ends.
        const auto einmal = programmStarten(QStringLiteral("Dim n As Integer\nn = 1"));
        // durchlauf returns false once the program has ended. The single run through still counts
        // as one pass, and a further call still returns false.
        QVERIFY(!einmal->durchlauf());
        QCOMPARE(einmal->zustand(), Simulator::Zustand::Beendet);
        QCOMPARE(einmal->fehler().text, QString::fromUtf8("Das Programm ist beendet."));
        QCOMPARE(einmal->durchlaeufe(), qint64(1));
        QVERIFY(!einmal->durchlauf());
    }

    // Debounce branches once per press, after the settling time.
    void debounce()
    {
        const auto simulator = programmStarten(QStringLiteral(
            "Dim n As Integer\nConfig Debounce = 30\nDo\n  Debounce Pind.4, 1, Gedrueckt, Sub\nLoop\nGedrueckt:\n  Incr n\nReturn"));
        // A started program waits in state Bereit until its first durchlauf.
        QVERIFY2(simulator->zustand() == Simulator::Zustand::Bereit, qPrintable(simulator->fehler().text));
        QVERIFY(simulator->durchlauf());
        simulator->tasteDruecken(Simulator::Taste::Esc, true);
        // The key stays pressed for two passes, but the subroutine runs only once for this press.
        QVERIFY(simulator->durchlauf());
        QVERIFY(simulator->durchlauf());
        QCOMPARE(simulator->auswerten("n").toInt(), 1);
        // Three passes at 1 ms each, plus the 30 ms from Config Debounce spent on the one settled
        // press.
        QCOMPARE(simulator->virtuelleZeitMs(), 3 * 1.0 + 30);
        simulator->tasteDruecken(Simulator::Taste::Esc, false);
        QVERIFY(simulator->durchlauf());
        // After a release pass, pressing again counts as a new press, which branches a second
        // time.
        simulator->tasteDruecken(Simulator::Taste::Esc, true);
        QVERIFY(simulator->durchlauf());
        QCOMPARE(simulator->auswerten("n").toInt(), 2);
    }

    // Inputs from outside: pins, analog inputs, globals, the keys.
    void eingaben()
    {
        Simulationseinstellungen einstellungen;
        // pinnamen gives a pin a second name, so setze can address Pina.2 as "Lichtschranke".
        einstellungen.pinnamen = {{QStringLiteral("Pina.2"), QStringLiteral("Lichtschranke")}};
        const auto simulator = programmStarten(
            QStringLiteral("Dim a As Integer, w As Word, t As Byte, g As Integer\nDim f(3) As Integer\nDo\n  a = Pina.2\n"
                           "  w = Getadc(3)\n  t = Pind.5\n  g = f(3)\nLoop"),
            einstellungen);
        // setze returns an empty string on success and a message otherwise. Names are matched
        // without regard to case, as "getadc(3)" and "F(3)" show.
        QCOMPARE(simulator->setze("Lichtschranke", 1), QString());
        QCOMPARE(simulator->setze("getadc(3)", 812), QString());
        QCOMPARE(simulator->setze("F(3)", -4), QString());
        simulator->tasteDruecken(Simulator::Taste::Ok, true);
        QVERIFY(simulator->durchlauf());
        // a, w, t and g are read back as 1, 812, 1 and -4. Str adds no spaces, giving "18121-4".
        QCOMPARE(simulator->auswerten("Str(a) + Str(w) + Str(t) + Str(g)").toString(), "18121-4");
        simulator->tasteDruecken(Simulator::Taste::Ok, false);
        // Setting the whole port to 0 also clears bit 2, which was set through its pin name.
        QCOMPARE(simulator->setze("Pina", 0), QString());
        QVERIFY(simulator->durchlauf());
        QCOMPARE(simulator->auswerten("a * 10 + t").toInt(), 0);

        // Unknown names, an analog channel outside the device's range, an analog value outside its
        // range, and an array index past the Dim bound are each rejected with a message.
        QVERIFY(!simulator->setze("Unbekannt", 1).isEmpty());
        QVERIFY(!simulator->setze("Getadc(9)", 1).isEmpty());
        QVERIFY(!simulator->setze("Getadc(0)", 1024).isEmpty());
        QCOMPARE(simulator->setze("F(4)", 1), QString::fromUtf8("Index 4 liegt außerhalb von f(0 bis 3)"));
        QString fehler;
        // A malformed expression yields an invalid QVariant and fills the error text, instead of
        // throwing.
        QVERIFY(!simulator->auswerten("a +", &fehler).isValid());
        QVERIFY(!fehler.isEmpty());
    }
};

// Provides main with a QCoreApplication, so no GUI is needed for these tests.
QTEST_GUILESS_MAIN(TstSimulatorsprache)
#include "tst_simulatorsprache.moc"
