/*
 * Converts a document window and its children to and from one component stream record. Writing
 * builds the root record from the window's FensterEigenschaften, leaving out most values that
 * equal a default, then appends the components in drawing order and the text memo last. Reading
 * runs a DiagramSink under the stream reader: root properties collect in a copy that is written
 * back to the document after each one, and each component or memo record gets its own sink and is
 * handed over when it ends. finishRead then resolves references and ActiveControl, and picture
 * failures reach the caller whether the read completes or throws.
 */
#include "core/diagram/diagramstream.h"

#include "core/diagram/diagrammdokument.h"
#include "core/diagram/ignorierteeigenschaften.h"
#include "core/diagram/komponentestream.h"
#include "core/diagram/textmemo.h"
#include "core/diagram/toolkitidents.h"
#include "core/stream/streamerrors.h"
#include "core/stream/streamreader.h"
#include "core/stream/streamwriter.h"
#include "core/text/qzerror.h"

namespace {

// Written as the memo record's className and matched without regard to case when a child record
// starts.
const QString MemoKlassenname = QStringLiteral("TMemo");

// The handlers of the document window, the only values its events and the
// memo's change event can name.
QString handlerFrom(const StreamValue &value)
{
    // Matches without regard to case and returns the canonical spelling: "formclick" comes back as
    // "FormClick", since designHandler("OnClick") is "Form" + "Click". Only an exact,
    // case-sensitive "nil" means unassigned and yields an empty string; any other identifier
    // throws.
    const QString name = value.toIdentifier();
    if (name.compare(TextMemo::ChangeHandlerName, Qt::CaseInsensitive) == 0)
        return TextMemo::ChangeHandlerName;
    for (const QString &event : FensterEigenschaften::Ereignisse) {
        const QString handler = FensterEigenschaften::designHandler(event);
        if (name.compare(handler, Qt::CaseInsensitive) == 0)
            return handler;
    }
    if (name == QLatin1String("nil"))
        return QString();
    throw QzError(invalidPropertyValueMessage());
}

// The caller builds the value either way; only a true condition adds it, which keeps default
// values out of the record.
void addIf(StreamObject &object, bool condition, const char *name, StreamValue value)
{
    if (condition)
        object.add(QLatin1String(name), std::move(value));
}

// With prefix "HorzScrollBar" the names become "HorzScrollBar.Position" and
// "HorzScrollBar.Tracking"; a zero position or a false tracking flag writes nothing.
void writeScrollBar(StreamObject &object, const QString &prefix, const ScrollBarEigenschaften &bar)
{
    // The scroll bar's own published order: Position before Tracking.
    if (bar.position != 0)
        object.add(prefix + QLatin1String(".Position"), StreamValue::integer(bar.position));
    if (bar.tracking)
        object.add(prefix + QLatin1String(".Tracking"), StreamValue::boolean(true));
}

// Left, Top, Width, Height and TabOrder are always written; the rest only when they differ from 0,
// None, no lines, ssNone, visible and no handler.
StreamObject memoObject(const TextMemo &memo)
{
    StreamObject object;
    object.className = MemoKlassenname;
    object.name = memo.name();
    addIf(object, memo.tag() != 0, "Tag", StreamValue::integer(memo.tag()));
    object.add("Left", StreamValue::integer(memo.left()));
    object.add("Top", StreamValue::integer(memo.top()));
    object.add("Width", StreamValue::integer(memo.width()));
    object.add("Height", StreamValue::integer(memo.height()));
    // Align goes out as the identifier at the enum's index in alignValues, and MemoSink turns it
    // back with indexOf, so the enum order and that list must stay in step.
    addIf(object, memo.align() != TextMemo::Align::None, "Align",
          StreamValue::identifier(ToolkitIdents::alignValues().at(int(memo.align()))));
    addIf(object, !memo.lines().isEmpty(), "Lines.Strings", StreamValue::stringList(memo.lines()));
    addIf(object, memo.scrollBars() != QLatin1String("ssNone"), "ScrollBars",
          StreamValue::identifier(memo.scrollBars()));
    object.add("TabOrder", StreamValue::integer(memo.tabOrder()));
    addIf(object, !memo.visible(), "Visible", StreamValue::boolean(false));
    addIf(object, !memo.onChange().isEmpty(), "OnChange", StreamValue::identifier(memo.onChange()));
    return object;
}

// Reads the memo record into a memo with the control's own defaults (no
// text, visible, no scroll bars, no handler): what the file does not state.
class MemoSink : public StreamSink
{
public:
    // Lines, Visible, ScrollBars and OnChange start at exactly the values memoObject leaves out,
    // so a record that omits them reads back as those same values.
    explicit MemoSink(const QString &name) : m_memo(std::make_unique<TextMemo>())
    {
        m_memo->setName(name);
        m_memo->setLines({});
        m_memo->setVisible(true);
        m_memo->setScrollBars(QStringLiteral("ssNone"));
        m_memo->setOnChange(QString());
    }

