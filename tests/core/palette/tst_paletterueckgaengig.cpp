#include "core/palette/palette.h"
#include "core/palette/palettestream.h"
#include "core/palette/paletteseite.h"
#include "core/text/textfile.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

// The palette's edits on its undo stack: done, undone to the start and redone,
// the palette file is byte for byte the one before and the one after.

namespace {

TKomponente *vorlage(const Palette &palette, const QString &nummer)
{
    return palette.aktiveSeite()->vorlagen().value(nummer.toInt());
}

// Runs one edit of the form "art:a:b" on the palette; "seite" and "waehlen"
// are no steps (they choose what the next edit acts on).
void bearbeiten(Palette &palette, const QString &schritt)
{
    const QStringList teile = schritt.split(':');
    const QString art = teile.at(0);
    const QString a = teile.value(1);
    const QString b = teile.value(2);
    if (art == "seite")
        palette.setAktiveSeite(palette.seiten().at(a.toInt()));
    else if (art == "waehlen")
        palette.vorlageGedrueckt(vorlage(palette, a));
    else if (art == "seiteNeu")
        palette.neueSeite();
    else if (art == "seiteLoeschen")
        QCOMPARE(palette.seiteLoeschen(), Palette::Seitenloeschung::Geloescht);
    else if (art == "verschieben")
        palette.seiteVerschieben(palette.seiten().at(a.toInt()), b.toInt());
    else if (art == "ordnen")
        palette.seitenOrdnen(a.split(','));
    else if (art == "umbenennen")
        palette.seiteUmbenennen(palette.aktiveSeite(), a);
    else if (art == "vorlageNeu")
        palette.neueVorlage();
    else if (art == "vorlagenLoeschen")
        palette.vorlagenLoeschen();
    else if (art == "beschreibung") // typed key by key, one edit
        for (qsizetype n = 1; n <= b.size(); ++n)
            palette.vorlageSetzen(vorlage(palette, a), Palette::Eigenschaft::Beschreibung, b.left(n), 0, "1");
    else if (art == "name")
        for (qsizetype n = 1; n <= b.size(); ++n)
            palette.vorlageUmbenennen(vorlage(palette, a), b.left(n), "2");
    else if (art == "eingaenge")
        palette.vorlageSetzen(vorlage(palette, a), Palette::Eigenschaft::Eingangszahl, b.toInt());
    else if (art == "bild")
        palette.vorlagenbildSetzen(vorlage(palette, a), b, QImage(4, 4, QImage::Format_RGB32));
    else
        QFAIL(qPrintable("unknown edit " + art));
}

} // namespace

class TstPaletteRueckgaengig : public QObject
{
    Q_OBJECT
private slots:
    void bisZurDatei_data()
    {
        // The fixture: page "Logik" with the templates Und and Oder, page
        // "Leer" without any. The edits and the steps they make.
        QTest::addColumn<QStringList>("schritte");
        QTest::addColumn<int>("stufen");
        QTest::newRow("leere Seite löschen") << QStringList{"seite:1", "seiteLoeschen"} << 1;
        QTest::newRow("neue Seite, dann gelöscht") << QStringList{"seiteNeu", "seite:2", "seiteLoeschen"} << 2;
        QTest::newRow("Seite verschieben") << QStringList{"verschieben:0:1"} << 1;
        QTest::newRow("Seiten ordnen") << QStringList{"seite:1", "umbenennen:Zwei", "ordnen:Zwei"} << 2;
        QTest::newRow("Vorlage löschen schließt die Lücke") << QStringList{"waehlen:0", "vorlagenLoeschen"} << 1;
        QTest::newRow("neue Vorlage, eine alte gelöscht")
            << QStringList{"vorlageNeu", "waehlen:1", "vorlagenLoeschen", "vorlageNeu"} << 3;
        QTest::newRow("Seite geleert und gelöscht")
            << QStringList{"waehlen:0", "vorlagenLoeschen", "waehlen:0", "vorlagenLoeschen", "seiteLoeschen"} << 3;
        QTest::newRow("Eigenschaften getippt")
            << QStringList{"beschreibung:0:Nand", "name:1:Oder1", "eingaenge:1:3"} << 3;
        QTest::newRow("Bild") << QStringList{"bild:0:und.bmp"} << 1;
        QTest::newRow("Eigenschaft, dann gelöscht")
            << QStringList{"beschreibung:1:Xor", "waehlen:1", "vorlagenLoeschen"} << 2;
    }

