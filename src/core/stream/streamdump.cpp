/*
 * Turns a component stream into the indented text described in streamdump.h, from a record tree,
 * from one value, or while a reader walks file bytes. Dumper builds the text in out; with a writer
 * it hands out a piece once out reaches kPieceSize, at a line end or inside a long string or set,
 * and without one out simply grows and is returned whole. DumpSink connects Dumper to
 * readComponentStream, writing headers, properties and ends as the reader reports them, with each
 * child sink one indent step deeper. Lists, sets and collections are never decoded into items; the
 * dump walks their bytes with a StreamDecoder.
 */
#include "core/stream/streamdump.h"

#include "core/stream/streamdecoder.h"
#include "core/stream/streamreader.h"
#include "core/stream/streamsink.h"
#include "core/text/ansi.h"
#include "core/text/fileguard.h"
#include "core/text/textfile.h"

#include <QLocale>

#include <cmath>

namespace {

constexpr int kIndentStep = 2;
constexpr qsizetype kBinaryBytesPerLine = 32;
// The text is handed out in pieces of about this many characters.
constexpr qsizetype kPieceSize = 1 << 16;

// Rejects C0 controls, DEL, the C1 range and U+2028/U+2029, so a shown character never breaks or
// hides a line of the text.
bool isShown(char16_t ch)
{
    return ch >= 0x20 && ch != 0x7F && !(ch >= 0x80 && ch <= 0x9F) && ch != 0x2028 && ch != 0x2029;
}

// The shortest text that reads back as the same double, with a decimal point.
QString floatText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    // FloatingPointShortest gives the fewest digits that read back as the same double; 1.0 prints
    // as "1" and 0.1 as "0.1".
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    // A text with neither a point nor an exponent would read as an integer, so "1" becomes "1.0";
    // a text with an exponent is already a float and stays as it is.
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
        text += QLatin1String(".0");
    return text;
}

QString currencyText(qint64 tenThousandths)
{
    const bool negative = tenThousandths < 0;
    // Negating in unsigned arithmetic gives the right magnitude even for the smallest qint64,
    // whose negation as a signed value would overflow.
    const quint64 magnitude = negative ? 0 - quint64(tenThousandths) : quint64(tenThousandths);
    // The value counts ten-thousandths: -12345 gives magnitude 12345, whole part 1 and fraction
    // "2345", so "-1.2345"; 5 gives "0.0005".
    QString text = QString::number(magnitude / 10000) + QLatin1Char('.')
                   + QStringLiteral("%1").arg(magnitude % 10000, 4, 10, QLatin1Char('0'));
    return (negative ? QStringLiteral("-") : QString()) + text;
}

// Characters of ANSI bytes, of UTF-16LE bytes or of a text, by index.
struct AnsiChars
{
    // These views hold references, so each one may live only as long as the array or text it
    // wraps, here for one quoted() call.
    const QByteArray &bytes;
    qsizetype size() const { return bytes.size(); }
    // fromAnsiByte turns each byte into one UTF-16 unit, so the number of characters equals the
    // number of bytes.
    char16_t at(qsizetype i) const { return fromAnsiByte(static_cast<unsigned char>(bytes[i])); }
};

