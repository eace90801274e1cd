/*
 * Tests the text dumper for stream values and object trees. The value table checks the quoting,
 * escaping, number suffixes and indentation of dumpStreamValue row by row, and the object tests
 * check the keywords and layout of dumpStreamObject. The reading dumpers, dumpComponentBytes and
 * dumpComponentFile, must give exactly the text of the tree that readStreamTree builds from the
 * same bytes. They must also throw QzError on a truncated stream; when output goes to a callback,
 * the error comes before the first piece.
 */
#include "core/stream/streamdump.h"
#include "core/stream/streamreader.h"
#include "core/stream/streamwriter.h"
#include "core/text/qzerror.h"
#include "core/text/textfile.h"

#include <QTemporaryDir>
#include <QtTest>

#include <limits>

class TstStreamDump : public QObject
{
    Q_OBJECT
private slots:
    // Each row pairs a value with its exact text: strings are single-quoted with inner quotes
    // doubled, and control characters are written as #code outside the quotes.
    void values_data()
    {
        QTest::addColumn<StreamValue>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("int") << StreamValue::integer(-5) << "-5";
        QTest::newRow("int64") << StreamValue::integer(Q_INT64_C(-1099511627776)) << "-1099511627776";
        QTest::newRow("string") << StreamValue::string("abc") << "'abc'";
        QTest::newRow("empty string") << StreamValue::string("") << "''";
        QTest::newRow("quote") << StreamValue::string("it's") << "'it''s'";
        QTest::newRow("latin letters") << StreamValue::string(QString::fromUtf8("Größe €")) << QString::fromUtf8("'Größe €'");
        // The quoted run is closed before each control character and opened again after it, so
        // "a\r\nb" gives 'a', #13#10, then 'b'.
        QTest::newRow("controls") << StreamValue::string("a\r\nb") << "'a'#13#10'b'";
        // A string made only of control characters gets no empty quotes around the codes.
        QTest::newRow("only control") << StreamValue::string("\t") << "#9";
        // The raw byte goes in through fromBytes; 0x81 is 129 and is written as a code rather than
        // inside the quotes.
        QTest::newRow("undefined ansi byte") << StreamValue::fromBytes(StreamTag::String, "x\x81")
                                             << "'x'#129";
        QTest::newRow("long string") << StreamValue::string(QString(300, 'a')) << "'" + QString(300, 'a') + "'";
        QTest::newRow("wide") << StreamValue::wideString(QString::fromUtf8("a\u4e00")) << QString::fromUtf8("W'a\u4e00'");
        // 0xD800 is 55296; the lone surrogate is written as a code with the W prefix of wide
        // strings.
        QTest::newRow("wide lone surrogate") << StreamValue::wideString(QString(QChar(0xD800))) << "W#55296";
        QTest::newRow("ident") << StreamValue::identifier("alClient") << "alClient";
        QTest::newRow("ident with line break") << StreamValue::identifier("a\nb") << "'a'#10'b'";
        // The explicit length of 2 keeps the leading NUL, which a plain C string would end at.
        QTest::newRow("ident with nul") << StreamValue::fromBytes(StreamTag::Ident, QByteArray("\0x", 2)) << "#0'x'";
        // Set members use the same quoting as identifiers: "a" stays bare and only the member
        // holding CR is quoted.
        QTest::newRow("set member with cr") << StreamValue::set({"a", "b\r"}) << "[a, 'b'#13]";
        QTest::newRow("wide line separator") << StreamValue::wideString(QString(QChar(0x2028))) << "W#8232";
        QTest::newRow("true") << StreamValue::boolean(true) << "True";
        QTest::newRow("false") << StreamValue::boolean(false) << "False";
        QTest::newRow("nil") << StreamValue::nil() << "nil";
        QTest::newRow("null") << StreamValue::null() << "Null";
        // A whole extended value still shows ".0", so it reads as a float and not as an integer.
        QTest::newRow("extended") << StreamValue::extended(10) << "10.0";
        QTest::newRow("extended fraction") << StreamValue::extended(0.1) << "0.1";
        QTest::newRow("extended large") << StreamValue::extended(1e300) << "1e+300";
        QTest::newRow("extended inf") << StreamValue::extended(-std::numeric_limits<double>::infinity()) << "-INF";
        QTest::newRow("single") << StreamValue::single(1.5f) << "1.5s";
        // The integer -12345 prints as -1.2345, so a currency value is shown with four decimal
        // places and the suffix c.
        QTest::newRow("currency") << StreamValue::currency(-12345) << "-1.2345c";
        QTest::newRow("date") << StreamValue::date(2.0) << "2.0d";
        QTest::newRow("set") << StreamValue::set({"fsBold", "fsItalic"}) << "[fsBold, fsItalic]";
        QTest::newRow("empty set") << StreamValue::set({}) << "[]";
        // List items each go on their own line, indented two spaces, and the closing parenthesis
        // follows the last item directly.
        QTest::newRow("list") << StreamValue::stringList({"", "ID2"}) << "(\n  ''\n  'ID2')";
        QTest::newRow("empty list") << StreamValue::list({}) << "()";
        // A list built from its tag alone is an empty list.
        QTest::newRow("list from its tag") << StreamValue::fromTag(StreamTag::List) << "()";
        // Each level of nesting adds two more spaces of indentation.
        QTest::newRow("nested list") << StreamValue::list({StreamValue::integer(1), StreamValue::list({StreamValue::integer(2)})})
                                     << "(\n  1\n  (\n    2))";
        // Binary data is printed as uppercase hex on a new line after the brace.
        QTest::newRow("binary") << StreamValue::binary(QByteArray::fromHex("00ff10")) << "{\n  00FF10}";
        // 33 bytes give one full line of 32 bytes (64 hex digits, built here by turning each "00"
        // into "01"), then one byte on a second line.
        QTest::newRow("binary two lines") << StreamValue::binary(QByteArray(33, '\x01'))
                                          << "{\n  " + QString(64, '0').replace("00", "01") + "\n  01}";
        QTest::newRow("empty binary") << StreamValue::binary({}) << "{}";
        // An item with an order value prints it in brackets after "item"; the plain item prints a
        // bare "item" and an "end".
        StreamCollectionItem ordered{StreamValue::integer(3), {{"Caption", StreamValue::string("x")}}};
        StreamCollectionItem plain{std::nullopt, {}};
        QTest::newRow("collection") << StreamValue::collection({ordered, plain})
                                    << "<\n  item [3]\n    Caption = 'x'\n  end\n  item\n  end>";
        QTest::newRow("empty collection") << StreamValue::collection({}) << "<>";
    }
    void values()
    {
        QFETCH(StreamValue, value);
        QFETCH(QString, text);
        QCOMPARE(dumpStreamValue(value), text);
    }

