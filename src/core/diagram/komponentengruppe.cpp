/*
 * Writes chosen blocks of a document to component stream bytes for the clipboard and reads them
 * back into a KomponentenGruppe. kodieren() builds one record per block with blockRecord(), plus a
 * TBilder record of PNG bytes. dekodieren() feeds the bytes to GruppenSink, which hands block
 * records to BlockSink and the picture record to BilderSink. GruppenSink checks each finished
 * block's bounds and, in finishRead(), gives each block the picture filed under its name. PNG
 * coding in both directions goes through small per-thread tables, so a picture shared by many
 * blocks is coded once.
 */
#include "core/diagram/komponentengruppe.h"

#include "core/diagram/diagrammdokument.h"
#include "core/diagram/komponentenname.h"
#include "core/diagram/komponentestream.h"
#include "core/stream/streamdump.h"
#include "core/stream/streamerrors.h"
#include "core/stream/streamreader.h"
#include "core/stream/streamwriter.h"
#include "core/text/qzerror.h"

#include <QBuffer>
#include <QHash>
#include <QImageReader>
#include <QImageWriter>
#include <QMimeData>

#include <algorithm>

const QString KomponentenGruppe::MimeTyp = QStringLiteral("application/x-qzedit-komponentengruppe");

namespace {

const QString GruppenKlasse = QStringLiteral("TKomponentenGruppe");
const QString GruppenName = QStringLiteral("Gruppe");
const QString BilderKlasse = QStringLiteral("TBilder");
const QString HerkunftName = QStringLiteral("Herkunft");

// A picture larger than any block could show is no picture of ours.
constexpr int MaxBildSeite = 4096;
// Positions and sizes far beyond any window: no group of ours, and the
// arithmetic of placing it stays within int.
constexpr int MaxKoordinate = 1000000;

// Left and top may lie within ±MaxKoordinate, and width and height within 0 to MaxKoordinate. A
// far corner then stays within 2,000,000, far below the int limit.
bool imRahmen(const TKomponente &k)
{
    const auto innen = [](int v, int lo, int hi) { return v >= lo && v <= hi; };
    return innen(k.left(), -MaxKoordinate, MaxKoordinate) && innen(k.top(), -MaxKoordinate, MaxKoordinate)
        && innen(k.width(), 0, MaxKoordinate) && innen(k.height(), 0, MaxKoordinate);
}

// Blocks made from one template share its picture, and a paste in this
// process reads the pictures its copy just wrote: both conversions remember
// their last results (small pictures only), so a group of many blocks codes
// each picture once.
constexpr qsizetype BilderGemerkt = 64;
constexpr qsizetype GemerktHoechstens = 1 << 20; // bytes of one picture

template <typename Key, typename Value>
void merken(QHash<Key, Value> &gemerkt, const Key &key, const Value &value)
{
    // A full table is emptied whole rather than losing one entry, so each table holds at most
    // BilderGemerkt results.
    if (gemerkt.size() >= BilderGemerkt)
        gemerkt.clear();
    gemerkt.insert(key, value);
}

QByteArray pngKodieren(const QImage &bild);
QImage pngDekodieren(const QByteArray &bytes);

QByteArray pngBytes(const QImage &bild)
{
    // Each thread keeps its own table. An edited picture gets a new cache key and so misses.
    thread_local QHash<qint64, QByteArray> gemerkt; // by the picture's cacheKey
    if (const auto it = gemerkt.constFind(bild.cacheKey()); it != gemerkt.constEnd())
        return it.value();
    QByteArray bytes = pngKodieren(bild);
    // Only pictures of up to GemerktHoechstens bytes of pixel data are remembered; larger ones are
    // coded anew on each call.
    if (bild.sizeInBytes() <= GemerktHoechstens)
        merken(gemerkt, bild.cacheKey(), bytes);
    return bytes;
}

QImage pngBild(const QByteArray &bytes)
{
    thread_local QHash<QByteArray, QImage> gemerkt;
    // The lookup uses the whole PNG bytes. A failed decode throws before anything is remembered.
    if (const auto it = gemerkt.constFind(bytes); it != gemerkt.constEnd())
        return it.value();
    QImage bild = pngDekodieren(bytes);
    if (bild.sizeInBytes() <= GemerktHoechstens)
        merken(gemerkt, bytes, bild);
    return bild;
}

QByteArray pngKodieren(const QImage &bild)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "PNG");
    // A failed write gives empty bytes, which kodieren() treats as no picture.
    if (!writer.write(bild))
        return {};
    return bytes;
}

QImage pngDekodieren(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "PNG");
    // The size is read from the PNG header before decoding, so a declared side beyond 4096 is
    // refused without allocating its pixels.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > MaxBildSeite || size.height() > MaxBildSeite)
        throw QzError(invalidPropertyValueMessage());
    QImage bild;
    if (!reader.read(&bild) || bild.isNull())
        throw QzError(invalidPropertyValueMessage());
    return bild;
}

