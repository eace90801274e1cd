/*
 * Tests reading and writing diagram files in the component stream format. It checks byte-for-byte
 * round trips of fixture files, the exact properties and bytes written for a component, input
 * lists that follow the input count, NaN payloads that survive, the caption's string form, the
 * hidden memo of a new window, unique root names, the error text for each invalid property,
 * picture loading and its error list, reads that fail partway, resolving references, and file
 * input and output. Many tests build a StreamObject tree with diagramStreamObject, change one
 * property, turn it into bytes with componentStreamBytes and read it back with readDiagramBytes.
 * memoEntfernen is called on the target first, so that a memo after the read can only come from
 * the stream.
 */
#include "core/diagram/diagrammdokument.h"
#include "core/diagram/diagramstream.h"
#include "core/diagram/komponentestream.h"
#include "core/diagram/textmemo.h"
#include "core/diagram/tkomponente.h"
#include "core/stream/streamreader.h"
#include "core/stream/streamwriter.h"
#include "core/text/qzerror.h"
#include "core/text/textfile.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "errortext.h"

#include <bit>
#include <functional>

// Lets the StreamValue data columns go through QTest's QVariant-based test data.
Q_DECLARE_METATYPE(StreamValue)

namespace {

QString fixture(const QString &name)
{
    // QZ_TEST_DATA is joined to "/" by literal concatenation, and the name is appended.
    return QStringLiteral(QZ_TEST_DATA "/") + name;
}


} // namespace

class TstDiagramStream : public QObject
{
    Q_OBJECT
private slots:
    void fixtureReadsAndWritesTheSameBytes()
    {
        const QByteArray bytes = readFileBytes(fixture("diagram/ampel.QZ1"));
        QTemporaryDir pictures;
        DiagrammDokument doc;
        // Without the default memo, the document holds only what the file holds; the check that
        // memo() is null depends on this.
        doc.memoEntfernen();
        readDiagramBytes(bytes, doc, pictures.path() + "/");
        // Equal bytes show that each property read is written back in the same order and with the
        // same encoding.
        QCOMPARE(diagramBytes(doc), bytes);

        const FensterEigenschaften &f = doc.fenster();
        QCOMPARE(doc.name(), QStringLiteral("MDIChild"));
        QCOMPARE(QRect(f.left, f.top, f.width, f.height), QRect(24, 200, 600, 400));
        QCOMPARE(f.caption, QStringLiteral("C:\\Arbeit\\Ampel.QZ1"));
        QCOMPARE(f.horzScrollBar.position, 15);
        QCOMPARE(f.vertScrollBar.position, 0);
        QCOMPARE(f.windowState, FensterEigenschaften::WindowState::Maximized);
        QCOMPARE(f.helpFile, QStringLiteral("C:\\Programme\\QZRereridizireze\\Hilfe\\QZHELP.HLP"));
        QCOMPARE(doc.memo(), nullptr);

        QCOMPARE(doc.komponenten().size(), 3);
        TKomponente *id1 = doc.findKomponente("ID1");
        TKomponente *id3 = doc.findKomponente("ID3");
        // Components stay in the order the file lists them; ID1 is second.
        QCOMPARE(doc.komponenten().at(1), id1);
        QCOMPARE(id1->eingangszahl(), 1);
        QCOMPARE(id1->eingangQuelle(1), QStringLiteral("ID2"));
        QCOMPARE(id1->eingangBeschreibung(1), QStringLiteral("Wert"));
        QCOMPARE(id1->beschreibung(), QString::fromUtf8("Ausgang äß"));
        QCOMPARE(id1->viasice(), 10.0);
        QCOMPARE(id1->popupMenu(), TKomponente::KomponentenMenue);
        QCOMPARE(id1->dragCursor(), TKomponente::crHandPoint);
        QCOMPARE(id1->bitmapdatei(), QStringLiteral("fehlt.bmp"));
        // The referenced picture file does not exist, so the picture stays null and the read goes
        // on.
        QVERIFY(id1->bild().isNull());
        // Values far outside a visible layout are read and then written back unchanged.
        QCOMPARE(id3->left(), -5);
        QCOMPARE(id3->top(), 40000);
        QCOMPARE(id3->hint().size(), 300);
        QCOMPARE(id3->index(), -200);
        QVERIFY(id3->parameter());
        QCOMPARE(id3->parameternummer(), 2);
        QCOMPARE(id3->tag(), 5);
        QCOMPARE(id3->text(), QStringLiteral("frei"));
        QCOMPARE(id3->eingangQuelle(2), QStringLiteral("ID1"));
        // Fields no file stores keep the constructor's values.
        QCOMPARE(id3->indexbezeichnung(), QStringLiteral("Index"));
        QCOMPARE(id3->eingangszahlMax(), 8);
        // Wires are derived from the input sources read from the file.
        QCOMPARE(doc.draehte().size(), 3);
    }

