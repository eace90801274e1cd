/*
 * Checks a binary component stream format from both sides. Helpers in the anonymous namespace
 * build the expected bytes by hand from the layout. The writer (componentStreamBytes,
 * writeComponentFile) must produce exactly those bytes, and the reader (readStreamTree,
 * readComponentStream) must rebuild an equal StreamObject tree from them. The tests cover each
 * value tag and its width, byte-exact round trips, the conversion between doubles and the 10-byte
 * extended format including NaN payloads and rounding, and the messages thrown for bad input.
 * LoggingSink logs, in call order, what the reader does to a root sink and each child sink, all
 * sharing one Script, which shows what a failing read keeps and what it discards.
 */
#include "core/stream/extendedfloat.h"
#include "core/stream/streamerrors.h"
#include "core/stream/streamreader.h"
#include "core/stream/streamtreesink.h"
#include "core/stream/streamwriter.h"
#include "core/text/qzerror.h"
#include "core/text/textfile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <bit>
#include <cmath>
#include <new>
#include <stdexcept>
#include <limits>

namespace {

// Byte builders that follow the file layout, independent of the writer.
QByteArray shortStr(const QByteArray &text)
{
    // One length byte followed by the bytes, so only texts of up to 255 bytes fit; for example,
    // "ID2" becomes 03 'I' 'D' '2'.
    return char(text.size()) + text;
}

QByteArray prop(const QByteArray &name, const QByteArray &value)
{
    // The property name as a short string, followed by value bytes that already start with their
    // tag.
    return shortStr(name) + value;
}

// Little-endian, lowest byte first: le32(2) gives 02 00 00 00.
QByteArray le32(quint32 value)
{
    QByteArray bytes;
    for (int i = 0; i < 4; ++i)
        bytes.append(char((value >> (8 * i)) & 0xFF));
    return bytes;
}

// Fixed leading bytes, the resource name with a zero terminator, two more fixed bytes, then the
// stream length as 32-bit little-endian and the stream itself. With "TPAGECONTROL" the length
// field sits at offset 3 + 12 + 1 + 2 = 18, and the stream starts at 22.
QByteArray withHeader(const QByteArray &resourceName, const QByteArray &stream)
{
    return QByteArray("\xFF\x0A\x00", 3) + resourceName + '\0' + QByteArray("\x30\x10", 2) + le32(stream.size())
           + stream;
}

// A whole file: header, signature and one root record.
QByteArray fileOf(const QByteArray &className, const QByteArray &name, const QByteArray &properties,
                  const QByteArray &children = QByteArray())
{
    // The resource name is the class name in upper case. Inside the stream, the first zero ends
    // the property list and the last zero ends the child list.
    return withHeader(className.toUpper(), "TPF0" + shortStr(className) + shortStr(name) + properties + '\0'
                                               + children + '\0');
}

QByteArray record(const QByteArray &className, const QByteArray &name, const QByteArray &properties,
                  const QByteArray &children = QByteArray())
{
    // Same layout as fileOf's root without the signature; records of children are placed one after
    // another before their parent's closing zero.
    return shortStr(className) + shortStr(name) + properties + '\0' + children + '\0';
}

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// The record of the placed component ID1 at 24, 200 with one input fed by ID2.
QByteArray komponenteRecord()
{
    // Matches komponenteObject value for value: tag 02 with one byte 0x18 gives Left 24, tag 03
    // with C8 00 gives Top 200, tag 07 marks identifiers, and EingangQuelle is a list (01) of an
    // empty string (06 00) and "ID2", closed by 00.
    return record("TKomponente", "ID1",
                  prop("Left", hex("0218")) + prop("Top", hex("03C800")) + prop("Width", hex("0222"))
                      + prop("Height", hex("0236")) + prop("DragCursor", "\x07" + shortStr("crHandPoint"))
                      + prop("PopupMenu", "\x07" + shortStr("MainForm.PopupMenu1"))
                      + prop("_Viasice", hex("0500000000000000A00240")) + prop("_Eingangszahl", hex("0201"))
                      + prop("_Index", hex("0200")) + prop("_Parameternummer", hex("0200"))
                      + prop("_Parameter", hex("08"))
                      + prop("EingangQuelle", hex("01") + hex("0600") + "\x06" + shortStr("ID2") + hex("00"))
                      + prop("EingangBeschreibung", hex("01") + "\x06" + shortStr("Ein") + hex("00")));
}

// Properties are added in the same order as komponenteRecord writes them, since the tree
// comparison and the written bytes both follow that order.
StreamObject komponenteObject()
{
    StreamObject object;
    object.className = "TKomponente";
    object.name = "ID1";
    object.add("Left", StreamValue::integer(24));
    object.add("Top", StreamValue::integer(200));
    object.add("Width", StreamValue::integer(34));
    object.add("Height", StreamValue::integer(54));
    object.add("DragCursor", StreamValue::identifier("crHandPoint"));
    object.add("PopupMenu", StreamValue::identifier("MainForm.PopupMenu1"));
    object.add("_Viasice", StreamValue::extended(10));
    object.add("_Eingangszahl", StreamValue::integer(1));
    object.add("_Index", StreamValue::integer(0));
    object.add("_Parameternummer", StreamValue::integer(0));
    object.add("_Parameter", StreamValue::boolean(false));
    object.add("EingangQuelle", StreamValue::stringList({"", "ID2"}));
    object.add("EingangBeschreibung", StreamValue::stringList({"Ein"}));
    return object;
}

// Returns an empty string when the read succeeds, so a row that expects an error fails on the
// comparison rather than passing silently.
QString readError(const QByteArray &bytes)
{
    try {
        readStreamTree(bytes);
    } catch (const QzError &error) {
        return error.message();
    }
    return QString();
}

// A sink that logs every call and fails where it is told to.
class LoggingSink : public StreamSink
{
public:
    // One Script is shared by the root sink and every child sink, so the log shows every call of
    // one read in order.
    struct Script
    {
        QStringList log;
        // beginChild returns nullptr for any class not in this list.
        QStringList knownClasses{"TKomponente", "TTabSheet", "TMemo"};
        QString failingProperty; // setProperty of this name throws
    };