// The fields a block has beyond its file record, under these names in its
// group record: a copy is the same block, also for the properties dialog and
// the tool tip.
const QString ShowHintName = QStringLiteral("ShowHint");
const QString IndexbezeichnungName = QStringLiteral("Indexbezeichnung");
const QString IndexMaxName = QStringLiteral("IndexMax");
const QString IndexMinName = QStringLiteral("IndexMin");
const QString EingangszahlMaxName = QStringLiteral("EingangszahlMax");
const QString EingangszahlMinName = QStringLiteral("EingangszahlMin");

// A block's record in the group: its file record with the size always
// written (a file leaves out the stream default 65, and a reader then keeps
// the block's own default 34) and the fields no file stores.
StreamObject blockRecord(const TKomponente &k)
{
    StreamObject record = KomponenteStream::schreiben(k);
    const auto top = std::find_if(record.properties.cbegin(), record.properties.cend(),
                                  [](const StreamProperty &p) { return p.name == QLatin1String("Top"); });
    // Width is inserted right after Top and Height at the next place, each only when the file
    // record left it out.
    const qsizetype stelle = top - record.properties.cbegin() + 1;
    if (!record.property(QStringLiteral("Width")))
        record.properties.insert(stelle, StreamProperty{QStringLiteral("Width"), StreamValue::integer(k.width())});
    if (!record.property(QStringLiteral("Height")))
        record.properties.insert(stelle + 1, StreamProperty{QStringLiteral("Height"), StreamValue::integer(k.height())});
    // The extra fields follow the file record, and BlockSink reads them back by these names.
    record.add(ShowHintName, StreamValue::boolean(k.showHint()));
    record.add(IndexbezeichnungName, StreamValue::string(k.indexbezeichnung()));
    record.add(IndexMaxName, StreamValue::integer(k.indexMax()));
    record.add(IndexMinName, StreamValue::integer(k.indexMin()));
    record.add(EingangszahlMaxName, StreamValue::integer(k.eingangszahlMax()));
    record.add(EingangszahlMinName, StreamValue::integer(k.eingangszahlMin()));
    return record;
}

// A block of the group: its file record and the fields blockRecord() adds.
class BlockSink : public KomponenteStream::Sink
{
public:
    using KomponenteStream::Sink::Sink;

    void setProperty(const QString &name, const StreamValue &value) override
    {
        TKomponente &k = komponente();
        // The extra names are taken first; everything else, the properties of the file record,
        // goes to the base sink.
        if (name == ShowHintName)
            k.setShowHint(value.toBool());
        else if (name == IndexbezeichnungName)
            k.setIndexbezeichnung(value.toString());
        else if (name == IndexMaxName)
            k.setIndexMax(value.toInt32());
        else if (name == IndexMinName)
            k.setIndexMin(value.toInt32());
        else if (name == EingangszahlMaxName)
            k.setEingangszahlMax(eingangszahl(value));
        else if (name == EingangszahlMinName)
            k.setEingangszahlMin(eingangszahl(value));
        else
            KomponenteStream::Sink::setProperty(name, value);
    }

private:
    // The bounds of the input count field lie within what a block can have.
    static int eingangszahl(const StreamValue &value)
    {
        const int zahl = value.toInt32();
        // A value out of range, e.g. -1 or MaxEingaenge + 1, refuses the whole group.
        if (zahl < 0 || zahl > TKomponente::MaxEingaenge)
            throw QzError(invalidPropertyValueMessage());
        return zahl;
    }
};

// The pictures record: one PNG per block name.
class BilderSink : public StreamSink
{
public:
    explicit BilderSink(QHash<QString, QImage> &bilder) : m_bilder(bilder) {}

    void setProperty(const QString &name, const StreamValue &value) override
    {
        // Each property must hold binary PNG bytes; anything else refuses the group.
        if (value.tag() != StreamTag::Binary)
            throw QzError(invalidPropertyValueMessage());
        // Pictures are keyed by the case-folded name, so finishRead() finds a picture whatever the
        // case of the block's name. A repeated name replaces the earlier picture.
        m_bilder.insert(Komponentenname::schluessel(name), pngBild(value.bytes()));
    }
    std::unique_ptr<StreamSink> beginChild(const StreamObjectHeader &) override { return nullptr; }
    void endChild(std::unique_ptr<StreamSink>) override {}

private:
    QHash<QString, QImage> &m_bilder;
};

class GruppenSink : public StreamSink
{
public:
    // The context reads blocks without pictures; the group's own pictures are set in finishRead().
    explicit GruppenSink(KomponentenGruppe &gruppe)
        : m_gruppe(gruppe), m_kontext(QString(), KomponenteStream::Lesekontext::OhneBilder)
    {
    }