    // An unknown name throws unless IgnorierteEigenschaften::memo lists it; a listed one is
    // dropped.
    void setProperty(const QString &name, const StreamValue &value) override
    {
        TextMemo &m = *m_memo;
        // Each geometry property replaces one coordinate and keeps the other three from the memo
        // as it stands, so their order within the record does not matter.
        if (name == QLatin1String("Tag"))
            m.setTag(value.toInt32());
        else if (name == QLatin1String("Left"))
            m.setGeometry(value.toInt32(), m.top(), m.width(), m.height());
        else if (name == QLatin1String("Top"))
            m.setGeometry(m.left(), value.toInt32(), m.width(), m.height());
        else if (name == QLatin1String("Width"))
            m.setGeometry(m.left(), m.top(), value.toInt32(), m.height());
        else if (name == QLatin1String("Height"))
            m.setGeometry(m.left(), m.top(), m.width(), value.toInt32());
        else if (name == QLatin1String("Align"))
            m.setAlign(TextMemo::Align(
                ToolkitIdents::alignValues().indexOf(ToolkitIdents::enumFrom(value, ToolkitIdents::alignValues()))));
        else if (name == QLatin1String("Lines.Strings"))
            m.setLines(value.toStringList());
        else if (name == QLatin1String("ScrollBars"))
            m.setScrollBars(ToolkitIdents::enumFrom(value, ToolkitIdents::scrollStyleValues()));
        else if (name == QLatin1String("TabOrder"))
            m.setTabOrder(value.toInt32());
        else if (name == QLatin1String("Visible"))
            m.setVisible(value.toBool());
        else if (name == QLatin1String("OnChange"))
            m.setOnChange(handlerFrom(value));
        else if (!IgnorierteEigenschaften::memo(name))
            throw QzError(propertyDoesNotExistMessage());
    }

    // The memo takes no nested records: every child header gets no sink.
    std::unique_ptr<StreamSink> beginChild(const StreamObjectHeader &) override { return nullptr; }
    void endChild(std::unique_ptr<StreamSink>) override {}

    // Leaves m_memo null, so the memo can be taken only once, when endChild sees the finished
    // record.
    std::unique_ptr<TextMemo> entnehmen() { return std::move(m_memo); }

private:
    std::unique_ptr<TextMemo> m_memo;
};

class DiagramSink : public StreamSink
{
public:
    // m_fenster starts as a copy of the document's current window properties, so a property the
    // stream does not state keeps the document's value, not the struct's default.
    DiagramSink(DiagrammDokument &document, QString pictureDir, QStringList existingRootNames)
        : m_document(document), m_fenster(document.fenster()), m_existingRootNames(std::move(existingRootNames)),
          m_kontext(std::move(pictureDir))
    {
    }
    explicit DiagramSink(DiagrammDokument &document, const Leseoptionen &optionen)
        : DiagramSink(document, optionen.bildverzeichnis, optionen.fremdeNamen)
    {
        m_kontext.setBilderLaden(optionen.bilderLaden);
        m_kontext.bildfehlerMerken = true;
    }
    QStringList bildfehler() const { return m_kontext.bildfehler; }
    // Blocks go to 'block' instead of into the document.
    void setBlockempfaenger(const Blockempfaenger *block)
    {
        // The receiver is borrowed: it must live until the read ends, which readWithOptions
        // ensures by passing the address of its own caller's argument.
        m_block = block;
        m_kontext.verweiseMerken = !block;
    }

