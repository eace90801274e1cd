/*
 * Drives translation runs over cells kept in memory and checks the BASIC lines they produce, the
 * errors they raise and how the output file gets written. Dokumente serves each cell's document by
 * full path, after first placing an empty file on disk so the run's existence check passes. Menue
 * stands in for the project menu: it adds the closing table lines and, given a path, changes a
 * component before the cells are translated. Each test builds its Dokumente and Menue, passes them
 * to uebersetzen together with the cells and work directory, and then compares the lines, the
 * messages, the recorded calls or the files left on disk.
 */
#include "core/diagram/diagrammdokument.h"
#include "core/diagram/dokumentquelle.h"
#include "core/text/dateiidentitaet.h"
#include "core/text/textfile.h"
#include "core/translator/uebersetzungslauf.h"
#include "core/translator/uebersetzungsmenue.h"

#include "dateigrenze.h"
#include "diagrammbau.h"
#include "errortext.h"
#include "testfiles.h"

#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <memory>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

const QString Erklaerung1 = QString::fromUtf8("'Die Parameter Werden in Folgender Reihenfolge als Integer übergeben:");
const QString Erklaerung2 =
    QStringLiteral("'Komponentenname ohne Vorgestelltes ID, Index, Parameternummer, Eingang1, Eingang2, Eingang...");

// Documents held in memory, one per path, each with an (empty) file on disk
// so that the cell's file exists.
class Dokumente : public DokumentQuelle
{
public:
    explicit Dokumente(const QString &verzeichnis) : m_verzeichnis(verzeichnis) {}

    // Drops the memo before building, so the document is a diagram and not a BASIC text; a later
    // call for the same name replaces the earlier document.
    DiagrammDokument &diagramm(const QString &datei, const QString &text)
    {
        DiagrammDokument &d = neu(datei);
        d.memoEntfernen();
        diagrammBauen(d, text);
        return d;
    }
    void basic(const QString &datei, const QStringList &zeilen) { neu(datei).memo()->setLines(zeilen); }

    // Logs every path asked for, so tests can show that a cell was never read; map::at throws for
    // a path that was never registered.
    DiagrammDokument &dokument(const QString &pfad) override
    {
        abgefragt << pfad;
        return *m_dokumente.at(pfad);
    }
    QStringList abgefragt;

private:
    // The empty file on disk is what makes the cell's file exist. The map entry is reset, so
    // registering a name again discards the old document.
    DiagrammDokument &neu(const QString &datei)
    {
        const QString pfad = m_verzeichnis + datei;
        replaceFileAtomically(pfad, QByteArray());
        auto &eintrag = m_dokumente[pfad];
        eintrag = std::make_unique<DiagrammDokument>();
        return *eintrag;
    }

    QString m_verzeichnis;
    std::map<QString, std::unique_ptr<DiagrammDokument>> m_dokumente;
};

// A menu that gives the component ID1 of a diagram the number 5 and returns
// two table lines; it records its calls.
class Menue : public Uebersetzungsmenue
{
public:
    explicit Menue(QString pfad = QString()) : m_pfad(std::move(pfad)) {}
    // Runs before any cell is translated. Through it a test can show that a change the menu makes
    // to a diagram reaches the generated call.
    void vorbereiten(DokumentQuelle &dokumente) override
    {
        aufrufe << "vorbereiten";
        if (!m_pfad.isEmpty())
            dokumente.dokument(m_pfad).findKomponente("ID1")->setParameternummer(5);
    }
    QStringList datenzeilen() override
    {
        aufrufe << "daten";
        return {" ", "P_Zeile1:"};
    }
    QStringList aufrufe;

private:
    QString m_pfad;
};

} // namespace

class TstUebersetzungslauf : public QObject
{
    Q_OBJECT
private slots:
    void eineBasiczelle()
    {
        QTemporaryDir dir;
        const QString wv = dir.path() + '/';
        Dokumente dokumente(wv);
        dokumente.basic("_Main.bas", {"Do", "Loop"});
        Menue menue;
        QList<int> gewaehlt;
        // The fifth field is a callback, and here it is invoked once, with 0, for the only cell.
        const Uebersetzungsauftrag auftrag{{Zelle{"Main", "Main", "_Main.bas"}}, wv, &dokumente, &menue,
                                           [&](int i) { gewaehlt << i; }};
        const QStringList zeilen = uebersetzen(auftrag);
        // A lone BASIC cell gives its lines verbatim and no diagram header; the declarations still
        // appear, with F sized 1 and _parameterzahl 1, followed by the explanation block and the
        // menu's two lines.
        QCOMPARE(zeilen, QStringList({"Do", "Loop", " ", "Dim F(1) As Integer", "Const _parameterzahl =1", " ", " ",
                                      " ", Erklaerung1, Erklaerung2, " ", " ", "P_Zeile1:"}));
        QCOMPARE(gewaehlt, QList<int>{0});
        // The menu is prepared before its data lines are fetched, and each happens once per run.
        QCOMPARE(menue.aufrufe, QStringList({"vorbereiten", "daten"}));
        // The same job run again must give identical lines, so no state from the first run may
        // carry over.
        QCOMPARE(uebersetzen(auftrag), zeilen); // a second run gives the same lines
    }

