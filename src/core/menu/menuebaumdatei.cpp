/*
 * Converts a menu tree to and from the tree view's component stream. The view's bounds and fixed
 * properties are written as properties, and the nodes go into a binary Items.Data block: a root
 * count, then records in preorder, each carrying its child count. Reading goes through a sink that
 * rebuilds the tree with an explicit stack of open levels instead of recursion.
 */
#include "core/menu/menuebaumdatei.h"

#include "core/menu/menuemodell.h"
#include "core/stream/streamerrors.h"
#include "core/stream/streamreader.h"
#include "core/stream/streamwriter.h"
#include "core/text/ansi.h"
#include "core/text/qzerror.h"

#include <QtEndian>

namespace {

// Counts the six 32-bit fields after the size field, plus the length byte: 6 * 4 + 1 = 25. A
// record with a 5-byte text therefore stores 30.
constexpr int kKopfgroesse = 25; // record size S without the text

void int32Anhaengen(QByteArray &out, qint32 wert)
{
    char bytes[4];
    qToLittleEndian(wert, bytes);
    out.append(bytes, 4);
}

void knotenSchreiben(QByteArray &out, const MenueKnoten &knoten)
{
    // The text is converted to ANSI bytes before it is cut, so the limit counts bytes, not
    // characters.
    const QByteArray text = toAnsi(knoten.text()).left(MenueKnoten::kMaximaleTextlaenge);
    int32Anhaengen(out, kKopfgroesse + qint32(text.size()));
    const KnotenBilder &b = knoten.bilder();
    int32Anhaengen(out, b.bild);
    int32Anhaengen(out, b.auswahlbild);
    int32Anhaengen(out, b.statusbild);
    int32Anhaengen(out, b.overlay);
    int32Anhaengen(out, 0); // node data
    int32Anhaengen(out, knoten.kinderzahl());
    out.append(char(text.size()));
    out.append(text);
}

class Leser
{
public:
    explicit Leser(const QByteArray &daten) : m_daten(daten) {}

    qint32 int32()
    {
        brauche(4);
        const qint32 wert = qFromLittleEndian<qint32>(m_daten.constData() + m_pos);
        m_pos += 4;
        return wert;
    }
    quint8 byte()
    {
        brauche(1);
        return quint8(m_daten.at(m_pos++));
    }
    QByteArray bytes(qsizetype anzahl)
    {
        brauche(anzahl);
        const QByteArray teil = m_daten.mid(m_pos, anzahl);
        m_pos += anzahl;
        return teil;
    }
    void ueberspringen(qsizetype anzahl)
    {
        brauche(anzahl);
        m_pos += anzahl;
    }

private:
    void brauche(qsizetype anzahl) const
    {
        // Compares with the bytes left instead of adding to m_pos, so the sum cannot overflow; a
        // short buffer gives the read-error message.
        if (anzahl > m_daten.size() - m_pos)
            throw QzError(streamReadErrorMessage());
    }

    // Holds a reference, so the byte array must outlive the reader, as it does in
    // knotenlisteLesen.
    const QByteArray &m_daten;
    qsizetype m_pos = 0;
};

// One record; returns the node and the number of its children.
std::pair<std::unique_ptr<MenueKnoten>, qint32> knotenLesen(Leser &leser)
{
    const qint32 groesse = leser.int32();
    KnotenBilder bilder;
    bilder.bild = leser.int32();
    bilder.auswahlbild = leser.int32();
    bilder.statusbild = leser.int32();
    bilder.overlay = leser.int32();
    (void)leser.int32(); // node data
    const qint32 kinder = leser.int32();
    const quint8 laenge = leser.byte();
    // The size must cover the header and the text so that the skip below is not negative; a
    // negative child count is a format error.
    if (kinder < 0 || groesse < kKopfgroesse + laenge)
        throw QzError(invalidStreamFormatMessage());
    auto knoten = std::make_unique<MenueKnoten>();
    knoten->setText(fromAnsi(leser.bytes(laenge)));
    knoten->setBilder(bilder);
    // Until the entry file gives it one, a node owns an entry of start values
    // described by its text.
    Menueeintrag eintrag;
    eintrag.setText(MenueFeld::Beschreibung, knoten->text());
    knoten->setEintrag(eintrag);
    // Skips any bytes a record carries beyond its text; a size of 30 with a 5-byte text skips
    // nothing.
    leser.ueberspringen(groesse - kKopfgroesse - laenge);
    return {std::move(knoten), kinder};
}

} // namespace

QByteArray knotenlisteBytes(const MenueModell &modell)
{
    QByteArray out;
    // Writes the root count first, then every node in preorder; the reader restores the nesting
    // from each record's child count.
    int32Anhaengen(out, modell.wurzelzahl());
    for (const MenueKnoten *knoten : modell.vorordnung())
        knotenSchreiben(out, *knoten);
    return out;
}