    void streamHelpersFixturesRoundTrip()
    {
        // That file leaves out the help file and most events, which a window
        // of the design has; start from a window without them.
        const QByteArray bytes = readFileBytes(fixture("stream/diagram.QZ1"));
        DiagrammDokument doc;
        doc.memoEntfernen();
        // A copy of the document's default window with the help file and the events taken out;
        // setFenster puts it back before the read.
        FensterEigenschaften ohne = doc.fenster();
        ohne.helpFile.clear();
        ohne.ereignisse.clear();
        doc.setFenster(ohne);
        // The picture directory does not exist, so no picture is loaded.
        readDiagramBytes(bytes, doc, QStringLiteral("/nirgends/"));
        QCOMPARE(diagramBytes(doc), bytes);
    }

    void writtenComponentMatchesTheWorkedExample()
    {
        DiagrammDokument doc;
        doc.memoEntfernen();
        TKomponente vorlage;
        // One input, so EingangQuelle is written with two strings: slot 0 and slot 1.
        vorlage.setEingangszahl(1);
        TKomponente *id1 = doc.platziereKopie(vorlage);
        TKomponente *id2 = doc.platziereKopie(vorlage);
        id1->setPosition(24, 200);
        doc.verbinden(id1, 1, id2);
        // nachVorne puts ID1 last in the drawing order, and records are written in that order.
        doc.nachVorne(id1);
        const QByteArray bytes = diagramBytes(doc);
        const StreamObject root = readStreamTree(bytes);
        // Two children: the memo was removed, so only the two components are written.
        QCOMPARE(root.children.size(), 2);
        const StreamObject &record = root.children.at(1); // drawing order: ID1 was brought to the front
        QCOMPARE(record.name, QStringLiteral("ID1"));
        QStringList names;
        for (const StreamProperty &p : record.properties)
            names << p.name;
        // The properties are written in this fixed order, including fields the test never set.
        QCOMPARE(names, (QStringList{"Left", "Top", "Width", "Height", "DragCursor", "PopupMenu", "_Viasice",
                                     "_Eingangszahl", "_Index", "_Parameternummer", "_Parameter", "Beschreibung",
                                     "EingangQuelle", "EingangBeschreibung", "_Bitmapdatei"}));
        // A name is its length byte and its characters; values are given in hex.
        auto n = [](const char *text) { return char(qstrlen(text)) + QByteArray(text); };
        auto hex = [](const char *digits) { return QByteArray::fromHex(digits); };
        const QByteArray expected = n("TKomponente") + n("ID1") + n("Left") + hex("02 18") + n("Top")
            + hex("03 C8 00") + n("Width") + hex("02 22") + n("Height") + hex("02 36") + n("DragCursor")
            + hex("07") + n("crHandPoint") + n("PopupMenu") + hex("07") + n("MainForm.PopupMenu1")
            + n("_Viasice") + hex("05 00 00 00 00 00 00 00 A0 02 40") + n("_Eingangszahl") + hex("02 01")
            + n("_Index") + hex("02 00") + n("_Parameternummer") + hex("02 00") + n("_Parameter") + hex("08")
            + n("Beschreibung") + hex("06 00") + n("EingangQuelle") + hex("01 06 00 06") + n("ID2") + hex("00")
            + n("EingangBeschreibung") + hex("01 06 00 00") + n("_Bitmapdatei") + hex("06 00") + hex("00 00");
        // The header comes before the record, so the test looks for the record with contains(); on
        // failure it prints the whole stream in hex.
        QVERIFY2(bytes.contains(expected), bytes.toHex(' ').constData());
    }

