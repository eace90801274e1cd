/*
 * Tests the LCD preview of menu entries: how a type text picks a display form, how the two
 * 16-column lines are built from an entry's texts, value, blink phase, date and time, how Plus and
 * Minus step a value within limits, how the zone is stripped from a time format, and how
 * LcdVorschau answers keys. The table-driven slots call anzeigeformFuerTyp, anzeigezeilen,
 * wertPlus/wertMinus and zeitformatOhneZone directly. The last three slots build a menu tree from
 * text with baumAusText and find nodes with knotenNamens. They then drive one LcdVorschau through
 * taste, blinken and zuruecksetzen, whose edit mode, shown value and phase carry over from call to
 * call.
 */
#include "core/menu/lcdanzeige.h"
#include "core/menu/lcdvorschau.h"
#include "core/menu/menuemodell.h"

#include "menuebaumtext.h"

#include <QtTest>

#include <limits>

namespace {

// The degree sign that the expected Temperatur lines end with, right after the value.
const QString kGrad = QString(QChar(0x00B0));
// The 32-bit limits, used by the stepping rows to check that a step saturates at the ends instead
// of wrapping around.
constexpr qint32 kMax = std::numeric_limits<qint32>::max();
constexpr qint32 kMin = std::numeric_limits<qint32>::min();

// Spells out padding in the expected lines, so each sum can be checked: "Soll" + 10 blanks + "21"
// is 4 + 10 + 2 = 16 columns.
QString blanks(int n)
{
    return QString(n, QLatin1Char(' '));
}

} // namespace

class TstLcdVorschau : public QObject
{
    Q_OBJECT
private slots:
    // Each row pairs a type text with the form it must select. Letter case is ignored, but a
    // trailing blank or an extra letter is not, and any text outside the table gives Keine.
    void formFollowsTheTypeTextInAnyCase_data()
    {
        QTest::addColumn<QString>("typ");
        QTest::addColumn<int>("form");
        QTest::newRow("Integer") << "Integer" << int(Anzeigeform::Zahl);
        QTest::newRow("Text") << "Text" << int(Anzeigeform::Text);
        QTest::newRow("Nurtext") << "Nurtext" << int(Anzeigeform::Text);
        QTest::newRow("Temperatur") << "Temperatur" << int(Anzeigeform::Temperatur);
        QTest::newRow("Zeit") << "Zeit" << int(Anzeigeform::Zeit);
        QTest::newRow("Datum") << "Datum" << int(Anzeigeform::Datum);
        QTest::newRow("DatumZeit") << "DatumZeit" << int(Anzeigeform::DatumZeit);
        QTest::newRow("EinAusAuto") << "EinAusAuto" << int(Anzeigeform::EinAusAuto);
        // The type list's names, in other letter case than the table.
        QTest::newRow("integer") << "integer" << int(Anzeigeform::Zahl);
        QTest::newRow("nurtext") << "nurtext" << int(Anzeigeform::Text);
        QTest::newRow("TEXT") << "TEXT" << int(Anzeigeform::Text);
        QTest::newRow("datumzeit") << "datumzeit" << int(Anzeigeform::DatumZeit);
        QTest::newRow("einausauto") << "einausauto" << int(Anzeigeform::EinAusAuto);
        QTest::newRow("trailing blank") << "Zeit " << int(Anzeigeform::Keine);
        QTest::newRow("built-in list name") << "temperatur" << int(Anzeigeform::Temperatur);
        QTest::newRow("no type of the table") << "zehnte" << int(Anzeigeform::Keine);
        QTest::newRow("a letter more") << "Integerx" << int(Anzeigeform::Keine);
        QTest::newRow("empty") << "" << int(Anzeigeform::Keine);
    }
    void formFollowsTheTypeTextInAnyCase()
    {
        QFETCH(QString, typ);
        QFETCH(int, form);
        QCOMPARE(int(anzeigeformFuerTyp(typ)), form);
        // For a type with no form the line builder must return no value at all, not two empty
        // lines.
        if (form == int(Anzeigeform::Keine))
            QVERIFY(!anzeigezeilen({typ, "a", "b", 1, true, "1.1.26", "12:00:00"}).has_value());
    }