    void beginRoot(const StreamObjectHeader &header) override
    {
        // "Fenster" with "fenster" already among the names becomes "Fenster_1".
        m_document.setName(uniqueRootName(header.name, m_existingRootNames));
    }

    void setProperty(const QString &name, const StreamValue &value) override
    {
        // ActiveControl names a child, and children follow the root's properties, so the name is
        // only kept here and checked against the document in finishRead.
        if (name == QLatin1String("ActiveControl")) {
            m_activeControl = value.toIdentifier();
            return;
        }
        // An ignored name changes nothing; any other unknown name ends the read.
        if (!apply(name, value)) {
            if (!IgnorierteEigenschaften::fenster(name))
                throw QzError(propertyDoesNotExistMessage());
            return;
        }
        // Writing the whole copy back after each property means a later failure leaves the
        // properties read so far in the document.
        m_document.setFenster(m_fenster);
    }

    // A record of any other class gets no sink.
    std::unique_ptr<StreamSink> beginChild(const StreamObjectHeader &header) override
    {
        if (header.className.compare(KomponenteStream::Klassenname, Qt::CaseInsensitive) == 0)
            return std::make_unique<KomponenteStream::Sink>(header.name, m_kontext);
        if (header.className.compare(MemoKlassenname, Qt::CaseInsensitive) == 0)
            return std::make_unique<MemoSink>(header.name);
        return nullptr;
    }

    void endChild(std::unique_ptr<StreamSink> child) override
    {
        // The cast tells which sink the record used. Components go to the block receiver when one
        // is set, else into the document; the memo always goes into the document. A null child
        // matches neither cast and is dropped.
        if (auto *komponente = dynamic_cast<KomponenteStream::Sink *>(child.get())) {
            if (m_block)
                (*m_block)(komponente->entnehmen());
            else
                m_document.aufnehmen(komponente->entnehmen());
        }
        else if (auto *memo = dynamic_cast<MemoSink *>(child.get()))
            m_document.memoAufnehmen(memo->entnehmen());
    }

    // References the context gathered are resolved first. ActiveControl is then matched against
    // the document's owned objects without regard to case, keeping the document's spelling: stored
    // "memo1" with a child "Memo1" gives "Memo1". No match, or no stored value, leaves it empty.
    void finishRead() override
    {
        m_kontext.aufloesen();
        // ActiveControl names a child of the window; anything else stays empty.
        QString active;
        for (const QObject *object : m_document.besitzliste())
            if (!m_activeControl.isEmpty()
                && m_document.nameVon(object).compare(m_activeControl, Qt::CaseInsensitive) == 0)
                active = m_document.nameVon(object);
        m_fenster.activeControl = active;
        m_document.setFenster(m_fenster);
    }

private:
    // Applies a window property to m_fenster; false when it is none.
    bool apply(const QString &name, const StreamValue &value)
    {
        // Dotted names reach a scroll bar's fields; WindowState is decoded by its index in
        // windowStateValues, as the memo's Align is.
        FensterEigenschaften &f = m_fenster;
        if (name == QLatin1String("Tag"))
            f.tag = value.toInt32();
        else if (name == QLatin1String("Left"))
            f.left = value.toInt32();
        else if (name == QLatin1String("Top"))
            f.top = value.toInt32();
        else if (name == QLatin1String("Width"))
            f.width = value.toInt32();
        else if (name == QLatin1String("Height"))
            f.height = value.toInt32();
        else if (name == QLatin1String("Hint"))
            f.hint = value.toString();
        else if (name == QLatin1String("HelpContext"))
            f.helpContext = value.toInt32();
        else if (name == QLatin1String("HorzScrollBar.Tracking"))
            f.horzScrollBar.tracking = value.toBool();
        else if (name == QLatin1String("HorzScrollBar.Position"))
            f.horzScrollBar.position = value.toInt32();
        else if (name == QLatin1String("VertScrollBar.Tracking"))
            f.vertScrollBar.tracking = value.toBool();
        else if (name == QLatin1String("VertScrollBar.Position"))
            f.vertScrollBar.position = value.toInt32();
        else if (name == QLatin1String("Caption"))
            f.caption = value.toString();
        else if (name == QLatin1String("Color"))
            f.color = ToolkitIdents::colorFrom(value);
        else if (name == QLatin1String("ParentFont"))
            f.parentFont = value.toBool();
        else if (name == QLatin1String("FormStyle"))
            f.formStyle = ToolkitIdents::enumFrom(value, ToolkitIdents::formStyleValues());
        else if (name == QLatin1String("HelpFile"))
            f.helpFile = value.toString();
        else if (name == QLatin1String("OldCreateOrder"))
            f.oldCreateOrder = value.toBool();
        else if (name == QLatin1String("Position"))
            f.position = ToolkitIdents::enumFrom(value, ToolkitIdents::positionValues());
        else if (name == QLatin1String("ShowHint"))
            f.showHint = value.toBool();
        else if (name == QLatin1String("Visible"))
            f.visible = value.toBool();
        else if (name == QLatin1String("WindowState"))
            f.windowState = FensterEigenschaften::WindowState(
                ToolkitIdents::windowStateValues().indexOf(ToolkitIdents::enumFrom(value, ToolkitIdents::windowStateValues())));
        else if (name == QLatin1String("PixelsPerInch"))
            f.pixelsPerInch = value.toInt32();
        else if (name == QLatin1String("TextHeight"))
            f.textHeight = value.toInt32();
        else if (FensterEigenschaften::Ereignisse.contains(name)) {
            // The event name itself is checked with case, QStringList::contains defaulting to
            // that. "nil" removes the event from the map, so diagramStreamObject leaves it out;
            // any other handler replaces the old one.
            const QString handler = handlerFrom(value);
            if (handler.isEmpty())
                f.ereignisse.remove(name);
            else
                f.ereignisse.insert(name, handler);
        } else
            return false;
        return true;
    }

