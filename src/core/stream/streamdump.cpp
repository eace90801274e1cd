#include "core/stream/streamdump.h"

#include "core/stream/streamreader.h"
#include "core/stream/streamsink.h"
#include "core/text/textfile.h"

#include <QLocale>

#include <cmath>

namespace {

constexpr int kIndentStep = 2;
constexpr qsizetype kBinaryBytesPerLine = 32;

bool isShown(char16_t ch)
{
    return ch >= 0x20 && ch != 0x7F && !(ch >= 0x80 && ch <= 0x9F);
}

// 'text' with #n for the characters that cannot be shown.
void appendQuoted(QString &out, const QString &text)
{
    if (text.isEmpty()) {
        out += QLatin1String("''");
        return;
    }
    bool quoted = false;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t ch = text.at(i).unicode();
        const bool pair = QChar::isHighSurrogate(ch) && i + 1 < size && QChar::isLowSurrogate(text.at(i + 1).unicode());
        const bool shown = pair || (isShown(ch) && !QChar::isSurrogate(ch));
        if (shown != quoted) {
            out += QLatin1Char('\'');
            quoted = shown;
        }
        if (!shown) {
            out += QLatin1Char('#');
            out += QString::number(ch);
        } else if (pair) {
            out += text.mid(i, 2);
            ++i;
        } else {
            if (ch == u'\'')
                out += QLatin1Char('\'');
            out += QChar(ch);
        }
    }
    if (quoted)
        out += QLatin1Char('\'');
}

// The shortest text that reads back as the same double, with a decimal point.
QString floatText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
        text += QLatin1String(".0");
    return text;
}

QString currencyText(qint64 tenThousandths)
{
    const bool negative = tenThousandths < 0;
    const quint64 magnitude = negative ? 0 - quint64(tenThousandths) : quint64(tenThousandths);
    QString text = QString::number(magnitude / 10000) + QLatin1Char('.')
                   + QStringLiteral("%1").arg(magnitude % 10000, 4, 10, QLatin1Char('0'));
    return (negative ? QStringLiteral("-") : QString()) + text;
}

class Dumper
{
public:
    QString out;

    void object(const StreamObject &record, int indent)
    {
        header(record, indent);
        properties(record.properties, indent + kIndentStep);
        for (const StreamObject &child : record.children)
            object(child, indent + kIndentStep);
        end(indent);
    }

    void header(const StreamObjectHeader &record, int indent)
    {
        pad(indent);
        if (record.flags & StreamInherited)
            out += QLatin1String("inherited ");
        else if (record.flags & StreamInline)
            out += QLatin1String("inline ");
        else
            out += QLatin1String("object ");
        if (!record.name.isEmpty())
            out += record.name + QLatin1String(": ");
        out += record.className;
        if (record.flags & StreamChildPosition)
            out += QLatin1String(" [") + QString::number(record.childPosition) + QLatin1Char(']');
        out += QLatin1Char('\n');
    }

    void end(int indent)
    {
        pad(indent);
        out += QLatin1String("end\n");
    }

    void property(const QString &name, const StreamValue &item, int indent)
    {
        pad(indent);
        out += name + QLatin1String(" = ");
        value(item, indent);
        out += QLatin1Char('\n');
    }

    void properties(const QList<StreamProperty> &records, int indent)
    {
        for (const StreamProperty &record : records)
            property(record.name, record.value, indent);
    }