    // The flags pick the keyword: none gives "object", StreamInherited gives "inherited" and
    // StreamInline gives "inline". StreamChildPosition appends the position in brackets, and an
    // object without a name shows only its class.
    void objectsAndPrefixes()
    {
        StreamObject root;
        root.className = "TPageControl";
        root.name = "PageControl1";
        root.add("Lines.Strings", StreamValue::stringList({"a"}));
        StreamObject page;
        page.className = "TTabSheet";
        page.name = "TabSheet1";
        page.flags = StreamInherited | StreamChildPosition;
        page.childPosition = 2;
        StreamObject templ;
        templ.className = "TKomponente";
        templ.add("Left", StreamValue::integer(8));
        page.children.append(templ);
        root.children.append(page);
        StreamObject inlined;
        inlined.className = "TFrame";
        inlined.name = "F";
        inlined.flags = StreamInline;
        root.children.append(inlined);
        QCOMPARE(dumpStreamObject(root), QString("object PageControl1: TPageControl\n"
                                                 "  Lines.Strings = (\n"
                                                 "    'a')\n"
                                                 "  inherited TabSheet1: TTabSheet [2]\n"
                                                 "    object TKomponente\n"
                                                 "      Left = 8\n"
                                                 "    end\n"
                                                 "  end\n"
                                                 "  inline F: TFrame\n"
                                                 "  end\n"
                                                 "end\n"));
    }

