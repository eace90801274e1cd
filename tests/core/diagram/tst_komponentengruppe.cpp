/*
 * Tests copying, cutting and pasting groups of blocks. KomponentenGruppe::kodieren turns chosen
 * blocks of a DiagrammDokument into bytes, and dekodieren turns bytes back into a group or throws
 * QzError. DiagrammDokument::einfuegen adds a decoded group under new names and with its wires
 * rebuilt. Several tests build the same four-block diagram with beispiel and pick blocks by name
 * with bloecke. Pastes and cuts are checked through the document's undo stack.
 * Einfuegeposition::versatz, which picks where a paste lands, and DiagrammInteraktion, which
 * decides what a copy takes, are tested on their own.
 */
#include "core/diagram/diagrammdokument.h"
#include "core/diagram/diagramminteraktion.h"
#include "core/diagram/einfuegeposition.h"
#include "core/diagram/komponentengruppe.h"
#include "core/diagram/komponentestream.h"
#include "core/diagram/diagramstream.h"
#include "core/stream/streamwriter.h"
#include "core/text/qzerror.h"
#include "diagrammbau.h"

#include <QMimeData>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

namespace {

// X feeds A from outside; A feeds B, B feeds C, A feeds C too.
//   ID1 = X, ID2 = A, ID3 = B, ID4 = C
void beispiel(DiagrammDokument &dok)
{
    // Builds the four blocks described above; the paste test later expects A's 3 and 7 back as its
    // index and parameter number.
    diagrammBauen(dok, "ID1 F_X 0 0 | ID2 F_A 3 7 ID1 ~ | ID3 F_B 0 0 ID2 | ID4 F_C 0 0 ID3 ID2");
    // Blocks are laid out 50 apart in list order, each 34 by 54, so ID1 to ID4 sit at (10,110),
    // (60,160), (110,210) and (160,260). The bounding boxes and paste positions expected below all
    // follow from these.
    int x = 10;
    for (TKomponente *k : dok.komponenten()) {
        k->setPosition(x, 100 + x);
        k->setWidth(34);
        k->setHeight(54);
        k->setViasice(10);
        x += 50;
    }
    // A gets non-default text fields, two input descriptions, a picture with one blue pixel and a
    // popup menu, so a copy that drops any of them fails a later comparison.
    TKomponente *a = dok.findKomponente("ID2");
    a->setBeschreibung(QString::fromUtf8("Größer"));
    a->setText("frei");
    a->setParameter(true);
    a->setEingangBeschreibung(1, "links");
    a->setEingangBeschreibung(2, "rechts");
    a->setBitmapdatei("und.bmp");
    QImage bild(32, 32, QImage::Format_RGB32);
    bild.fill(Qt::red);
    bild.setPixel(3, 4, qRgb(0, 0, 255));
    a->setBild(bild);
    a->setPopupMenu(TKomponente::KomponentenMenue);
}

// Keeps the order and any duplicates of the list, which the cut test uses to name a block twice.
QList<TKomponente *> bloecke(const DiagrammDokument &dok, const QStringList &namen)
{
    QList<TKomponente *> result;
    for (const QString &name : namen)
        result.append(dok.findKomponente(name));
    return result;
}

// Lets the damaged-data rows encode hand-built group trees that kodieren would not produce.
QByteArray gruppenBytes(const StreamObject &root)
{
    return componentStreamBytes(root);
}

// Root of a hand-made group with no children yet; left like this it is the "no blocks" row.
StreamObject gruppenWurzel()
{
    StreamObject root;
    root.className = "TKomponentenGruppe";
    root.name = "Gruppe";
    root.add("Herkunft", StreamValue::string("x"));
    return root;
}

// Serialises a default block with only its name and left set, giving a valid child that each
// damaged row spoils in one way.
StreamObject block(const QString &name, int left = 0)
{
    TKomponente k;
    k.setName(name);
    k.setLeft(left);
    return KomponenteStream::schreiben(k);
}

// Every field of a block that a copy must keep: all but its name, its
// position, its wires and the state of the moment (selection, drag).
QStringList felder(const TKomponente &k)
{
    QStringList f{QString::number(k.tag()), QString::number(k.width()), QString::number(k.height()),
                  QString::number(k.cursor()), k.hint(), QString::number(k.showHint()),
                  QString::number(k.dragCursor()), QString::number(int(k.dragMode())), k.popupMenu(), k.text(),
                  QString::number(k.viasice()), QString::number(k.eingangszahl()), k.funktionsaufruf(),
                  QString::number(k.index()), QString::number(k.parameternummer()), QString::number(k.parameter()),
                  k.beschreibung(), k.indexbezeichnung(), QString::number(k.indexMax()), QString::number(k.indexMin()),
                  QString::number(k.eingangszahlMax()), QString::number(k.eingangszahlMin()), k.bitmapdatei()};
    // Slot 0 is included along with 1 to MaxEingaenge, so a description at any slot index the type
    // allows must survive a copy.
    for (int slot = 0; slot <= TKomponente::MaxEingaenge; ++slot)
        f << k.eingangBeschreibung(slot);
    return f;
}

} // namespace

