/*
 * Tests Projekt, a tree of cells (name, description, file) with an undo stack, and the project
 * file that stores the cells flat. The file holds one group of three CRLF-ended lines per cell, in
 * the order description, file, name, using single-byte characters. projektSchreiben writes the
 * cells in depth-first order (reihenfolge), and projektLesen returns them as a flat list that
 * setzen puts at the top level. The tree tests drive unterordnen, ansEnde, davorEinfuegen and
 * entfernen, and the undo tests replay edits through bearbeiten. Undoing those edits must
 * reproduce the saved file, while geaendert tracks whether the project differs from its last saved
 * state.
 */
#include "core/project/projekt.h"
#include "core/project/projektdatei.h"
#include "core/text/textfile.h"

#include "dateigrenze.h"
#include "errortext.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

namespace {

// The fields are given in the order name, description, file, which is not the order the file uses.
Zelle zelle(const QString &name, const QString &beschreibung = QString(), const QString &datei = QString())
{
    return Zelle{name, beschreibung, datei};
}

// Keeps the order of the given list, so comparisons also check order.
QStringList namen(const QList<Projekt::Knoten *> &knoten)
{
    QStringList liste;
    for (const Projekt::Knoten *k : knoten)
        liste << k->zelle.name;
    return liste;
}

// A project A, B, C, D at the top level.
void vierZellen(Projekt &projekt)
{
    // setzen replaces the whole content and, as the save test shows, starts a new undo history.
    projekt.setzen({zelle("A"), zelle("B"), zelle("C"), zelle("D")});
}

// Searches in depth-first order, so children are found too. It returns nullptr when no cell has
// that name, which "neu" gets for a cell not yet made and ignores.
Projekt::Knoten *finde(const Projekt &projekt, const QString &name)
{
    for (Projekt::Knoten *k : projekt.reihenfolge()) {
        if (k->zelle.name == name)
            return k;
    }
    return nullptr;
}

// Runs one edit of the form "art:zelle[:wert]" on the project: insert, remove,
// the three drops, the three fields, and several keystrokes into one field.
void bearbeiten(Projekt &projekt, const QString &schritt)
{
    // "unter:D:B" gives art "unter", k as cell D and wert "B", so D moves under B. value() yields
    // an empty text for missing parts, so "weg:B" leaves wert empty.
    const QStringList teile = schritt.split(':');
    const QString art = teile.at(0);
    Projekt::Knoten *k = finde(projekt, teile.value(1));
    const QString wert = teile.value(2);
    // "tippen" appends one character per call, and "name" sets growing prefixes: "Bahn" becomes B,
    // Ba, Bah, Bahn. The data expects each run to merge into one undo step.
    if (art == "neu")
        projekt.anhaengen(zelle(teile.value(1), "Beschreibung", wert));
    else if (art == "weg")
        projekt.entfernen(k);
    else if (art == "unter")
        projekt.unterordnen(k, finde(projekt, wert));
    else if (art == "ende")
        projekt.ansEnde(k);
    else if (art == "davor")
        projekt.davorEinfuegen(k, finde(projekt, wert));
    else if (art == "datei")
        projekt.setDatei(k, wert);
    else if (art == "tippen") // keystroke by keystroke into the description
        for (qsizetype n = 1; n <= wert.size(); ++n)
            projekt.setBeschreibung(k, k->zelle.beschreibung + wert.at(n - 1));
    else if (art == "name")
        for (qsizetype n = 1; n <= wert.size(); ++n)
            projekt.setName(k, wert.left(n));
    else
        QFAIL(qPrintable("unknown edit " + art));
}

} // namespace