    DiagrammDokument &m_document;
    FensterEigenschaften m_fenster;
    QStringList m_existingRootNames;
    KomponenteStream::Lesekontext m_kontext;
    QString m_activeControl;
    const Blockempfaenger *m_block = nullptr;
};

} // namespace

// Each candidate is built from the original name, not the last candidate: "Diagramm" with
// "diagramm" and "Diagramm_1" taken gives "Diagramm_2". An empty name comes back unchanged.
QString uniqueRootName(const QString &name, const QStringList &existingRootNames)
{
    QString result = name;
    for (int i = 1; !result.isEmpty() && existingRootNames.contains(result, Qt::CaseInsensitive); ++i)
        result = QStringLiteral("%1_%2").arg(name).arg(i);
    return result;
}

// Properties go out in a fixed order; Left, Top, Width, Height, Color, OldCreateOrder, ShowHint,
// PixelsPerInch and TextHeight always, the others only when they differ from a default. ParentFont
// and Visible are written only when true.
StreamObject diagramStreamObject(const DiagrammDokument &document)
{
    const FensterEigenschaften &f = document.fenster();
    StreamObject root;
    root.className = DiagrammKlassenname;
    root.name = document.name();
    addIf(root, f.tag != 0, "Tag", StreamValue::integer(f.tag));
    root.add("Left", StreamValue::integer(f.left));
    root.add("Top", StreamValue::integer(f.top));
    root.add("Width", StreamValue::integer(f.width));
    root.add("Height", StreamValue::integer(f.height));
    addIf(root, !f.hint.isEmpty(), "Hint", StreamValue::string(f.hint));
    addIf(root, f.helpContext != 0, "HelpContext", StreamValue::integer(f.helpContext));
    writeScrollBar(root, QStringLiteral("HorzScrollBar"), f.horzScrollBar);
    writeScrollBar(root, QStringLiteral("VertScrollBar"), f.vertScrollBar);
    addIf(root, !f.activeControl.isEmpty(), "ActiveControl", StreamValue::identifier(f.activeControl));
    addIf(root, !f.caption.isEmpty(), "Caption", StreamValue::string(f.caption));
    root.add("Color", ToolkitIdents::colorValue(f.color));
    addIf(root, f.parentFont, "ParentFont", StreamValue::boolean(true));
    addIf(root, f.formStyle != QLatin1String("fsNormal"), "FormStyle", StreamValue::identifier(f.formStyle));
    addIf(root, !f.helpFile.isEmpty(), "HelpFile", StreamValue::string(f.helpFile));
    root.add("OldCreateOrder", StreamValue::boolean(f.oldCreateOrder));
    addIf(root, f.position != QLatin1String("poDesigned"), "Position", StreamValue::identifier(f.position));
    root.add("ShowHint", StreamValue::boolean(f.showHint));
    addIf(root, f.visible, "Visible", StreamValue::boolean(true));
    // The identifier at the enum's index, the reverse of apply's indexOf.
    addIf(root, f.windowState != FensterEigenschaften::WindowState::Normal, "WindowState",
          StreamValue::identifier(ToolkitIdents::windowStateValues().at(int(f.windowState))));
    // Walking Ereignisse rather than the map keeps the stored event order instead of the map's
    // sorted key order.
    for (const QString &event : FensterEigenschaften::Ereignisse)
        if (f.ereignisse.contains(event))
            root.add(event, StreamValue::identifier(f.ereignisse.value(event)));
    root.add("PixelsPerInch", StreamValue::integer(f.pixelsPerInch));
    root.add("TextHeight", StreamValue::integer(f.textHeight));

    // One slot more for a possible memo, which always comes last.
    root.children.reserve(document.zeichenreihenfolge().size() + 1);
    for (const TKomponente *komponente : document.zeichenreihenfolge())
        root.children.append(KomponenteStream::schreiben(*komponente));
    if (const TextMemo *memo = document.memo())
        root.children.append(memoObject(*memo));
    return root;
}