class TstKomponentengruppe : public QObject
{
    Q_OBJECT
private slots:
    // Encodes C, A and B out of order, decodes them, and checks that the group reads back A, B, C
    // with A's whole stream form and picture intact.
    void groupKeepsFieldsPicturesAndOwnedOrder()
    {
        DiagrammDokument dok;
        beispiel(dok);
        // The list order does not matter: the group keeps the owned order.
        const QByteArray bytes = KomponentenGruppe::kodieren(dok, bloecke(dok, {"ID4", "ID2", "ID3"}));
        const KomponentenGruppe gruppe = KomponentenGruppe::dekodieren(bytes);
        // The origin must be the source document's kennung; the paste tests depend on the same and
        // another document behaving differently.
        QCOMPARE(gruppe.herkunft, dok.kennung());
        QCOMPARE(int(gruppe.komponenten.size()), 3);
        QStringList namen;
        for (const auto &k : gruppe.komponenten)
            namen << k->name();
        QCOMPARE(namen, (QStringList{"ID2", "ID3", "ID4"}));
        const TKomponente &a = *gruppe.komponenten.front();
        const TKomponente &original = *dok.findKomponente("ID2");
        // Comparing stream forms covers every stored field at once. A decoded block still has its
        // original name and position; renaming and offset happen only on paste.
        QCOMPARE(KomponenteStream::schreiben(a), KomponenteStream::schreiben(original));
        QCOMPARE(a.bild().size(), QSize(32, 32));
        // (3,4) is the one blue pixel and (0,0) the red fill, so a picture that is flipped, scaled
        // or replaced by a blank one fails.
        QCOMPARE(a.bild().pixel(3, 4), qRgb(0, 0, 255));
        QCOMPARE(a.bild().pixel(0, 0), qRgb(255, 0, 0));
        QCOMPARE(a.popupMenu(), TKomponente::KomponentenMenue);
        // C never got a picture, so A's picture must not spread to other members.
        QVERIFY(gruppe.komponenten.back()->bild().isNull());
        // Bounding box of A, B and C: left 60 and top 160; the right edge is 160+34 = 194, giving
        // width 134, and the bottom is 260+54 = 314, giving height 154.
        QCOMPARE(gruppe.umriss(), QRect(60, 160, 134, 54 + 100));
    }