MenueKnotenListe knotenlisteLesen(const QByteArray &daten)
{
    Leser leser(daten);
    const qint32 wurzelzahl = leser.int32();
    if (wurzelzahl < 0)
        throw QzError(invalidStreamFormatMessage());
    MenueKnotenListe wurzeln;
    // Each open level: its node (nullptr for the top level) and the children still to read.
    struct Ebene
    {
        MenueKnoten *knoten;
        qint32 offen;
    };
    // Starts with one level for the roots; each record read becomes the next child of the
    // innermost level that still expects children.
    std::vector<Ebene> ebenen{{nullptr, wurzelzahl}};
    while (!ebenen.empty()) {
        // A finished level is dropped, which returns to its parent's remaining children; the loop
        // ends once the roots' level is done.
        if (ebenen.back().offen == 0) {
            ebenen.pop_back();
            continue;
        }
        --ebenen.back().offen;
        // Example: with one root A that has leaves B and C, A is read and {A, 2} is pushed, B and
        // C are attached to A, and then both levels are popped.
        auto [knoten, kinder] = knotenLesen(leser);
        MenueKnoten *eltern = ebenen.back().knoten;
        // The raw pointer is taken before the move, because the new level must name the node after
        // ownership has passed to its parent or to the root list.
        MenueKnoten *neu = knoten.get();
        if (eltern) {
            eltern->kindAnhaengen(std::move(knoten));
        } else {
            wurzeln.push_back(std::move(knoten));
        }
        if (kinder > 0) {
            // Limits the depth of the stack to the stream's nesting limit.
            if (int(ebenen.size()) > kMaxStreamNesting)
                throw QzError(invalidStreamFormatMessage());
            ebenen.push_back({neu, kinder});
        }
    }
    return wurzeln;
}

QByteArray baumdateiBytes(const MenueModell &modell)
{
    StreamObject wurzel;
    wurzel.className = QStringLiteral("TTreeView");
    wurzel.name = QStringLiteral("TreeView1");
    const Baumansicht &a = modell.ansicht();
    wurzel.add(QStringLiteral("Left"), StreamValue::integer(a.left));
    wurzel.add(QStringLiteral("Top"), StreamValue::integer(a.top));
    wurzel.add(QStringLiteral("Width"), StreamValue::integer(a.width));
    wurzel.add(QStringLiteral("Height"), StreamValue::integer(a.height));
    wurzel.add(QStringLiteral("Align"), StreamValue::identifier(QStringLiteral("alClient")));
    wurzel.add(QStringLiteral("DragMode"), StreamValue::identifier(QStringLiteral("dmAutomatic")));
    wurzel.add(QStringLiteral("HideSelection"), StreamValue::boolean(false));
    wurzel.add(QStringLiteral("Indent"), StreamValue::integer(19));
    wurzel.add(QStringLiteral("ReadOnly"), StreamValue::boolean(true));
    wurzel.add(QStringLiteral("TabOrder"), StreamValue::integer(0));
    // An empty model writes no Items.Data, so reading its file sets no roots.
    if (!modell.istLeer())
        wurzel.add(QStringLiteral("Items.Data"), StreamValue::binary(knotenlisteBytes(modell)));
    return componentStreamBytes(wurzel);
}

namespace {

class BaumSink : public StreamSink
{
public:
    explicit BaumSink(Menuebaum &baum) : m_baum(baum) {}

    void setProperty(const QString &name, const StreamValue &value) override
    {
        Baumansicht &a = m_baum.ansicht;
        if (name == QLatin1String("Left"))
            a.left = value.toInt32();
        else if (name == QLatin1String("Top"))
            a.top = value.toInt32();
        else if (name == QLatin1String("Width"))
            a.width = value.toInt32();
        else if (name == QLatin1String("Height"))
            a.height = value.toInt32();
        else if (name == QLatin1String("Items.Data")) {
            if (value.tag() != StreamTag::Binary)
                throw QzError(invalidPropertyValueMessage());
            m_baum.wurzeln = knotenlisteLesen(value.bytes());
        }
        // Other properties of the tree view (written by other means) are ignored.
    }
    std::unique_ptr<StreamSink> beginChild(const StreamObjectHeader &) override { return nullptr; }
    void endChild(std::unique_ptr<StreamSink>) override {}

private:
    Menuebaum &m_baum;
};

} // namespace

Menuebaum baumdateiLesen(const QByteArray &dateiBytes)
{
    Menuebaum baum;
    BaumSink sink(baum);
    // baum is filled through the sink during this call and returned afterwards.
    readComponentStream(dateiBytes, sink);
    return baum;
}