QByteArray diagramBytes(const DiagrammDokument &document)
{
    return componentStreamBytes(diagramStreamObject(document));
}

void writeDiagramFile(const QString &path, const DiagrammDokument &document)
{
    writeComponentFile(path, diagramStreamObject(document));
}

void readDiagramBytes(const QByteArray &bytes, DiagrammDokument &document, const QString &pictureDir,
                      const QStringList &existingRootNames)
{
    // Pictures load, but with no failure list their failures stay unreported.
    readDiagramBytes(bytes, document, Leseoptionen{pictureDir, true, existingRootNames, nullptr});
}

void readDiagramFile(const QString &path, DiagrammDokument &document, const QString &pictureDir,
                     const QStringList &existingRootNames)
{
    readDiagramFile(path, document, Leseoptionen{pictureDir, true, existingRootNames, nullptr});
}

namespace {

// Reads with the sink and hands out the picture failures, also when the read
// itself fails after them.
template <typename Read>
void readWithOptions(DiagrammDokument &document, const Leseoptionen &optionen, Read read,
                     const Blockempfaenger *block = nullptr)
{
    DiagramSink sink(document, optionen);
    // A null block, the default, sends components into the document.
    sink.setBlockempfaenger(block);
    try {
        read(sink);
    } catch (...) {
        // Failures are appended, not assigned, so a list shared across reads keeps earlier
        // entries; a failing read hands them over before rethrowing.
        if (optionen.bildfehler)
            *optionen.bildfehler << sink.bildfehler();
        throw;
    }
    if (optionen.bildfehler)
        *optionen.bildfehler << sink.bildfehler();
}

} // namespace

void readDiagramBytes(const QByteArray &bytes, DiagrammDokument &document, const Leseoptionen &optionen)
{
    readWithOptions(document, optionen, [&](DiagramSink &sink) { readComponentStream(bytes, sink); });
}

void readDiagramBytes(const QByteArray &bytes, DiagrammDokument &document, const Leseoptionen &optionen,
                      const Blockempfaenger &block)
{
    readWithOptions(
        document, optionen, [&](DiagramSink &sink) { readComponentStream(bytes, sink); }, &block);
}

void readDiagramFile(const QString &path, DiagrammDokument &document, const Leseoptionen &optionen)
{
    readWithOptions(document, optionen, [&](DiagramSink &sink) { readComponentFile(path, sink); });
}