    LoggingSink(Script &script, QString label) : m_script(script), m_label(std::move(label)) {}
    // A sink destroyed without passing through endChild logs "discard". That happens to children
    // still open when a read throws, and also to the root sink, which is never given to endChild.
    ~LoggingSink() override
    {
        if (!m_kept)
            m_script.log.append("discard " + m_label);
    }

    void beginRoot(const StreamObjectHeader &header) override { m_script.log.append("root " + header.name); }
    // The thrown message gets the owner and property name put in front of it by the reader, as in
    // "Fehler beim Lesen von PC.Top: ".
    void setProperty(const QString &name, const StreamValue &) override
    {
        if (name == m_script.failingProperty)
            throw QzError(propertyDoesNotExistMessage());
        m_script.log.append(m_label + "." + name);
    }
    // An unnamed child is labelled by its class, so its properties log as "TKomponente.Left" while
    // its begin line reads "begin " with the empty name.
    std::unique_ptr<StreamSink> beginChild(const StreamObjectHeader &header) override
    {
        if (!m_script.knownClasses.contains(header.className))
            return nullptr;
        m_script.log.append("begin " + header.name);
        return std::make_unique<LoggingSink>(m_script, header.name.isEmpty() ? header.className : header.name);
    }
    void endChild(std::unique_ptr<StreamSink> child) override
    {
        // Every child passed here came from beginChild as a LoggingSink, which makes the downcast
        // hold.
        auto &finished = static_cast<LoggingSink &>(*child);
        // Set before child is destroyed at the end of this call, so its destructor logs nothing.
        finished.m_kept = true;
        m_script.log.append("end " + finished.m_label);
    }
    // Logged only when the whole stream was read, after the last "end".
    void finishRead() override { m_script.log.append("finished"); }

private:
    // A reference, so the Script must outlive every sink; partialRead declares it outside the
    // scope of the root sink.
    Script &m_script;
    QString m_label;
    bool m_kept = false;
};

} // namespace

class TstStream : public QObject
{
    Q_OBJECT
private slots:
    // The root has no properties, so fileOf gets an empty property block, and the component record
    // is the only child.
    void workedExampleComponentRecord()
    {
        StreamObject root;
        root.className = "TMDIChild";
        root.name = "Zelle";
        root.children.append(komponenteObject());
        const QByteArray expected = fileOf("TMDIChild", "Zelle", QByteArray(), komponenteRecord());
        QCOMPARE(componentStreamBytes(root).toHex(' '), expected.toHex(' '));
        QCOMPARE(readStreamTree(expected), root);
    }

    void headerSizeField()
    {
        StreamObject root;
        root.className = "TPageControl";
        root.name = "PageControl1";
        const QByteArray bytes = componentStreamBytes(root);
        QVERIFY(bytes.startsWith(QByteArray("\xFF\x0A\x00TPAGECONTROL\x00\x30\x10", 18)));
        const QByteArray stream = bytes.mid(22);
        QCOMPARE(bytes.mid(18, 4), le32(stream.size()));
        // With no properties and no children, the stream ends in two zeros: one for the empty
        // property list and one for the empty child list.
        QCOMPARE(stream, "TPF0" + shortStr("TPageControl") + shortStr("PageControl1") + QByteArray(2, '\0'));
    }

    // The resource name in the header is cut to 63 upper-case characters plus its terminator. The
    // reader takes the class name from the stream, so all 70 lower-case characters come back.
    void resourceNameIsCutTo63Characters()
    {
        StreamObject root;
        root.className = QString(70, 'x');
        const QByteArray bytes = componentStreamBytes(root);
        QCOMPARE(bytes.mid(3, 64), QByteArray(63, 'X') + '\0');
        QCOMPARE(readStreamTree(bytes).className, root.className);
    }