    // Every line of the text is one line of the stream, whatever the names
    // hold.
    void namesWithControlCharactersAreQuoted()
    {
        // Names, class names and property names hold line breaks, a tab and a NUL, which must not
        // split or end a line of the dump.
        StreamObject root;
        root.className = "T\nX";
        root.name = "a\tb";
        root.add("P\r\n", StreamValue::integer(1));
        StreamObject child;
        child.className = "TA";
        child.name = QString(QChar(0));
        root.children.append(child);
        const QString expected("object 'a'#9'b': 'T'#10'X'\n"
                               "  'P'#13#10 = 1\n"
                               "  object #0: TA\n"
                               "  end\n"
                               "end\n");
        QCOMPARE(dumpStreamObject(root), expected);
        // The same text must come from writing the tree to stream bytes and dumping those bytes
        // while reading them.
        QCOMPARE(dumpComponentBytes(componentStreamBytes(root)), expected);
    }

    // A large file is handed out in pieces of bounded size that add up to the
    // tree's text; a malformed one throws before the first piece.
    void fileTextComesInPieces()
    {
        // 100000 list items make a text large enough that it must be handed out in several pieces.
        QTemporaryDir dir;
        const QString path = dir.filePath("gross.QZ1");
        StreamObject root;
        root.className = "TMDIChild";
        QList<StreamValue> items(100000, StreamValue::integer(7));
        root.add("Lines.Strings", StreamValue::list(items));
        writeComponentFile(path, root);
        QStringList pieces;
        dumpComponentFile(path, [&pieces](const QString &piece) { pieces << piece; });
        QVERIFY(pieces.size() > 2);
        for (const QString &piece : std::as_const(pieces))
            QVERIFY(piece.size() < 70000);
        // Joined in order, the pieces must equal the dump of the whole tree, with nothing lost or
        // repeated at the piece borders.
        QCOMPARE(pieces.join(QString()), dumpStreamObject(root));

        QByteArray cut = readFileBytes(path);
        // Dropping the last three bytes leaves a stream that ends in the middle.
        cut.chop(3);
        replaceFileAtomically(path, cut);
        pieces.clear();
        QVERIFY_THROWS_EXCEPTION(QzError, dumpComponentFile(path, [&pieces](const QString &piece) { pieces << piece; }));
        // An empty list of pieces shows that the error came before any output.
        QVERIFY(pieces.isEmpty());
    }

    void fixtureDump()
    {
        // The stored text file is the expected dump of the stored stream, byte for byte.
        const StreamObject root = readStreamTreeFile(QStringLiteral(QZ_TEST_DATA "/stream/diagram.QZ1"));
        const QString expected = QString::fromUtf8(readFileBytes(QStringLiteral(QZ_TEST_DATA "/stream/diagram.txt")));
        QCOMPARE(dumpStreamObject(root), expected);
    }

    // qzc prints while reading; the text must be the record tree's, and a
    // malformed stream must fail with the reader's message.
    void dumpWhileReadingMatchesTheTree_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("diagram") << QStringLiteral(QZ_TEST_DATA "/stream/diagram.QZ1");
        QTest::newRow("palette") << QStringLiteral(QZ_TEST_DATA "/stream/Palette.dfm");
        QTest::newRow("example palette") << QStringLiteral(QZ_TEST_DATA "/../../examples/workspace/Palette.dfm");
    }
    void dumpWhileReadingMatchesTheTree()
    {
        QFETCH(QString, file);
        const QByteArray bytes = readFileBytes(file);
        QCOMPARE(dumpComponentBytes(bytes), dumpStreamObject(readStreamTree(bytes)));
        // Without a callback, dumpComponentFile returns the whole text as one string.
        QCOMPARE(dumpComponentFile(file), dumpStreamObject(readStreamTree(bytes)));
        QString message;
        try {
            // Cutting off the final byte makes the stream incomplete, so the read must fail.
            dumpComponentBytes(bytes.left(bytes.size() - 1));
        } catch (const QzError &e) {
            message = e.message();
        }
        // The message must be the reader's own message, not one made up by the dumper.
        QCOMPARE(message, QStringLiteral("Stream-Read-Fehler"));
    }
};

QTEST_GUILESS_MAIN(TstStreamDump)
#include "tst_streamdump.moc"