    // A copy comes back with every field, also those a file leaves out (a
    // size of 65, the stream default) or does not store at all.
    void copyKeepsEveryField_data()
    {
        QTest::addColumn<QSize>("groesse");
        // 65 is the stream default, so these rows cover sizes a file leaves out, which the copy
        // must still restore.
        QTest::newRow("65 x 65") << QSize(65, 65);
        QTest::newRow("65 wide") << QSize(65, 54);
        QTest::newRow("65 high") << QSize(34, 65);
        QTest::newRow("other") << QSize(80, 21);
    }
    void copyKeepsEveryField()
    {
        QFETCH(QSize, groesse);
        DiagrammDokument dok;
        TKomponente *k = dok.neueKomponente("ID1");
        k->setPosition(30, 40);
        k->setWidth(groesse.width());
        k->setHeight(groesse.height());
        k->setTag(5);
        k->setCursor(TKomponente::crHandPoint);
        k->setHint("Hinweis");
        k->setShowHint(false);
        k->setDragCursor(TKomponente::crDefault);
        k->setDragMode(TKomponente::DragMode::Automatic);
        k->setPopupMenu(TKomponente::KomponentenMenue);
        k->setText("frei");
        k->setViasice(7.5);
        k->setEingangszahl(2);
        k->setFunktionsaufruf("F_Zeit.bas");
        k->setIndex(-4);
        k->setParameternummer(12);
        k->setParameter(true);
        k->setBeschreibung(QString::fromUtf8("Verzögerung"));
        k->setEingangBeschreibung(1, "Start");
        k->setEingangBeschreibung(2, "Halt");
        k->setIndexbezeichnung("Sekunden");
        k->setIndexMax(600);
        k->setIndexMin(1);
        k->setEingangszahlMax(2);
        k->setEingangszahlMin(2);
        k->setBitmapdatei("zeit.bmp");
        // Guards the test itself. If every field set here equalled a default block's, the
        // comparison below could pass even with a copy that resets fields.
        QVERIFY(felder(*k) != felder(TKomponente()));

        // Round trip through bytes, then a paste into the same document with offset (20,20).
        const QList<TKomponente *> neu =
            dok.einfuegen(KomponentenGruppe::dekodieren(KomponentenGruppe::kodieren(dok, {k})), QPoint(20, 20));
        QCOMPARE(neu.size(), 1);
        QCOMPARE(felder(*neu.first()), felder(*k));
        // ID1 is held by the original, so the copy gets the next free name.
        QCOMPARE(neu.first()->name(), QStringLiteral("ID2"));
        // Original position (30,40) plus the offset (20,20).
        QCOMPARE(QPoint(neu.first()->left(), neu.first()->top()), QPoint(50, 60));
    }

    void clipboardDataHoldsBytesAndTheDumpText()
    {
        DiagrammDokument dok;
        beispiel(dok);
        // unique_ptr takes ownership of the QMimeData that the call returns.
        std::unique_ptr<QMimeData> daten(KomponentenGruppe::mimeDaten(dok, bloecke(dok, {"ID3"})));
        // The binary payload under MimeTyp must equal, byte for byte, what kodieren gives for the
        // same blocks.
        QCOMPARE(daten->data(KomponentenGruppe::MimeTyp), KomponentenGruppe::kodieren(dok, bloecke(dok, {"ID3"})));
        const QString text = daten->text();
        // The text form is an indented object dump: the group at the top, the block two spaces in
        // and its properties four.
        QVERIFY(text.startsWith("object Gruppe: TKomponentenGruppe\n"));
        QVERIFY(text.contains("  object ID3: TKomponente\n"));
        QVERIFY(text.contains("    _Funktionsaufruf = 'F_B'\n"));
        // Only the chosen block appears; blocks wired to it are not pulled in.
        QVERIFY(!text.contains("ID2: TKomponente"));
    }

