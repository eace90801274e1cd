// Files changed by another program while the editor has them open: the
// document windows, the menu files and the project, with real windows and
// the real file system watcher.
#include "core/diagram/diagrammdokument.h"
#include "core/diagram/zellendatei.h"
#include "core/menu/menuedateien.h"
#include "core/project/projektdatei.h"
#include "core/text/dateiwaechter.h"
#include "core/text/textfile.h"
#include "gui/app/aenderungsaufsicht.h"
#include "gui/diagram/dokumentbefehle.h"
#include "gui/diagram/tmdichild.h"
#include "gui/menu/tformmenue.h"
#include "gui/project/tframezellenbearbeiten.h"

#include "diagrammbau.h"
#include "menuebaumtext.h"
#include "beispielfixture.h"

#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QStatusBar>

namespace {

// A started editor on a copy of the example workspace with its project open.
struct Fixture : BeispielFixture
{
    Fixture()
    {
        starten(ws + "Beispiel.QZP");
        editor->aenderungsaufsicht()->waechter().setSammelzeit(20);
        ask.asked.clear();
    }
    QString status() const { return main()->statusBar()->currentMessage(); }
};

// Another program writes a diagram with these blocks.
void diagrammSchreiben(const QString &pfad, const QString &bloecke)
{
    DiagrammDokument dok;
    diagrammBauen(dok, bloecke);
    Zellendatei::schreiben(dok, pfad);
}

QStringList namen(const TMDIChild *w)
{
    QStringList result;
    for (const TKomponente *k : w->dokument().komponenten())
        result << k->name();
    return result;
}

} // namespace

class TstFremdaenderungen : public QObject
{
    Q_OBJECT

private slots:
    // A diagram without unsaved edits is read again at once, in the place of
    // its window, and the status bar names the file; nothing is asked.
    void unveraendertesDiagrammWirdNeuGeladen()
    {
        Fixture f;
        const QString pfad = f.ws + "Neu.QZ1";
        diagrammSchreiben(pfad, "ID1 F 0 0");
        TMDIChild *alt = f.dokumente().DokumentOeffnen(pfad);
        QVERIFY(alt);
        const QRect lage = alt->subWindow()->geometry();
        diagrammSchreiben(pfad, "ID1 F 0 0|ID2 G 0 0 ID1");
        QTRY_VERIFY(f.fenster(pfad) && namen(f.fenster(pfad)) == QStringList({"ID1", "ID2"}));
        TMDIChild *neu = f.fenster(pfad);
        QVERIFY(!neu->geaendert());
        QCOMPARE(neu->subWindow()->geometry(), lage);
        QCOMPARE(f.dokumente().dokumente().size(), 1);
        QVERIFY2(f.status().contains("Neu.QZ1"), qPrintable(f.status()));
        QVERIFY(f.ask.asked.isEmpty());
    }

    // With unsaved edits the user is asked. "Nein" keeps them, and the next
    // save asks before it writes over the newer file; "Ja" reads the file.
    void geaendertesDiagrammFragt_data()
    {
        QTest::addColumn<bool>("neuLaden");
        QTest::addColumn<bool>("ueberschreiben");
        QTest::newRow("reload") << true << false;
        QTest::newRow("keep, then overwrite") << false << true;
        QTest::newRow("keep, do not overwrite") << false << false;
    }
    void geaendertesDiagrammFragt()
    {
        QFETCH(bool, neuLaden);
        QFETCH(bool, ueberschreiben);
        Fixture f;
        const QString pfad = f.ws + "Neu.QZ1";
        diagrammSchreiben(pfad, "ID1 F 0 0");
        TMDIChild *w = f.dokumente().DokumentOeffnen(pfad);
        w->dokument().platziereKopie(*w->dokument().komponenten().first());
        w->dokument().setGeaendert(true);
        QCOMPARE(namen(w), QStringList({"ID1", "ID2"}));
        f.ask.answers << (neuLaden ? AskUser::Answer::Yes : AskUser::Answer::No);
        diagrammSchreiben(pfad, "ID7 F 0 0");
        QTRY_COMPARE(f.ask.asked.size(), 1);
        QCOMPARE(f.ask.asked.first().text, Aenderungsaufsicht::neuLadenFrage(pfad));
        if (neuLaden) {
            QTRY_VERIFY(f.fenster(pfad) && namen(f.fenster(pfad)) == QStringList({"ID7"}));
            QVERIFY(!f.fenster(pfad)->geaendert());
            return;
        }
        QCOMPARE(f.fenster(pfad), w);
        QCOMPARE(namen(w), QStringList({"ID1", "ID2"}));
        QVERIFY(w->geaendert());
        const QByteArray fremd = readFileBytes(pfad);
        f.ask.answers << (ueberschreiben ? AskUser::Answer::Yes : AskUser::Answer::No);
        QCOMPARE(f.dokumente().fensterSpeichern(*w), ueberschreiben);
        QCOMPARE(f.ask.asked.last().text, Aenderungsaufsicht::ueberschreibenFrage(pfad));
        QCOMPARE(w->geaendert(), !ueberschreiben);
        QCOMPARE(readFileBytes(pfad) == fremd, !ueberschreiben);
        // After a save that wrote, the file is the editor's again: no question.
        if (ueberschreiben) {
            QVERIFY(f.dokumente().fensterSpeichern(*w));
            QCOMPARE(f.ask.asked.size(), 2);
        }
    }