    void lines_data()
    {
        QTest::addColumn<QString>("typ");
        QTest::addColumn<QString>("zeile1");
        QTest::addColumn<QString>("zeile2");
        QTest::addColumn<int>("wert");
        QTest::addColumn<bool>("phase");
        QTest::addColumn<QString>("datum");
        QTest::addColumn<QString>("zeit");
        QTest::addColumn<QString>("linie1");
        QTest::addColumn<QString>("linie2");
        const QString lang = "Sollwert Vorlauftemperatur"; // 26 characters
        QTest::newRow("Integer") << "Integer" << "Heizung" << "Soll" << 21 << true << "" << "" << "Heizung"
                                 << "Soll" + blanks(10) + "21";
        // In the dark phase the value's place stays blank, but the line is still padded to 16: 4 +
        // 12.
        QTest::newRow("Integer, dark phase") << "Integer" << "Heizung" << "Soll" << 21 << false << "" << ""
                                             << "Heizung" << "Soll" + blanks(12);
        // The smallest 32-bit value, written as -2147483647 - 1 because the literal 2147483648
        // does not fit an int. Its 11 characters leave a single blank after "Soll".
        QTest::newRow("Integer negative") << "Integer" << "" << "Soll" << -2147483647 - 1 << true << "" << ""
                                          << "" << "Soll" + blanks(1) + "-2147483648";
        // The degree sign takes the last column, so the value ends one earlier: 4 + 9 + 2 + 1 =
        // 16.
        QTest::newRow("Temperatur 21") << "Temperatur" << "" << "Soll" << 21 << true << "" << "" << ""
                                       << "Soll" + blanks(9) + "21" + kGrad;
        QTest::newRow("Temperatur -5") << "Temperatur" << "" << "Soll" << -5 << true << "" << "" << ""
                                       << "Soll" + blanks(9) + "-5" + kGrad;
        // 1 shows "ein", 0 "aus" and 2 "Auto". The rows for 7 and -1 show that every other value
        // also gives "ein".
        QTest::newRow("EinAusAuto 1") << "EinAusAuto" << "" << "Pumpe" << 1 << true << "" << "" << ""
                                      << "Pumpe" + blanks(8) + "ein";
        QTest::newRow("EinAusAuto 0") << "EinAusAuto" << "" << "Pumpe" << 0 << true << "" << "" << ""
                                      << "Pumpe" + blanks(8) + "aus";
        QTest::newRow("EinAusAuto 2") << "EinAusAuto" << "" << "Pumpe" << 2 << true << "" << "" << ""
                                      << "Pumpe" + blanks(7) + "Auto";
        QTest::newRow("EinAusAuto 7") << "EinAusAuto" << "" << "Pumpe" << 7 << true << "" << "" << ""
                                      << "Pumpe" + blanks(8) + "ein";
        QTest::newRow("EinAusAuto -1") << "EinAusAuto" << "" << "Pumpe" << -1 << true << "" << "" << ""
                                       << "Pumpe" + blanks(8) + "ein";
        // A long line is cut to 16 before the value takes its end.
        QTest::newRow("number, line longer than 16") << "Integer" << lang << lang << 5 << true << "" << "" << lang
                                                     << "Sollwert Vorlau5";
        QTest::newRow("number dark, line longer than 16") << "Integer" << "" << lang << 5 << false << "" << ""
                                                          << "" << "Sollwert Vorlauf";
        // The text forms show both lines whole, up to the 32 characters stored.
        QTest::newRow("Text") << "Text" << lang << "Zeile2" << 9 << true << "" << "" << lang << "Zeile2";
        // Nurtext shows the stored lines unchanged and ignores both the value and the phase.
        QTest::newRow("Nurtext ignores the value") << "Nurtext" << "a" << "b" << 9 << false << "" << "" << "a"
                                                   << "b";
        QTest::newRow("Zeit") << "Zeit" << "Uhrzeit" << "x" << 9 << false << "1.2.26" << "13:05:09" << "Uhrzeit"
                              << "13:05:09";
        // A time text longer than 16 characters is cut to 16.
        QTest::newRow("Zeit cut") << "Zeit" << "Uhrzeit" << "x" << 9 << true << "" << "13:05:09 Mitteleuropa"
                                  << "Uhrzeit" << "13:05:09 Mittele";
        QTest::newRow("Datum") << "Datum" << "Heute" << "x" << 9 << true << "16.12.2026" << "" << "Heute"
                               << "16.12.2026";
        QTest::newRow("DatumZeit, date fills the line") << "DatumZeit" << "Datum:" << "Zeit:" << 0 << true
                                                        << "16.12.2026" << "13:05:09" << "Datum:16.12.2026"
                                                        << "Zeit:13:05:09";
        QTest::newRow("DatumZeit, short line") << "DatumZeit" << "Datum" << "Uhr" << 0 << true << "16.12.2026"
                                               << "13:05:09" << "Datum16.12.2026" << "Uhr13:05:09";
        QTest::newRow("DatumZeit, long lines cut") << "DatumZeit" << lang << lang << 0 << false << "16.12.2026"
                                                   << "13:05:09" << "Sollwe16.12.2026" << "Sollwert13:05:09";
        QTest::newRow("DatumZeit, date longer than 16") << "DatumZeit" << "abc" << "" << 0 << true
                                                        << "Mittwoch, 16. Dezember" << "" << "Mittwoch, 16. Dezember"
                                                        << "";
    }
    // Every row here must produce lines, and both lines are compared character for character,
    // blanks included.
    void lines()
    {
        QFETCH(QString, typ);
        QFETCH(QString, zeile1);
        QFETCH(QString, zeile2);
        QFETCH(int, wert);
        QFETCH(bool, phase);
        QFETCH(QString, datum);
        QFETCH(QString, zeit);
        QFETCH(QString, linie1);
        QFETCH(QString, linie2);
        const auto zeilen = anzeigezeilen({typ, zeile1, zeile2, wert, phase, datum, zeit});
        QVERIFY(zeilen.has_value());
        QCOMPARE(zeilen->zeile1, linie1);
        QCOMPARE(zeilen->zeile2, linie2);
    }