struct WideChars
{
    const QByteArray &bytes;
    // An odd trailing byte is left out by the division.
    qsizetype size() const { return bytes.size() / 2; }
    char16_t at(qsizetype i) const
    {
        // Low byte first: the bytes 0x41 0x00 give 'A'.
        return char16_t(static_cast<unsigned char>(bytes[2 * i]) | (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
    }
};

struct TextChars
{
    const QString &text;
    qsizetype size() const { return text.size(); }
    char16_t at(qsizetype i) const { return text.at(i).unicode(); }
};

// value() and the container methods leave the current line open, while header(), property() and
// end() close theirs with a newline, so callers decide where the lines of a nested value end.
class Dumper
{
public:
    using Write = std::function<void(const QString &)>;

    explicit Dumper(Write write = {}) : m_write(std::move(write)) {}

    // Public so that the dump functions without a writer can return the whole text.
    QString out;

    // Hands the text so far to the writer, if there is one.
    void flush()
    {
        // Without a writer nothing is cleared, and out keeps everything for the caller.
        if (m_write && !out.isEmpty()) {
            m_write(out);
            out.resize(0);
        }
    }

    // Properties come before children, as in the stream; both are nested one step deeper and the
    // record closes with "end" at its own indent.
    void object(const StreamObject &record, int indent)
    {
        header(record, indent);
        for (const StreamProperty &entry : record.properties)
            property(entry.name, entry.value, indent + kIndentStep);
        for (const StreamObject &child : record.children)
            object(child, indent + kIndentStep);
        end(indent);
    }

    void header(const StreamObjectHeader &record, int indent)
    {
        pad(indent);
        // When both flags are set, inherited wins over inline.
        if (record.flags & StreamInherited)
            out += QLatin1String("inherited ");
        else if (record.flags & StreamInline)
            out += QLatin1String("inline ");
        else
            out += QLatin1String("object ");
        // A nameless object prints as "object Class" with no colon.
        if (!record.name.isEmpty()) {
            name(record.name);
            out += QLatin1String(": ");
        }
        name(record.className);
        // A child position of 3 appends " [3]".
        if (record.flags & StreamChildPosition)
            out += QLatin1String(" [") + QString::number(record.childPosition) + QLatin1Char(']');
        newLine();
    }

    void end(int indent)
    {
        pad(indent);
        out += QLatin1String("end");
        newLine();
    }

    void property(const QString &propertyName, const StreamValue &item, int indent)
    {
        pad(indent);
        name(propertyName);
        out += QLatin1String(" = ");
        value(item, indent);
        newLine();
    }

    // The value, starting on the current line; inner lines at indent + 2.
    void value(const StreamValue &item, int indent)
    {
        // A container is re-read from its byte range, so its items are written one at a time and
        // none is kept.
        if (StreamDecoder::isContainer(item.tag())) {
            StreamDecoder items(item);
            container(items, item.tag(), indent);
        } else {
            scalar(item, indent);
        }
    }

    // Names and identifiers stand bare, unless they hold characters that
    // cannot be shown: then they are written like a string, so that every
    // line of the text is one line of the file.
    void name(const QString &text)
    {
        // Any surrogate, even one of a valid pair, sends the whole name to quoted(), which keeps
        // valid pairs inside the quotes and writes a lone surrogate as #n.
        for (const QChar ch : text) {
            if (!isShown(ch.unicode()) || ch.isSurrogate()) {
                quoted(TextChars{text});
                return;
            }
        }
        out += text;
    }

private:
    // Appends indent spaces.
    void pad(int indent) { out.resize(out.size() + indent, QLatin1Char(' ')); }

    void newLine()
    {
        out += QLatin1Char('\n');
        // Here a piece is handed out only at a line end, so most pieces end with a newline.
        if (out.size() >= kPieceSize)
            flush();
    }

    void scalar(const StreamValue &item, int indent)
    {
        switch (item.tag()) {
        case StreamTag::Null:
        case StreamTag::False:
        case StreamTag::True:
        case StreamTag::Nil:
        case StreamTag::Ident:
            // These tags are written as the identifier text that toIdentifier gives them.
            name(item.toIdentifier());
            break;
        case StreamTag::Int8:
        case StreamTag::Int16:
        case StreamTag::Int32:
        case StreamTag::Int64:
            // All four integer widths are written in decimal from bits().
            out += QString::number(item.bits());
            break;
        case StreamTag::Extended:
        case StreamTag::Date:
            out += floatText(item.toDouble());
            // Extended and Date share the float text; a date only adds the suffix d.
            if (item.tag() == StreamTag::Date)
                out += QLatin1Char('d');
            break;
        case StreamTag::Single:
            out += floatText(item.toDouble()) + QLatin1Char('s');
            break;
        case StreamTag::Currency:
            // bits() holds ten-thousandths here: 15000 is written as "1.5000c".
            out += currencyText(item.bits()) + QLatin1Char('c');
            break;
        case StreamTag::String:
        case StreamTag::LString:
            quoted(AnsiChars{item.bytes()});
            break;
        case StreamTag::WString:
            out += QLatin1Char('W');
            quoted(WideChars{item.bytes()});
            break;
        case StreamTag::Binary:
            binary(item.bytes(), indent);
            break;
        case StreamTag::List:
        case StreamTag::Set:
        // value() and itemValue() send containers to container(), so these tags never arrive here.
        case StreamTag::Collection:
            break;
        }
    }

    // One value of a container's items, read from items.
    void itemValue(StreamDecoder &items, int indent)
    {
        // The tag byte is read here, and scalar(tag) then reads only the payload after it.
        const auto tag = StreamTag(items.byte());
        if (StreamDecoder::isContainer(tag))
            container(items, tag, indent);
        else
            scalar(items.scalar(tag), indent);
    }

    // The items of a list, set or collection, walked once in the stream's
    // bytes, so that no item is kept after it was written.
    void container(StreamDecoder &items, StreamTag tag, int indent)
    {
        if (tag == StreamTag::List) {
            out += QLatin1Char('(');
            // A zero byte ends the items; if the range ends first, peekByte throws the stream read
            // error.
            while (items.peekByte() != 0) {
                newLine();
                pad(indent + kIndentStep);
                itemValue(items, indent + kIndentStep);
            }
            out += QLatin1Char(')');
        } else if (tag == StreamTag::Set) {
            out += QLatin1Char('[');
            // The members of a set are bare short strings with no tag, decoded from ANSI.
            for (bool first = true; items.peekByte() != 0; first = false) {
                if (!first)
                    out += QLatin1String(", ");
                name(fromAnsi(items.shortBytes()));
                if (out.size() >= kPieceSize)
                    flush();
            }
            out += QLatin1Char(']');
        } else {
            out += QLatin1Char('<');
            while (items.peekByte() != 0)
                collectionItem(items, indent + kIndentStep);
            out += QLatin1Char('>');
        }
        // Consumes the zero end marker, so that a decoder shared with an outer list stands at its
        // next item.
        items.byte(); // the end of the items
    }

    void collectionItem(StreamDecoder &items, int indent)
    {
        newLine();
        pad(indent);
        out += QLatin1String("item");
        // A value in front of the list tag is written in brackets after "item", for example "item
        // [2]".
        if (items.peekByte() != quint8(StreamTag::List)) {
            out += QLatin1String(" [");
            itemValue(items, indent);
            out += QLatin1Char(']');
        }
        newLine();
        // This byte is consumed without a check that it really is the list tag.
        items.byte(); // the list tag in front of the properties
        while (items.peekByte() != 0) {
            pad(indent + kIndentStep);
            name(items.shortString());
            out += QLatin1String(" = ");
            itemValue(items, indent + kIndentStep);
            newLine();
        }
        // The zero byte that ends the item's properties.
        items.byte();
        pad(indent);
        // No newline after "end": the next item's newLine or the closing '>' follows, so the last
        // item ends as "end>".
        out += QLatin1String("end");
    }

    // 'text' with #n outside the quotes for the characters that cannot be
    // shown and '' for a quote.
    template <typename Chars>
    void quoted(const Chars &chars)
    {
        // Quotes open and close as runs of shown characters change: "a", newline, "b" gives
        // 'a'#10'b', and an empty text gives ''.
        const qsizetype size = chars.size();
        if (size == 0) {
            out += QLatin1String("''");
            return;
        }
        bool inQuotes = false;
        for (qsizetype i = 0; i < size; ++i) {
            const char16_t ch = chars.at(i);
            // A high surrogate followed by a low one is written as a pair inside the quotes; a
            // lone surrogate becomes #n.
            const bool pair = QChar::isHighSurrogate(ch) && i + 1 < size && QChar::isLowSurrogate(chars.at(i + 1));
            const bool shown = pair || (isShown(ch) && !QChar::isSurrogate(ch));
            if (shown != inQuotes) {
                out += QLatin1Char('\'');
                inQuotes = shown;
            }
            if (!shown) {
                out += QLatin1Char('#');
                // The number is the UTF-16 code unit in decimal.
                out += QString::number(ch);
            } else {
                // A quote inside the quotes is doubled: it's becomes 'it''s'.
                if (ch == u'\'')
                    out += QLatin1Char('\'');
                out += QChar(ch);
                if (pair)
                    out += QChar(chars.at(++i));
            }
            // A flush here can split a long string across pieces, so no piece has to hold it
            // whole.
            if (out.size() >= kPieceSize)
                flush();
        }
        if (inQuotes)
            out += QLatin1Char('\'');
    }

    void binary(const QByteArray &bytes, int indent)
    {
        out += QLatin1Char('{');
        // Each line holds 32 bytes as 64 uppercase hex digits; empty bytes give "{}".
        for (qsizetype start = 0; start < bytes.size(); start += kBinaryBytesPerLine) {
            newLine();
            pad(indent + kIndentStep);
            out += QString::fromLatin1(bytes.mid(start, kBinaryBytesPerLine).toHex().toUpper());
        }
        out += QLatin1Char('}');
    }

    Write m_write;
};

// Dumps while the reader walks the stream, so no record tree is built.
class DumpSink : public StreamSink
{
public:
    DumpSink(Dumper &dumper, int indent) : m_dumper(dumper), m_indent(indent) {}

    // The root header goes at the sink's own indent, and its properties one step in.
    void beginRoot(const StreamObjectHeader &header) override { m_dumper.header(header, m_indent); }
    void setProperty(const QString &name, const StreamValue &value) override
    {
        m_dumper.property(name, value, m_indent + kIndentStep);
    }
    std::unique_ptr<StreamSink> beginChild(const StreamObjectHeader &header) override
    {
        m_dumper.header(header, m_indent + kIndentStep);
        // The parent writes the child's header and end at the child sink's indent, and the child
        // sink nests its own properties one step further.
        return std::make_unique<DumpSink>(m_dumper, m_indent + kIndentStep);
    }
    void endChild(std::unique_ptr<StreamSink>) override { m_dumper.end(m_indent + kIndentStep); }

private:
    Dumper &m_dumper;
    int m_indent;
};

// Takes every record and keeps nothing: a read into it checks a stream.
class CheckSink : public StreamSink
{
public:
    // Discards every property and child, so a read into this sink only runs the reader's checks.
    void setProperty(const QString &, const StreamValue &) override {}
    std::unique_ptr<StreamSink> beginChild(const StreamObjectHeader &) override { return std::make_unique<CheckSink>(); }
    void endChild(std::unique_ptr<StreamSink>) override {}
};

} // namespace

QString dumpComponentFile(const QString &path)
{
    QString text;
    // The pieces are joined, so this overload returns the whole text at once.
    dumpComponentFile(path, [&text](const QString &piece) { text += piece; });
    return text;
}

void dumpComponentFile(const QString &path, const std::function<void(const QString &)> &write)
{
    const QByteArray bytes = readFileBytes(path);
    guardRead(path, [&] {
        // The whole stream is checked first, so that a malformed file gives
        // its message and no half text.
        CheckSink check;
        // If the stream is malformed, this first pass throws before the writer gets any piece.
        readComponentStream(bytes, check);
        Dumper dumper(write);
        DumpSink root(dumper, 0);
        readComponentStream(bytes, root);
        // The sinks never close the root record, so its "end" is written here.
        dumper.end(0);
        // Hands over the rest that stayed below kPieceSize.
        dumper.flush();
    });
}

QString dumpComponentBytes(const QByteArray &fileBytes)
{
    Dumper dumper;
    DumpSink root(dumper, 0);
    // There is no check pass here: the text only leaves through the return value, so a throw
    // discards it.
    readComponentStream(fileBytes, root);
    dumper.end(0);
    return dumper.out;
}

QString dumpStreamObject(const StreamObject &root)
{
    Dumper dumper;
    dumper.object(root, 0);
    return dumper.out;
}

QString dumpStreamValue(const StreamValue &value, int indent)
{
    Dumper dumper;
    // The text has no trailing newline; a container's inner lines start at indent + 2.
    dumper.value(value, indent);
    return dumper.out;
}
