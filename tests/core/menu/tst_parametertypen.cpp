/*
 * Tests reading and writing the parameter type file, in which each entry takes two lines, a Nummer
 * and then a type name, and the first pair is a header. Loading cuts the Nummer to two characters
 * and the name to 32, accepts CRLF or LF ends and reads the bytes as Latin-1. Saving ends every
 * line with CRLF. A bad Nummer is reported with the full line as read, and a failed save must
 * leave the old file untouched.
 */
#include "core/menu/parametertypen.h"
#include "core/text/textfile.h"

#include "dateigrenze.h"
#include "errortext.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TstParametertypen : public QObject
{
    Q_OBJECT
private slots:
    void reading_data()
    {
        QTest::addColumn<QByteArray>("datei");
        QTest::addColumn<QStringList>("nummern");
        QTest::addColumn<QStringList>("namen");
        // The header pair is listed too, and typnamen() below is expected to drop it, which is why
        // it is compared with namen.mid(1).
        QTest::newRow("pairs") << QByteArray("Nr\r\nTyp\r\n1\r\nText\r\n2\r\nZeit\r\n") << QStringList{"Nr", "1", "2"}
                               << QStringList{"Typ", "Text", "Zeit"};
        // Three lines make a second pair whose name line is missing, so its name is read as empty.
        QTest::newRow("odd last line") << QByteArray("Nr\r\nTyp\r\n7\r\n") << QStringList{"Nr", "7"} << QStringList{"Typ", ""};
        // "123" keeps only its first two characters and the 40 n only 32, so long lines are cut,
        // not rejected.
        QTest::newRow("long lines are cut") << QByteArray("123\r\n") + QByteArray(40, 'n') + "\r\n"
                                            << QStringList{"12"} << QStringList{QString(32, 'n')};
        // The bytes 0xf6 0xdf read as Latin-1 give the umlaut and sharp s; the last line has no
        // end at all and is still read.
        QTest::newRow("umlauts, LF ends, no last end") << QByteArray("Nr\nGr\xf6\xdf" "e") << QStringList{"Nr"}
                                                       << QStringList{QString::fromUtf8("Größe")};
        // Three empty lines give two pairs: the second pair has only a Nummer line, so its name is
        // empty as well.
        QTest::newRow("empty lines") << QByteArray("\r\n\r\n\r\n") << QStringList{"", ""} << QStringList{"", ""};
        QTest::newRow("empty file") << QByteArray() << QStringList{} << QStringList{};
    }
    void reading()
    {
        QFETCH(QByteArray, datei);
        QFETCH(QStringList, nummern);
        QFETCH(QStringList, namen);
        QTemporaryDir dir;
        const QString pfad = dir.filePath("Parametertypen.txt");
        QFile f(pfad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(datei);
        f.close();
        const Parametertypenliste liste = parametertypenLaden(pfad);
        QStringList gelesenNummern, gelesenNamen;
        for (const Parametertyp &t : liste) {
            gelesenNummern << t.nummer();
            gelesenNamen << t.typname();
        }
        QCOMPARE(gelesenNummern, nummern);
        QCOMPARE(gelesenNamen, namen);
        QCOMPARE(typnamen(liste), namen.mid(1));
    }

    void writingGivesTwoLinesPerEntry()
    {
        QTemporaryDir dir;
        const QString pfad = dir.filePath("Parametertypen.txt");
        const Parametertypenliste liste{{"Nr", "Parametertyp"}, {"345", QString::fromUtf8("Größe")}, {"", ""}};
        parametertypenSpeichern(pfad, liste);
        // "345" is written as "34" because the Nummer keeps two characters; the empty third entry
        // still writes two CRLF lines.
        QCOMPARE(readFileBytes(pfad), QByteArray("Nr\r\nParametertyp\r\n34\r\nGr\xf6\xdf" "e\r\n\r\n\r\n"));
        QCOMPARE(parametertypenLaden(pfad), liste);
    }

    // A bad number read from the file names the file, the type and the
    // whole line, though only its first two characters are the Nummer.
    void badNumberFromTheFileIsNamedInFull()
    {
        QTemporaryDir dir;
        const QString pfad = dir.filePath("Parametertypen.txt");
        // The leading space of " 5" still parses as 5, while "x17" is stored with Nummer "x1".
        writeTextLines(pfad, {"Nr", "Typname", " 5", "Zeit", "x17", "Text"});
        const Parametertypenliste liste = parametertypenLaden(pfad);
        QCOMPARE(liste.at(2).nummer(), QStringLiteral("x1"));
        QCOMPARE(ParametertypToInteger(liste, "Zeit"), 5);
        // The lookup ignores case, as "TEXT" finds "Text", and the message quotes 'x17', the line
        // as read, not the stored Nummer.
        QCOMPARE(errorText([&] { ParametertypToInteger(liste, "TEXT"); }),
                 QString::fromUtf8("%1: Parametertyp 'Text': 'x17' ist kein gültiger Integerwert").arg(pfad));
        // Written back, the file holds the shortened Nummer.
        parametertypenSpeichern(pfad, liste);
        // Read back from the saved file, the line itself is now "x1".
        QCOMPARE(errorText([&] { ParametertypToInteger(parametertypenLaden(pfad), "Text"); }),
                 QString::fromUtf8("%1: Parametertyp 'Text': 'x1' ist kein gültiger Integerwert").arg(pfad));
    }

    void failures()
    {
        QTemporaryDir dir;
        const QString pfad = dir.filePath("Parametertypen.txt");
        QCOMPARE(errorText([&] { parametertypenLaden(pfad); }), QString("Datei %1 nicht gefunden").arg(pfad));

        parametertypenSpeichern(pfad, {{"Nr", "Typ"}});
        const QByteArray alt = readFileBytes(pfad);
        Parametertypenliste gross;
        for (int i = 0; i < 100; ++i)
            gross.append({QString::number(i), QString(32, 't')});
        {
            // Each of the 100 entries takes up to 2 + 2 + 32 + 2 = 38 bytes, well over 1000, so
            // the save under this scoped limit is expected to fail.
            Dateigrenze grenze(1000);
            QVERIFY(!errorText([&] { parametertypenSpeichern(pfad, gross); }).isEmpty());
        }
        // The failed save must leave the earlier file exactly as it was.
        QCOMPARE(readFileBytes(pfad), alt);
    }
};

QTEST_GUILESS_MAIN(TstParametertypen)
#include "tst_parametertypen.moc"