    void beginRoot(const StreamObjectHeader &header) override
    {
        if (header.className != GruppenKlasse)
            throw QzError(invalidStreamFormatMessage());
    }

    void setProperty(const QString &name, const StreamValue &value) override
    {
        // The root holds only Herkunft; any other property refuses the group.
        if (name != HerkunftName)
            throw QzError(propertyDoesNotExistMessage());
        m_gruppe.herkunft = value.toString();
    }

    std::unique_ptr<StreamSink> beginChild(const StreamObjectHeader &header) override
    {
        if (header.className == KomponenteStream::Klassenname) {
            // Names are what the wires follow: each block needs one.
            Komponentenname::pruefeGueltig(header.name);
            // pruefeGueltig() lets an empty name pass, so it is refused here.
            if (header.name.isEmpty())
                throw QzError(invalidStreamFormatMessage());
            return std::make_unique<BlockSink>(header.name, m_kontext);
        }
        if (header.className == BilderKlasse)
            return std::make_unique<BilderSink>(m_bilder);
        return nullptr;
    }

    void endChild(std::unique_ptr<StreamSink> child) override
    {
        // Only block sinks yield a block. The pictures sink fills m_bilder while it reads and
        // needs nothing here.
        if (auto *komponente = dynamic_cast<KomponenteStream::Sink *>(child.get())) {
            std::unique_ptr<TKomponente> k = komponente->entnehmen();
            // Bounds are checked once the whole record has been read, so Left, Top, Width and
            // Height are all set by then.
            if (!imRahmen(*k))
                throw QzError(invalidPropertyValueMessage());
            m_gruppe.komponenten.push_back(std::move(k));
        }
    }

    void finishRead() override
    {
        // Runs once every block has been read. Pictures are then matched by case-folded name, and
        // a block without one keeps the picture it has.
        m_kontext.aufloesen();
        for (const auto &k : m_gruppe.komponenten) {
            const auto it = m_bilder.constFind(Komponentenname::schluessel(k->name()));
            if (it != m_bilder.constEnd())
                k->setBild(it.value());
        }
    }

private:
    KomponentenGruppe &m_gruppe;
    KomponenteStream::Lesekontext m_kontext;
    QHash<QString, QImage> m_bilder;
};

} // namespace

QByteArray KomponentenGruppe::kodieren(const DiagrammDokument &dokument, const QList<TKomponente *> &bloecke)
{
    StreamObject root;
    root.className = GruppenKlasse;
    root.name = GruppenName;
    root.add(HerkunftName, StreamValue::string(dokument.kennung()));
    StreamObject bilder;
    bilder.className = BilderKlasse;
    // Walking the document rather than the list puts the blocks in the document's order and drops
    // any listed block the document does not hold.
    for (const TKomponente *k : dokument.komponenten()) {
        if (!bloecke.contains(const_cast<TKomponente *>(k)))
            continue;
        root.children.append(blockRecord(*k));
        // A block without a picture, or whose picture does not encode, gets no property.
        if (const QByteArray png = k->bild().isNull() ? QByteArray() : pngBytes(k->bild()); !png.isEmpty())
            bilder.add(k->name(), StreamValue::binary(png));
    }
    // With no picture at all, the group has no TBilder record.
    if (!bilder.properties.isEmpty())
        root.children.append(bilder);
    return componentStreamBytes(root);
}

KomponentenGruppe KomponentenGruppe::dekodieren(const QByteArray &bytes)
{
    KomponentenGruppe gruppe;
    GruppenSink sink(gruppe);
    readComponentStream(bytes, sink);
    // A group without a single block is not accepted.
    if (gruppe.komponenten.empty())
        throw QzError(invalidStreamFormatMessage());
    return gruppe;
}

QString KomponentenGruppe::text(const QByteArray &bytes)
{
    try {
        // Damaged bytes give an empty text rather than an error, so a copy still carries its
        // bytes.
        return dumpComponentBytes(bytes);
    } catch (const QzError &) {
        return QString();
    }
}

QMimeData *KomponentenGruppe::mimeDaten(const DiagrammDokument &dokument, const QList<TKomponente *> &bloecke)
{
    const QByteArray bytes = kodieren(dokument, bloecke);
    // The caller takes ownership of the new object, as the clipboard does when it is set.
    auto *daten = new QMimeData;
    daten->setData(MimeTyp, bytes);
    daten->setText(text(bytes));
    return daten;
}

QRect KomponentenGruppe::umriss() const
{
    QRect rect;
    // Starting from a null rectangle, united() returns the first block's rectangle; an empty group
    // gives a null rectangle.
    for (const auto &k : komponenten)
        rect = rect.united(QRect(k->left(), k->top(), k->width(), k->height()));
    return rect;
}