    void pasteRenamesAndRewires_data()
    {
        QTest::addColumn<QString>("ziel");
        // Each expected string gives a pasted block's name, position and input sources, with ~ for
        // an unconnected input. In the same diagram, names go on from ID5 after ID4 and A keeps
        // its input from X (ID1).
        QTest::addColumn<QStringList>("erwartet");
        // Copied A, B, C at (60,160), (110,210), (160,260); offset one step.
        QTest::newRow("same diagram: outside source kept")
            << "gleich" << QStringList{"ID5@80,180:ID1,~", "ID6@130,230:ID5", "ID7@180,280:ID6,ID5"};
        // In an empty other document, names restart at ID1 and A's input from X, which lies
        // outside the group, is left unconnected, while the inner wires follow the new names.
        QTest::newRow("other diagram: outside source unconnected")
            << "leer" << QStringList{"ID1@80,180:~,~", "ID2@130,230:ID1", "ID3@180,280:ID2,ID1"};
        // The other document has a block named ID1, yet A's outside input is not wired to it, and
        // the first copy starts at ID2.
        QTest::newRow("other diagram with a block named like the source")
            << "fremd" << QStringList{"ID2@80,180:~,~", "ID3@130,230:ID2", "ID4@180,280:ID3,ID2"};
        // X is renamed to Quelle, which frees ID1. A takes ID1 and its input stays unconnected,
        // while B and C take ID5 and ID6 because ID2 to ID4 are still in use.
        QTest::newRow("same diagram, source renamed since")
            << "umbenannt" << QStringList{"ID1@80,180:~,~", "ID5@130,230:ID1", "ID6@180,280:ID5,ID1"};
    }
    void pasteRenamesAndRewires()
    {
        QFETCH(QString, ziel);
        QFETCH(QStringList, erwartet);
        DiagrammDokument quelle;
        beispiel(quelle);
        // Encoded once, before any target is prepared, so in the umbenannt row the renaming
        // happens after the copy.
        const QByteArray bytes = KomponentenGruppe::kodieren(quelle, bloecke(quelle, {"ID2", "ID3", "ID4"}));
        DiagrammDokument anderes;
        DiagrammDokument *dok = &quelle;
        if (ziel == "leer") {
            dok = &anderes;
        } else if (ziel == "fremd") {
            dok = &anderes;
            anderes.neueKomponente("ID1");
        } else if (ziel == "umbenannt") {
            quelle.umbenennen(quelle.findKomponente("ID1"), "Quelle");
        }
        // Counts the blocks first so the new ones can be found at the end of both lists.
        const qsizetype vorher = dok->komponenten().size();
        const QList<TKomponente *> neu = dok->einfuegen(KomponentenGruppe::dekodieren(bytes), QPoint(20, 20));
        QCOMPARE(beschreiben(neu), erwartet);
        // Pasted blocks are appended in group order, both to the block list and to the drawing
        // order.
        QCOMPARE(dok->komponenten().mid(vorher), neu);
        QCOMPARE(dok->zeichenreihenfolge().mid(vorher), neu);
        // Fields and pictures come along.
        QCOMPARE(neu.first()->beschreibung(), QString::fromUtf8("Größer"));
        // These are the numbers beispiel gives A.
        QCOMPARE(neu.first()->index(), 3);
        QCOMPARE(neu.first()->parameternummer(), 7);
        QCOMPARE(neu.first()->eingangBeschreibung(2), QStringLiteral("rechts"));
        QCOMPARE(neu.first()->bild().pixel(3, 4), qRgb(0, 0, 255));
        QCOMPARE(neu.first()->bitmapdatei(), QStringLiteral("und.bmp"));
        // The wires between pasted blocks are drawn.
        int innen = 0;
        // Counts wires with both ends among the pasted blocks: A to B, B to C and A to C make 3.
        // The kept wire from X in the same-document row is not counted.
        for (const DiagrammDokument::Draht &d : dok->draehte())
            innen += neu.contains(d.quelle) && neu.contains(d.ziel);
        QCOMPARE(innen, 3);
    }

    void pastingTwiceGivesIndependentCopiesEachOneStep()
    {
        DiagrammDokument dok;
        beispiel(dok);
        // Copies only B and C. A stays outside the group and, because this is the same document,
        // remains their source.
        const QByteArray bytes = KomponentenGruppe::kodieren(dok, bloecke(dok, {"ID3", "ID4"}));
        const QStringList original = beschreiben(dok.komponenten());
        const QList<TKomponente *> erste = dok.einfuegen(KomponentenGruppe::dekodieren(bytes), QPoint(20, 20));
        // Offsets are passed explicitly here, so B lands at 110+20 and then at 110+40.
        const QList<TKomponente *> zweite = dok.einfuegen(KomponentenGruppe::dekodieren(bytes), QPoint(40, 40));
        // B's outside source (A, ID2) stays; C follows its own copy of B.
        QCOMPARE(beschreiben(erste), (QStringList{"ID5@130,230:ID2", "ID6@180,280:ID5,ID2"}));
        QCOMPARE(beschreiben(zweite), (QStringList{"ID7@150,250:ID2", "ID8@200,300:ID7,ID2"}));
        // Each paste is exactly one undo step.
        QCOMPARE(dok.undoStack().count(), 2);
        QCOMPARE(dok.undoStack().undoText(), QStringLiteral("Einfügen"));
        dok.undoStack().undo();
        // Undoing the second paste removes only its two blocks.
        QCOMPARE(beschreiben(dok.komponenten()), original + beschreiben(erste));
        dok.undoStack().undo();
        QCOMPARE(beschreiben(dok.komponenten()), original);
        // A name taken by an undone paste is no longer found.
        QVERIFY(!dok.findKomponente("ID5"));
        dok.undoStack().redo();
        dok.undoStack().redo();
        // Redo brings back the very same block objects, in order, after the four originals.
        QCOMPARE(dok.komponenten().mid(4), erste + zweite);
    }