    // Each row presses keys in order from start and lists the value after every press. First row:
    // 21 + 10 clips to 30, Plus stays at 30, then 20 and 10, and 10 − 10 = 0 clips up to 5.
    void stepping_data()
    {
        QTest::addColumn<QString>("tasten"); // "+" and "-" presses in order
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("schritt");
        QTest::addColumn<QList<int>>("werte"); // after each press
        QTest::newRow("limits 5..30 step 10") << "++---" << 21 << 5 << 30 << 10 << QList<int>{30, 30, 20, 10, 5};
        QTest::newRow("start values") << "+-" << 0 << 0 << 0 << 1 << QList<int>{0, 0};
        // With the minimum above the maximum, Minus from 7 ends at 3, the maximum, and Plus from 3
        // ends at 10, the minimum.
        QTest::newRow("minimum above maximum") << "-+" << 7 << 10 << 3 << 1 << QList<int>{3, 10};
        // A negative step turns the direction around: Plus from 5 with step −2 gives 3, and Minus
        // brings it back to 5.
        QTest::newRow("negative step") << "+-" << 5 << 0 << 10 << -2 << QList<int>{3, 5};
        QTest::newRow("top of the 32-bit range") << "+" << kMax - 1 << kMin << kMax << 5 << QList<int>{kMax};
        QTest::newRow("bottom of the 32-bit range") << "-" << kMin + 1 << kMin << kMax << 5 << QList<int>{kMin};
        // A step of kMax saturates on both presses. Minus with kMin, whose negation does not fit
        // in 32 bits, must end at kMax and not wrap.
        QTest::newRow("largest step") << "++" << 0 << kMin << kMax << kMax << QList<int>{kMax, kMax};
        QTest::newRow("negative largest step") << "-" << 0 << kMin << kMax << kMin << QList<int>{kMax};
    }
    // Applies wertPlus for '+' and wertMinus for any other character, each press starting from the
    // previous result.
    void stepping()
    {
        QFETCH(QString, tasten);
        QFETCH(int, start);
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        QFETCH(int, schritt);
        QFETCH(QList<int>, werte);
        qint32 wert = start;
        QList<int> ergebnis;
        for (const QChar t : tasten) {
            wert = t == QLatin1Char('+') ? wertPlus(wert, schritt, minimum, maximum)
                                         : wertMinus(wert, schritt, minimum, maximum);
            ergebnis << wert;
        }
        QCOMPARE(ergebnis, werte);
    }

