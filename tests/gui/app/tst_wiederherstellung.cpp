// Crash recovery with the whole editor: the states written while it runs,
// what a killed editor leaves, and what the next start restores.
#include "core/diagram/diagrammdokument.h"
#include "core/diagram/zellendatei.h"
#include "core/menu/menuedateien.h"
#include "core/settings/wiederherstellungsbereich.h"
#include "core/text/textfile.h"
#include "gui/app/wiederherstellung.h"
#include "gui/app/wiederherstellungsdialog.h"
#include "gui/diagram/dokumentbefehle.h"
#include "gui/diagram/tmdichild.h"
#include "gui/menu/tformmenue.h"
#include "gui/project/tframezellenbearbeiten.h"

#include "diagrammbau.h"
#include "menuebaumtext.h"
#include "beispielfixture.h"

#include <QMdiSubWindow>
#include <QPushButton>
#include <QTreeWidget>

namespace {

const QString Beispiel = QStringLiteral(QZ_SOURCE_DIR "/examples/workspace/");

// An editor on a copy of the example workspace with a recovery area in the
// temporary directory; started() shows it with the example project open.
struct Fixture : BeispielFixture
{
    explicit Fixture(const QString &bereich) { wiederherstellungsbereich = bereich; }
    Wiederherstellung &wh() const { return *editor->wiederherstellung(); }
    // A block more in the diagram: an unsaved edit.
    TMDIChild *bearbeiten(const QString &datei)
    {
        TMDIChild *w = fenster(ws + datei);
        if (!w)
            w = dokumente().DokumentOeffnen(ws + datei);
        w->dokument().platziereKopie(*w->dokument().komponenten().first());
        w->dokument().setGeaendert(true);
        return w;
    }
    void menueBearbeiten()
    {
        MenueModell &m = *editor->menue();
        m.setText(m.wurzel(0), MenueFeld::Beschreibung, "Wiederhergestellt");
    }
};

QStringList originale(const QList<Sicherungseintrag> &eintraege)
{
    QStringList namen;
    for (const Sicherungseintrag &e : eintraege)
        namen << e.original;
    namen.sort();
    return namen;
}

int anzahlBloecke(const QString &pfad)
{
    DiagrammDokument dok;
    Zellendatei::lesen(dok, pfad, {});
    return int(dok.komponenten().size());
}

// What a killed editor leaves behind: its folder as it is, without the lock
// its process held.
QString absturzNachstellen(const QString &ordner, const QString &bereich)
{
    const QString rest = bereich + "/4711-1";
    QDir().mkpath(rest);
    for (const QString &datei : QDir(ordner).entryList(QDir::Files)) {
        if (datei != "sperre.lock")
            QFile::copy(ordner + '/' + datei, rest + '/' + datei);
    }
    return rest;
}

} // namespace

class TstWiederherstellung : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString bereich() const { return m_dir.filePath("wiederherstellung"); }

