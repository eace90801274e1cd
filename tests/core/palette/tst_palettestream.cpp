/*
 * Checks how the palette is written to and read back from a component stream. Each test builds the
 * same two-page palette with fillPalette. It turns that palette into bytes with paletteBytes, or
 * into an editable StreamObject tree with paletteStreamObject that componentStreamBytes encodes
 * again, and reads it back with readPaletteBytes or readPaletteFile. Results are compared byte for
 * byte or through describe, which flattens every field into text lines. Error paths use errorText,
 * which returns the message of the failing call and an empty text when the call succeeds.
 */
#include "core/diagram/diagrammdokument.h"
#include "core/diagram/diagramstream.h"
#include "core/palette/palette.h"
#include "core/palette/palettestream.h"
#include "core/stream/streamreader.h"
#include "core/stream/streamwriter.h"
#include "core/text/qzerror.h"
#include "core/text/textfile.h"

#include <QTemporaryDir>
#include <QtTest>

#include "errortext.h"

#include <functional>

namespace {


// Two pages: "Logik" with two templates, and a new page without name with one.
void fillPalette(Palette &palette)
{
    PaletteSeite *logik = palette.neueSeite();
    palette.seiteUmbenennen(logik, "Logik");
    TKomponente *und = palette.neueVorlage();
    palette.vorlageUmbenennen(und, "Und");
    und->setBeschreibung("Und-Glied");
    und->setHint("Und-Glied");
    // Two inputs, so both input descriptions are set, and describe shows them as "A|B".
    und->setEingangszahl(2);
    und->setEingangBeschreibung(1, "A");
    und->setEingangBeschreibung(2, "B");
    und->setFunktionsaufruf("F_Und.bas");
    und->setBitmapdatei("und.bmp");
    und->setIndex(4);
    TKomponente *oder = palette.neueVorlage();
    oder->setBeschreibung(QString::fromUtf8("Oder, länger"));
    // The index label and its maximum are not written to the stream. After a read, this template
    // shows the defaults Index and 32000 instead.
    oder->setIndexbezeichnung("Zeit");
    oder->setIndexMax(5);
    // The second page must hold only the "frei" template, so it is made active before that
    // template is created.
    palette.neueSeite();
    palette.setAktiveSeite(palette.seiten().at(1));
    palette.neueVorlage()->setText("frei");
    // Logik stays the active page, so ActivePage is written. A test that switches to the unnamed
    // page expects the property to be left out.
    palette.setAktiveSeite(logik);
}

// Gives one line for each page and each template, led by the position of the active page in the
// page list, which is -1 when there is none. Each chained arg fills the lowest remaining marker,
// so the template line ends in label, maximum and index, each between spaces. The discard test
// relies on that layout to patch " Zeit 5 ".
QStringList describe(const Palette &palette)
{
    QStringList lines;
    lines << QStringLiteral("active %1").arg(palette.seiten().indexOf(palette.aktiveSeite()));
    for (const PaletteSeite *seite : palette.seiten()) {
        lines << QStringLiteral("page %1 '%2' %3").arg(seite->name(), seite->caption()).arg(seite->tag());
        for (const TKomponente *v : seite->vorlagen())
            lines << QStringLiteral("  %1 %2,%3 %4x%5 %6 %7 n%8 [%9] %10 %11 %12 %13 sel%14 %15 %16 %17")
                         .arg(v->name())
                         .arg(v->left())
                         .arg(v->top())
                         .arg(v->width())
                         .arg(v->height())
                         .arg(v->beschreibung(), v->hint())
                         .arg(v->eingangszahl())
                         .arg(v->eingangBeschreibung(1) + "|" + v->eingangBeschreibung(2), v->funktionsaufruf(),
                              v->bitmapdatei(), v->popupMenu(), v->text())
                         .arg(v->ausgewaehlt())
                         .arg(v->indexbezeichnung())
                         .arg(v->indexMax())
                         .arg(v->index());
    }
    return lines;
}

} // namespace