    void diagrammZuerstUndMehrereZellen()
    {
        QTemporaryDir dir;
        const QString wv = dir.path() + '/';
        Dokumente dokumente(wv);
        // In Ampel, ID1 takes ID2 as input, so ID2's call must come first in the output even
        // though ID1 is listed first.
        dokumente.diagramm("Ampel.QZ1", "ID1 F_Ausgang.bas 1 0 ID2 | ID2 F_Eingang.bas 1 3");
        dokumente.basic("Hilfe.BAS", {"Sub Hilfe", "End Sub"});
        dokumente.diagramm("Tor.qz1", "ID4 F_Ausgang.bas 2 0");
        // The menu gives Ampel's ID1 parameter number 5, and that 5 shows up inside ID1's Call
        // line.
        Menue menue(wv + "Ampel.QZ1");
        const QList<Zelle> zellen{Zelle{"Ampel", "Ampel steuern", "Ampel.QZ1"}, Zelle{"Hilfe", "", "Hilfe.BAS"},
                                  Zelle{"Notiz", "", "liesmich.txt"}, Zelle{"Tor", "T", "Tor.qz1"}};
        const QStringList zeilen = uebersetzen({zellen, wv, &dokumente, &menue, {}});
        // Each diagram cell opens with an empty line and then comments for its name, description
        // and file. The Dim, the Const and the sorted $include lines come once, after the first
        // diagram, and cover all diagrams: ID4 of Tor already counts in F(4). The BASIC cell Hilfe
        // is copied without a header, and the .txt cell yields no lines.
        QCOMPARE(zeilen, QStringList({"", "'Ampel", "'Ampel steuern", "'Ampel.QZ1", "Call F_Eingang(2,1,3)'ID2",
                                      "Call F_Ausgang(1,1,5,2)'ID1", " ", "Dim F(4) As Integer",
                                      "Const _parameterzahl =5", " ", "$include\"F_Ausgang.bas\"",
                                      "$include\"F_Eingang.bas\"", " ", " ", Erklaerung1, Erklaerung2, " ",
                                      "Sub Hilfe", "End Sub", "", "'Tor", "'T", "'Tor.qz1",
                                      "Call F_Ausgang(4,2,0)'ID4", " ", "P_Zeile1:"}));
        // The text file is never asked for.
        QVERIFY(!dokumente.abgefragt.contains(wv + "liesmich.txt"));
    }

    void fehler_data()
    {
        QTest::addColumn<QList<Zelle>>("zellen");
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<bool>("menueVorbereitet");
        // With no cells, the run fails before it prepares the menu.
        QTest::newRow("keine Zellen") << QList<Zelle>{} << QString::fromUtf8("Das Projekt enthält keine Zellen.")
                                      << false;
        // The missing file is reported only once the menu has been prepared, because the run
        // prepares the menu before it checks the cells.
        QTest::newRow("Datei fehlt") << QList<Zelle>{Zelle{"Main", "", "_Main.bas"}, Zelle{"Weg", "", "Weg.QZ1"}}
                                     << QString::fromUtf8("Zelle Weg (Weg.QZ1): Die Datei <wv>Weg.QZ1 gibt es nicht.")
                                     << true;
        // Offen.QZ1 is built so that its ID1 has an unconnected first input, and the message names
        // the cell, its file and the component.
        QTest::newRow("Fehler in der Zelle")
            << QList<Zelle>{Zelle{"Main", "", "_Main.bas"}, Zelle{"Offen", "", "Offen.QZ1"}}
            << QString::fromUtf8("Zelle Offen (Offen.QZ1), Komponente ID1: Eingang 1 ist nicht verbunden.") << true;
    }

