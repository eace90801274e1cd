/*
 * Checks how Zellendatei picks a file kind from the extension. It reads and writes diagrams (.qz1)
 * as streams, and BASIC texts (.bas) together with a .qz2 companion stream. Error messages name
 * the file that failed, and a failed companion write leaves both old files. DateiDokumentQuelle
 * hands out one document per path for the run, writes changes back with speichern, and reports
 * missing files as errors.
 */
#include "core/diagram/dateidokumentquelle.h"
#include "core/diagram/diagrammdokument.h"
#include "core/diagram/textmemo.h"
#include "core/diagram/tkomponente.h"
#include "core/diagram/zellendatei.h"
#include "core/text/qzerror.h"
#include "core/text/textfile.h"
#include "dateigrenze.h"
#include "errortext.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

namespace {

// A file that cannot be opened reads as an empty array.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A diagram of two wired blocks, saved as path.
void diagrammSchreiben(const QString &path)
{
    // The memo is removed so that the file holds only blocks; the read-back memo is then null. b's
    // input 1 is wired to a, the first block and so ID1.
    DiagrammDokument dok;
    dok.memoEntfernen();
    TKomponente vorlage;
    vorlage.setEingangszahl(2);
    TKomponente *a = dok.platziereKopie(vorlage);
    TKomponente *b = dok.platziereKopie(vorlage);
    dok.verbinden(b, 1, a);
    Zellendatei::schreiben(dok, path);
}

const Leseoptionen kOhneBilder{QString(), false, {}, nullptr};

} // namespace

class TstZellendatei : public QObject
{
    Q_OBJECT
private slots:
    void kindsByExtension_data()
    {
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<int>("art");
        // Extensions match regardless of case (QZ1, Bas). Only the last path component counts, and
        // a backslash separates components, so the last two rows have no extension.
        QTest::newRow("qz1") << "/a/Test.QZ1" << int(Zellendatei::Art::Diagramm);
        QTest::newRow("bas") << "prog.Bas" << int(Zellendatei::Art::Basic);
        // The companion's .qz2 is not a kind of its own.
        QTest::newRow("companion") << "prog.bas.qz2" << int(Zellendatei::Art::Keine);
        QTest::newRow("point in the directory") << "/a.qz1/notiz" << int(Zellendatei::Art::Keine);
        QTest::newRow("windows separator") << "C:\\x.bas\\y" << int(Zellendatei::Art::Keine);
    }
    void kindsByExtension()
    {
        QFETCH(QString, pfad);
        QFETCH(int, art);
        QCOMPARE(int(Zellendatei::art(pfad)), art);
    }