    // The value, starting on the current line; inner lines at indent + 2.
    void value(const StreamValue &item, int indent)
    {
        switch (item.tag()) {
        case StreamTag::Null:
        case StreamTag::False:
        case StreamTag::True:
        case StreamTag::Nil:
        case StreamTag::Ident:
            out += item.toIdentifier();
            break;
        case StreamTag::Int8:
        case StreamTag::Int16:
        case StreamTag::Int32:
        case StreamTag::Int64:
            out += QString::number(item.bits());
            break;
        case StreamTag::Extended:
        case StreamTag::Date:
            out += floatText(item.toDouble());
            if (item.tag() == StreamTag::Date)
                out += QLatin1Char('d');
            break;
        case StreamTag::Single:
            out += floatText(item.toDouble()) + QLatin1Char('s');
            break;
        case StreamTag::Currency:
            out += currencyText(item.bits()) + QLatin1Char('c');
            break;
        case StreamTag::String:
        case StreamTag::LString:
            appendQuoted(out, item.text());
            break;
        case StreamTag::WString:
            out += QLatin1Char('W');
            appendQuoted(out, item.text());
            break;
        case StreamTag::List:
            list(item, indent);
            break;
        case StreamTag::Binary:
            binary(item.bytes(), indent);
            break;
        case StreamTag::Set:
            out += QLatin1Char('[') + item.setMembers().join(QLatin1String(", ")) + QLatin1Char(']');
            break;
        case StreamTag::Collection:
            collection(item, indent);
            break;
        }
    }

private:
    void pad(int indent) { out.resize(out.size() + indent, QLatin1Char(' ')); }

    void list(const StreamValue &item, int indent)
    {
        out += QLatin1Char('(');
        for (const StreamValue &element : item.items()) {
            out += QLatin1Char('\n');
            pad(indent + kIndentStep);
            value(element, indent + kIndentStep);
        }
        out += QLatin1Char(')');
    }

    void binary(const QByteArray &bytes, int indent)
    {
        out += QLatin1Char('{');
        for (qsizetype start = 0; start < bytes.size(); start += kBinaryBytesPerLine) {
            out += QLatin1Char('\n');
            pad(indent + kIndentStep);
            out += QString::fromLatin1(bytes.mid(start, kBinaryBytesPerLine).toHex().toUpper());
        }
        out += QLatin1Char('}');
    }

    void collection(const StreamValue &item, int indent)
    {
        out += QLatin1Char('<');
        for (const StreamCollectionItem &element : item.collectionItems()) {
            out += QLatin1Char('\n');
            pad(indent + kIndentStep);
            out += QLatin1String("item");
            if (element.order) {
                out += QLatin1String(" [");
                value(*element.order, indent + kIndentStep);
                out += QLatin1Char(']');
            }
            out += QLatin1Char('\n');
            properties(element.properties, indent + 2 * kIndentStep);
            pad(indent + kIndentStep);
            out += QLatin1String("end");
        }
        out += QLatin1Char('>');
    }
};

// Dumps while the reader walks the stream, so no record tree is built.
class DumpSink : public StreamSink
{
public:
    DumpSink(Dumper &dumper, int indent) : m_dumper(dumper), m_indent(indent) {}

    void beginRoot(const StreamObjectHeader &header) override { m_dumper.header(header, m_indent); }
    void setProperty(const QString &name, const StreamValue &value) override
    {
        m_dumper.property(name, value, m_indent + kIndentStep);
    }
    std::unique_ptr<StreamSink> beginChild(const StreamObjectHeader &header) override
    {
        m_dumper.header(header, m_indent + kIndentStep);
        return std::make_unique<DumpSink>(m_dumper, m_indent + kIndentStep);
    }
    void endChild(std::unique_ptr<StreamSink>) override { m_dumper.end(m_indent + kIndentStep); }

private:
    Dumper &m_dumper;
    int m_indent;
};

} // namespace

QString dumpComponentFile(const QString &path)
{
    return dumpComponentBytes(readFileBytes(path));
}

QString dumpComponentBytes(const QByteArray &fileBytes)
{
    Dumper dumper;
    // The text is about one and a half times the stream; one allocation.
    dumper.out.reserve(fileBytes.size() + fileBytes.size() / 2 + 64);
    DumpSink root(dumper, 0);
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
    dumper.value(value, indent);
    return dumper.out;
}