    void valueBytes_data()
    {
        QTest::addColumn<StreamValue>("value");
        QTest::addColumn<QByteArray>("bytes");
        // Integers use the narrowest tag that holds them: tag 02 with one signed byte for
        // -128..127, tag 03 with two bytes up to 32767, tag 04 with four bytes, and tag 13 with
        // eight bytes beyond 32 bits. 128 therefore needs 03 80 00.
        QTest::newRow("-5") << StreamValue::integer(-5) << hex("02FB");
        QTest::newRow("127") << StreamValue::integer(127) << hex("027F");
        QTest::newRow("-128") << StreamValue::integer(-128) << hex("0280");
        QTest::newRow("128") << StreamValue::integer(128) << hex("038000");
        QTest::newRow("200") << StreamValue::integer(200) << hex("03C800");
        QTest::newRow("-32768") << StreamValue::integer(-32768) << hex("030080");
        QTest::newRow("32768") << StreamValue::integer(32768) << hex("0400800000");
        QTest::newRow("40000") << StreamValue::integer(40000) << hex("04409C0000");
        QTest::newRow("int32 min") << StreamValue::integer(std::numeric_limits<qint32>::min()) << hex("0400000080");
        QTest::newRow("2^32") << StreamValue::integer(Q_INT64_C(4294967296)) << hex("130000000001000000");
        // int64 keeps the eight-byte tag even for a value as small as -1.
        QTest::newRow("int64 tag small") << StreamValue::int64(-1) << hex("13FFFFFFFFFFFFFFFF");
        QTest::newRow("false") << StreamValue::boolean(false) << hex("08");
        QTest::newRow("true") << StreamValue::boolean(true) << hex("09");
        QTest::newRow("ident") << StreamValue::identifier("alClient") << "\x07" + shortStr("alClient");
        // Identifiers spelled false, true, nil or null in any letter case are written with their
        // own one-byte tags.
        QTest::newRow("ident false") << StreamValue::identifier("FALSE") << hex("08");
        QTest::newRow("ident true") << StreamValue::identifier("true") << hex("09");
        QTest::newRow("ident nil") << StreamValue::identifier("Nil") << hex("0D");
        QTest::newRow("ident null") << StreamValue::identifier("NULL") << hex("00");
        // Text is written one byte per character (ö as F6, ß as DF) after a length byte of 5.
        QTest::newRow("string") << StreamValue::string(QString::fromUtf8("Größe")) << hex("0605") + "Gr\xF6\xDF" "e";
        QTest::newRow("string 255") << StreamValue::string(QString(255, 'a')) << hex("06FF") + QByteArray(255, 'a');
        // 255 characters still fit the short string tag; 256 need tag 0C with a 32-bit length.
        QTest::newRow("string 256") << StreamValue::string(QString(256, 'a'))
                                    << hex("0C00010000") + QByteArray(256, 'a');
        QTest::newRow("extended 10") << StreamValue::extended(10) << hex("0500000000000000A00240");
        QTest::newRow("extended -0.5") << StreamValue::extended(-0.5) << hex("050000000000000080FEBF");
        QTest::newRow("extended 0") << StreamValue::extended(0) << hex("0500000000000000000000");
        QTest::newRow("list") << StreamValue::stringList({"", "ID2"}) << hex("0106000603") + "ID2" + hex("00");
        QTest::newRow("empty list") << StreamValue::list({}) << hex("0100");
        QTest::newRow("binary") << StreamValue::binary(hex("0102FF")) << hex("0A030000000102FF");
        QTest::newRow("set") << StreamValue::set({"fsBold", "fsItalic"})
                             << "\x0B" + shortStr("fsBold") + shortStr("fsItalic") + hex("00");
        QTest::newRow("empty set") << StreamValue::set({}) << hex("0B00");
        QTest::newRow("single 1.5") << StreamValue::single(1.5f) << hex("0F0000C03F");
        QTest::newRow("currency") << StreamValue::currency(12345) << hex("103930000000000000");
        QTest::newRow("date 1.0") << StreamValue::date(1.0) << hex("11000000000000F03F");
        // A count of UTF-16 code units, then each unit little-endian: a, é and € as 0061, 00E9 and
        // 20AC.
        QTest::newRow("wide string") << StreamValue::wideString(QString::fromUtf8("aé€"))
                                     << hex("1203000000") + hex("6100E900AC20");
        QTest::newRow("nil") << StreamValue::nil() << hex("0D");
        StreamCollectionItem ordered{StreamValue::integer(3), {{"Caption", StreamValue::string("x")}}};
        StreamCollectionItem plain{std::nullopt, {}};
        // Each item may start with an order value (integer 3 here), then 01 opens its property
        // list and 00 closes it; the plain item has no order, only 01 00, and a final 00 ends the
        // collection.
        QTest::newRow("collection") << StreamValue::collection({ordered, plain})
                                    << hex("0E0203") + "\x01" + prop("Caption", "\x06" + shortStr("x")) + hex("00")
                                           + hex("0100") + hex("00");
        QTest::newRow("nested list") << StreamValue::list({StreamValue::integer(1), StreamValue::list({})})
                                     << hex("010201010000");
    }
    // Puts the value into an unnamed root "T" and checks both directions: the writer produces the
    // row's bytes, and reading those bytes gives one property equal to the value.
    void valueBytes()
    {
        QFETCH(StreamValue, value);
        QFETCH(QByteArray, bytes);
        StreamObject root;
        root.className = "T";
        root.add("P", value);
        const QByteArray expected = fileOf("T", "", prop("P", bytes));
        QCOMPARE(componentStreamBytes(root).toHex(' '), expected.toHex(' '));
        const StreamObject back = readStreamTree(expected);
        QCOMPARE(back.properties.size(), 1);
        QVERIFY(back.properties.first().value == value);
    }