    void cutDeletesTheGroupInOneStepUnlessItFeedsAnOutsideBlock_data()
    {
        // geloescht says whether gruppeLoeschen removes the group. It refuses when a group block
        // feeds a block left outside; wires coming in from outside do not stop it.
        QTest::addColumn<QStringList>("gruppe");
        QTest::addColumn<bool>("geloescht");
        QTest::newRow("wires only inside and from outside") << QStringList{"ID2", "ID3", "ID4"} << true;
        QTest::newRow("last block of a chain") << QStringList{"ID4"} << true;
        // ID4 is named twice, so three distinct blocks go and one is left.
        QTest::newRow("named twice, against the list's order") << QStringList{"ID4", "ID2", "ID4", "ID3"} << true;
        // B and A both feed C, which stays outside the group.
        QTest::newRow("B feeds C outside") << QStringList{"ID2", "ID3"} << false;
        QTest::newRow("X feeds A outside") << QStringList{"ID1"} << false;
    }
    void cutDeletesTheGroupInOneStepUnlessItFeedsAnOutsideBlock()
    {
        QFETCH(QStringList, gruppe);
        QFETCH(bool, geloescht);
        DiagrammDokument dok;
        beispiel(dok);
        // Snapshot of the whole diagram stream, compared after undo.
        const StreamObject vorher = diagramStreamObject(dok);
        const DiagrammDokument::Loeschergebnis ergebnis = dok.gruppeLoeschen(bloecke(dok, gruppe));
        QCOMPARE(ergebnis, geloescht ? DiagrammDokument::Loeschergebnis::Geloescht
                                     : DiagrammDokument::Loeschergebnis::NochVerbunden);
        // Duplicates count once: {ID4, ID2, ID4, ID3} removes 3 of the 4 blocks and leaves 1.
        const qsizetype verschiedene = QSet<QString>(gruppe.cbegin(), gruppe.cend()).size();
        QCOMPARE(dok.komponenten().size(), geloescht ? 4 - verschiedene : 4);
        for (const QString &name : gruppe)
            QCOMPARE(dok.findKomponente(name) == nullptr, geloescht);
        // A refused cut changes nothing and pushes no undo step; a completed cut pushes exactly
        // one.
        QCOMPARE(dok.undoStack().count(), geloescht ? 1 : 0);
        if (!geloescht)
            return;
        QCOMPARE(dok.undoStack().undoText(), QStringLiteral("Ausschneiden"));
        dok.undoStack().undo();
        // Undo must restore blocks, fields and wires so that the stream form equals the snapshot.
        QCOMPARE(diagramStreamObject(dok), vorher);
    }