    // The editor's own saves go unnoticed; a later change by another program
    // is seen again (the watcher lost the replaced file and took it up again).
    void eigeneSpeicherungWirdNichtGemeldet()
    {
        Fixture f;
        const QString pfad = f.ws + "Tor.QZ1";
        TMDIChild *w = f.dokumente().DokumentOeffnen(pfad);
        for (int i = 0; i < 2; ++i) {
            w->dokument().platziereKopie(*w->dokument().komponenten().first());
            w->dokument().setGeaendert(true);
            QVERIFY(f.dokumente().fensterSpeichern(*w));
        }
        QTest::qWait(200);
        QCOMPARE(f.fenster(pfad), w);
        QVERIFY(f.ask.asked.isEmpty());
        QVERIFY(f.status().isEmpty());
        diagrammSchreiben(pfad, "ID3 F 0 0");
        QTRY_VERIFY(f.fenster(pfad) && namen(f.fenster(pfad)) == QStringList({"ID3"}));
    }

    // A BASIC text: the .bas file written by another editor comes into the memo.
    void basicTextWirdNeuGeladen()
    {
        Fixture f;
        const QString pfad = f.ws + "Hilfen.bas";
        TMDIChild *w = f.dokumente().DokumentOeffnen(pfad);
        QVERIFY(w && w->memo());
        writeTextLines(pfad, {"10 REM von aussen", "20 END"});
        QTRY_VERIFY(f.fenster(pfad) && f.fenster(pfad)->memo() &&
                    f.fenster(pfad)->memo()->toPlainText() == "10 REM von aussen\n20 END\n");
        QVERIFY(f.status().contains("Hilfen.bas"));
    }

    // A deleted file leaves its window open, marked changed, so the next save
    // writes it again without a question.
    void geloeschteDateiBleibtGeoeffnet()
    {
        Fixture f;
        const QString pfad = f.ws + "Licht.QZ1";
        TMDIChild *w = f.dokumente().DokumentOeffnen(pfad);
        QVERIFY(!w->geaendert());
        QVERIFY(QFile::remove(pfad));
        QTRY_VERIFY(w->geaendert());
        QCOMPARE(f.fenster(pfad), w);
        QVERIFY(f.status().contains("Licht.QZ1"));
        QVERIFY(f.dokumente().fensterSpeichern(*w));
        QVERIFY(QFileInfo::exists(pfad));
        QVERIFY(f.ask.asked.isEmpty());
    }

    // A closed window's file is no longer watched.
    void geschlossenesFensterWirdVergessen()
    {
        Fixture f;
        const QString pfad = f.ws + "Licht.QZ1";
        TMDIChild *w = f.dokumente().DokumentOeffnen(pfad);
        QVERIFY(f.editor->aenderungsaufsicht()->waechter().beobachtet(pfad));
        delete w->subWindow();
        QVERIFY(!f.editor->aenderungsaufsicht()->waechter().beobachtet(pfad));
    }

    // The menu files: unchanged menus are read again; with unsaved menu edits
    // the user is asked, and the menu's save asks before it overwrites.
    void menuedateien()
    {
        Fixture f;
        MenueModell &modell = *f.editor->menue();
        const QString projekt = f.ws + "Beispiel.QZP";
        MenueModell fremd;
        baumAusText(fremd, "X(Y),Z");
        menueSpeichern(fremd, projekt);
        QTRY_COMPARE(baumText(modell), QString("X(Y),Z"));
        QVERIFY(f.ask.asked.isEmpty());
        QVERIFY(f.status().contains("Beispiel.QZ"));

        modell.setText(modell.wurzel(1), MenueFeld::Beschreibung, "Eigen");
        QVERIFY(modell.geaendert());
        f.ask.answers << AskUser::Answer::No;
        baumAusText(fremd, "Q");
        menueSpeichern(fremd, projekt);
        QTRY_COMPARE(f.ask.asked.size(), 1);
        QCOMPARE(f.ask.asked.first().text, Aenderungsaufsicht::neuLadenFrage(menueDateiname(projekt, ".QZ3")));
        QCOMPARE(baumText(modell), QString("X(Y),Eigen"));
        f.ask.answers << AskUser::Answer::No;
        QVERIFY(!f.editor->formMenue()->speichern());
        QCOMPARE(f.ask.asked.last().text, Aenderungsaufsicht::ueberschreibenFrage(menueDateiname(projekt, ".QZ3")));
        MenueModell aufPlatte;
        menueLaden(aufPlatte, projekt);
        QCOMPARE(baumText(aufPlatte), QString("Q"));
    }

    // The project file written by another program is read again: the cells
    // follow it.
    void projektdatei()
    {
        Fixture f;
        const QString projekt = f.ws + "Beispiel.QZP";
        QVERIFY(f.editor->frameZellen()->projekt().anzahl() > 1);
        projektSchreiben(projekt, {Zelle{"Nur", "eine Zelle", "Tor.QZ1"}});
        QTRY_COMPARE(f.editor->frameZellen()->projekt().anzahl(), 1);
        QVERIFY(f.status().contains("Beispiel.QZP"));
    }
};

QTEST_MAIN(TstFremdaenderungen)
#include "tst_fremdaenderungen.moc"