    void readAccessors()
    {
        // Q is tag 13 with bytes 00000000 FFFFFFFF, so the value is 0xFFFFFFFF00000000, which is
        // -4294967296.
        const StreamObject root = readStreamTree(
            fileOf("T", "", prop("I", hex("03C800")) + prop("B", hex("09")) + prop("S", "\x06" + shortStr("ab"))
                                + prop("L", hex("0C03000000") + "xyz") + prop("W", hex("12010000006100"))
                                + prop("F", hex("0500000000000000A00240")) + prop("N", hex("0D"))
                                + prop("Q", hex("1300000000FFFFFFFF"))));
        // Accessors convert across tags: an integer reads as a double, a boolean as the identifier
        // "True", long and wide strings as plain strings, and tag 0D as "nil".
        QCOMPARE(root.property("I")->toInt32(), 200);
        QCOMPARE(root.property("I")->toDouble(), 200.0);
        QCOMPARE(root.property("B")->toBool(), true);
        QCOMPARE(root.property("B")->toIdentifier(), QString("True"));
        QCOMPARE(root.property("S")->toString(), QString("ab"));
        QCOMPARE(root.property("L")->toString(), QString("xyz"));
        QCOMPARE(root.property("W")->toString(), QString("a"));
        QCOMPARE(root.property("F")->toDouble(), 10.0);
        QCOMPARE(root.property("N")->toIdentifier(), QString("nil"));
        QCOMPARE(root.property("Q")->toInt64(), Q_INT64_C(-4294967296));
        // True only when the accessor throws a QzError with the invalid-value message; if nothing
        // is thrown the check fails.
        const auto wrongKind = [](const StreamValue &value, auto accessor) {
            try {
                accessor(value);
            } catch (const QzError &error) {
                return error.message() == invalidPropertyValueMessage();
            }
            return false;
        };
        QVERIFY(wrongKind(*root.property("S"), [](const StreamValue &v) { return v.toInt32(); }));
        // The int64 value lies outside 32 bits, so toInt32 rejects it even though it is an
        // integer.
        QVERIFY(wrongKind(*root.property("Q"), [](const StreamValue &v) { return v.toInt32(); }));
        QVERIFY(wrongKind(*root.property("I"), [](const StreamValue &v) { return v.toString(); }));
        QVERIFY(wrongKind(*root.property("I"), [](const StreamValue &v) { return v.toBool(); }));
        QVERIFY(wrongKind(*root.property("S"), [](const StreamValue &v) { return v.toIdentifier(); }));
        QVERIFY(wrongKind(StreamValue::list({StreamValue::integer(1)}),
                          [](const StreamValue &v) { return v.toStringList(); }));
    }

    // Lists, sets and collections keep their items as read and decode them
    // when asked; they stay valid after the bytes they came from are gone,
    // also when those were only borrowed.
    void itemsOfReadContainers()
    {
        StreamObject root;
        {
            // L holds "a", then a nested list (01) of integer 1 and "b", then integer 2. C holds
            // one item with order 5 and property P = 7, and one item with neither. T mixes a short
            // string with a long string (tag 0C).
            QByteArray bytes = fileOf(
                "T", "", prop("L", hex("01") + "\x06" + shortStr("a") + hex("01020106") + shortStr("b") + hex("00020200"))
                             + prop("S", hex("0B") + shortStr("x") + shortStr("yz") + hex("00"))
                             + prop("C", hex("0E020501") + shortStr("P") + hex("020700") + hex("0100") + hex("00"))
                             + prop("T", hex("01") + "\x06" + shortStr("a") + "\x0C" + le32(2) + "bc" + hex("00")));
            // fromRawData reads the buffer without copying it, and fill then overwrites that
            // buffer, so every later check depends on the tree holding its own bytes.
            const QByteArray borrowed = QByteArray::fromRawData(bytes.constData(), bytes.size());
            root = readStreamTree(borrowed);
            bytes.fill('\0');
        }
        const QList<StreamValue> items = root.property("L")->items();
        QCOMPARE(items.size(), 3);
        QCOMPARE(items.at(0), StreamValue::string("a"));
        QCOMPARE(items.at(1), StreamValue::list({StreamValue::integer(1), StreamValue::string("b")}));
        QCOMPARE(items.at(1).items().at(1).toString(), QStringLiteral("b"));
        QCOMPARE(items.at(2), StreamValue::integer(2));
        QCOMPARE(root.property("S")->setMembers(), (QStringList{"x", "yz"}));
        const QList<StreamCollectionItem> collection = root.property("C")->collectionItems();
        QCOMPARE(collection.size(), 2);
        QCOMPARE(collection.at(0).order, std::optional<StreamValue>(StreamValue::integer(5)));
        QCOMPARE(collection.at(0).properties, (QList<StreamProperty>{{"P", StreamValue::integer(7)}}));
        QCOMPARE(collection.at(1).order, std::nullopt);
        QVERIFY(collection.at(1).properties.isEmpty());
        QCOMPARE(root.property("T")->toStringList(), (QStringList{"a", "bc"}));
        // L contains a nested list and an integer, so it is not a string list.
        QVERIFY_THROWS_EXCEPTION(QzError, root.property("L")->toStringList());
        QVERIFY_THROWS_EXCEPTION(QzError, root.property("S")->toList());
    }

    void extendedConversion_data()
    {
        QTest::addColumn<double>("value");
        QTest::newRow("1") << 1.0;
        QTest::newRow("pi") << 3.141592653589793;
        QTest::newRow("tiny") << 1e-300;
        QTest::newRow("subnormal") << std::numeric_limits<double>::denorm_min();
        QTest::newRow("max") << std::numeric_limits<double>::max();
        QTest::newRow("negative") << -123456.789;
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity();
    }
    // Each double, including subnormals, the maximum and infinity, comes back unchanged from the
    // extended bytes; a NaN stays a NaN.
    void extendedConversion()
    {
        QFETCH(double, value);
        const QByteArray bytes = extendedFromDouble(value);
        QCOMPARE(bytes.size(), kExtendedSize);
        QCOMPARE(extendedToDouble(bytes), value);
        QVERIFY(std::isnan(extendedToDouble(extendedFromDouble(std::nan("")))));
    }

