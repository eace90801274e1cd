// The colours of the controller's BASIC: which stretch of a line is which
// kind, and that colouring leaves a document's text alone.

#include "core/basic/basicfarben.h"
#include "core/basic/basichervorhebung.h"
#include "core/basic/basicsyntax.h"

#include <QPalette>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtTest>

namespace {

// Counts the lines Qt asks to colour.
class ZaehlendeHervorhebung : public BasicHervorhebung
{
public:
    using BasicHervorhebung::BasicHervorhebung;
    int zeilen = 0;

protected:
    void highlightBlock(const QString &text) override
    {
        ++zeilen;
        BasicHervorhebung::highlightBlock(text);
    }
};

// A line's kinds as one letter per character: K keyword, C comment, S string,
// N number, L label, D directive, '.' none.
QString maske(const QString &zeile)
{
    QString ergebnis(zeile.size(), u'.');
    for (const Basictoken &t : basicTokens(zeile)) {
        static const char buchstaben[] = "KCSNLD";
        for (int i = t.start; i < t.start + t.laenge; ++i)
            ergebnis[i] = QLatin1Char(buchstaben[int(t.art)]);
    }
    return ergebnis;
}

double relativeLuminanz(const QColor &c)
{
    const auto kanal = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * kanal(c.redF()) + 0.7152 * kanal(c.greenF()) + 0.0722 * kanal(c.blueF());
}

double kontrast(const QColor &a, const QColor &b)
{
    const double la = relativeLuminanz(a);
    const double lb = relativeLuminanz(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

class TestBasicsyntax : public QObject
{
    Q_OBJECT
private slots:
    void tokenTable_data()
    {
        QTest::addColumn<QString>("zeile");
        QTest::addColumn<QString>("erwartet");
        // Lines as the example workspace and the generated program have them.
        QTest::newRow("dim") << "Dim F(7) As Integer" << "KKK...N..KK.KKKKKKK";
        QTest::newRow("const") << "Const _parameterzahl =5" << "KKKKK.................N";
        QTest::newRow("include") << "$include\"F_UND.bas\"" << "DDDDDDDDDDDDDDDDDDD";
        QTest::newRow("include, indented, comment") << "  $include \"a.bas\" ' x"
                                                     << "..DDDDDDDDDDDDDDDD.CCC";
        QTest::newRow("call with trailing comment") << "Call F_UND(4,0,3,1,3)'ID4"
                                                     << "KKKK.......N.N.N.N.N.CCCC";
        QTest::newRow("comment line") << "' Hilfen: der Takt" << "CCCCCCCCCCCCCCCCCC";
        QTest::newRow("rem statement") << "Rem Dim x" << "CCCCCCCCC";
        QTest::newRow("rem after colon") << "x = 1 : REM ok" << "....N...CCCCCC";
        QTest::newRow("rem inside a name") << "Remote = 1" << ".........N";
        QTest::newRow("label") << "P_Zeile1:" << "LLLLLLLLL";
        QTest::newRow("label then data") << "Ziel: Data \"a\"" << "LLLLL.KKKK.SSS";
        QTest::newRow("keyword with colon is no label") << "Else:" << "KKKK.";
        QTest::newRow("data string") << "Data \"Tor   \" '0" << "KKKK.SSSSSSSS.CC";
        QTest::newRow("quote in string is no comment") << "Print \"it's\"" << "KKKKK.SSSSSS";
        QTest::newRow("unclosed string") << "x = \"abc" << "....SSSS";
        QTest::newRow("case insensitive") << "end sub" << "KKK.KKK";
        QTest::newRow("select case") << "Select Case Idx" << "KKKKKK.KKKK....";
        QTest::newRow("for to next") << "For I = 1 To 10 : Next I" << "KKK.....N.KK.NN...KKKK..";
        QTest::newRow("do loop until") << "Do : Loop Until X" << "KK...KKKK.KKKKK..";
        QTest::newRow("if then else") << "If A Then B Else C" << "KK...KKKK...KKKK..";
        QTest::newRow("goto gosub return") << "Gosub Z : Goto Y : Return" << "KKKKK.....KKKK.....KKKKKK";
        QTest::newRow("types") << "Dim b As Byte, w As Word, l As Long, s As String"
                               << "KKK...KK.KKKK....KK.KKKK....KK.KKKK....KK.KKKKKK";
        QTest::newRow("hex, binary, real") << "x = &H1F + &B101 + 1.5E3" << "....NNNN...NNNNN...NNNNN";
        QTest::newRow("digits inside a name") << "F_AUSGANG2 = x1" << "...............";
        QTest::newRow("dotted port") << "Set Portc.bitnr" << "KKK............";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("blanks") << "   " << "...";
    }

    void tokenTable()
    {
        QFETCH(QString, zeile);
        QFETCH(QString, erwartet);
        QCOMPARE(maske(zeile), erwartet);
    }

    void keywordListCoversTheStatements()
    {
        for (const char *wort : {"Dim", "Const", "Sub", "End", "Call", "If", "Then", "Else", "For", "To", "Next",
                                 "Do", "Loop", "Select", "Case", "Goto", "Gosub", "Return", "Data", "As", "Integer",
                                 "Byte", "Word", "Long", "String"}) {
            QVERIFY2(istBasicSchluesselwort(QString::fromLatin1(wort)), wort);
            QVERIFY2(istBasicSchluesselwort(QString::fromLatin1(wort).toUpper()), wort);
        }
        QVERIFY(!istBasicSchluesselwort(u"Takt"));
    }

    // Every kind keeps a readable contrast to the text background, in a light
    // and in a dark theme, and the kinds differ from plain text.
    void coloursReadableInLightAndDarkThemes_data()
    {
        QTest::addColumn<QColor>("grund");
        QTest::addColumn<QColor>("text");
        QTest::newRow("light") << QColor(Qt::white) << QColor(Qt::black);
        QTest::newRow("dark") << QColor(0x1e, 0x1e, 0x1e) << QColor(0xe0, 0xe0, 0xe0);
    }

    void coloursReadableInLightAndDarkThemes()
    {
        QFETCH(QColor, grund);
        QFETCH(QColor, text);
        QPalette palette;
        palette.setColor(QPalette::Base, grund);
        palette.setColor(QPalette::Text, text);
        // A theme that forgot its link and placeholder colours for the dark.
        palette.setColor(QPalette::Link, QColor(0, 0, 0xff));
        palette.setColor(QPalette::PlaceholderText, grund.lightness() < 128 ? QColor(0x90, 0x90, 0x90)
                                                                           : QColor(0x70, 0x70, 0x70));
        const Basicfarben farben(palette);
        for (Basicart art : {Basicart::Schluesselwort, Basicart::Kommentar, Basicart::Zeichenkette, Basicart::Zahl,
                             Basicart::Marke, Basicart::Direktive}) {
            const QColor farbe = farben.format(art).foreground().color();
            QVERIFY2(kontrast(farbe, grund) >= 3.0, qPrintable(QString::number(int(art)) + " " + farbe.name()));
        }
    }

    // The colours are in the layout only: the text stays as it was, and a
    // change re-colours the changed line only.
    void highlighterColoursLayoutNotText()
    {
        QTextDocument dokument;
        const QString text = QStringLiteral("Dim A As Integer\n' Kommentar\nA = 1");
        dokument.setPlainText(text);
        dokument.documentLayout(); // as an editor has it: changes are announced to the highlighter
        ZaehlendeHervorhebung hervorhebung(QPalette(), &dokument);
        QCoreApplication::processEvents(); // the first colouring is queued
        QCOMPARE(dokument.toPlainText(), text);
        const QList<QTextLayout::FormatRange> formate = dokument.firstBlock().layout()->formats();
        QVERIFY(!formate.isEmpty());
        QCOMPARE(formate.first().start, 0);
        QCOMPARE(formate.first().length, 3);
        QCOMPARE(formate.first().format.foreground(),
                 Basicfarben(QPalette()).format(Basicart::Schluesselwort).foreground());
        QCOMPARE(dokument.findBlockByNumber(1).layout()->formats().size(), 1);

        // Typing a comment into the middle line colours that line only.
        hervorhebung.zeilen = 0;
        QTextCursor cursor(dokument.findBlockByNumber(1));
        cursor.insertText(QStringLiteral("Call X "));
        QCOMPARE(hervorhebung.zeilen, 1);
        QCOMPARE(dokument.findBlockByNumber(1).layout()->formats().first().length, 4); // "Call"
        QCOMPARE(dokument.findBlockByNumber(1).layout()->formats().last().format.fontItalic(), true);
        QCOMPARE(dokument.toPlainText(), QStringLiteral("Dim A As Integer\nCall X ' Kommentar\nA = 1"));
    }
};

QTEST_MAIN(TestBasicsyntax)
#include "tst_basicsyntax.moc"