    void bisZurDatei()
    {
        QFETCH(QStringList, schritte);
        QFETCH(int, stufen);
        QTemporaryDir dir;
        const QString vorher = QStringLiteral(QZ_TEST_DATA "/stream/Palette.dfm");
        const QString pfad = dir.filePath("Palette.dfm");
        Palette palette;
        readPaletteFile(vorher, palette, dir.path() + '/');
        QVERIFY(!palette.geaendert());
        QSignalSpy geaendert(&palette, &Palette::geaendertChanged);
        for (const QString &schritt : schritte)
            bearbeiten(palette, schritt);
        QCOMPARE(palette.undoStack().count(), stufen);
        QVERIFY(palette.geaendert());
        writePaletteFile(pfad, palette);
        const QByteArray nachher = readFileBytes(pfad);
        QVERIFY(nachher != readFileBytes(vorher));

        // The page the user looks at is stored, but choosing it is no step.
        PaletteSeite *aktiv = palette.aktiveSeite();
        while (palette.undoStack().canUndo())
            palette.undoStack().undo();
        QVERIFY(!palette.geaendert());
        const PaletteSeite *zuletztAktiv = palette.aktiveSeite();
        palette.setAktiveSeite(palette.seiten().at(0));
        writePaletteFile(pfad, palette);
        QCOMPARE(readFileBytes(pfad), readFileBytes(vorher));

        palette.setAktiveSeite(const_cast<PaletteSeite *>(zuletztAktiv));
        while (palette.undoStack().canRedo())
            palette.undoStack().redo();
        QCOMPARE(palette.aktiveSeite(), aktiv);
        writePaletteFile(pfad, palette);
        QCOMPARE(readFileBytes(pfad), nachher);
        QCOMPARE(geaendert.count(), 3); // changed, unchanged, changed
    }

    // A deleted page comes back with its templates, in its place and active
    // again, and the views hear of each.
    void geloeschteSeiteKommtZurueck()
    {
        Palette palette;
        PaletteSeite *a = palette.neueSeite();
        PaletteSeite *b = palette.neueSeite();
        palette.setAktiveSeite(b);
        palette.undoStack().clear();
        QVERIFY(palette.seiteLoeschen() == Palette::Seitenloeschung::Geloescht);
        QCOMPARE(palette.seiten(), QList<PaletteSeite *>{a});
        QCOMPARE(palette.aktiveSeite(), a);
        QSignalSpy aktiv(&palette, &Palette::aktiveSeiteGeaendert);
        palette.undoStack().undo();
        QCOMPARE(palette.seiten(), (QList<PaletteSeite *>{a, b}));
        QCOMPARE(palette.aktiveSeite(), b);
        QCOMPARE(aktiv.count(), 1);
        QCOMPARE(b->parent(), &palette);
        // Deleting a template and undoing brings the same object back.
        TKomponente *v = palette.neueVorlage();
        palette.vorlagenLoeschen();
        QVERIFY(b->vorlagen().isEmpty());
        QSignalSpy hinzu(&palette, &Palette::vorlageHinzugefuegt);
        palette.undoStack().undo();
        QCOMPARE(b->vorlagen(), QList<TKomponente *>{v});
        QCOMPARE(hinzu.count(), 1);
        QCOMPARE(b->tag(), 1);
    }

    // Saving makes the state the unchanged one; reading the file anew starts
    // a new history.
    void speichernUndLesen()
    {
        Palette palette;
        palette.neueSeite();
        QVERIFY(palette.geaendert());
        palette.gespeichert();
        QVERIFY(!palette.geaendert());
        palette.neueVorlage();
        palette.undoStack().undo();
        QVERIFY(!palette.geaendert());
        palette.undoStack().undo();
        QVERIFY(palette.geaendert()); // before the saved state
        palette.leeren();
        QVERIFY(!palette.geaendert());
        QCOMPARE(palette.undoStack().count(), 0);
    }
};

QTEST_GUILESS_MAIN(TstPaletteRueckgaengig)
#include "tst_paletterueckgaengig.moc"