    void diagramReadsWithoutAWindow()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("zelle.QZ1");
        diagrammSchreiben(path);
        DiagrammDokument dok;
        Zellendatei::lesen(dok, path, kOhneBilder);
        QCOMPARE(dok.pfad(), path);
        QCOMPARE(dok.caption(), path);
        QCOMPARE(dok.memo(), nullptr);
        QCOMPARE(dok.komponenten().size(), 2);
        QCOMPARE(dok.komponenten().at(1)->eingangQuelle(1), QStringLiteral("ID1"));
        // Reading leaves the document unmodified with nothing to undo.
        QVERIFY(!dok.geaendert() && !dok.undoStack().canUndo());
        // A missing diagram is an empty one under that name.
        DiagrammDokument leer;
        // Zellendatei::lesen turns a missing diagram into an empty document without error.
        // DateiDokumentQuelle instead reports it.
        Zellendatei::lesen(leer, dir.filePath("neu.qz1"), kOhneBilder);
        QVERIFY(leer.komponenten().isEmpty());
        QCOMPARE(leer.pfad(), dir.filePath("neu.qz1"));
    }

    void basicTextAndCompanionGoTogether()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("prog.bas");
        // A fresh document has a hidden memo. Writing a .bas path writes the memo's lines, each
        // ending in CR LF, and makes the memo visible.
        DiagrammDokument dok; // the design's hidden memo becomes the text
        dok.setCaption("NONAME1");
        dok.memo()->setLines({"REM eins", "PRINT 1"});
        Zellendatei::schreiben(dok, path);
        QCOMPARE(bytesOf(path), QByteArray("REM eins\r\nPRINT 1\r\n"));
        QVERIFY(dok.memo()->visible());

        // Opening takes the text of the .bas file, not the companion's copy.
        writeTextLines(path, {"REM zwei"});
        DiagrammDokument gelesen;
        Zellendatei::lesen(gelesen, path, kOhneBilder);
        QVERIFY(gelesen.istText());
        QCOMPARE(gelesen.memo()->lines(), QStringList{"REM zwei"});
        // The read text gets the memo's change handler, so edits mark the document.
        QCOMPARE(gelesen.memo()->onChange(), TextMemo::ChangeHandlerName);
        QCOMPARE(gelesen.pfad(), path);
    }

    // A text's lines end at CR LF, at LF and at a lone CR alike.
    void basicLinesEndAtEveryLineEnd_data()
    {
        QTest::addColumn<QByteArray>("datei");
        QTest::addColumn<QStringList>("zeilen");
        QTest::newRow("lone CR") << QByteArray("Print 1\rPrint 2") << QStringList{"Print 1", "Print 2"};
        QTest::newRow("all three") << QByteArray("a\r\nb\nc\rd\r\n") << QStringList{"a", "b", "c", "d"};
        // A CR directly before CR LF ends an empty line, and so does LF followed by CR. A trailing
        // lone CR adds no empty last line.
        QTest::newRow("CR before CR LF") << QByteArray("a\r\r\nb") << QStringList{"a", "", "b"};
        QTest::newRow("LF CR is two ends") << QByteArray("a\n\rb") << QStringList{"a", "", "b"};
        QTest::newRow("trailing lone CR") << QByteArray("a\r") << QStringList{"a"};
    }
    void basicLinesEndAtEveryLineEnd()
    {
        QFETCH(QByteArray, datei);
        QFETCH(QStringList, zeilen);
        QTemporaryDir dir;
        const QString path = dir.filePath("prog.bas");
        // Raw bytes, so the line ends reach the reader unchanged.
        replaceFileAtomically(path, datei);
        DiagrammDokument dok;
        Zellendatei::lesen(dok, path, kOhneBilder);
        QCOMPARE(dok.memo()->lines(), zeilen);
    }

    // An error in a cell's stream names the stream file; an error of the file
    // itself names it once.
    void streamErrorsNameTheFile()
    {
        QTemporaryDir dir;
        const QString diagramm = dir.filePath("kaputt.QZ1");
        // The content is no stream, so the message carries the path once as its prefix.
        replaceFileAtomically(diagramm, "kein Stream");
        DiagrammDokument dok;
        QCOMPARE(errorText([&] { Zellendatei::lesen(dok, diagramm, kOhneBilder); }),
                 QString::fromUtf8("%1: Ungültiges Stream-Format").arg(diagramm));
        const QString text = dir.filePath("prog.bas");
        writeTextLines(text, {"Rem"});
        // A damaged companion is named by its own .qz2 path, not by the .bas path.
        replaceFileAtomically(text + ".qz2", "TPF0kaputt");
        QVERIFY(errorText([&] { Zellendatei::lesen(dok, text, kOhneBilder); }).startsWith(text + ".qz2: "));
        const QString ordner = dir.filePath("ordner.QZ1");
        // A directory with a diagram extension fails the same way through Zellendatei and through
        // DateiDokumentQuelle.
        QVERIFY(QDir().mkdir(ordner));
        QCOMPARE(errorText([&] { Zellendatei::lesen(dok, ordner, kOhneBilder); }),
                 QString::fromUtf8("%1 ist keine reguläre Datei").arg(ordner));
        DateiDokumentQuelle quelle;
        QCOMPARE(errorText([&] { quelle.dokument(ordner); }), QString::fromUtf8("%1 ist keine reguläre Datei").arg(ordner));
    }

    // The .qz2 cannot be written (file-size limit, binding root too): neither
    // the text nor the companion changes, and no temporary file stays.
    void failedCompanionLeavesBothOldFiles()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("prog.bas");
        DiagrammDokument alt;
        alt.memo()->setLines({"REM alt"});
        Zellendatei::schreiben(alt, path);
        const QByteArray altText = bytesOf(path);
        const QByteArray altBegleiter = bytesOf(path + ".qz2");

        DiagrammDokument neu;
        neu.memo()->setLines({"REM neu"});
        QString message;
        {
            // The limit holds only inside this block. 64 bytes fit the text but not the stream, so
            // the companion write fails.
            Dateigrenze limit(64); // the text fits, the stream does not
            message = errorText([&] { Zellendatei::schreiben(neu, path); });
        }
        QVERIFY(!message.isEmpty());
        QCOMPARE(bytesOf(path), altText);
        QCOMPARE(bytesOf(path + ".qz2"), altBegleiter);
        // Only the old text and companion remain: no temporary file is left behind.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2);
    }

    void unfitNameWritesNothing()
    {
        QTemporaryDir dir;
        DiagrammDokument dok;
        const QString path = dir.filePath("notiz.txt");
        // A .txt path fails on writing and creates no file; reading it gives a different message.
        QCOMPARE(errorText([&] { Zellendatei::schreiben(dok, path); }), Zellendatei::unpassendeErweiterungMeldung(path));
        QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
        QCOMPARE(errorText([&] { Zellendatei::lesen(dok, path, kOhneBilder); }), Zellendatei::keineZelleMeldung(path));
    }

    // A text that cannot be read leaves an empty memo whose change handler is
    // attached, so typing marks the document.
    void unreadableTextKeepsTheChangeHandler()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("ordner.bas");
        // A directory named like a text makes reading fail, but the memo still comes out empty
        // with its handler.
        QVERIFY(QDir(dir.path()).mkdir("ordner.bas"));
        DiagrammDokument dok;
        QVERIFY(!errorText([&] { Zellendatei::lesen(dok, path, kOhneBilder); }).isEmpty());
        QVERIFY(dok.memo());
        QCOMPARE(dok.memo()->lines(), QStringList());
        QCOMPARE(dok.memo()->onChange(), TextMemo::ChangeHandlerName);
    }

    void fileSourceReadsOnceAndWritesChanges()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("zelle.qz1");
        diagrammSchreiben(path);
        DateiDokumentQuelle quelle;
        DiagrammDokument &dok = quelle.dokument(path);
        // "./zelle.qz1" yields the same document, so paths are compared after normalising.
        QCOMPARE(&quelle.dokument(dir.filePath("./zelle.qz1")), &dok); // kept for the run
        // "id2" in lower case finds ID2. After speichern, the file keeps parameter number 7 and
        // the set flag.
        dok.parameterSetzen(dok.findKomponente("id2"), 7, true);
        QVERIFY(dok.geaendert());
        quelle.speichern();
        DiagrammDokument gelesen;
        Zellendatei::lesen(gelesen, path, kOhneBilder);
        QCOMPARE(gelesen.findKomponente("ID2")->parameternummer(), 7);
        QVERIFY(gelesen.findKomponente("ID2")->parameter());

        const QString fehlt = dir.filePath("fehlt.qz1");
        // Through DateiDokumentQuelle a missing file is an error, unlike the empty document
        // Zellendatei::lesen makes.
        QCOMPARE(errorText([&] { quelle.dokument(fehlt); }),
                 QStringLiteral("Datei %1 kann nicht geöffnet werden").arg(fehlt));
        QCOMPARE(errorText([&] { quelle.dokument(dir.filePath("x.txt")); }),
                 Zellendatei::keineZelleMeldung(dir.filePath("x.txt")));
    }
};

QTEST_GUILESS_MAIN(TstZellendatei)
#include "tst_zellendatei.moc"