    // A NaN with a payload, quiet or signalling, of either sign, keeps its
    // bits from a file to the block's value and back: Extended bytes read and
    // written again are the same bytes, and a Single's NaN becomes the Extended
    // NaN of the same sign, quiet bit and payload.
    void nanPayloadsKeepTheirBits_data()
    {
        QTest::addColumn<bool>("negativ");
        QTest::addColumn<bool>("leise");
        QTest::addColumn<quint32>("nutzlast"); // 22 bits: a Single's payload
        for (const bool negativ : {false, true})
            for (const bool leise : {false, true})
                for (const quint32 nutzlast : {1u, 0x2A5u, 0x155555u, 0x3FFFFFu})
                    QTest::addRow("%s %s %06x", negativ ? "-" : "+", leise ? "leise" : "signalisierend", nutzlast)
                        << negativ << leise << nutzlast;
    }
    void nanPayloadsKeepTheirBits()
    {
        QFETCH(bool, negativ);
        QFETCH(bool, leise);
        QFETCH(quint32, nutzlast);
        // The same NaN in three widths: payload under the quiet bit.
        const quint32 single = (negativ ? 0x80000000u : 0) | 0x7F800000u | (leise ? 0x400000u : 0) | nutzlast;
        // The double's quiet bit is bit 51, and the payload is shifted up 29 (51 - 22) so that it
        // sits directly beneath it, as in the Single.
        const quint64 fraction = (quint64(leise) << 51) | (quint64(nutzlast) << 29);
        const quint64 doppelt = (negativ ? quint64(1) << 63 : 0) | (quint64(0x7FF) << 52) | fraction;
        QByteArray extended(kExtendedSize, '\0');
        // The extended mantissa has an explicit integer bit 63, and the double's 52-bit fraction
        // is shifted up 11 (63 - 52); it is stored little-endian in bytes 0 to 7, followed by the
        // exponent and sign bytes.
        const quint64 mantisse = (quint64(1) << 63) | (fraction << 11);
        for (int i = 0; i < 8; ++i)
            extended[i] = char(mantisse >> (8 * i));
        extended[8] = char(0xFF);
        extended[9] = char(negativ ? 0xFF : 0x7F);

        const auto bitsOf = [](double d) { return std::bit_cast<quint64>(d); };
        QCOMPARE(bitsOf(extendedToDouble(extended)), doppelt);
        QCOMPARE(extendedFromDouble(std::bit_cast<double>(doppelt)).toHex(), extended.toHex());
        QCOMPARE(bitsOf(StreamValue::fromBits(StreamTag::Single, single).toDouble()), doppelt);

        // The block's value written back from either tag: the same Extended.
        QCOMPARE(StreamValue::extended(StreamValue::fromBytes(StreamTag::Extended, extended).toDouble()).bytes().toHex(),
                 extended.toHex());
        QCOMPARE(StreamValue::extended(StreamValue::fromBits(StreamTag::Single, single).toDouble()).bytes().toHex(),
                 extended.toHex());
    }

    // Extended bytes are the mantissa little-endian followed by the sign and exponent, as built in
    // nanPayloadsKeepTheirBits.
    void extendedRoundsTheMantissaHalfToEven()
    {
        // 1 + 2^-53 lies half way between two doubles: it goes to the even one, 1.
        QCOMPARE(extendedToDouble(hex("0004000000000080FF3F")), 1.0);
        // 1 + 3 * 2^-53 lies half way as well: it goes to 1 + 2^-51.
        QCOMPARE(extendedToDouble(hex("000C000000000080FF3F")), 1.0 + std::ldexp(1.0, -51));
        // Beyond the double range.
        QVERIFY(std::isinf(extendedToDouble(hex("0000000000000080FF7F"))));
        // The exponent bytes FF 00 lie far below anything a double can reach, even as a subnormal,
        // so the value becomes 0.
        QCOMPARE(extendedToDouble(hex("0000000000000080FF00")), 0.0);
        // A signalling NaN whose payload lies below a double's stays a NaN.
        QVERIFY(std::isnan(extendedToDouble(hex("0100000000000080FF7F"))));
    }

