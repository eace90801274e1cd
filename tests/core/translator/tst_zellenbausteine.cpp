#include "core/diagram/dateidokumentquelle.h"
#include "core/diagram/diagrammdokument.h"
#include "core/diagram/diagramstream.h"
#include "core/diagram/textmemo.h"
#include "core/diagram/zellenbausteine.h"
#include "core/diagram/zellendatei.h"
#include "core/stream/streamwriter.h"
#include "core/text/textfile.h"
#include "core/translator/schleifenfehler.h"
#include "core/translator/zellenuebersetzung.h"

#include "diagrammbau.h"
#include "errortext.h"

#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

const Zelle kZelle{"Z", "Beschreibung", "Z.QZ1"};

// What a translation of one cell gives: its lines and the two sizes, or the
// message it stops with (a loop also with the document's path and members).
QStringList ergebnis(const std::function<void(Uebersetzungsstand &, QStringList &)> &uebersetzen)
{
    Uebersetzungsstand stand;
    QStringList ausgabe;
    try {
        uebersetzen(stand, ausgabe);
    } catch (const Schleifenfehler &fehler) {
        return {fehler.message(), fehler.pfad(), fehler.glieder().join(' ')};
    } catch (const QzError &fehler) {
        return {fehler.message()};
    }
    return ausgabe << QString::number(stand.feldgroesse) << QString::number(stand.parameterzahl)
                   << stand.includeliste.zeilen();
}

// The file read into a whole document and translated, as the editor does.
QStringList ueberDasDokument(const QString &pfad)
{
    return ergebnis([&](Uebersetzungsstand &stand, QStringList &ausgabe) {
        DiagrammDokument dokument;
        Zellendatei::lesen(dokument, pfad, Leseoptionen{QString(), false, {}, nullptr});
        DiagrammUebersetzen(dokument, kZelle, stand, ausgabe);
    });
}

// The file read into block records only, as qzc translate does.
QStringList ueberDieBausteine(const QString &pfad)
{
    return ergebnis([&](Uebersetzungsstand &stand, QStringList &ausgabe) {
        DiagrammUebersetzen(Zellenbausteine::lesen(pfad), kZelle, stand, ausgabe);
    });
}

// How the memo stands in the file written for a row.
enum class Memo { Keins, Zuletzt, Zuerst };

} // namespace

Q_DECLARE_METATYPE(Memo)

class TstZellenbausteine : public QObject
{
    Q_OBJECT
private slots:
    // Reading a file into records translates to the same lines, or stops
    // with the same message, as reading it into a document: names of every
    // kind, files a document refuses, and a memo that takes a block's name.
    void wieDasDokument_data()
    {
        QTest::addColumn<QString>("diagramm");
        QTest::addColumn<QStringList>("umbenennen"); // pairs: the block at index, its new name
        QTest::addColumn<Memo>("memo");
        QTest::addColumn<QString>("memoName");

        QTest::newRow("Ampel") << "ID1 F_Ausgang.bas 1 0 ID3 | ID2 F_Eingang.bas 1 0 | ID3 F_Nicht.bas 0 0 ID2 |"
                                  "ID4 F_Ausgang.bas 2 7 ID2"
                               << QStringList{} << Memo::Keins << QString();
        QTest::newRow("Schreibweisen und Nummernformen")
            << "ID1 F_A.bas 0 0 id2 iD007 | ID2 F_E.bas 0 0 ID99999999 | ID007 F_E.bas 0 0 | ID99999999 F_E.bas 0 0 |"
               "ID0 F_E.bas 0 0 Id2"
            << QStringList{} << Memo::Keins << QString();
        QTest::newRow("Namen ohne Nummer") << "Start F_S.bas 0 0 | ID1 F_A.bas 0 0 START idx | IDX F_E.bas 0 0"
                                           << QStringList{"1", "Ende"} << Memo::Zuletzt << QStringLiteral("Notiz");
        QTest::newRow("Quelle gibt es nicht") << "ID1 F_A.bas 0 0 ID5 | ID2 F_E.bas 0 0" << QStringList{}
                                              << Memo::Keins << QString();
        QTest::newRow("Eingang nicht verbunden") << "ID1 F_A.bas 0 0 ~" << QStringList{} << Memo::Keins << QString();
        QTest::newRow("Schleife") << "ID1 F_A.bas 0 0 ID2 | ID2 F_X.bas 0 0 ID3 | ID3 F_X.bas 0 0 ID2"
                                  << QStringList{} << Memo::Keins << QString();
        QTest::newRow("Memo nimmt den Namen eines Blocks")
            << "ID1 F_A.bas 0 0 id2 | ID2 F_E.bas 0 0" << QStringList{} << Memo::Zuletzt << QStringLiteral("ID2");
        QTest::newRow("Memo nimmt einen Namen ohne Nummer")
            << "ID1 F_A.bas 0 0 quelle | Quelle F_E.bas 0 0" << QStringList{} << Memo::Zuletzt
            << QStringLiteral("QUELLE");
        QTest::newRow("Memo vor einem Block seines Namens") << "ID1 F_A.bas 0 0 | ID2 F_E.bas 0 0" << QStringList{}
                                                             << Memo::Zuerst << QStringLiteral("id2");
        QTest::newRow("zwei Blöcke eines Namens") << "ID1 F_A.bas 0 0 | ID2 F_E.bas 0 0" << QStringList{"1", "id1"}
                                                   << Memo::Keins << QString();
        QTest::newRow("ungültiger Name") << "ID1 F_A.bas 0 0 | ID2 F_E.bas 0 0" << QStringList{"0", "1x"}
                                         << Memo::Keins << QString();
        QTest::newRow("Blöcke ohne Namen") << "ID1 F_A.bas 0 0 ~ | ID2 F_E.bas 0 0 | ID3 F_E.bas 0 0"
                                           << QStringList{"1", "", "2", ""} << Memo::Keins << QString();
    }
    void wieDasDokument()
    {
        QFETCH(QString, diagramm);
        QFETCH(QStringList, umbenennen);
        QFETCH(Memo, memo);
        QFETCH(QString, memoName);
        QTemporaryDir verzeichnis;
        const QString pfad = verzeichnis.filePath("Z.QZ1");
        DiagrammDokument quelle;
        quelle.setPfad(pfad);
        diagrammBauen(quelle, diagramm);
        for (qsizetype i = 0; i + 1 < umbenennen.size(); i += 2)
            quelle.komponenten().at(umbenennen.at(i).toInt())->setName(umbenennen.at(i + 1));
        quelle.memoEntfernen();
        StreamObject wurzel = diagramStreamObject(quelle);
        if (memo != Memo::Keins) {
            TextMemo *m = quelle.memoErzeugen();
            m->setName(memoName);
            StreamObject mitMemo = diagramStreamObject(quelle);
            StreamObject memoObjekt = mitMemo.children.takeLast();
            if (memo == Memo::Zuerst)
                wurzel.children.prepend(memoObjekt);
            else
                wurzel.children.append(memoObjekt);
        }
        writeComponentFile(pfad, wurzel);

        const QStringList erwartet = ueberDasDokument(pfad);
        QCOMPARE(ueberDieBausteine(pfad), erwartet);
    }