    void fehler()
    {
        QFETCH(QList<Zelle>, zellen);
        QFETCH(QString, meldung);
        QFETCH(bool, menueVorbereitet);
        QTemporaryDir dir;
        const QString wv = dir.path() + '/';
        Dokumente dokumente(wv);
        dokumente.basic("_Main.bas", {"Rem"});
        dokumente.diagramm("Offen.QZ1", "ID1 F_A.bas 0 0 ~");
        Menue menue;
        // The temporary directory is known only at run time, so the placeholder <wv> in the
        // expected message is replaced here.
        QCOMPARE(errorText([&] { uebersetzen({zellen, wv, &dokumente, &menue, {}}); }), QString(meldung).replace("<wv>", wv));
        // A failing run never asks the menu for its data lines.
        QCOMPARE(menue.aufrufe, menueVorbereitet ? QStringList{"vorbereiten"} : QStringList{});
    }

    // A cell whose file is a directory, a pipe or a link to a device is no
    // file to read (a pipe would block the run): refused, named as such.
    void zelleIstKeineRegulaereDatei_data()
    {
        QTest::addColumn<QString>("art");
        QTest::newRow("directory") << "ordner";
        QTest::newRow("pipe") << "fifo";
        QTest::newRow("link to a device") << "geraet";
    }
    void zelleIstKeineRegulaereDatei()
    {
        QFETCH(QString, art);
        QTemporaryDir dir;
        const QString wv = dir.path() + '/';
        const QString pfad = wv + "Zelle.QZ1";
        if (art == "ordner") {
            QVERIFY(QDir().mkdir(pfad));
        } else if (art == "fifo") {
            // mkfifo returns 0 on success; if it fails, the test stops right here.
            QCOMPARE(::mkfifo(QFile::encodeName(pfad).constData(), 0600), 0);
        } else {
            // A character device of our own where we may make one, else the
            // system's null device, which the run only looks at.
            const QString geraet = wv + "null";
            // Creating a device node usually needs privileges. When mknod fails, the link points
            // at /dev/null instead, which the run only stats and never opens.
            const bool eigenes = ::mknod(QFile::encodeName(geraet).constData(), S_IFCHR | 0600, makedev(1, 3)) == 0;
            QVERIFY(QFile::link(eigenes ? geraet : QStringLiteral("/dev/null"), pfad));
        }
        Dokumente dokumente(wv);
        dokumente.basic("_Main.bas", {"Rem"});
        Menue menue;
        QStringList ausgabe;
        // This overload appends to a list that the caller owns, so the lines written before the
        // failure can still be inspected.
        QCOMPARE(errorText([&] {
                     uebersetzen({{Zelle{"Main", "", "_Main.bas"}, Zelle{"Z", "", "Zelle.QZ1"}}, wv, &dokumente, &menue, {}},
                                 ausgabe);
                 }),
                 QString::fromUtf8("Zelle Z (Zelle.QZ1): %1 ist keine reguläre Datei").arg(pfad));
        // The file type is checked before the document source is asked for the path.
        QVERIFY(!dokumente.abgefragt.contains(pfad));
        // What the run appended before the cell stays.
        QCOMPARE(ausgabe, QStringList({"Rem", " ", Erklaerung1, Erklaerung2, " "}));
    }

    void gemeinsameFunktionEinInclude()
    {
        QTemporaryDir dir;
        const QString wv = dir.path() + '/';
        Dokumente dokumente(wv);
        dokumente.diagramm("A.QZ1", "ID1 F_Und.bas 0 0");
        dokumente.diagramm("B.QZ1", "ID1 F_Oder.bas 0 0");
        // F_Und and F_UND differ only in case and must yield a single include, spelled as it first
        // appears, with the includes sorted.
        dokumente.diagramm("C.QZ1", "ID1 F_UND.bas 0 0");
        Menue menue;
        const QStringList zeilen = uebersetzen(
            {{Zelle{"A", "", "A.QZ1"}, Zelle{"B", "", "B.QZ1"}, Zelle{"C", "", "C.QZ1"}}, wv, &dokumente, &menue, {}});
        QCOMPARE(zeilen.filter("$include"), QStringList({"$include\"F_Oder.bas\"", "$include\"F_Und.bas\""}));
    }

    void ausgabeErsetztDieDateiGanzOderGarNicht()
    {
        QTemporaryDir dir;
        const QString pfad = dir.filePath("out.bas");
        // The file is written with CRLF line endings.
        ausgabeSchreiben(pfad, {"alt"});
        QCOMPARE(readFileBytes(pfad), QByteArray("alt\r\n"));
        QString meldung;
        {
            // The guard lives only inside this block; with its limit of 8 in force, a write of 50
            // long lines must fail.
            Dateigrenze grenze(8);
            meldung = errorText([&] { ausgabeSchreiben(pfad, QStringList(50, QString::fromUtf8("Zeile über 8 Byte"))); });
        }
        QVERIFY(!meldung.isEmpty());
        // The failed write left the old content whole, with no partial or empty file.
        QCOMPARE(readFileBytes(pfad), QByteArray("alt\r\n"));
        ausgabeSchreiben(pfad, {QString::fromUtf8("Grüße"), ""});
        // Non-ASCII text is written in a single-byte encoding, ü as 0xFC and ß as 0xDF, and the
        // empty last line still ends in CRLF.
        QCOMPARE(readFileBytes(pfad), QByteArray("Gr\xfc\xdf" "e\r\n\r\n"));
    }