class TstPaletteStream : public QObject
{
    Q_OBJECT
private slots:
    // Reading saved bytes over an edited palette must replace everything: the extra page goes, the
    // templates deleted after pressing the first one come back, and the page gets its old name.
    // The picture directory does not exist, yet the read must still succeed, and writing again
    // gives the saved bytes.
    void discardingChangesRestoresTheSavedPalette()
    {
        Palette palette;
        fillPalette(palette);
        const QByteArray saved = paletteBytes(palette);
        QStringList expected = describe(palette);
        // Selection and the index label bounds are not stored.
        expected.replaceInStrings(" sel1 ", " sel0 ");
        // Oder's label Zeit and maximum 5 come back as the defaults Index and 32000, while its
        // index 0 stays.
        expected.replaceInStrings(" Zeit 5 ", " Index 32000 ");

        palette.neueSeite();
        palette.vorlageGedrueckt(palette.seiten().at(0)->vorlagen().at(0));
        palette.vorlagenLoeschen();
        palette.seiteUmbenennen(palette.seiten().at(0), "Anders");

        readPaletteBytes(saved, palette, "/nirgends/");
        QCOMPARE(describe(palette), expected);
        QCOMPARE(paletteBytes(palette), saved);
    }

    // The root record has a fixed property list in a fixed order, so adding or reordering a
    // property breaks the expected names. The control's context menu is written as
    // MainForm.PopupMenu2, and each template's as MainForm.PopupMenu3.
    void pageControlRecord()
    {
        Palette palette;
        fillPalette(palette);
        const StreamObject root = readStreamTree(paletteBytes(palette));
        QCOMPARE(root.className, QStringLiteral("TPageControl"));
        QCOMPARE(root.name, QStringLiteral("PageControl1"));
        QStringList names;
        for (const StreamProperty &p : root.properties)
            names << p.name;
        QCOMPARE(names, (QStringList{"Left", "Top", "Width", "Height", "ActivePage", "Align", "PopupMenu", "TabHeight",
                                     "TabOrder"}));
        QCOMPARE(root.property("PopupMenu")->toIdentifier(), QStringLiteral("MainForm.PopupMenu2"));
        QCOMPARE(root.children.size(), 2);
        const StreamObject &neu = root.children.at(1);
        QCOMPARE(neu.className, QStringLiteral("TTabSheet"));
        // The page that was never named is written as a nameless TTabSheet.
        QCOMPARE(neu.name, QString());
        QCOMPARE(neu.properties.size(), 2); // Tag 1, Caption "Neue Seite"
        QCOMPARE(neu.children.at(0).property("PopupMenu")->toIdentifier(), QStringLiteral("MainForm.PopupMenu3"));
        const StreamObject &vorlage = neu.children.at(0);
        // A template whose size was never set is written as 34 by 34.
        QCOMPARE(vorlage.property("Width")->toInt32(), 34);
        QCOMPARE(vorlage.property("Height")->toInt32(), 34);
        QCOMPARE(vorlage.property("_Viasice"), nullptr); // 0 is not written
        QCOMPARE(vorlage.property("_Text")->toString(), QStringLiteral("frei"));
    }

    // An unnamed page cannot be referred to by ActivePage, so the property is left out and the
    // reader falls back to the first page.
    void unnamedActivePageIsNotStored()
    {
        Palette palette;
        fillPalette(palette);
        palette.setAktiveSeite(palette.seiten().at(1));
        const QByteArray bytes = paletteBytes(palette);
        QCOMPARE(readStreamTree(bytes).property("ActivePage"), nullptr);
        Palette gelesen;
        readPaletteBytes(bytes, gelesen, QString());
        QCOMPARE(gelesen.aktiveSeite(), gelesen.seiten().at(0));
    }

    // An empty palette writes a page control without children. Reading it clears a filled palette
    // completely, down to a null active page.
    void emptyPaletteIsValid()
    {
        Palette palette;
        const QByteArray bytes = paletteBytes(palette);
        QVERIFY(readStreamTree(bytes).children.isEmpty());
        Palette gelesen;
        fillPalette(gelesen);
        readPaletteBytes(bytes, gelesen, QString());
        QVERIFY(gelesen.seiten().isEmpty());
        QCOMPARE(gelesen.aktiveSeite(), nullptr);
    }

    void streamHelpersFixtureRoundTrips()
    {
        // The written bytes must equal the fixture exactly, including property order and values.
        const QByteArray bytes = readFileBytes(QStringLiteral(QZ_TEST_DATA "/stream/Palette.dfm"));
        Palette palette;
        readPaletteBytes(bytes, palette, "/nirgends/");
        QVERIFY(!palette.seiten().isEmpty());
        QCOMPARE(paletteBytes(palette), bytes);
    }