    void roundTripIsByteExact_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Values stored with a wider tag than needed, a long string tag for a
        // short text, an odd extended value, a prefix with a child position.
        QTest::newRow("wide tags") << fileOf("T", "R",
                                             prop("A", hex("0400000000")) + prop("B", hex("0C01000000") + "x")
                                                 + prop("C", hex("05FFFFFFFFFFFFFFFF0140")));
        // F1 and F4 precede a record on their own, F2 is followed by an integer (02 03, which is
        // 3); all of them must be written back exactly as read.
        QTest::newRow("prefixes") << fileOf("T", "R", QByteArray(),
                                            hex("F1") + record("TA", "A", QByteArray()) + hex("F20203")
                                                + record("TB", "B", QByteArray()) + hex("F4") + record("TC", "", QByteArray()));
        // A dotted name stays one property name and is not split into nested objects.
        QTest::newRow("dotted names") << fileOf("T", "R", prop("HorzScrollBar.Tracking", hex("09"))
                                                              + prop("Lines.Strings", hex("01") + "\x06"
                                                                                              + shortStr("Memo1") + hex("00")));
    }
    // Reading and then writing must reproduce every byte, so the tree has to keep each value's tag
    // and width as read, not only the value.
    void roundTripIsByteExact()
    {
        QFETCH(QByteArray, bytes);
        QCOMPARE(componentStreamBytes(readStreamTree(bytes)).toHex(' '), bytes.toHex(' '));
    }

    // A record normally starts with the class name's length byte. A length of 240 is F0, and an
    // empty name starts with 00, which would end the child list, so the writer puts an F0 prefix
    // byte in front of the record. Two children check that reading goes on past each one.
    void classNamesThatNeedAnEmptyPrefix_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QByteArray>("recordStart");
        QTest::newRow("240 characters") << QString(240, 'C') << hex("F0F0") + QByteArray(240, 'C');
        QTest::newRow("empty") << QString() << hex("F000000000");
    }
    void classNamesThatNeedAnEmptyPrefix()
    {
        QFETCH(QString, className);
        QFETCH(QByteArray, recordStart);
        StreamObject root;
        root.className = "T";
        StreamObject child;
        child.className = className;
        root.children.append(child);
        root.children.append(child);
        const QByteArray bytes = componentStreamBytes(root);
        QVERIFY(bytes.contains(recordStart));
        QCOMPARE(readStreamTree(bytes), root);
    }

    void prefixesAreRead()
    {
        const StreamObject root = readStreamTree(
            fileOf("T", "R", QByteArray(),
                   hex("F1") + record("TA", "A", QByteArray()) + hex("F2037F00") + record("TB", "B", QByteArray())));
        QCOMPARE(root.children.size(), 2);
        QCOMPARE(root.children[0].flags, quint8(StreamInherited));
        QCOMPARE(root.children[1].flags, quint8(StreamChildPosition));
        QCOMPARE(root.children[1].childPosition, 127);
    }

    void paletteTree()
    {
        // The two templates in the first page are both unnamed, and empty names may repeat.
        const QByteArray templ = record("TKomponente", "", prop("Left", hex("0208")) + prop("Top", hex("0200")));
        const QByteArray pages = record("TTabSheet", "TabSheet1",
                                        prop("Tag", hex("0202")) + prop("Caption", "\x06" + shortStr("Logik")),
                                        templ + templ)
                                 + record("TTabSheet", "TabSheet2", QByteArray());
        const QByteArray bytes = fileOf("TPageControl", "PageControl1",
                                        prop("Align", "\x07" + shortStr("alClient"))
                                            + prop("PopupMenu", "\x07" + shortStr("MainForm.PopupMenu2")),
                                        pages);
        const StreamObject root = readStreamTree(bytes);
        QCOMPARE(root.name, QString("PageControl1"));
        QCOMPARE(root.children.size(), 2);
        QCOMPARE(root.children[0].children.size(), 2);
        QCOMPARE(root.children[0].children[1].name, QString());
        QCOMPARE(root.children[0].property("Caption")->toString(), QString("Logik"));
        QCOMPARE(root.children[1].children.size(), 0);
        QCOMPARE(componentStreamBytes(root), bytes);
        // A palette with no pages is valid.
        QCOMPARE(readStreamTree(fileOf("TPageControl", "PageControl1", QByteArray())).children.size(), 0);
    }

    void failures_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        // Damaged header or signature bytes give the format message; bytes that end too early give
        // the read message.
        const QString format = invalidStreamFormatMessage();
        const QString readError = streamReadErrorMessage();
        const QByteArray good = fileOf("T", "R", prop("A", hex("0201")));
        QTest::newRow("empty file") << QByteArray() << format;
        QTest::newRow("first byte") << "\xFE" + good.mid(1) << format;
        QTest::newRow("type 11") << "\xFF\x0B" + good.mid(2) << format;
        QTest::newRow("no name end") << QByteArray("\xFF\x0A\x00", 3) + QByteArray(100, 'A') << format;
        QTest::newRow("signature") << withHeader("T", "TPF1" + record("T", "", QByteArray())) << format;
        QTest::newRow("header only") << QByteArray("\xFF\x0A\x00T\x00\x30\x10", 7) << readError;
        QTest::newRow("cut in header size") << QByteArray("\xFF\x0A\x00T\x00\x30\x10\x05\x00\x00\x00TP", 13)
                                            << readError;
        // Cuts up to good.size() - 15 bytes from the end, so at least the 11-byte header and the
        // 4-byte signature always remain and each cut ends inside the stream.
        for (qsizetype cut = 1; cut < good.size() - 14; cut += 3)
            QTest::newRow(qPrintable(QString("cut %1").arg(cut))) << good.left(good.size() - cut) << readError;
        // The long string claims 0x7FFFFFFF bytes, but only two follow.
        QTest::newRow("long string past end") << fileOf("T", "R", prop("A", hex("0CFFFFFF7F") + "ab")) << readError;
        QTest::newRow("wide string past end") << fileOf("T", "R", prop("A", hex("1202000000") + "ab")) << readError;
        // Tag 14 is not a known value tag; the message names the object and the property.
        QTest::newRow("unknown tag") << fileOf("T", "R", prop("A", hex("14"))) << "Fehler beim Lesen von R.A: " +
                                                                                     invalidPropertyValueMessage();
        // The unnamed object is named by its class TX; the list holds integer -1 (02 FF) and then
        // the unknown tag FE.
        QTest::newRow("unknown tag in list of unnamed")
            << fileOf("TX", "", prop("L", hex("0102FFFE"))) << "Fehler beim Lesen von TX.L: "
                                                                  + invalidPropertyValueMessage();
        // After the order value 1 (02 01), another integer follows where the item's list start 01
        // belongs.
        QTest::newRow("collection item without list")
            << fileOf("T", "R", prop("C", hex("0E0201020000"))) << "Fehler beim Lesen von R.C: "
                                                                    + invalidPropertyValueMessage();
        // The child position after F2 must be an integer; a string is a format error.
        QTest::newRow("child position not an integer")
            << fileOf("T", "R", QByteArray(), hex("F206") + shortStr("x") + record("TA", "A", QByteArray())) << format;
        // Names clash regardless of letter case, and the message names the later name as written.
        QTest::newRow("duplicate name")
            << fileOf("T", "R", QByteArray(), record("TA", "ID1", QByteArray()) + record("TA", "id1", QByteArray()))
            << duplicateNameMessage("id1");
        // The bytes C4 and E4 are read as Ä and ä, so letter case is folded beyond ASCII too.
        QTest::newRow("duplicate name, umlaut in other case")
            << fileOf("T", "R", QByteArray(), record("TA", "\xC4x", QByteArray()) + record("TA", "\xE4X", QByteArray()))
            << duplicateNameMessage(QString::fromUtf8("äX"));
        // Names must be unique across the whole tree: X inside P clashes with an X at P's own
        // level.
        QTest::newRow("duplicate name nested")
            << fileOf("T", "R", QByteArray(),
                      record("TA", "P", QByteArray(), record("TA", "X", QByteArray())) + record("TA", "X", QByteArray()))
            << duplicateNameMessage("X");
        // Nests lists five levels deeper than kMaxStreamNesting allows.
        QByteArray deepValue = QByteArray(kMaxStreamNesting + 5, '\x01') + QByteArray(kMaxStreamNesting + 5, '\0');
        QTest::newRow("deep list") << fileOf("T", "R", prop("A", deepValue)) << format;
        QByteArray deepObjects;
        // Each record here has no zero to close its child list, so every next record becomes a
        // child of the one before it, which nests objects past the limit.
        for (int i = 0; i < kMaxStreamNesting + 5; ++i)
            deepObjects += shortStr("TA") + shortStr("") + '\0';
        QTest::newRow("deep objects") << fileOf("T", "R", QByteArray(), deepObjects) << format;
    }
    void failures()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        QCOMPARE(readError(bytes), message);
    }

    void manyDistinctNamesReadAndTheLastRepeatIsFound()
    {
        QByteArray children;
        for (int i = 1; i <= 3000; ++i)
            children += record("TA", "ID" + QByteArray::number(i), QByteArray());
        QCOMPARE(readStreamTree(fileOf("T", "R", QByteArray(), children)).children.size(), 3000);
        // ID2999 and id2999 differ only in letter case, so the last of 3001 names is the one that
        // clashes.
        children += record("TA", "id2999", QByteArray());
        QCOMPARE(readError(fileOf("T", "R", QByteArray(), children)), duplicateNameMessage("id2999"));
    }

    void emptyNamesMayRepeat()
    {
        const StreamObject root = readStreamTree(
            fileOf("T", "R", QByteArray(), record("TA", "", QByteArray()) + record("TA", "", QByteArray())));
        QCOMPARE(root.children.size(), 2);
    }

    void partialRead_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("failingProperty");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("log");
        // A page with a caption and one unnamed template that has a Left property.
        const QByteArray page = record("TTabSheet", "P1", prop("Caption", "\x06" + shortStr("a")),
                                       record("TKomponente", "", prop("Left", hex("0201"))));
        const QByteArray rootProps = prop("Width", hex("0201")) + prop("Top", hex("0202"));
        QTest::newRow("complete")
            << fileOf("TPageControl", "PC", rootProps, page) << QString() << QString()
            << QStringList{"root PC", "PC.Width", "PC.Top", "begin P1", "P1.Caption", "begin ", "TKomponente.Left",
                           "end TKomponente", "end P1", "finished"};
        QTest::newRow("property error before later structure error")
            << fileOf("TPageControl", "PC", rootProps, page).chopped(5) << "Top"
            << "Fehler beim Lesen von PC.Top: " + propertyDoesNotExistMessage()
            << QStringList{"root PC", "PC.Width"};
        QTest::newRow("failing property of unnamed template")
            << fileOf("TPageControl", "PC", rootProps, page) << "Left"
            << "Fehler beim Lesen von TKomponente.Left: " + propertyDoesNotExistMessage()
            << QStringList{"root PC", "PC.Width", "PC.Top", "begin P1", "P1.Caption", "begin ", "discard TKomponente",
                           "discard P1"};
        QTest::newRow("unknown class discards the page")
            << fileOf("TPageControl", "PC", rootProps,
                      page + record("TTabSheet", "P2", QByteArray(), record("TButton", "B", QByteArray())))
            << QString() << classNotFoundMessage("TButton")
            << QStringList{"root PC", "PC.Width", "PC.Top", "begin P1", "P1.Caption", "begin ", "TKomponente.Left",
                           "end TKomponente", "end P1", "begin P2", "discard P2"};
        QTest::newRow("stream ends inside the second page")
            << fileOf("TPageControl", "PC", rootProps, page + QByteArray(page).replace("\x02P1", "\x02P2").chopped(3))
            << QString()
            << streamReadErrorMessage()
            << QStringList{"root PC", "PC.Width", "PC.Top", "begin P1", "P1.Caption", "begin ", "TKomponente.Left",
                           "end TKomponente", "end P1", "begin P2", "P2.Caption", "begin ", "TKomponente.Left",
                           "discard TKomponente", "discard P2"};
        QTest::newRow("wrong first byte: nothing is read")
            << "\xFE" + fileOf("TPageControl", "PC", rootProps, page).mid(1) << QString()
            << invalidStreamFormatMessage() << QStringList{};
    }
    void partialRead()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, failingProperty);
        QFETCH(QString, message);
        QFETCH(QStringList, log);
        LoggingSink::Script script;
        script.failingProperty = failingProperty;
        QString thrown;
        {
            LoggingSink root(script, "PC");
            try {
                readComponentStream(bytes, root);
            } catch (const QzError &error) {
                thrown = error.message();
            }
        }
        script.log.removeAll("discard PC"); // the root sink itself going out of scope
        QCOMPARE(thrown, message);
        QCOMPARE(script.log, log);
    }

    void treeKeepsWhatWasReadBeforeAFailure()
    {
        // Y's property has the unknown tag 14, so the read throws while Y is open; what was read
        // earlier stays in the tree.
        const QByteArray bytes = fileOf("T", "R", prop("A", hex("0201")),
                                        record("TA", "X", QByteArray()) + record("TA", "Y", prop("B", hex("14"))));
        StreamObject root;
        StreamTreeSink sink(root);
        QVERIFY_THROWS_EXCEPTION(QzError, readComponentStream(bytes, sink));
        QCOMPARE(root.name, QString("R"));
        QCOMPARE(root.properties.size(), 1);
        // Y never reached its end, so it is not added; only X is.
        QCOMPARE(root.children.size(), 1);
        QCOMPARE(root.children.first().name, QString("X"));
    }

    // A missing file and a file in a folder that does not exist each give a German message with
    // the path.
    void fileErrors()
    {
        QTemporaryDir dir;
        const QString missing = dir.filePath("fehlt.QZ1");
        try {
            readStreamTreeFile(missing);
            QFAIL("no error");
        } catch (const QzError &error) {
            QCOMPARE(error.message(), QString::fromUtf8("Datei %1 kann nicht geöffnet werden").arg(missing));
        }
        const QString cannotCreate = dir.filePath("kein/Ordner.QZ1");
        try {
            writeComponentFile(cannotCreate, komponenteObject());
            QFAIL("no error");
        } catch (const QzError &error) {
            QCOMPARE(error.message(), QString::fromUtf8("Datei %1 kann nicht erstellt werden").arg(cannotCreate));
        }
    }

    // Whatever a read throws besides the stream's own errors (memory running
    // out, a failure of the code that takes the records) reaches the caller
    // as a German message naming the file, never as a foreign exception.
    void foreignExceptionsBecomeMessages_data()
    {
        QTest::addColumn<bool>("outOfMemory");
        QTest::addColumn<QString>("message");
        QTest::newRow("out of memory") << true << QString::fromUtf8("Nicht genügend Arbeitsspeicher zum Lesen von %1");
        QTest::newRow("other") << false << QString::fromUtf8("Datei %1 kann nicht gelesen werden");
    }
    void foreignExceptionsBecomeMessages()
    {
        QFETCH(bool, outOfMemory);
        QFETCH(QString, message);
        // Throws on the first property, either std::bad_alloc or std::length_error, to check how
        // each is turned into a QzError.
        class ThrowingSink : public StreamSink
        {
        public:
            explicit ThrowingSink(bool memory) : m_memory(memory) {}
            void setProperty(const QString &, const StreamValue &) override
            {
                if (m_memory)
                    throw std::bad_alloc();
                throw std::length_error("too long");
            }
            // No child is ever accepted; with throwing on the first property, no child record is
            // reached.
            std::unique_ptr<StreamSink> beginChild(const StreamObjectHeader &) override { return nullptr; }
            void endChild(std::unique_ptr<StreamSink>) override {}

        private:
            bool m_memory;
        };
        QTemporaryDir dir;
        const QString path = dir.filePath("a.QZ1");
        writeComponentFile(path, komponenteObject());
        ThrowingSink sink(outOfMemory);
        try {
            readComponentFile(path, sink);
            QFAIL("no error");
        } catch (const QzError &error) {
            QCOMPARE(error.message(), message.arg(path));
        }
    }

    void writeFileReplacesAndReadsBack()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("a.QZ1");
        {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write(QByteArray(5000, 'x'));
        }
        writeComponentFile(path, komponenteObject());
        // The file holds exactly the stream bytes, with nothing of the old content left after
        // them.
        QCOMPARE(readFileBytes(path), componentStreamBytes(komponenteObject()));
        QCOMPARE(readStreamTreeFile(path), komponenteObject());
    }

    void fixtureFiles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("diagram") << "diagram.QZ1";
        QTest::newRow("palette") << "Palette.dfm";
    }
    // Sample files from the test data folder must be written back byte for byte after being read.
    void fixtureFiles()
    {
        QFETCH(QString, file);
        const QByteArray bytes = readFileBytes(QStringLiteral(QZ_TEST_DATA "/stream/") + file);
        QCOMPARE(componentStreamBytes(readStreamTree(bytes)).toHex(' '), bytes.toHex(' '));
    }
};

// Creates a main function without a GUI application; the moc include provides the code for the
// Q_OBJECT class that is defined in this .cpp.
QTEST_GUILESS_MAIN(TstStream)
#include "tst_stream.moc"