private slots:
    void init() { QDir(bereich()).removeRecursively(); }

    // Each tick writes the changed documents and the menu into the editor's
    // folder, only what changed since the last tick; the user's files stay
    // as they are. Saving or closing a document drops its state; the normal
    // end removes the folder.
    void zustaendeWerdenGeschrieben()
    {
        Fixture f(bereich());
        f.starten(f.ws + "Beispiel.QZP");
        const QByteArray tor = readFileBytes(f.ws + "Tor.QZ1");
        const int torBloecke = anzahlBloecke(f.ws + "Tor.QZ1");
        f.dokumente().DokumentOeffnen(f.ws + "Hilfen.bas");
        TMDIChild *torFenster = f.bearbeiten("Tor.QZ1");
        TMDIChild *lichtFenster = f.bearbeiten("Licht.QZ1");
        f.menueBearbeiten();
        f.wh().setIntervall(30);
        Wiederherstellungsbereich &b = f.wh().bereich();
        QTRY_COMPARE(originale(b.eintraege()),
                     QStringList({f.ws + "Beispiel.QZP", f.ws + "Licht.QZ1", f.ws + "Tor.QZ1"}));
        QCOMPARE(readFileBytes(f.ws + "Tor.QZ1"), tor);
        for (const Sicherungseintrag &e : b.eintraege()) {
            if (e.original.endsWith("Tor.QZ1"))
                QCOMPARE(anzahlBloecke(b.pfad(e.kopie)), torBloecke + 1);
        }
        QCOMPARE(Wiederherstellungsbereich::indexLesen(b.ordner()), b.eintraege());

        // Nothing changed: nothing is written again.
        const QDateTime indexZeit = QFileInfo(b.pfad("index.json")).lastModified();
        QTest::qWait(150);
        QCOMPARE(QFileInfo(b.pfad("index.json")).lastModified(), indexZeit);

        QVERIFY(f.dokumente().fensterSpeichern(*torFenster));
        QCOMPARE(originale(b.eintraege()), QStringList({f.ws + "Beispiel.QZP", f.ws + "Licht.QZ1"}));
        f.ask.answers << AskUser::Answer::No; // "Speichern?" while closing
        lichtFenster->subWindow()->close();
        QTRY_COMPARE(originale(b.eintraege()), QStringList({f.ws + "Beispiel.QZP"}));
        QVERIFY(f.editor->formMenue()->speichern());
        QVERIFY(b.eintraege().isEmpty());

        const QString ordner = b.ordner();
        QVERIFY(QFileInfo(ordner).isDir());
        f.wh().beenden();
        QVERIFY(!QFileInfo::exists(ordner));
    }

    // Killed with unsaved edits in two diagrams and the menu: the next start
    // lists each file with the time of its state; restored, the documents
    // open under their own names marked changed, the menu comes back with
    // its project, and the user's files are written only when the user saves.
    void nachAbsturzWiederherstellen()
    {
        Fixture f(bereich());
        f.starten(f.ws + "Beispiel.QZP");
        const QByteArray tor = readFileBytes(f.ws + "Tor.QZ1");
        const int torBloecke = anzahlBloecke(f.ws + "Tor.QZ1");
        const QByteArray menue = readFileBytes(f.ws + "Beispiel.QZ3");
        const QByteArray projektdatei = readFileBytes(f.ws + "Beispiel.QZP");
        TMDIChild *torAlt = f.bearbeiten("Tor.QZ1");
        f.bearbeiten("Licht.QZ1");
        TMDIChild *neu = f.dokumente().Neu(); // never saved
        neu->dokument().platziereKopie(*torAlt->dokument().komponenten().first());
        neu->dokument().setGeaendert(true);
        const QString neuTitel = neu->titel();
        f.menueBearbeiten();
        Projekt &zellen = f.editor->frameZellen()->projekt();
        zellen.setName(zellen.oberste().first(), "Umbenannt");
        f.wh().sichern();
        const QString rest = absturzNachstellen(f.wh().bereich().ordner(), bereich());
        // This editor's own folder is removed as at a normal end; then the
        // editor starts anew on the same workspace.
        f.wh().beenden();
        f.editor.reset();
        f.fensterErzeugen();
        QList<Sicherungseintrag> angeboten;
        const QString projekt = f.wh().anbieten([&angeboten](const QList<Sicherungseintrag> &eintraege) {
            angeboten = eintraege;
            return true;
        });
        QCOMPARE(originale(angeboten), QStringList({"", f.ws + "Beispiel.QZP", f.ws + "Beispiel.QZP",
                                                    f.ws + "Licht.QZ1", f.ws + "Tor.QZ1"}));
        for (const Sicherungseintrag &e : angeboten)
            QVERIFY(e.zeit.isValid() && e.zeit.secsTo(QDateTime::currentDateTimeUtc()) < 600);
        QCOMPARE(projekt, f.ws + "Beispiel.QZP");
        QVERIFY(!QFileInfo::exists(rest));

        f.main()->setStartdateien(startdateienOrdnen({projekt}));
        f.main()->show();
        f.main()->activateWindow();
        QTRY_VERIFY(!f.main()->ersterStart());

        TMDIChild *torFenster = f.fenster(f.ws + "Tor.QZ1");
        QVERIFY(torFenster && f.fenster(f.ws + "Licht.QZ1"));
        QVERIFY(torFenster->geaendert() && f.fenster(f.ws + "Licht.QZ1")->geaendert());
        QVERIFY(!torFenster->unbenannt());
        QCOMPARE(torFenster->dokument().pfad(), f.ws + "Tor.QZ1");
        QCOMPARE(int(torFenster->dokument().komponenten().size()), torBloecke + 1);
        TMDIChild *unbenannt = f.fenster(neuTitel);
        QVERIFY(unbenannt && unbenannt->unbenannt() && unbenannt->geaendert());
        QCOMPARE(unbenannt->dokument().komponenten().size(), 1);
        MenueModell &m = *f.editor->menue();
        QCOMPARE(m.wurzel(0)->eintrag().text(MenueFeld::Beschreibung), QString("Wiederhergestellt"));
        QVERIFY(m.geaendert());
        QCOMPARE(f.editor->formMenue()->ausgewaehlt(), m.wurzel(0)); // the entry panel shows it
        QCOMPARE(readFileBytes(f.ws + "Tor.QZ1"), tor);
        QCOMPARE(readFileBytes(f.ws + "Beispiel.QZ3"), menue);
        Projekt &wieder = f.editor->frameZellen()->projekt();
        QCOMPARE(wieder.oberste().first()->zelle.name, QString("Umbenannt"));
        QCOMPARE(readFileBytes(f.ws + "Beispiel.QZP"), projektdatei);
        // This editor keeps the restored states until they are saved.
        QCOMPARE(originale(f.wh().bereich().eintraege()), QStringList({"", f.ws + "Beispiel.QZP", f.ws + "Beispiel.QZP",
                                                                     f.ws + "Licht.QZ1", f.ws + "Tor.QZ1"}));

        QVERIFY(f.dokumente().fensterSpeichern(*torFenster));
        QCOMPARE(anzahlBloecke(f.ws + "Tor.QZ1"), torBloecke + 1);
        QVERIFY(f.ask.unexpected.isEmpty());
        f.wh().beenden();
    }

    // "Verwerfen": the left-over goes and nothing opens.
    void verwerfen()
    {
        auto alt = std::make_unique<Wiederherstellungsbereich>(bereich());
        alt->oeffnen();
        replaceFileAtomically(alt->pfad("dokument1.QZ1"), readFileBytes(Beispiel + "Tor.QZ1"));
        alt->eintragen({"dokument1", "dokument", "/ws/Tor.QZ1", "/ws/Tor.QZ1", "dokument1.QZ1",
                       QDateTime::currentDateTimeUtc()},
                      {"dokument1.QZ1"});
        const QString ordner = alt->ordner();
        Fixture f(bereich());
        f.fensterErzeugen();
        // The other editor still runs: nothing to offer.
        bool gefragt = false;
        f.wh().anbieten([&gefragt](const QList<Sicherungseintrag> &) { return gefragt = true; });
        QVERIFY(!gefragt);
        alt.reset(); // that editor was killed
        f.wh().anbieten([&gefragt](const QList<Sicherungseintrag> &) {
            gefragt = true;
            return false;
        });
        QVERIFY(gefragt);
        QVERIFY(!QFileInfo::exists(ordner));
        QVERIFY(f.dokumente().dokumente().isEmpty());
        f.wh().beenden();
    }

    // The dialog names each file and the time of its state.
    void dialog()
    {
        const QDateTime zeit(QDate(2026, 12, 17), QTime(5, 1, 2));
        Wiederherstellungsdialog d({{"dokument1", "dokument", "/ws/Tor.QZ1", "/ws/Tor.QZ1", "dokument1.QZ1", zeit},
                                    {"menue", "menue", "/ws/B.QZP", "/ws/B.QZ3", "menue.QZP", zeit}});
        QCOMPARE(d.liste()->topLevelItemCount(), 2);
        QCOMPARE(d.liste()->topLevelItem(0)->text(0), QString("/ws/Tor.QZ1"));
        QCOMPARE(d.liste()->topLevelItem(0)->text(1), QString("17.12.2026 05:01:02"));
        QCOMPARE(d.liste()->topLevelItem(1)->text(0), QString::fromUtf8("Menü /ws/B.QZ3"));
        QCOMPARE(d.wiederherstellenKnopf()->text(), QString("Wiederherstellen"));
        QCOMPARE(d.verwerfenKnopf()->text(), QString("Verwerfen"));
        d.show();
        QTest::mouseClick(d.verwerfenKnopf(), Qt::LeftButton);
        QCOMPARE(d.result(), int(QDialog::Rejected));
    }
};

QTEST_MAIN(TstWiederherstellung)
#include "tst_wiederherstellung.moc"