class TstProjekt : public QObject
{
    Q_OBJECT
private slots:
    void dateiLesen_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QList<Zelle>>("erwartet");
        // An empty file gives no cells.
        QTest::newRow("leer") << QByteArray() << QList<Zelle>{};
        QTest::newRow("zwei Zellen")
            << QByteArray("Main\r\n_Main.bas\r\nMain\r\nAmpel steuern\r\nAmpel.QZ1\r\nAmpel\r\n")
            << QList<Zelle>{zelle("Main", "Main", "_Main.bas"), zelle("Ampel", "Ampel steuern", "Ampel.QZ1")};
        // A last group of one line fills only the description, and the name and file stay empty.
        QTest::newRow("letzte Gruppe nur eine Zeile")
            << QByteArray("M\r\n_Main.bas\r\nMain\r\nRest\r\n")
            << QList<Zelle>{zelle("Main", "M", "_Main.bas"), zelle("", "Rest", "")};
        QTest::newRow("letzte Gruppe zwei Zeilen ohne Zeilenende")
            << QByteArray("Rest\r\nx.bas") << QList<Zelle>{zelle("", "Rest", "x.bas")};
        // The blank line after a full group starts a fourth group, read as an empty cell.
        QTest::newRow("Leerzeile am Ende gibt eine leere Zelle")
            << QByteArray("M\r\n_Main.bas\r\nMain\r\n\r\n")
            << QList<Zelle>{zelle("Main", "M", "_Main.bas"), zelle("", "", "")};
        // The bytes are single-byte umlauts, read as Grüße, Ä.QZ1 and Öl.
        QTest::newRow("Umlaute in 8 Bit") << QByteArray("Gr\xfc\xdf" "e\r\n\xc4.QZ1\r\n\xd6l\r\n")
                                          << QList<Zelle>{zelle(QString::fromUtf8("Öl"), QString::fromUtf8("Grüße"),
                                                                QString::fromUtf8("Ä.QZ1"))};
    }

    void dateiLesen()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QList<Zelle>, erwartet);
        QTemporaryDir dir;
        const QString pfad = dir.filePath("p.QZP");
        replaceFileAtomically(pfad, bytes);
        QCOMPARE(projektLesen(pfad), erwartet);
    }

    void schreibenUndWiederLesen()
    {
        QTemporaryDir dir;
        const QString pfad = dir.filePath("p.QZP");
        const QList<Zelle> zellen{zelle("Main", "Main", "_Main.bas"), zelle(QString::fromUtf8("Tür"), "", "T.QZ1")};
        projektSchreiben(pfad, zellen);
        // Every line, the last included, ends in CRLF, and the empty description is written as an
        // empty line. ü is stored as one byte.
        QCOMPARE(readFileBytes(pfad), QByteArray("Main\r\n_Main.bas\r\nMain\r\n\r\nT.QZ1\r\nT\xfcr\r\n"));
        QCOMPARE(projektLesen(pfad), zellen);
    }

    void fehlendeDateiMeldetSich()
    {
        QTemporaryDir dir;
        const QString pfad = dir.filePath("fehlt.QZP");
        QCOMPARE(errorText([&] { projektLesen(pfad); }),
                 QString::fromUtf8("Datei %1 kann nicht geöffnet werden").arg(pfad));
    }

    // The write of 200 long cells fails with a message, and the old file must stay byte for byte.
    void fehlgeschlagenesSchreibenLaesstAlteDatei()
    {
        QTemporaryDir dir;
        const QString pfad = dir.filePath("p.QZP");
        projektSchreiben(pfad, {zelle("alt", "alt", "alt.bas")});
        const QByteArray vorher = readFileBytes(pfad);
        QList<Zelle> viele;
        for (int i = 0; i < 200; ++i)
            viele << zelle(QString("Zelle %1").arg(i), "eine lange Beschreibung", "datei.QZ1");
        QString meldung;
        {
            // The Dateigrenze object lives only inside these braces, so it applies to this write
            // and not to the later read.
            Dateigrenze grenze(64);
            meldung = errorText([&] { projektSchreiben(pfad, viele); });
        }
        QVERIFY(!meldung.isEmpty());
        QCOMPARE(readFileBytes(pfad), vorher);
    }

    void projektreihenfolgeIstTiefeZuerst()
    {
        Projekt projekt;
        vierZellen(projekt);
        const auto oben = projekt.oberste();
        // oben is taken before any move, so its indices keep naming A, B, C, D.
        QVERIFY(projekt.unterordnen(oben[3], oben[0])); // D under A
        QVERIFY(projekt.unterordnen(oben[2], oben[3])); // C under D
        QCOMPARE(namen(projekt.oberste()), QStringList({"A", "B"}));
        // Depth-first order: A, then its child D and D's child C, then B. anzahl counts all four
        // cells, not only those at the top.
        QCOMPARE(namen(projekt.reihenfolge()), QStringList({"A", "D", "C", "B"}));
        QCOMPARE(projekt.anzahl(), 4);

        // Saved in project order, read back flat in the same order.
        QTemporaryDir dir;
        const QString pfad = dir.filePath("p.QZP");
        projektSchreiben(pfad, projekt.zellen());
        Projekt gelesen;
        gelesen.setzen(projektLesen(pfad));
        // The file keeps no hierarchy, so the read cells are all top-level, in the saved order.
        QCOMPARE(namen(gelesen.oberste()), QStringList({"A", "D", "C", "B"}));
    }

    // Each entry is a name followed by its parent's name, or "-" at the top level. In the first
    // row, A dropped onto B becomes B's last child, after D. Drops onto the cell itself, into its
    // own children or before its own child return false and change nothing.
    void ablegen_data()
    {
        // Moves of a cell onto another in the project A, B, C, D where D was
        // first put under B; the result in project order with each cell's
        // parent ("-" for the top level).
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("gezogen");
        QTest::addColumn<QString>("ziel");
        QTest::addColumn<bool>("bewegt");
        QTest::addColumn<QStringList>("erwartet");
        QTest::newRow("auf Zelle: letztes Kind") << "unter" << "A" << "B" << true
                                                  << QStringList{"B-", "DB", "AB", "C-"};
        QTest::newRow("auf sich selbst") << "unter" << "B" << "B" << false << QStringList{"A-", "B-", "DB", "C-"};
        QTest::newRow("in die eigenen Kinder") << "unter" << "B" << "D" << false
                                                << QStringList{"A-", "B-", "DB", "C-"};
        QTest::newRow("Kind ans Ende") << "ende" << "D" << "" << true << QStringList{"A-", "B-", "C-", "D-"};
        QTest::newRow("mit Kindern ans Ende") << "ende" << "B" << "" << true << QStringList{"A-", "C-", "B-", "DB"};
        QTest::newRow("davor auf oberer Ebene") << "davor" << "C" << "A" << true
                                                 << QStringList{"C-", "A-", "B-", "DB"};
        QTest::newRow("davor auf Ebene des Kindes") << "davor" << "A" << "D" << true
                                                     << QStringList{"B-", "AB", "DB", "C-"};
        QTest::newRow("davor sich selbst") << "davor" << "C" << "C" << false << QStringList{"A-", "B-", "DB", "C-"};
        QTest::newRow("Eltern vor eigenes Kind") << "davor" << "B" << "D" << false
                                                  << QStringList{"A-", "B-", "DB", "C-"};
    }

    void ablegen()
    {
        QFETCH(QString, art);
        QFETCH(QString, gezogen);
        QFETCH(QString, ziel);
        QFETCH(bool, bewegt);
        QFETCH(QStringList, erwartet);
        Projekt projekt;
        vierZellen(projekt);
        // Same search as the helper finde, bound to this test's project.
        auto finde = [&](const QString &name) -> Projekt::Knoten * {
            for (Projekt::Knoten *k : projekt.reihenfolge()) {
                if (k->zelle.name == name)
                    return k;
            }
            return nullptr;
        };
        QVERIFY(projekt.unterordnen(finde("D"), finde("B")));
        QSignalSpy spy(&projekt, &Projekt::zellenGeaendert);
        bool ergebnis = false;
        if (art == "unter")
            ergebnis = projekt.unterordnen(finde(gezogen), finde(ziel));
        else if (art == "ende")
            ergebnis = projekt.ansEnde(finde(gezogen));
        else
            ergebnis = projekt.davorEinfuegen(finde(gezogen), finde(ziel));
        QCOMPARE(ergebnis, bewegt);
        // zellenGeaendert fires exactly once for a move and never for a refused one.
        QCOMPARE(spy.count(), bewegt ? 1 : 0);
        QStringList ist;
        for (const Projekt::Knoten *k : projekt.reihenfolge()) {
            // A top-level cell still has a parent, an invisible root whose own parent is null, so
            // k->eltern is never null here.
            const bool oben = !k->eltern->eltern;
            ist << k->zelle.name + (oben ? QString("-") : k->eltern->zelle.name);
        }
        QCOMPARE(ist, erwartet);
    }

    // The tree is A, B (with X and Y), C. The returned cell is the next sibling, else the parent
    // for a last child, else the previous cell at the top level. Removing B also removes X and Y.
    void entfernenWaehltNachbarn_data()
    {
        // Project A, B (with children X, Y), C; remove one, expect the
        // neighbour and what is left.
        QTest::addColumn<QString>("entfernt");
        QTest::addColumn<QString>("nachbar");
        QTest::addColumn<QStringList>("rest");
        QTest::newRow("nächste auf gleicher Ebene") << "A" << "B" << QStringList{"B", "X", "Y", "C"};
        QTest::newRow("mit Kindern") << "B" << "C" << QStringList{"A", "C"};
        QTest::newRow("letztes Kind: Eltern") << "Y" << "B" << QStringList{"A", "B", "X", "C"};
        QTest::newRow("erstes Kind: nächstes Kind") << "X" << "Y" << QStringList{"A", "B", "Y", "C"};
        QTest::newRow("letzte oben: vorherige") << "C" << "B" << QStringList{"A", "B", "X", "Y"};
    }

    void entfernenWaehltNachbarn()
    {
        QFETCH(QString, entfernt);
        QFETCH(QString, nachbar);
        QFETCH(QStringList, rest);
        Projekt projekt;
        projekt.setzen({zelle("A"), zelle("B"), zelle("X"), zelle("Y"), zelle("C")});
        const auto oben = projekt.oberste();
        // oben was taken before the moves, so [2] and [3] are X and Y.
        projekt.unterordnen(oben[2], oben[1]);
        projekt.unterordnen(oben[3], oben[1]);
        Projekt::Knoten *ziel = nullptr;
        for (Projekt::Knoten *k : projekt.reihenfolge()) {
            if (k->zelle.name == entfernt)
                ziel = k;
        }
        Projekt::Knoten *neu = projekt.entfernen(ziel);
        QVERIFY(neu);
        QCOMPARE(neu->zelle.name, nachbar);
        QCOMPARE(namen(projekt.reihenfolge()), rest);
    }

    // Typing into one field merges into a single step, but switching fields starts a new step: A,
    // B, A gives three steps. Choosing a file twice gives two steps. In the last row the moved
    // cell is found by its new name Dach.
    void rueckgaengigBisZurDatei_data()
    {
        // Edits of the saved project A, B, C, D; the number of undo steps they
        // make (typing into one field merges).
        QTest::addColumn<QStringList>("schritte");
        QTest::addColumn<int>("stufen");
        QTest::newRow("einfügen") << QStringList{"neu:E:e.QZ1"} << 1;
        QTest::newRow("löschen mit Unterzelle") << QStringList{"unter:D:B", "weg:B"} << 2;
        QTest::newRow("löschen und neu dahinter") << QStringList{"weg:A", "neu:E:e.bas", "weg:C"} << 3;
        QTest::newRow("die drei Ablagen") << QStringList{"unter:A:C", "ende:B", "davor:D:A"} << 3;
        QTest::newRow("Unterzelle vor ihren Eltern") << QStringList{"unter:D:B", "davor:D:B", "ende:D"} << 3;
        QTest::newRow("umbenennen Taste für Taste") << QStringList{"name:B:Bahn"} << 1;
        QTest::newRow("zwei Felder, zwei Schritte") << QStringList{"tippen:A:xy", "tippen:B:z", "tippen:A:w"} << 3;
        QTest::newRow("Datei wählen") << QStringList{"datei:C:x.QZ1", "datei:C:y.QZ1"} << 2;
        QTest::newRow("umbenennen, dann verschieben") << QStringList{"name:D:Dach", "unter:Dach:A"} << 2;
    }

    void rueckgaengigBisZurDatei()
    {
        QFETCH(QStringList, schritte);
        QFETCH(int, stufen);
        QTemporaryDir dir;
        const QString vorher = dir.filePath("vorher.QZP");
        const QString pfad = dir.filePath("p.QZP");
        Projekt projekt;
        projekt.setzen({zelle("A", "a", "a.QZ1"), zelle("B", "b", "b.bas"), zelle("C", "c", "c.QZ1"),
                        zelle("D", "d", "d.QZ1")});
        // The state before the edits is written as the reference the full undo must reproduce.
        projektSchreiben(vorher, projekt.zellen());
        // setzen leaves the project unchanged, which is the base for counting geaendertChanged.
        QVERIFY(!projekt.geaendert());
        QSignalSpy geaendert(&projekt, &Projekt::geaendertChanged);
        for (const QString &schritt : schritte)
            bearbeiten(projekt, schritt);
        QVERIFY(projekt.geaendert());
        QCOMPARE(projekt.undoStack().count(), stufen);
        const QList<Zelle> nachher = projekt.zellen();
        QStringList baum;
        for (const Projekt::Knoten *k : projekt.reihenfolge())
            baum << k->zelle.name + "/" + k->eltern->zelle.name;

        // Undoing everything also undoes the moves, so every cell is back at the top level and the
        // written bytes match the reference.
        while (projekt.undoStack().canUndo())
            projekt.undoStack().undo();
        QVERIFY(!projekt.geaendert());
        projektSchreiben(pfad, projekt.zellen());
        QCOMPARE(readFileBytes(pfad), readFileBytes(vorher));
        for (const Projekt::Knoten *k : projekt.reihenfolge())
            QCOMPARE(k->eltern->eltern, nullptr); // back at the top level

        // Redoing everything must give the same cells and the same parent of each cell as before
        // the undo.
        while (projekt.undoStack().canRedo())
            projekt.undoStack().redo();
        QCOMPARE(projekt.zellen(), nachher);
        QStringList wieder;
        for (const Projekt::Knoten *k : projekt.reihenfolge())
            wieder << k->zelle.name + "/" + k->eltern->zelle.name;
        QCOMPARE(wieder, baum);
        QVERIFY(projekt.geaendert());
        // Only the changes of geaendert itself emit the signal, not each step.
        QCOMPARE(geaendert.count(), 3); // changed, unchanged, changed
    }

    void speichernMachtUnveraendert()
    {
        // Saving makes the state the unchanged one; typing on after it is a
        // step of its own, and undoing it returns to the saved state.
        Projekt projekt;
        vierZellen(projekt);
        Projekt::Knoten *a = projekt.oberste().at(0);
        projekt.setName(a, "Ab");
        // gespeichert marks the current state as saved, so typing "Abc" afterwards is a step of
        // its own rather than merging with "Ab".
        projekt.gespeichert();
        QVERIFY(!projekt.geaendert());
        projekt.setName(a, "Abc");
        QVERIFY(projekt.geaendert());
        QCOMPARE(projekt.undoStack().count(), 2);
        projekt.undoStack().undo();
        QVERIFY(!projekt.geaendert());
        QCOMPARE(a->zelle.name, QString("Ab"));
        // Typing back to the old text leaves no step.
        projekt.setName(a, "A");
        projekt.setName(a, "Ab");
        QVERIFY(!projekt.geaendert());
        // A new project or one read starts a new history, unchanged.
        projekt.setName(a, "X");
        // After setName "X", setzen still drops the whole history and leaves the project
        // unchanged.
        vierZellen(projekt);
        QVERIFY(!projekt.geaendert());
        QCOMPARE(projekt.undoStack().count(), 0);
    }

    // Drops that leave the order as it is report success, yet emit no signal and leave the project
    // unchanged: D is already last, and A is already before B.
    void ablageOhneWirkungIstKeinSchritt()
    {
        Projekt projekt;
        vierZellen(projekt);
        QSignalSpy spy(&projekt, &Projekt::zellenGeaendert);
        QVERIFY(projekt.ansEnde(finde(projekt, "D")));
        QVERIFY(projekt.davorEinfuegen(finde(projekt, "A"), finde(projekt, "B")));
        QCOMPARE(spy.count(), 0);
        QVERIFY(!projekt.geaendert());
    }

    // Removing the only cell leaves no neighbour to return, so the result is nullptr and the
    // project is empty. A null cell is also answered with nullptr.
    void einzigeZelleEntfernenLaesstNichts()
    {
        Projekt projekt;
        Projekt::Knoten *k = projekt.anhaengen(zelle("Main", "Main", "_Main.bas"));
        QCOMPARE(projekt.entfernen(k), nullptr);
        QVERIFY(projekt.leer());
        QCOMPARE(projekt.entfernen(nullptr), nullptr);
    }
};

QTEST_GUILESS_MAIN(TstProjekt)
#include "tst_projekt.moc"