    // The zone letters are removed together with the blank next to them, whether they stand in
    // front or behind and however many t there are. A quoted 't' is literal text and stays.
    void timeFormatWithoutZone_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("ergebnis");
        QTest::newRow("German") << "HH:mm:ss t" << "HH:mm:ss";
        QTest::newRow("English") << "h:mm:ss AP t" << "h:mm:ss AP";
        QTest::newRow("zone in front") << "t HH:mm" << "HH:mm";
        QTest::newRow("long zone") << "HH:mm:ss tttt" << "HH:mm:ss";
        QTest::newRow("quoted t stays") << "HH 'Uhr' 't' mm" << "HH 'Uhr' 't' mm";
        QTest::newRow("no zone") << "HH:mm:ss" << "HH:mm:ss";
    }
    void timeFormatWithoutZone()
    {
        QFETCH(QString, format);
        QFETCH(QString, ergebnis);
        QCOMPARE(zeitformatOhneZone(format), ergebnis);
    }

    // Not editing, the value is drawn at every refresh; editing, refreshes
    // alternate drawn and dark, and leaving the edit draws it again.
    void blinkPhases()
    {
        LcdVorschau v;
        // A new preview starts dark, before any refresh.
        QCOMPARE(v.blinkphase(), false);
        QList<bool> phasen;
        for (int i = 0; i < 3; ++i) {
            v.blinken();
            phasen << v.blinkphase();
        }
        QCOMPARE(phasen, (QList<bool>{true, true, true}));

        MenueModell modell;
        baumAusText(modell, "A");
        MenueKnoten *a = knotenNamens(modell, "A");
        // OK on the single leaf A enters edit mode; the empty field values are enough for that.
        v.taste(LcdTaste::OK, modell, a, {});
        QVERIFY(v.bearbeitungsmodus());
        phasen.clear();
        for (int i = 0; i < 4; ++i) {
            v.blinken();
            phasen << v.blinkphase();
        }
        // In edit mode the phase starts dark and flips with each refresh.
        QCOMPARE(phasen, (QList<bool>{false, true, false, true}));
        // Setting the value also leaves edit mode, so the next refresh draws again and shows 3.
        v.zuruecksetzen(3);
        v.blinken();
        QCOMPARE(v.blinkphase(), true);
        QCOMPARE(v.anzeigewert(), 3);
    }

    // The key walk: which node a key selects, not editing.
    void keyWalk_data()
    {
        // Tree A(A1,A2),B. Each row names the start node, the key, and the node the key must
        // select, or empty when it selects none.
        QTest::addColumn<QString>("von");
        QTest::addColumn<int>("taste");
        QTest::addColumn<QString>("nach"); // empty: stays
        const int esc = int(LcdTaste::ESC), ok = int(LcdTaste::OK), plus = int(LcdTaste::Plus),
                  minus = int(LcdTaste::Minus);
        QTest::newRow("ESC to the parent") << "A2" << esc << "A";
        QTest::newRow("ESC at the top stays") << "A" << esc << "";
        QTest::newRow("OK to the first child") << "A" << ok << "A1";
        QTest::newRow("Plus to the next sibling") << "A1" << plus << "A2";
        QTest::newRow("Plus at the last stays") << "B" << plus << "";
        QTest::newRow("Minus to the previous sibling") << "B" << minus << "A";
        QTest::newRow("Minus at the first stays") << "A1" << minus << "";
        // A2 is the last child of A; Plus does not carry on to B one level up.
        QTest::newRow("Plus does not leave the level") << "A2" << plus << "";
    }
    void keyWalk()
    {
        QFETCH(QString, von);
        QFETCH(int, taste);
        QFETCH(QString, nach);
        MenueModell modell;
        baumAusText(modell, "A(A1,A2),B");
        LcdVorschau v;
        // The value 4 is set before the key and must still be shown afterwards: walking the tree
        // neither edits nor changes the value.
        v.zuruecksetzen(4);
        const Tastenwirkung w = v.taste(LcdTaste(taste), modell, knotenNamens(modell, von), {9, 0, 1, 4});
        QCOMPARE(w.auswaehlen, nach.isEmpty() ? nullptr : knotenNamens(modell, nach));
        QVERIFY(!w.vorgabeUebernehmen);
        QVERIFY(!v.bearbeitungsmodus());
        QCOMPARE(v.anzeigewert(), 4);
    }

    // OK on a leaf edits; Plus steps; OK keeps the value as the default, ESC
    // throws it away; OK on a node with children selects the child instead.
    void editing()
    {
        MenueModell modell;
        baumAusText(modell, "A(A1),B");
        MenueKnoten *b = knotenNamens(modell, "B");
        // With these fields Plus takes 21 to 30 and Minus takes 30 to 20, as the checks below
        // expect.
        const Feldwerte felder{30, 5, 10, 21};
        LcdVorschau v;
        v.zuruecksetzen(21);

        // OK on the leaf B selects no node and enters edit mode.
        QCOMPARE(v.taste(LcdTaste::OK, modell, b, felder).auswaehlen, nullptr);
        QVERIFY(v.bearbeitungsmodus());
        QCOMPARE(v.taste(LcdTaste::Plus, modell, b, felder).auswaehlen, nullptr);
        QCOMPARE(v.anzeigewert(), 30);
        QCOMPARE(v.taste(LcdTaste::Minus, modell, b, felder).auswaehlen, nullptr); // no sibling walk
        QCOMPARE(v.anzeigewert(), 20);
        // OK ends the edit and asks for the edited 20 to be taken as the default.
        const Tastenwirkung ok = v.taste(LcdTaste::OK, modell, b, felder);
        QVERIFY(ok.vorgabeUebernehmen);
        QVERIFY(!v.bearbeitungsmodus());
        QCOMPARE(v.anzeigewert(), 20);

        // Starting again from 21, ESC after Plus discards the edit: nothing is taken, and the
        // shown value falls back to 21.
        v.zuruecksetzen(21);
        v.taste(LcdTaste::OK, modell, b, felder);
        v.taste(LcdTaste::Plus, modell, b, felder);
        const Tastenwirkung esc = v.taste(LcdTaste::ESC, modell, b, felder);
        QVERIFY(!esc.vorgabeUebernehmen);
        QCOMPARE(esc.auswaehlen, nullptr); // ESC while editing only ends the edit
        QVERIFY(!v.bearbeitungsmodus());
        QCOMPARE(v.anzeigewert(), 21);

        MenueKnoten *a = knotenNamens(modell, "A");
        // OK on A, which has a child, selects A1 instead of editing.
        const Tastenwirkung kind = v.taste(LcdTaste::OK, modell, a, felder);
        QCOMPARE(kind.auswaehlen, knotenNamens(modell, "A1"));
        QVERIFY(!v.bearbeitungsmodus());

        // Without a selected node a key does nothing.
        v.taste(LcdTaste::OK, modell, nullptr, felder);
        QVERIFY(!v.bearbeitungsmodus());
    }
};

QTEST_GUILESS_MAIN(TstLcdVorschau)
#include "tst_lcdvorschau.moc"