    // A damaged file, a missing one and a name that is no diagram: the same
    // messages.
    void fehlerhafteDateien()
    {
        QTemporaryDir verzeichnis;
        const QString kaputt = verzeichnis.filePath("kaputt.qz1");
        replaceFileAtomically(kaputt, QByteArray("TPF0\x09TMDIChild\x07MDIChild\x04Left\x02", 30));
        QVERIFY(!ueberDasDokument(kaputt).value(0).isEmpty());
        QCOMPARE(ueberDieBausteine(kaputt), ueberDasDokument(kaputt));

        DateiDokumentQuelle dateien;
        for (const QString &pfad : {verzeichnis.filePath("fehlt.qz1"), verzeichnis.filePath("x.txt")}) {
            const QString meldung = errorText([&] { dateien.dokument(pfad); });
            QVERIFY(!meldung.isEmpty());
            QCOMPARE(errorText([&] { dateien.bausteine(pfad); }), meldung);
        }
    }

    // qzc's documents: a file not asked for as a document is read as records;
    // one asked for before (the menu set parameter numbers) is translated as
    // it stands, changes included.
    void dateiquelleSiehtGeaenderteDokumente()
    {
        QTemporaryDir verzeichnis;
        const QString pfad = verzeichnis.filePath("Z.QZ1");
        {
            DiagrammDokument dokument;
            diagrammBauen(dokument, "ID1 F_A.bas 0 3 ID2 | ID2 F_E.bas 0 4");
            writeDiagramFile(pfad, dokument);
        }
        DateiDokumentQuelle dateien;
        const Zellenbausteine gelesen = dateien.bausteine(pfad);
        QCOMPARE(gelesen.anzahl(), 2);
        QVERIFY(!gelesen.dokument());
        QCOMPARE(gelesen.pfad(), pfad);
        QCOMPARE(gelesen.parameternummer(0), 3);
        QCOMPARE(gelesen.eingangQuelle(0, 1), QStringLiteral("ID2"));

        DiagrammDokument &dokument = dateien.dokument(pfad);
        dokument.parameterSetzen(dokument.findKomponente("ID1"), 9, true);
        const Zellenbausteine danach = dateien.bausteine(pfad);
        QCOMPARE(danach.dokument(), &dokument);
        QCOMPARE(danach.parameternummer(0), 9);
    }
};

QTEST_GUILESS_MAIN(TstZellenbausteine)
#include "tst_zellenbausteine.moc"