    void damagedDataIsRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        DiagrammDokument dok;
        beispiel(dok);
        // Valid bytes, which the "cut short" row truncates.
        const QByteArray gut = KomponentenGruppe::kodieren(dok, bloecke(dok, {"ID2", "ID3"}));
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("text") << QByteArray("object ID1: TKomponente\nend\n");
        // Half of valid data breaks off mid-stream.
        QTest::newRow("cut short") << gut.left(gut.size() / 2);
        // A whole diagram is valid stream data but not a group.
        QTest::newRow("a diagram file") << diagramBytes(dok);
        StreamObject leer = gruppenWurzel();
        QTest::newRow("no blocks") << gruppenBytes(leer);
        StreamObject fremd = gruppenWurzel();
        fremd.children << block("ID1");
        // A child whose class is not TKomponente, among the blocks.
        fremd.children.last().className = "TMemo";
        QTest::newRow("foreign child") << gruppenBytes(fremd);
        StreamObject namenlos = gruppenWurzel();
        namenlos.children << block("");
        QTest::newRow("block without name") << gruppenBytes(namenlos);
        StreamObject weit = gruppenWurzel();
        // A left close to INT_MAX is refused as a position, although it fits in an int.
        weit.children << block("ID1", 2147483000);
        QTest::newRow("position beyond any window") << gruppenBytes(weit);
        StreamObject zaehlung = gruppenWurzel();
        zaehlung.children << block("ID1");
        // Replaces the value of the block's last written property with integer 9.
        zaehlung.children.last().properties.last().value = StreamValue::integer(9);
        QTest::newRow("bad property value") << gruppenBytes(zaehlung);
        StreamObject schranke = gruppenWurzel();
        schranke.children << block("ID1");
        // Input counts are bounded by eight, so an upper bound of 9 is refused.
        schranke.children.last().add("EingangszahlMax", StreamValue::integer(9));
        QTest::newRow("input count bound beyond eight") << gruppenBytes(schranke);
        // Pictures travel in a TBilder child, one binary property per block name. Both an empty
        // image and one that does not decode are refused.
        for (const QByteArray &daten : {QByteArray("kein Bild"), QByteArray()}) {
            StreamObject bild = gruppenWurzel();
            bild.children << block("ID1");
            StreamObject bilder;
            bilder.className = "TBilder";
            bilder.add("ID1", StreamValue::binary(daten));
            bild.children << bilder;
            QTest::newRow(daten.isEmpty() ? "empty picture" : "picture that does not decode") << gruppenBytes(bild);
        }
    }
    void damagedDataIsRefused()
    {
        QFETCH(QByteArray, bytes);
        // Every row must fail with a QzError instead of yielding a partial group.
        QVERIFY_THROWS_EXCEPTION(QzError, KomponentenGruppe::dekodieren(bytes));
    }

    void aPictureFileNameIsNeverLookedUp()
    {
        // A name in the data must not reach the files: the block keeps the
        // picture of the data (none here), even where the name exists.
        QTemporaryDir dir;
        // Creates a real image file at the path the data will name.
        QImage(4, 4, QImage::Format_RGB32).save(dir.filePath("da.bmp"));
        StreamObject root = gruppenWurzel();
        root.children << block("ID1");
        // Points the block's _Bitmapdatei at that file.
        for (StreamProperty &p : root.children.last().properties)
            if (p.name == "_Bitmapdatei")
                p.value = StreamValue::string(dir.filePath("da.bmp"));
        const KomponentenGruppe gruppe = KomponentenGruppe::dekodieren(gruppenBytes(root));
        // The name is kept as text, but no picture is loaded from it.
        QCOMPARE(gruppe.komponenten.front()->bitmapdatei(), dir.filePath("da.bmp"));
        QVERIFY(gruppe.komponenten.front()->bild().isNull());
    }

    void placement_data()
    {
        QTest::addColumn<QRect>("umriss");
        // belegt lists block corners already in the target and versatz is the shift expected for
        // the group. maus is the mouse point, (-1,-1) meaning none, and sichtbar is the visible
        // area, empty meaning no limit.
        QTest::addColumn<QList<QPoint>>("belegt");
        QTest::addColumn<QPoint>("maus");
        QTest::addColumn<QRect>("sichtbar");
        QTest::addColumn<QPoint>("versatz");
        const QRect umriss(100, 50, 84, 104); // blocks at (100,50) and (150,100)
        const QRect gross(0, 0, 1000, 1000);
        const QPoint keine(-1, -1);
        // Only the group's own corners are taken, so one step of 20 is enough.
        QTest::newRow("one step") << umriss << QList<QPoint>{{100, 50}, {150, 100}} << keine << gross << QPoint(20, 20);
        // (120,70) is where one step would put the group's first corner, so the group moves a
        // second step, to 40.
        QTest::newRow("a copy already there") << umriss << QList<QPoint>{{100, 50}, {120, 70}} << keine << gross
                                             << QPoint(40, 40);
        QTest::newRow("no limit") << umriss << QList<QPoint>{} << keine << QRect() << QPoint(20, 20);
        // The group's top-left goes to the mouse: (300,310) minus (100,50).
        QTest::newRow("at the mouse") << umriss << QList<QPoint>{} << QPoint(300, 310) << gross << QPoint(200, 260);
        // At the mouse, the right edge would be 980+84. Clamping it to 1000 gives left 916, an
        // offset of 916-100, and the top follows the mouse to y 10, an offset of -40.
        QTest::newRow("mouse near the right edge")
            << umriss << QList<QPoint>{} << QPoint(980, 10) << gross << QPoint(1000 - 84 - 100, -40);
        // One step would put the group at (120,70), outside the view, so it is moved until its
        // top-left is the view's (400,300).
        QTest::newRow("pushed into the scrolled view")
            << umriss << QList<QPoint>{} << keine << QRect(400, 300, 200, 200) << QPoint(300, 250);
        // An 84 by 104 group cannot fit a 50 by 50 view, so its top-left is shown at (0,0).
        QTest::newRow("larger than the view: top-left shown")
            << umriss << QList<QPoint>{} << keine << QRect(0, 0, 50, 50) << QPoint(-100, -50);
        // One step from (-30,-30) would give (-10,-10); the result is clamped to (0,0), an offset
        // of (30,30).
        QTest::newRow("never negative") << QRect(-30, -30, 34, 54) << QList<QPoint>{} << keine << QRect()
                                        << QPoint(30, 30);
    }
    void placement()
    {
        QFETCH(QRect, umriss);
        QFETCH(QList<QPoint>, belegt);
        QFETCH(QPoint, maus);
        QFETCH(QRect, sichtbar);
        QFETCH(QPoint, versatz);
        // Two-block group: the umriss corner plus a block 50 down and to the right, matching the
        // occupied corners of the one-step row.
        const QList<QPoint> gruppe{umriss.topLeft(), umriss.topLeft() + QPoint(50, 50)};
        const std::optional<QPoint> mausOpt = maus == QPoint(-1, -1) ? std::nullopt : std::optional<QPoint>(maus);
        QCOMPARE(Einfuegeposition::versatz(umriss, gruppe, belegt, mausOpt, sichtbar), versatz);
    }

    void copyTakesTheSelectionElseThePressedBlock()
    {
        DiagrammDokument dok;
        beispiel(dok);
        DiagrammInteraktion ia(dok);
        // Nothing has been pressed or selected, so a copy has nothing to take.
        QVERIFY(ia.gruppe().isEmpty());
        ia.gedrueckt(dok.findKomponente("ID3"), 17, 27, false);
        QCOMPARE(ia.gruppe(), bloecke(dok, {"ID3"}));
        // Clicking the background still leaves the pressed block as what a copy takes.
        ia.hintergrundGeklickt();
        QCOMPARE(ia.gruppe(), bloecke(dok, {"ID3"})); // the pressed block
        ia.gedrueckt(dok.findKomponente("ID4"), 17, 27, true);
        ia.gedrueckt(dok.findKomponente("ID1"), 17, 27, true);
        // The two presses with true give X and C, in document order rather than press order, and B
        // is no longer among them.
        QCOMPARE(ia.gruppe(), bloecke(dok, {"ID1", "ID4"}));
        ia.auswaehlen(bloecke(dok, {"ID2", "ID3"}));
        // auswaehlen replaces the selection with the blocks given.
        QCOMPARE(ia.ausgewaehlte(), bloecke(dok, {"ID2", "ID3"}));
    }
};

QTEST_GUILESS_MAIN(TstKomponentengruppe)
#include "tst_komponentengruppe.moc"