    // The output never lands on a file the run reads: the project, its menu
    // files, a cell (a BASIC cell's companion too), a diagram only the menu
    // asks for; not through a link or another spelling either. Nothing is
    // written then.
    void ausgabeNieAufEineEingabe_data()
    {
        QTest::addColumn<QString>("ausgabe"); // under the work directory
        QTest::addColumn<QString>("eingabe"); // the input it meets; empty when none
        QTest::newRow("Projekt") << "P.QZP" << "P.QZP";
        QTest::newRow("Menübaum") << "P.QZ3" << "P.QZ3";
        QTest::newRow("Menüeinträge") << "P.QZ4" << "P.QZ4";
        QTest::newRow("Basic-Zelle") << "_Main.bas" << "_Main.bas";
        QTest::newRow("ihr Begleiter") << "_Main.bas.qz2" << "_Main.bas.qz2";
        QTest::newRow("Textzelle") << "liesmich.txt" << "liesmich.txt";
        QTest::newRow("Diagramm über Verweis") << "verweis.bas" << "Ampel.QZ1";
        QTest::newRow("andere Schreibweise") << "./unter/../Ampel.QZ1" << "Ampel.QZ1";
        QTest::newRow("Diagramm des Menüs") << "Modul.QZ1" << "Modul.QZ1";
        QTest::newRow("frei") << "aus.bas" << "";
    }
    void ausgabeNieAufEineEingabe()
    {
        QFETCH(QString, ausgabe);
        QFETCH(QString, eingabe);
        QTemporaryDir dir;
        const QString wv = dir.path() + '/';
        QDir(wv).mkdir("unter");
        // These files are inputs only by name; their content "vorher" is there to show that a
        // refused write leaves them untouched.
        for (const char *datei : {"P.QZP", "P.QZ3", "P.QZ4", "_Main.bas.qz2", "liesmich.txt"})
            writeFile(wv + datei, "vorher");
        // The link target is relative, so it resolves inside the work directory, and verweis.bas
        // reaches Ampel.QZ1.
        QVERIFY(QFile::link("Ampel.QZ1", wv + "verweis.bas"));
        Dokumente dokumente(wv);
        dokumente.basic("_Main.bas", {"Rem"});
        dokumente.diagramm("Ampel.QZ1", "ID1 F_A.bas 0 0");
        dokumente.diagramm("Modul.QZ1", "ID1 F_M.bas 0 0");
        // Modul.QZ1 is not a cell; only the menu reads it, so it counts as an input only if the
        // run records it.
        Menue menue(wv + "Modul.QZ1");
        const QList<Zelle> zellen{Zelle{"Main", "", "_Main.bas"}, Zelle{"Ampel", "", "Ampel.QZ1"},
                                  Zelle{"Notiz", "", "liesmich.txt"}};
        QStringList eingaben = laufeingaben(wv + "P.QZP", zellen, wv);
        // eingaben is passed by pointer so the run can add the files it reads, such as the diagram
        // of the menu, to those laufeingaben listed.
        const QStringList zeilen = uebersetzen({zellen, wv, &dokumente, &menue, {}, &eingaben});
        // Recorded before the write, so the test can prove a refusal wrote nothing, even to a file
        // that has no content yet.
        const QByteArray vorher = content(wv + ausgabe);
        const QString meldung = errorText([&] { ausgabeSchreiben(wv + ausgabe, zeilen, eingaben); });
        if (eingabe.isEmpty()) {
            QCOMPARE(meldung, QString());
            QCOMPARE(readTextLines(wv + ausgabe), zeilen);
        } else {
            // The "unter" directory created above lets ./unter/../Ampel.QZ1 resolve to the same
            // file as Ampel.QZ1.
            QCOMPARE(meldung, ausgabeIstEingabeMeldung(wv + ausgabe, wv + eingabe));
            QCOMPARE(content(wv + ausgabe), vorher);
        }
    }
};

QTEST_GUILESS_MAIN(TstUebersetzungslauf)
#include "tst_uebersetzungslauf.moc"
