/*
 * Tests how menus are read from and written to a tree file (.QZ3) and an entry file (.QZ4) beside
 * a project path. The helpers in the anonymous namespace build both layouts byte by byte,
 * independently of the library. Each test writes those bytes into a temporary directory, loads
 * them with menueLaden into a MenueModell and checks the tree, images and entries, or saves with
 * menueSpeichern and compares the files byte for byte. Entry records are matched to tree nodes in
 * pre-order, the order vorordnung returns. Other tests cover name derivation, missing, short or
 * broken files, nesting depth, failed saves under Dateigrenze limits, the joint replace with a
 * failing renamer, and the entry dump.
 */
#include "core/menu/menuebaumdatei.h"
#include "core/menu/menuedateien.h"
#include "core/menu/menueeintragsdatei.h"
#include "core/menu/menuemodell.h"
#include "core/text/ansi.h"
#include "core/text/dateigruppe.h"
#include "core/text/textfile.h"

#include "dateigrenze.h"
#include "errortext.h"
#include "menuebaumtext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>


namespace {

// An independent writer of the two menu layouts, built byte by byte from the
// file descriptions, to check the library against.
struct Bytes
{
    // Bytes collected so far; every helper appends to it and returns *this so calls can be
    // chained.
    QByteArray b;
    Bytes &u8(int v) { b.append(char(v)); return *this; }
    // Little-endian, low byte first: 0x1030 is written as 30 10.
    Bytes &le16(int v) { return u8(v & 0xFF).u8((v >> 8) & 0xFF); }
    // The upper half is taken through quint32, so negative values split cleanly: -1 gives FF FF FF
    // FF.
    Bytes &le32(qint32 v) { return le16(v & 0xFFFF).le16(int((quint32(v) >> 16) & 0xFFFF)); }
    Bytes &raw(const QByteArray &d) { b += d; return *this; }
    // The length must fit in one byte, so callers keep texts at 255 bytes or fewer.
    Bytes &kurz(const QByteArray &s) { return u8(int(s.size())).raw(s); } // length byte + characters
    // Writes a type byte, then the fewest bytes that hold the value: -5 gives 02 FB, 200 gives 03
    // C8 00, and 40000 gives 04 40 9C 00 00.
    Bytes &zahlwert(qint32 v)
    {
        if (v >= -128 && v <= 127)
            return u8(2).u8(v & 0xFF);
        if (v >= -32768 && v <= 32767)
            return u8(3).le16(v & 0xFFFF);
        return u8(4).le32(v);
    }
};

// One record of the node list; kinder counts the direct children, whose records follow it in
// pre-order.
struct Knoten
{
    QByteArray text; // Windows-1252
    // These four are compared, in this order, with the node's bilder().
    qint32 bild, auswahl, status, overlay, kinder;
};

// Writes the root count, then one record per node. The size field is 25 + text length: six further
// le32 (24 bytes) plus the length byte, so "Heizung" gets 32. The fifth value after the size is
// always written as zero here.
QByteArray knotenliste(qint32 wurzeln, const QList<Knoten> &knoten)
{
    Bytes d;
    d.le32(wurzeln);
    for (const Knoten &k : knoten)
        d.le32(25 + qint32(k.text.size())).le32(k.bild).le32(k.auswahl).le32(k.status).le32(k.overlay).le32(0)
            .le32(k.kinder).kurz(k.text);
    return d.b;
}

// Wraps a node list in the stream that the tree file holds: a signature, class and component name,
// and the four geometry values through zahlwert. Fixed properties follow, each value with its type
// byte, then the list as a sized Items.Data value.
QByteArray baumdatei(qint32 left, qint32 top, qint32 width, qint32 height, const QByteArray &liste)
{
    Bytes s;
    s.raw("TPF0").kurz("TTreeView").kurz("TreeView1");
    s.kurz("Left").zahlwert(left).kurz("Top").zahlwert(top).kurz("Width").zahlwert(width).kurz("Height").zahlwert(height);
    s.kurz("Align").u8(7).kurz("alClient").kurz("DragMode").u8(7).kurz("dmAutomatic");
    s.kurz("HideSelection").u8(8).kurz("Indent").u8(2).u8(19).kurz("ReadOnly").u8(9).kurz("TabOrder").u8(2).u8(0);
    // With an empty list, the Items.Data property is left out entirely, which is what an empty
    // model must write.
    if (!liste.isEmpty())
        s.kurz("Items.Data").u8(10).le32(qint32(liste.size())).raw(liste);
    // Two terminating zero bytes close the component.
    s.u8(0).u8(0);
    Bytes f;
    // The outer header carries the size of the finished stream, so it is written only after the
    // stream is complete.
    f.u8(0xFF).le16(10).raw("TTREEVIEW").u8(0).le16(0x1030).le32(qint32(s.b.size())).raw(s.b);
    return f.b;
}

// Six texts for MenueFeld 0..5 and ten numbers for MenueFeld 6..15.
struct Eintrag
{
    QByteArray texte[6];
    qint32 zahlen[10];
};

// Writes fixed-size records back to back, with no count or header. Each text is a length byte plus
// zero-padded room. With 3 filler bytes and ten le32, one record is 5*33 + 256 + 3 + 40 = 464
// bytes.
QByteArray eintragsdatei(const QList<Eintrag> &eintraege)
{
    Bytes d;
    for (const Eintrag &e : eintraege) {
        for (int i = 0; i < 6; ++i) {
            // The text at index 4 has 255 bytes of room; all the others have 32.
            const int platz = i == 4 ? 255 : 32;
            d.kurz(e.texte[i]).raw(QByteArray(platz - e.texte[i].size(), '\0'));
        }
        d.raw(QByteArray(3, '\0'));
        for (qint32 z : e.zahlen)
            d.le32(z);
    }
    return d.b;
}

// Builds the Menueeintrag a loaded record should equal: texts are decoded with fromAnsi, and
// number i goes to field 6 + i.
Menueeintrag alsEintrag(const Eintrag &e)
{
    Menueeintrag m;
    for (int i = 0; i < 6; ++i)
        m.setText(MenueFeld(i), fromAnsi(e.texte[i]));
    for (int i = 0; i < 10; ++i)
        m.setZahl(MenueFeld(6 + i), e.zahlen[i]);
    return m;
}

// A menu with long texts, umlauts, negative numbers and index values other
// than the defaults: Heizung(üüü…, Soll), Lüftung.
const QByteArray kLang(255, '\xFC'); // 255 x ü
// Pre-order: Heizung's 2 children are the next two records, and Lüftung is the second of the 2
// roots.
const QList<Knoten> kKnoten{{"Heizung", 3, 4, -1, 2, 2},
                            {kLang, 0, 0, -1, -1, 0},
                            {"Soll", 0, 0, -1, -1, 0},
                            {"L\xFC" "ftung", 7, 8, 9, 10, 0}};
// In the same pre-order as kKnoten. The texts fill their whole room (32 bytes, 255 at index 4),
// the numbers reach both int32 limits, and bytes above 0x7F check the code page conversion.
const QList<Eintrag> kEintraege{
    {{"Heizung", "Vorlauf", "Soll \xB0" "C", "ID12", QByteArray(255, '\xE4'), "Temperatur"}, {90, -40, 5, 21, 1, 1, 1, 2, 4, 1}},
    {{QByteArray(32, '\xFC'), QByteArray(32, 'x'), "", "ID1", "Heizung.QZ1", "Integer"}, {-2147483647 - 1, 2147483647, 1, 0, 2, 0, 1, 2, 3, 2}},
    {{"Soll", "Zeile1", "Zeile2", " ", " ", "Text"}, {0, 0, 1, 0, 3, 0, 1, 3, 3, 2}},
    {{"L\xFC" "ftung", "\xC4\xD6\xDC\xDF", "\"quote'", " ", " ", "EinAusAuto"}, {2, 0, 1, 2, 4, 4, 4, 4, 4, 1}},
};

// On failure, QVERIFY and QCOMPARE return only from this helper; the calling test goes on and is
// reported as failed.
void schreiben(const QString &pfad, const QByteArray &bytes)
{
    QFile f(pfad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Names of files and directories sorted by name, used to spot leftover temporary files.
QStringList dateienIn(const QString &verzeichnis)
{
    return QDir(verzeichnis).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

class TstMenueDateien : public QObject
{
    Q_OBJECT
private slots:
    // Only the extension after the last dot of the file name is replaced; a name without one gets
    // the extension appended, and a dot in a directory does not count.
    void fileNames_data()
    {
        QTest::addColumn<QString>("projekt");
        QTest::addColumn<QString>("baum");
        QTest::newRow("project") << "/anlage/Haus.QZP" << "/anlage/Haus.QZ3";
        QTest::newRow("backslashes") << "C:\\Anlage\\Haus.QZP" << "C:\\Anlage\\Haus.QZ3";
        QTest::newRow("no extension") << "Noname" << "Noname.QZ3";
        QTest::newRow("dot in the directory only") << "/a.b/menue" << "/a.b/menue.QZ3";
        QTest::newRow("last extension only") << "/x/y.tar.gz" << "/x/y.tar.QZ3";
    }
    void fileNames()
    {
        QFETCH(QString, projekt);
        QFETCH(QString, baum);
        QCOMPARE(menueDateiname(projekt, ".QZ3"), baum);
        // The expectation for ".QZ3" turned into the one for ".QZ4".
        QCOMPARE(menueDateiname(projekt, ".QZ4"), baum.chopped(1) + "4");
    }

    void filesOfAnotherWriterReadAndWriteBackByteForByte()
    {
        QTemporaryDir dir;
        // Geometry -5, 200 and 40000 uses all three number sizes of zahlwert.
        const QByteArray qz3 = baumdatei(-5, 200, 40000, 187, knotenliste(2, kKnoten));
        const QByteArray qz4 = eintragsdatei(kEintraege);
        schreiben(dir.filePath("Haus.QZ3"), qz3);
        schreiben(dir.filePath("Haus.QZ4"), qz4);

        MenueModell modell;
        // Only the project path is given; Haus.QZ3 and Haus.QZ4 beside it are read.
        menueLaden(modell, dir.filePath("Haus.QZP"));
        QCOMPARE(baumText(modell), "Heizung(" + fromAnsi(kLang) + ",Soll)," + QString::fromUtf8("Lüftung"));
        // Loading by itself does not mark the model as changed.
        QVERIFY(!modell.geaendert());
        QCOMPARE(modell.ansicht(), (Baumansicht{-5, 200, 40000, 187}));
        const QList<MenueKnoten *> knoten = modell.vorordnung();
        QCOMPARE(knoten.size(), 4);
        for (int k = 0; k < 4; ++k) {
            const Knoten &erwartet = kKnoten[k];
            QCOMPARE(knoten[k]->bilder(), (KnotenBilder{erwartet.bild, erwartet.auswahl, erwartet.status, erwartet.overlay}));
            QCOMPARE(knoten[k]->eintrag(), alsEintrag(kEintraege[k]));
        }
        // The 0xB0 byte arrives as the degree sign.
        QCOMPARE(knoten[0]->eintrag().zeile2(), QString::fromUtf8("Soll °C"));

        // Saving under another project name must reproduce the other writer's bytes exactly.
        menueSpeichern(modell, dir.filePath("Kopie.QZP"));
        QCOMPARE(readFileBytes(dir.filePath("Kopie.QZ3")), qz3);
        QCOMPARE(readFileBytes(dir.filePath("Kopie.QZ4")), qz4);
    }

    // Nodes made in a fresh model carry the default entry and geometry, which are checked here
    // through the saved bytes.
    void editedMenuWritesTheLayoutsOfAnotherReader()
    {
        QTemporaryDir dir;
        MenueModell modell;
        MenueKnoten *a = modell.neuerEintrag(nullptr);
        MenueKnoten *b = modell.neuerEintrag(a);
        // Setting the description of a also renames the node, so the tree text becomes "Zähler"
        // too.
        modell.setText(a, MenueFeld::Beschreibung, QString::fromUtf8("Zähler"));
        modell.setText(b, MenueFeld::Modul, QString(300, 'm'));
        modell.setZahl(b, MenueFeld::Vorgabewert, -1);
        // b was created as a top-level sibling after a; dropping it on a makes it a's child, so
        // the list has 1 root with 1 child.
        modell.verschieben(b, Ablage::AufKnoten, a);
        menueSpeichern(modell, dir.filePath("M.QZP"));
        // A successful save clears the changed flag.
        QVERIFY(!modell.geaendert());

        // 0, 257, 612, 187 is the geometry of a model that was never loaded.
        const QByteArray erwarteterBaum = baumdatei(0, 257, 612, 187, knotenliste(1, {{"Z\xE4hler", 0, 0, -1, -1, 1}, {"Neu", 0, 0, -1, -1, 0}}));
        QCOMPARE(readFileBytes(dir.filePath("M.QZ3")), erwarteterBaum);
        // The 300 characters set on Modul are stored as 255 at index 4, and Vorgabewert -1 lands
        // in the fourth number.
        const QByteArray erwarteteEintraege =
            eintragsdatei({{{"Z\xE4hler", "Zeile1", "Zeile2", " ", " ", "Text"}, {0, 0, 1, 0, 0, 0, 0, 0, 0, 0}},
                           {{"Neu", "Zeile1", "Zeile2", " ", QByteArray(255, 'm'), "Text"}, {0, 0, 1, -1, 0, 0, 0, 0, 0, 0}}});
        QCOMPARE(readFileBytes(dir.filePath("M.QZ4")), erwarteteEintraege);
        // Only the two target files remain; nothing temporary is left behind.
        QCOMPARE(dateienIn(dir.path()), (QStringList{"M.QZ3", "M.QZ4"}));
    }

    // An empty model writes a tree file without Items.Data and a zero-byte entry file. Loading
    // those back empties a model that held A,B without marking it changed.
    void emptyMenuHasNoNodeList()
    {
        QTemporaryDir dir;
        MenueModell modell;
        menueSpeichern(modell, dir.filePath("Leer"));
        QCOMPARE(readFileBytes(dir.filePath("Leer.QZ3")), baumdatei(0, 257, 612, 187, {}));
        QCOMPARE(readFileBytes(dir.filePath("Leer.QZ4")), QByteArray());
        baumAusText(modell, "A,B");
        // "Leer" has no extension, so the files read are Leer.QZ3 and Leer.QZ4.
        menueLaden(modell, dir.filePath("Leer"));
        QVERIFY(modell.istLeer());
        QVERIFY(!modell.geaendert());
    }

    // What loading does with missing, short, long or broken files. The tree
    // file holds A(A1),B unless 'baum' is false; before loading the model holds X(Y).
    void loadCases_data()
    {
        QTest::addColumn<bool>("baum");
        QTest::addColumn<int>("eintraege"); // records in the entry file; -1: no file
        QTest::addColumn<int>("restbytes"); // bytes of a cut record after them
        QTest::addColumn<QString>("ergebnis");
        QTest::addColumn<QStringList>("beschreibungen");
        QTest::addColumn<bool>("geaendert");
        QTest::addColumn<QString>("fehler"); // "" or the start of the message
        // Descriptions expected for nodes whose record was not read; these equal the node texts.
        const QStringList startwerte{"A", "A1", "B"};
        QTest::newRow("both complete") << true << 3 << 0 << "A(A1),B" << QStringList{"E0", "E1", "E2"} << false << "";
        QTest::newRow("extra records ignored") << true << 5 << 0 << "A(A1),B" << QStringList{"E0", "E1", "E2"} << false << "";
        QTest::newRow("no entry file") << true << -1 << 0 << "A(A1),B" << startwerte << true << "";
        QTest::newRow("too short") << true << 1 << 0 << "A(A1),B" << QStringList{"E0", "A1", "B"} << true
                                   << QString::fromUtf8("Lesen über das Dateiende hinaus");
        QTest::newRow("cut record does not count") << true << 2 << 100 << "A(A1),B" << QStringList{"E0", "E1", "B"} << true
                                                   << QString::fromUtf8("Lesen über das Dateiende hinaus");
        // Without a tree file the tree held before stays, and the records are applied to its nodes
        // in pre-order.
        QTest::newRow("no tree file: entries into the tree held") << false << 2 << 0 << "X(Y)" << QStringList{"E0", "E1"}
                                                                  << true << "";
        QTest::newRow("no files: nothing changes") << false << -1 << 0 << "X(Y)" << QStringList{"X", "Y"} << false << "";
    }
    void loadCases()
    {
        QFETCH(bool, baum);
        QFETCH(int, eintraege);
        QFETCH(int, restbytes);
        QFETCH(QString, ergebnis);
        QFETCH(QStringList, beschreibungen);
        QFETCH(bool, geaendert);
        QFETCH(QString, fehler);
        QTemporaryDir dir;
        if (baum)
            schreiben(dir.filePath("P.QZ3"), baumdatei(0, 0, 10, 10, knotenliste(2, {{"A", 0, 0, -1, -1, 1}, {"A1", 0, 0, -1, -1, 0}, {"B", 0, 0, -1, -1, 0}})));
        if (eintraege >= 0) {
            QList<Eintrag> liste;
            for (int k = 0; k < eintraege; ++k)
                liste.append(Eintrag{{"E" + QByteArray::number(k), "", "", "", "", ""}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}});
            // restbytes of 'r' after the whole records form a record that is cut short.
            schreiben(dir.filePath("P.QZ4"), eintragsdatei(liste) + QByteArray(restbytes, 'r'));
        }
        MenueModell modell;
        baumAusText(modell, "X(Y)");
        // The message is empty when nothing is thrown; otherwise its part before the first colon
        // must match the expected start.
        const QString meldung = errorText([&] { menueLaden(modell, dir.filePath("P.QZP")); });
        QCOMPARE(meldung.section(':', 0, 0), fehler);
        if (!fehler.isEmpty())
            QVERIFY(meldung.endsWith(dir.filePath("P.QZ4")));
        QCOMPARE(baumText(modell), ergebnis);
        QStringList gelesen;
        for (const MenueKnoten *k : modell.vorordnung())
            gelesen << k->eintrag().beschreibung();
        QCOMPARE(gelesen, beschreibungen);
        QCOMPARE(modell.geaendert(), geaendert);
    }

    // Every tree file here is rejected; the model must still hold X(Y) and stay unchanged.
    void brokenTreeFileLeavesTheModel_data()
    {
        QTest::addColumn<QByteArray>("datei");
        QTest::addColumn<QString>("fehler");
        const QByteArray ok = knotenliste(1, {{"A", 0, 0, -1, -1, 0}});
        QTest::newRow("not a stream") << QByteArray("Menue") << QString::fromUtf8("Ungültiges Stream-Format");
        // The list is one byte short, and the Items.Data size counts that shorter list.
        QTest::newRow("node list cut") << baumdatei(0, 0, 1, 1, ok.chopped(1))
                                       << "Fehler beim Lesen von TreeView1.Items.Data: Stream-Read-Fehler";
        QTest::newRow("more roots than records") << baumdatei(0, 0, 1, 1, knotenliste(2, {{"A", 0, 0, -1, -1, 0}}))
                                                 << "Fehler beim Lesen von TreeView1.Items.Data: Stream-Read-Fehler";
        QTest::newRow("negative child count") << baumdatei(0, 0, 1, 1, knotenliste(1, {{"A", 0, 0, -1, -1, -1}}))
                                              << QString::fromUtf8("Fehler beim Lesen von TreeView1.Items.Data: Ungültiges Stream-Format");
        Bytes kleinerSatz; // record size below 25 + L
        // The size field says 24, but the text "A" needs 25 + 1 = 26.
        kleinerSatz.le32(1).le32(24).le32(0).le32(0).le32(0).le32(0).le32(0).le32(0).kurz("A");
        QTest::newRow("record size too small") << baumdatei(0, 0, 1, 1, kleinerSatz.b)
                                               << QString::fromUtf8("Fehler beim Lesen von TreeView1.Items.Data: Ungültiges Stream-Format");
    }
    void brokenTreeFileLeavesTheModel()
    {
        QFETCH(QByteArray, datei);
        QFETCH(QString, fehler);
        QTemporaryDir dir;
        schreiben(dir.filePath("P.QZ3"), datei);
        MenueModell modell;
        baumAusText(modell, "X(Y)");
        QCOMPARE(errorText([&] { menueLaden(modell, dir.filePath("P.QZP")); }), fehler);
        QCOMPARE(baumText(modell), QString("X(Y)"));
        QVERIFY(!modell.geaendert());
    }

    void longerRecordsAndLengthBytesAreRead()
    {
        // A record size above 25 + L skips the extra bytes; a text length byte
        // above the field's room is taken as the room.
        Bytes liste;
        // Size 29 is 25 + 1 for "A" plus 3 extra bytes; "xyz" is skipped, and the value 77 in the
        // usually zero field does not stop the read.
        liste.le32(2).le32(25 + 1 + 3).le32(1).le32(2).le32(3).le32(4).le32(77).le32(0).kurz("A").raw("xyz");
        liste.le32(25 + 1).le32(0).le32(0).le32(-1).le32(-1).le32(0).le32(0).kurz("B");
        QList<MenueKnoten *> knoten;
        // Parses a bare node list, without the tree file around it, and returns the roots.
        MenueKnotenListe wurzeln = knotenlisteLesen(liste.b);
        QCOMPARE(wurzeln.size(), size_t(2));
        QCOMPARE(wurzeln[0]->text(), QString("A"));
        QCOMPARE(wurzeln[0]->bilder(), (KnotenBilder{1, 2, 3, 4}));
        QCOMPARE(wurzeln[1]->text(), QString("B"));

        QByteArray satz = eintragsdatei({{{"Heizung", "", "", "", "", ""}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}});
        // A length byte of 200 in a 32-byte field: the description becomes the whole 32 bytes of
        // room, including the zero padding after "Heizung".
        satz[0] = char(200);
        QCOMPARE(eintragLesen(satz.constData()).beschreibung(), QString::fromLatin1(satz.mid(1, 32)));
    }

    // A chain of 300 nodes, each the only child of the one before it. This depth is rejected,
    // while the last 200 of them load as one root.
    void deepNestingIsRefused()
    {
        QList<Knoten> kette;
        for (int i = 0; i < 300; ++i)
            kette.append(Knoten{"k", 0, 0, -1, -1, i < 299 ? 1 : 0});
        QCOMPARE(errorText([&] { knotenlisteLesen(knotenliste(1, kette)); }), QString::fromUtf8("Ungültiges Stream-Format"));
        QCOMPARE(knotenlisteLesen(knotenliste(1, kette.mid(100))).size(), size_t(1)); // 200 levels are fine
    }

    // A failed save leaves both old files byte for byte and reports the path.
    void failedSaveKeepsBothOldFiles_data()
    {
        // art chooses which file fails and how.
        QTest::addColumn<QString>("art");
        QTest::newRow("entry file beyond the size limit") << "grenze";
        QTest::newRow("entry file is a directory") << "verzeichnis";
        QTest::newRow("tree file beyond the size limit") << "baumgrenze";
    }
    void failedSaveKeepsBothOldFiles()
    {
        QFETCH(QString, art);
        QTemporaryDir dir;
        const QString projekt = dir.filePath("Haus.QZP");
        MenueModell modell;
        // The model "Alt" is saved first so both old files exist. For "verzeichnis", only an old
        // tree file is written, and a directory takes the entry file's name.
        baumAusText(modell, "Alt");
        if (art == "verzeichnis") {
            schreiben(dir.filePath("Haus.QZ3"), "alter Baum");
            QVERIFY(QDir(dir.path()).mkdir("Haus.QZ4"));
        } else {
            menueSpeichern(modell, projekt);
        }
        const QStringList vorher = dateienIn(dir.path());
        const QByteArray altBaum = readFileBytes(dir.filePath("Haus.QZ3"));
        const QByteArray altEintraege = art == "verzeichnis" ? QByteArray() : readFileBytes(dir.filePath("Haus.QZ4"));

        for (int i = 0; i < 6; ++i)
            modell.neuerEintrag(nullptr); // 7 records: 3248 bytes
        QString meldung;
        if (art == "grenze") {
            // 2000 bytes lets the tree file through but not the 3248-byte entry file.
            Dateigrenze grenze(2000);
            meldung = errorText([&] { menueSpeichern(modell, projekt); });
        } else if (art == "baumgrenze") {
            // The first of the two files fails: the size limit works for root too.
            Dateigrenze grenze(40);
            // 40 bytes is less than the fixed part of the tree stream alone.
            meldung = errorText([&] { menueSpeichern(modell, projekt); });
        } else {
            meldung = errorText([&] { menueSpeichern(modell, projekt); });
        }
        QVERIFY2(!meldung.isEmpty(), "the save must fail");
        QVERIFY2(meldung.contains(dir.path()), qPrintable(meldung));
        // Whichever file failed, the tree file that existed before is unchanged.
        QCOMPARE(readFileBytes(dir.filePath("Haus.QZ3")), altBaum);
        if (art != "verzeichnis")
            QCOMPARE(readFileBytes(dir.filePath("Haus.QZ4")), altEintraege);
        QCOMPARE(dateienIn(dir.path()), vorher); // no temporary files left
        // The save failed, so the model stays marked as changed.
        QVERIFY(modell.geaendert());
    }

    // The third rename is made to fail; the files already replaced must get their old content
    // back, and c, which was new, must disappear again.
    void failedRenameRestoresTheFilesAlreadyReplaced()
    {
        QTemporaryDir dir;
        const QString a = dir.filePath("a.QZ3"), b = dir.filePath("b.QZ4"), c = dir.filePath("c.neu");
        schreiben(a, "alt a");
        schreiben(b, "alt b");
        int aufrufe = 0;
        // Counts calls in order; the third returns false and the others do a real rename. The
        // message names b, so b's rename is the third.
        const Umbenenner drittesScheitert = [&](const QString &von, const QString &nach) {
            if (++aufrufe == 3)
                return false;
            return ::rename(QFile::encodeName(von).constData(), QFile::encodeName(nach).constData()) == 0;
        };
        // c does not exist before: it must be gone again after the failure.
        QCOMPARE(errorText([&] { dateienGemeinsamErsetzen({{a, "neu a"}, {c, "neu c"}, {b, "neu b"}}, drittesScheitert); }),
                 QString::fromUtf8("Datei %1 kann nicht ersetzt werden").arg(b));
        QCOMPARE(readFileBytes(a), QByteArray("alt a"));
        QCOMPARE(readFileBytes(b), QByteArray("alt b"));
        QCOMPARE(dateienIn(dir.path()), (QStringList{"a.QZ3", "b.QZ4"}));

        // Permissions without ReadOther, so the check can tell whether a's own permissions survive
        // the replace.
        const auto rechteA = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                             | QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::WriteGroup;
        QVERIFY(QFile::setPermissions(a, rechteA));
        // Without a renamer argument, the default renamer is used.
        dateienGemeinsamErsetzen({{a, "neu a"}, {c, "neu c"}, {b, "neu b"}});
        QCOMPARE(QFileInfo(a).permissions(), rechteA); // kept, not those of a temporary file
        // c, which did not exist before, is readable by others.
        QVERIFY(QFileInfo(c).permissions().testFlag(QFileDevice::ReadOther));
        QCOMPARE(readFileBytes(a), QByteArray("neu a"));
        QCOMPARE(readFileBytes(b), QByteArray("neu b"));
        QCOMPARE(readFileBytes(c), QByteArray("neu c"));
        QCOMPARE(dateienIn(dir.path()), (QStringList{"a.QZ3", "b.QZ4", "c.neu"}));
    }

    void dumpOfTheEntryFile()
    {
        const QByteArray daten = eintragsdatei(kEintraege.mid(0, 1)) + eintragsdatei(kEintraege.mid(3, 1));
        // Set to -1 so the test shows that eintraegeLesen writes it.
        qsizetype rest = -1;
        // Reads whole 464-byte records only; the 3 trailing bytes "abc" are reported in rest.
        const QList<Menueeintrag> eintraege = eintraegeLesen(daten + "abc", &rest);
        QCOMPARE(rest, qsizetype(3));
        const QString text = dumpEintraege(eintraege);
        const QStringList zeilen = text.split('\n');
        // Each entry gives a header line, 16 field lines and "end", which makes 18 lines. The text
        // ends with a newline, so split adds one empty element: 2*18 + 1.
        QCOMPARE(zeilen.size(), 2 * 18 + 1);
        QCOMPARE(zeilen[0], QString("object 0: Menueeintrag"));
        QCOMPARE(zeilen[1], QString("  Beschreibung = 'Heizung'"));
        QCOMPARE(zeilen[3], QString::fromUtf8("  Zeile2 = 'Soll °C'"));
        QCOMPARE(zeilen[8], QString("  Minimalwert = -40"));
        QCOMPARE(zeilen[16], QString("  TasteMinus = 1"));
        QCOMPARE(zeilen[17], QString("end"));
        QCOMPARE(zeilen[18], QString("object 1: Menueeintrag"));
        // A single quote inside the value is doubled; the double quote stays as it is.
        QCOMPARE(zeilen[21], QString("  Zeile2 = '\"quote'''"));
    }
};

QTEST_GUILESS_MAIN(TstMenueDateien)
#include "tst_menuedateien.moc"