    void inputListsFollowTheCount_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("sources");
        QTest::addColumn<QStringList>("written");
        QTest::addColumn<int>("descriptions");
        // The written source list has one more entry than the count, and it starts with an empty
        // slot 0. With 0 inputs it is just {""}; there is one description per input.
        QTest::newRow("0 inputs") << 0 << QStringList{} << QStringList{""} << 0;
        QTest::newRow("3 inputs") << 3 << QStringList{"ID2", "ID5", ""} << QStringList{"", "ID2", "ID5", ""} << 3;
        // Lowering the count to 1 drops the source of slot 2 when writing.
        QTest::newRow("count lowered") << 1 << QStringList{"ID2", "ID5"} << QStringList{"", "ID2"} << 1;
    }
    void inputListsFollowTheCount()
    {
        QFETCH(int, count);
        QFETCH(QStringList, sources);
        QFETCH(QStringList, written);
        QFETCH(int, descriptions);
        TKomponente k;
        k.setName("ID1");
        // The count is raised to 8 first, so that every slot in the row can be set.
        k.setEingangszahl(8);
        for (int i = 0; i < sources.size(); ++i)
            k.setEingangQuelle(i + 1, sources.at(i));
        k.setEingangszahl(count);
        // Builds the record in memory without turning it into bytes.
        const StreamObject record = KomponenteStream::schreiben(k);
        QCOMPARE(record.property("EingangQuelle")->toStringList(), written);
        QCOMPARE(record.property("EingangBeschreibung")->toStringList().size(), descriptions);
    }

    // A block whose _Viasice is a NaN with a payload (quiet or signalling,
    // either sign) is written with the same bytes after every read.
    void nanViasiceKeepsTheFileBytes_data()
    {
        QTest::addColumn<quint64>("bits");
        QTest::newRow("+ leise") << quint64(0x7FF8000000000123);
        QTest::newRow("- leise") << quint64(0xFFFC0000DEADBEEF);
        QTest::newRow("+ signalisierend") << quint64(0x7FF0000000000001);
        QTest::newRow("- signalisierend") << quint64(0xFFF5555555555555);
    }
    void nanViasiceKeepsTheFileBytes()
    {
        QFETCH(quint64, bits);
        DiagrammDokument doc;
        doc.memoEntfernen();
        // bit_cast puts the exact bit pattern into the double, so the payload reaches the writer
        // unchanged.
        doc.neueKomponente(QStringLiteral("ID1"))->setViasice(std::bit_cast<double>(bits));
        const QByteArray bytes = diagramBytes(doc);
        QByteArray wieder = bytes;
        // Two rounds check that the payload is still intact after a read of bytes that were
        // written by this code itself.
        for (int runde = 0; runde < 2; ++runde) {
            DiagrammDokument gelesen;
            gelesen.memoEntfernen();
            readDiagramBytes(wieder, gelesen, QStringLiteral("/nirgends/"));
            QCOMPARE(std::bit_cast<quint64>(gelesen.findKomponente(QStringLiteral("ID1"))->viasice()), bits);
            wieder = diagramBytes(gelesen);
            // Comparing in hex makes a failure message readable.
            QCOMPARE(wieder.toHex(), bytes.toHex());
        }
    }

    void longTitleIsWrittenAsLongString()
    {
        DiagrammDokument doc;
        // A caption of 256 characters needs the long string tag; 255 still fits the short form.
        doc.setCaption(QString(256, QLatin1Char('T')));
        const StreamObject root = readStreamTree(diagramBytes(doc));
        QCOMPARE(root.property("Caption")->tag(), StreamTag::LString);
        doc.setCaption(QString(255, QLatin1Char('T')));
        QCOMPARE(readStreamTree(diagramBytes(doc)).property("Caption")->tag(), StreamTag::String);
    }

    void newWindowKeepsItsHiddenMemo()
    {
        DiagrammDokument neu;
        TKomponente vorlage;
        neu.platziereKopie(vorlage);
        // A new document keeps its default memo, and it is written after the placed component.
        const QByteArray bytes = diagramBytes(neu);
        const StreamObject root = readStreamTree(bytes);
        QCOMPARE(root.children.size(), 2);
        const StreamObject &memo = root.children.at(1);
        QCOMPARE(memo.className, QStringLiteral("TMemo"));
        QCOMPARE(memo.name, QStringLiteral("Memo1"));
        QCOMPARE(memo.property("Visible")->tag(), StreamTag::False);
        QCOMPARE(memo.property("Lines.Strings")->toStringList(), QStringList{"Memo1"});
        QCOMPARE(memo.property("OnChange")->toIdentifier(), QStringLiteral("Memo1Change"));
        QCOMPARE(memo.property("ScrollBars")->toIdentifier(), QStringLiteral("ssBoth"));
        // The hidden memo writes no Align property.
        QCOMPARE(memo.property("Align"), nullptr);

        DiagrammDokument gelesen;
        // The memo is removed before the read, so the memo after it comes from the stream, and it
        // is put last in the owned list.
        gelesen.memoEntfernen();
        readDiagramBytes(bytes, gelesen, QString());
        QVERIFY(gelesen.memo());
        QVERIFY(!gelesen.memo()->visible());
        QCOMPARE(gelesen.memo()->lines(), QStringList{"Memo1"});
        QCOMPARE(gelesen.besitzliste().last(), gelesen.memo());
        QCOMPARE(diagramBytes(gelesen), bytes);
    }

    void memoOfABasicFileRoundTrips()
    {
        DiagrammDokument doc;
        doc.memo()->setLines({"Print 1", "", QString::fromUtf8("' Grüße")});
        // Shown in the client area, the memo writes Align alClient and drops Visible.
        doc.memo()->zeigeImClientbereich();
        FensterEigenschaften f = doc.fenster();
        f.activeControl = "Memo1";
        f.vertScrollBar.position = 40;
        doc.setFenster(f);
        const QByteArray bytes = diagramBytes(doc);
        const StreamObject root = readStreamTree(bytes);
        QCOMPARE(root.property("ActiveControl")->toIdentifier(), QStringLiteral("Memo1"));
        QCOMPARE(root.children.first().property("Align")->toIdentifier(), QStringLiteral("alClient"));
        QCOMPARE(root.children.first().property("Visible"), nullptr);

        DiagrammDokument gelesen;
        gelesen.memoEntfernen();
        readDiagramBytes(bytes, gelesen, QString());
        QCOMPARE(gelesen.memo()->lines(), doc.memo()->lines());
        QCOMPARE(gelesen.memo()->align(), TextMemo::Align::Client);
        QCOMPARE(gelesen.fenster().activeControl, QStringLiteral("Memo1"));
        QCOMPARE(diagramBytes(gelesen), bytes);

        // An empty memo writes no lines and reads back empty.
        doc.memo()->setLines({});
        DiagrammDokument leer;
        leer.memoEntfernen();
        readDiagramBytes(diagramBytes(doc), leer, QString());
        QCOMPARE(leer.memo()->lines(), QStringList{});
    }

    void rootNameIsMadeUnique_data()
    {
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("expected");
        QTest::newRow("free") << QStringList{"MainForm"} << "MDIChild";
        QTest::newRow("taken") << QStringList{"MDIChild"} << "MDIChild_1";
        // Names in use are compared without regard to case. MDIChild and MDIChild_1 are taken, so
        // the suffix counts up to _2.
        QTest::newRow("two taken, other case") << QStringList{"mdichild", "MDICHILD_1"} << "MDIChild_2";
    }
    void rootNameIsMadeUnique()
    {
        QFETCH(QStringList, existing);
        QFETCH(QString, expected);
        DiagrammDokument source;
        DiagrammDokument doc;
        // The fourth argument lists the root names already in use.
        readDiagramBytes(diagramBytes(source), doc, QString(), existing);
        QCOMPARE(doc.name(), expected);
    }

    // Each row replaces or adds one property of the window ("" component) or
    // of component ID1, then reads.
    void failuresOfTheMapping_data()
    {
        QTest::addColumn<bool>("onWindow");
        QTest::addColumn<QString>("property");
        QTest::addColumn<StreamValue>("value");
        QTest::addColumn<QString>("message"); // empty: accepted
        const QString invalid = QStringLiteral("Ungültiger Wert der Eigenschaft");
        const QString missing = QStringLiteral("Eigenschaft existiert nicht");
        // ID1 has two inputs, so EingangQuelle must hold exactly three strings: slot 0 plus two.
        // Two or four strings are rejected.
        QTest::newRow("too few sources") << false << "EingangQuelle" << StreamValue::stringList({"", ""})
                                         << "Fehler beim Lesen von ID1.EingangQuelle: " + invalid;
        QTest::newRow("too many sources") << false << "EingangQuelle" << StreamValue::stringList({"", "", "", ""})
                                          << "Fehler beim Lesen von ID1.EingangQuelle: " + invalid;
        QTest::newRow("too many descriptions") << false << "EingangBeschreibung"
                                               << StreamValue::stringList({"a", "b", "c"})
                                               << "Fehler beim Lesen von ID1.EingangBeschreibung: " + invalid;
        QTest::newRow("sources not strings") << false << "EingangQuelle"
                                             << StreamValue::list({StreamValue::integer(1), StreamValue::integer(2),
                                                                   StreamValue::integer(3)})
                                             << "Fehler beim Lesen von ID1.EingangQuelle: " + invalid;
        // Input counts outside 0..8 are rejected.
        QTest::newRow("9 inputs") << false << "_Eingangszahl" << StreamValue::integer(9)
                                  << "Fehler beim Lesen von ID1._Eingangszahl: " + invalid;
        QTest::newRow("-1 inputs") << false << "_Eingangszahl" << StreamValue::integer(-1)
                                   << "Fehler beim Lesen von ID1._Eingangszahl: " + invalid;
        QTest::newRow("Left as text") << false << "Left" << StreamValue::string("7")
                                      << "Fehler beim Lesen von ID1.Left: " + invalid;
        QTest::newRow("unknown cursor") << false << "Cursor" << StreamValue::identifier("crUnsinn")
                                        << "Fehler beim Lesen von ID1.Cursor: " + invalid;
        // A cursor given as a number is accepted, unlike an unknown identifier.
        QTest::newRow("cursor as number") << false << "Cursor" << StreamValue::integer(-3) << QString();
        QTest::newRow("unknown component property") << false << "Farbe" << StreamValue::integer(1)
                                                    << "Fehler beim Lesen von ID1.Farbe: " + missing;
        // Component events are skipped without an error, while unknown component properties are
        // rejected.
        QTest::newRow("component event ignored") << false << "OnClick" << StreamValue::identifier("FormClick")
                                                 << QString();
        QTest::newRow("unknown window property") << true << "TabHeight" << StreamValue::integer(16)
                                                 << "Fehler beim Lesen von MDIChild.TabHeight: " + missing;
        // Window font, constraints, cursor, BiDiMode and scroll range are read and dropped.
        // Unknown members and unknown handler names still fail.
        QTest::newRow("window font ignored") << true << "Font.Name" << StreamValue::string("Arial") << QString();
        QTest::newRow("window constraints ignored") << true << "Constraints.MinWidth" << StreamValue::integer(10)
                                                    << QString();
        QTest::newRow("window cursor ignored") << true << "Cursor" << StreamValue::identifier("crHourGlass")
                                               << QString();
        QTest::newRow("window BiDiMode ignored") << true << "BiDiMode" << StreamValue::identifier("bdLeftToRight")
                                                 << QString();
        QTest::newRow("scroll range ignored") << true << "HorzScrollBar.Range" << StreamValue::integer(500)
                                              << QString();
        QTest::newRow("unknown scroll bar member") << true << "HorzScrollBar.Farbe" << StreamValue::integer(1)
                                                   << "Fehler beim Lesen von MDIChild.HorzScrollBar.Farbe: " + missing;
        QTest::newRow("unknown handler") << true << "OnClick" << StreamValue::identifier("Unsinn")
                                         << "Fehler beim Lesen von MDIChild.OnClick: " + invalid;
        QTest::newRow("bad window state") << true << "WindowState" << StreamValue::identifier("wsRiesig")
                                          << "Fehler beim Lesen von MDIChild.WindowState: " + invalid;
        QTest::newRow("colour as number") << true << "Color" << StreamValue::integer(0x123456) << QString();
    }
    void failuresOfTheMapping()
    {
        QFETCH(bool, onWindow);
        QFETCH(QString, property);
        QFETCH(StreamValue, value);
        QFETCH(QString, message);
        DiagrammDokument source;
        source.memoEntfernen();
        // Two inputs, which the EingangQuelle and EingangBeschreibung rows rely on.
        source.neueKomponente("ID1")->setEingangszahl(2);
        StreamObject root = diagramStreamObject(source);
        // The window is the root; ID1 is the first child, as there is no memo.
        StreamObject &target = onWindow ? root : root.children[0];
        bool replaced = false;
        for (StreamProperty &p : target.properties)
            if (p.name == property) {
                p.value = value;
                replaced = true;
            }
        if (!replaced)
            target.properties.insert(2, StreamProperty{property, value});

        DiagrammDokument doc;
        doc.memoEntfernen();
        // errorText gives the message of a failed read; for accepted rows it is empty.
        QCOMPARE(errorText([&] { readDiagramBytes(componentStreamBytes(root), doc, QString()); }), message);
    }

    void unknownChildClass()
    {
        StreamObject root = diagramStreamObject(DiagrammDokument());
        StreamObject button;
        button.className = "TButton";
        button.name = "Button1";
        // A child of a class the reader does not know aborts the read and names the class.
        root.children.prepend(button);
        DiagrammDokument doc;
        QCOMPARE(errorText([&] { readDiagramBytes(componentStreamBytes(root), doc, QString()); }),
                 QStringLiteral("Klasse TButton nicht gefunden"));
    }

    void pictureErrorsNeverStopTheRead_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        QTest::newRow("png") << "bild.png" << QByteArray("x")
                             << "Fehler beim Lesen von ID1._Bitmapdatei: <dir>bild.png: Unbekannte Bilddateierweiterung (.png)";
        QTest::newRow("damaged bmp") << "bild.bmp" << QByteArray("BMkaputt")
                                     << QString::fromUtf8("Fehler beim Lesen von ID1._Bitmapdatei: <dir>bild.bmp: Bitmap ist ungültig");
        // No file is written for this row, and a missing picture file gives no message.
        QTest::newRow("missing file") << "fehlt.bmp" << QByteArray() << QString();
    }
    void pictureErrorsNeverStopTheRead()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        QTemporaryDir pictures;
        // Empty content means the picture file is not created at all.
        if (!content.isEmpty()) {
            QFile file(pictures.filePath(fileName));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        DiagrammDokument source;
        source.memoEntfernen();
        source.neueKomponente("ID1")->setBitmapdatei(fileName);
        DiagrammDokument doc;
        doc.memoEntfernen();
        QStringList bildfehler;
        QCOMPARE(errorText([&] {
                     // The second field asks for pictures to be loaded. Picture errors go into
                     // bildfehler instead of failing the read, so errorText stays empty.
                     readDiagramBytes(diagramBytes(source), doc, Leseoptionen{pictures.path() + "/", true, {}, &bildfehler});
                 }),
                 QString());
        // <dir> is replaced by the directory passed in, which ends in a separator.
        QCOMPARE(bildfehler, message.isEmpty() ? QStringList() : QStringList{QString(message).replace("<dir>", pictures.path() + "/")});
        QCOMPARE(doc.komponenten().size(), 1);
        // The picture stays null whatever the outcome, but the file name is kept, so it is written
        // back.
        QVERIFY(doc.komponenten().at(0)->bild().isNull());
        QCOMPARE(doc.komponenten().at(0)->bitmapdatei(), fileName);
        // A headless read does not look at the picture at all.
        DiagrammDokument ohneBilder;
        ohneBilder.memoEntfernen();
        // The read does not clear bildfehler, so an unchanged size means this read added nothing.
        readDiagramBytes(diagramBytes(source), ohneBilder, Leseoptionen{pictures.path() + "/", false, {}, &bildfehler});
        QCOMPARE(bildfehler.size(), message.isEmpty() ? 0 : 1);
    }

    void pictureIsLoadedFromThePictureDirectory()
    {
        QTemporaryDir pictures;
        QImage picture(32, 32, QImage::Format_RGB32);
        picture.fill(Qt::green);
        QVERIFY(picture.save(pictures.filePath("und.bmp"), "BMP"));
        DiagrammDokument source;
        source.neueKomponente("ID1")->setBitmapdatei("und.bmp");
        source.neueKomponente("ID2");
        source.neueKomponente("ID3")->setBitmapdatei("und.bmp");
        const QByteArray bytes = diagramBytes(source);

        DiagrammDokument doc;
        doc.memoEntfernen();
        readDiagramBytes(bytes, doc, pictures.path() + "/");
        QCOMPARE(doc.findKomponente("ID1")->bild().size(), QSize(32, 32));
        QVERIFY(doc.findKomponente("ID2")->bild().isNull());
        // ID1 and ID3 name the same file and get equal pictures.
        QCOMPARE(doc.findKomponente("ID3")->bild(), doc.findKomponente("ID1")->bild());
        // Without the trailing separator the file is not found.
        DiagrammDokument ohne;
        ohne.memoEntfernen();
        // The directory and the file name are joined as they are, so without the separator the
        // path is wrong; the picture stays null and no error is raised.
        readDiagramBytes(bytes, ohne, pictures.path());
        QVERIFY(ohne.findKomponente("ID1")->bild().isNull());
    }

    void failedReadKeepsWhatWasComplete()
    {
        DiagrammDokument source;
        source.memoEntfernen();
        source.setCaption("Teilweise");
        TKomponente *id1 = source.neueKomponente("ID1");
        id1->setPopupMenu(TKomponente::KomponentenMenue);
        // One input, so ID2's EingangQuelle needs two strings; the empty list replacing it makes
        // the read fail.
        source.neueKomponente("ID2")->setEingangszahl(1);
        StreamObject root = diagramStreamObject(source);
        // ID2's input list is one string short.
        for (StreamProperty &p : root.children[1].properties)
            if (p.name == "EingangQuelle")
                p.value = StreamValue::stringList({});

        DiagrammDokument doc;
        doc.memoEntfernen();
        QSignalSpy removed(&doc, &DiagrammDokument::komponenteEntfernt);
        // MDIChild is taken, so the root becomes MDIChild_1 before the failure, and that name is
        // kept.
        const QString message = errorText([&] { readDiagramBytes(componentStreamBytes(root), doc, QString(), {"MDIChild"}); });
        QCOMPARE(message, QStringLiteral("Fehler beim Lesen von ID2.EingangQuelle: Ungültiger Wert der Eigenschaft"));
        QCOMPARE(doc.name(), QStringLiteral("MDIChild_1"));
        QCOMPARE(doc.caption(), QStringLiteral("Teilweise"));
        // ID1 was read completely before the error and stays; the partly read ID2 is not kept.
        QCOMPARE(doc.komponenten().size(), 1);
        QCOMPARE(doc.komponenten().first()->name(), QStringLiteral("ID1"));
        // References are resolved only after a complete read.
        QCOMPARE(doc.komponenten().first()->popupMenu(), QString());
        // The dropped record does not show up as a removal signal.
        QCOMPARE(removed.count(), 0);
    }

    void referencesResolveByName_data()
    {
        QTest::addColumn<StreamValue>("value");
        QTest::addColumn<QString>("resolved");
        QTest::newRow("component menu") << StreamValue::identifier("MainForm.PopupMenu1") << "MainForm.PopupMenu1";
        // A match is found without regard to case and gives the canonical spelling. PopupMenu7 is
        // not a known menu, and a name without the form prefix or nil resolves to nothing.
        QTest::newRow("other case") << StreamValue::identifier("mainform.popupmenu3") << "MainForm.PopupMenu3";
        QTest::newRow("unknown menu") << StreamValue::identifier("MainForm.PopupMenu7") << "";
        QTest::newRow("plain name") << StreamValue::identifier("PopupMenu1") << "";
        QTest::newRow("nil") << StreamValue::nil() << "";
    }
    void referencesResolveByName()
    {
        QFETCH(StreamValue, value);
        QFETCH(QString, resolved);
        DiagrammDokument source;
        // Any menu value is set just so that a PopupMenu property is written for the test to
        // replace.
        source.neueKomponente("ID1")->setPopupMenu("x");
        StreamObject root = diagramStreamObject(source);
        for (StreamProperty &p : root.children[0].properties)
            if (p.name == "PopupMenu")
                p.value = value;
        DiagrammDokument doc;
        doc.memoEntfernen();
        readDiagramBytes(componentStreamBytes(root), doc, QString());
        QCOMPARE(doc.findKomponente("ID1")->popupMenu(), resolved);
    }

    void writeAndReadFiles()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Neu.QZ1");
        DiagrammDokument source;
        source.memoEntfernen();
        TKomponente vorlage;
        vorlage.setEingangszahl(2);
        source.platziereKopie(vorlage);
        writeDiagramFile(path, source);
        DiagrammDokument doc;
        doc.memoEntfernen();
        readDiagramFile(path, doc, QString());
        // Reading the written file and writing it again gives the file's bytes.
        QCOMPARE(diagramBytes(doc), readFileBytes(path));
        const QString missing = dir.filePath("fehlt.QZ1");
        // A file that does not exist makes the read fail with a message naming the path.
        QCOMPARE(errorText([&] { readDiagramFile(missing, doc, QString()); }),
                 QString::fromUtf8("Datei %1 kann nicht geöffnet werden").arg(missing));
    }
};

// Runs the tests with a QCoreApplication, with no widgets.
QTEST_GUILESS_MAIN(TstDiagramStream)
#include "tst_diagramstream.moc"