    // The picture directory is passed with a trailing slash. und.bmp, a 32 by 32 BMP, is found
    // there, while the missing fehlt.bmp only leaves a null picture and does not fail the read.
    void picturesLoadFromThePictureDirectory()
    {
        QTemporaryDir pictures;
        QImage picture(32, 32, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(pictures.filePath("und.bmp"), "BMP"));
        Palette palette;
        fillPalette(palette);
        palette.seiten().at(0)->vorlagen().at(1)->setBitmapdatei("fehlt.bmp");
        Palette gelesen;
        readPaletteBytes(paletteBytes(palette), gelesen, pictures.path() + "/");
        QCOMPARE(gelesen.findSeite("Logik")->vorlagen().at(0)->bild().size(), QSize(32, 32));
        QVERIFY(gelesen.findSeite("Logik")->vorlagen().at(1)->bild().isNull());
    }

    // An unknown property on the template of the second page stops the read there. The first page,
    // read completely, stays; the two pages the palette held before are gone.
    void failedReadKeepsTheCompletePages()
    {
        Palette palette;
        fillPalette(palette);
        StreamObject root = paletteStreamObject(palette);
        // children[1].children[0] is the "frei" template on the unnamed page.
        root.children[1].children[0].properties.append(StreamProperty{"Farbe", StreamValue::integer(1)});
        Palette gelesen;
        fillPalette(gelesen);
        QCOMPARE(errorText([&] { readPaletteBytes(componentStreamBytes(root), gelesen, QString()); }),
                 QStringLiteral("Fehler beim Lesen von TKomponente.Farbe: Eigenschaft existiert nicht"));
        QCOMPARE(gelesen.seiten().size(), 1);
        QCOMPARE(gelesen.seiten().at(0)->name(), QStringLiteral("Logik"));
        QCOMPARE(gelesen.seiten().at(0)->vorlagen().size(), 2);
        // The context menus are resolved only after a complete read.
        QCOMPARE(gelesen.seiten().at(0)->vorlagen().at(0)->popupMenu(), QString());
    }

    // Each change number edits the stream tree of the filled palette in one way. The message is
    // the expected error, empty where the read must succeed. The name clash ignores case, since
    // "logik" collides with the page Logik.
    void classesAndNames_data()
    {
        QTest::addColumn<int>("change");
        QTest::addColumn<QString>("message");
        QTest::newRow("template outside a page") << 0 << QStringLiteral("Klasse TKomponente nicht gefunden");
        QTest::newRow("page inside a page") << 1 << QStringLiteral("Klasse TTabSheet nicht gefunden");
        QTest::newRow("template named as a page")
            << 2 << QStringLiteral("Eine Komponente mit der Bezeichnung logik existiert bereits");
        QTest::newRow("toolkit property of the page control") << 3 << QString();
    }
    void classesAndNames()
    {
        QFETCH(int, change);
        QFETCH(QString, message);
        Palette palette;
        fillPalette(palette);
        StreamObject root = paletteStreamObject(palette);
        // These are copies and not references, because appending a reference into the list it
        // comes from could leave it dangling when the list grows.
        const StreamObject page = root.children.at(0);
        const StreamObject vorlage = page.children.at(0);
        if (change == 0)
            root.children.append(vorlage);
        else if (change == 1)
            root.children[1].children.append(page);
        else if (change == 2)
            root.children[1].children[0].name = "logik";
        else
            root.properties.insert(2, StreamProperty{"MultiLine", StreamValue::boolean(true)});
        Palette gelesen;
        QCOMPARE(errorText([&] { readPaletteBytes(componentStreamBytes(root), gelesen, QString()); }), message);
    }

    // A palette file read as a diagram fails at some property of PageControl1. Only the start and
    // the end of the message are fixed.
    void paletteFileIntoADocumentWindowFails()
    {
        Palette palette;
        fillPalette(palette);
        DiagrammDokument doc;
        const QString message = errorText([&] { readDiagramBytes(paletteBytes(palette), doc, QString()); });
        QVERIFY2(message.startsWith("Fehler beim Lesen von PageControl1."), qPrintable(message));
        QVERIFY(message.endsWith(": Eigenschaft existiert nicht"));
    }

    // A failed open leaves the palette empty rather than unchanged. After writing, the file reads
    // back with as many describe lines: the same number of pages and templates.
    void missingFileEmptiesThePalette()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Palette.dfm");
        Palette palette;
        fillPalette(palette);
        QCOMPARE(errorText([&] { readPaletteFile(path, palette, QString()); }),
                 QString::fromUtf8("Datei %1 kann nicht geöffnet werden").arg(path));
        QVERIFY(palette.seiten().isEmpty());
        fillPalette(palette);
        writePaletteFile(path, palette);
        Palette gelesen;
        readPaletteFile(path, gelesen, QString());
        QCOMPARE(describe(gelesen).size(), describe(palette).size());
    }
};

QTEST_GUILESS_MAIN(TstPaletteStream)
#include "tst_palettestream.moc"
