#include "core/project/projekt.h"
#include "core/project/projektdatei.h"
#include "core/settings/settingsstore.h"
#include "core/text/textfile.h"
#include "gui/common/baumablage.h"
#include "gui/common/fenstertitel.h"
#include "gui/common/filelistbox.h"
#include "gui/common/scriptedaskuser.h"
#include "gui/diagram/dokumentbefehle.h"
#include "gui/diagram/tmdichild.h"
#include "gui/palette/tformdateiauswahl.h"
#include "gui/project/projektwechselfrage.h"
#include "gui/project/tframezellenbearbeiten.h"

#include "modalhelper.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUndoStack>
#include <QtTest>

namespace {

// Another project may always replace the open one (there is no menu here).
struct WechselErlaubt : Projektwechselfrage
{
    bool projektWechselErlaubt() override { return true; }
};

// The project panel beside the document windows in a window of its own, whose
// title names the open project, with a scripted user. The work directory 'ws'
// holds a project of three cells: Main (_Main.bas), Ampel (Ampel.QZ1) and
// Fehlt (Fehlt.QZ1, no file). oeffnen() opens a project as "Projekt öffnen"
// does.
struct Fixture
{
    QTemporaryDir dir;
    QString ws = dir.path() + '/';
    SettingsStore settings;
    ScriptedAskUser ask;
    QWidget fenster;
    QMdiArea *area = new QMdiArea;
    QMenu komponentenmenue;
    DokumentBefehle dokumente{settings, ask, area, &komponentenmenue};
    Projekt projekt;
    TFormDateiauswahl dateiauswahl{settings, &fenster};
    WechselErlaubt frage;
    TFrameZellenBearbeiten *zellen = new TFrameZellenBearbeiten(projekt, settings, ask, dokumente, dateiauswahl, frage);

    Fixture()
    {
        writeTextLines(ws + "_Main.bas", {"Rem Hauptprogramm"});
        replaceFileAtomically(ws + "Ampel.QZ1", readFileBytes(QZ_TEST_DATA "/diagram/ampel.QZ1"));
        projektSchreiben(ws + "Haus.QZP", {Zelle{"Main", "Hauptprogramm", "_Main.bas"},
                                           Zelle{"Ampel", "Ampel steuern", "Ampel.QZ1"},
                                           Zelle{"Fehlt", "", "Fehlt.QZ1"}});
        settings.setValue(SettingsStore::Arbeitsverzeichnis, ws);
        settings.setValue(SettingsStore::Bildverzeichnis, ws);
        auto *layout = new QHBoxLayout(&fenster);
        layout->addWidget(zellen);
        layout->addWidget(area, 1);
        fenster.resize(900, 600);
        fenster.move(40, 30);
        fenster.show();
        fenster.activateWindow();
    }

    // The project chosen in the open dialog.
    void oeffnen(const QString &pfad)
    {
        ask.fileNames << pfad;
        zellen->ActionProjektLadenExecute();
    }

    TFrameZellenBearbeiten *panel() const { return zellen; }
    QTreeWidgetItem *item(int position) const
    {
        return panel()->eintrag(panel()->projekt().reihenfolge().at(position));
    }
    void klicken(QTreeWidgetItem *eintrag) const
    {
        ZellenBaum *baum = panel()->TreeView1;
        QTest::mouseClick(baum->viewport(), Qt::LeftButton, {}, baum->visualItemRect(eintrag).center());
    }
    QStringList fenstertitel() const
    {
        QStringList titel;
        for (const TMDIChild *dokument : dokumente.dokumente())
            titel << dokument->titel();
        return titel;
    }
};

QStringList namen(const Projekt &projekt)
{
    QStringList liste;
    for (const Projekt::Knoten *k : projekt.reihenfolge())
        liste << k->zelle.name;
    return liste;
}

} // namespace

class TstProjektpanel : public QObject
{
    Q_OBJECT
private slots:
    // "Projekt öffnen" asks for the file in the work directory; the project
    // read names the window.
    void oeffnenFragtNachDemProjekt()
    {
        Fixture f;
        f.oeffnen(f.ws + "Haus.QZP");
        QCOMPARE(f.ask.asked.last().kind, QStringLiteral("open"));
        const AskUser::FileRequest anfrage = f.ask.asked.last().request;
        QCOMPARE(anfrage.directory, f.ws);
        QCOMPARE(anfrage.filters,
                 QStringList({"Projektdateien (*.QZP)|*.QZP", "Alle Dateien (*:*)|*.*"}));
        QCOMPARE(namen(f.panel()->projekt()), QStringList({"Main", "Ampel", "Fehlt"}));
        QCOMPARE(titelOhneMarke(f.fenster.windowTitle()), f.ws + "Haus.QZP");
        QCOMPARE(f.panel()->TreeView1->currentItem(), nullptr);
        QVERIFY(f.fenstertitel().isEmpty());
    }

    void abbrechenLaesstDieListeLeer()
    {
        Fixture f;
        f.oeffnen(QString());
        QVERIFY(f.panel()->projekt().leer());
    }

    void auswahlOeffnetOderHoltDasDokument()
    {
        Fixture f;
        f.oeffnen(f.ws + "Haus.QZP");
        f.klicken(f.item(1));
        QCOMPARE(f.panel()->Edit1->text(), QStringLiteral("Ampel"));
        QCOMPARE(f.panel()->Edit2->text(), QStringLiteral("Ampel steuern"));
        QCOMPARE(f.panel()->Edit3->text(), QStringLiteral("Ampel.QZ1"));
        QCOMPARE(f.panel()->Edit3->toolTip(), QStringLiteral("Ampel.QZ1"));
        QCOMPARE(f.fenstertitel(), QStringList{f.ws + "Ampel.QZ1"});

        f.klicken(f.item(0));
        QCOMPARE(f.fenstertitel(), QStringList({f.ws + "Ampel.QZ1", f.ws + "_Main.bas"}));
        f.klicken(f.item(1)); // already open: brought to the front, not opened again
        QCOMPARE(f.fenstertitel().size(), 2);
        QCOMPARE(f.dokumente.aktivesDokument()->titel(), f.ws + "Ampel.QZ1");

        f.klicken(f.item(2)); // no file: shown, nothing opened
        QCOMPARE(f.panel()->Edit1->text(), QStringLiteral("Fehlt"));
        QCOMPARE(f.fenstertitel().size(), 2);
        QVERIFY(f.ask.messages().isEmpty());
    }

    // A click on the cell already selected does again what selecting it did:
    // its closed window opens anew, a window behind another comes to the
    // front. A click left of it (indentation, expand button) does neither.
    void klickAufDieGewaehlteZelleHoltIhrFenster()
    {
        Fixture f;
        f.oeffnen(f.ws + "Haus.QZP");
        f.klicken(f.item(1));
        QCOMPARE(f.fenstertitel(), QStringList{f.ws + "Ampel.QZ1"});
        f.dokumente.aktivesDokument()->subWindow()->close();
        QTRY_VERIFY(f.fenstertitel().isEmpty());
        QCOMPARE(f.panel()->TreeView1->currentItem(), f.item(1));
        f.klicken(f.item(1));
        QCOMPARE(f.fenstertitel(), QStringList{f.ws + "Ampel.QZ1"});

        f.dokumente.Neu(); // in front of the cell's window
        QCOMPARE(f.dokumente.aktivesDokument()->titel(), QStringLiteral("NONAME2"));
        f.klicken(f.item(1));
        QCOMPARE(f.dokumente.aktivesDokument()->titel(), f.ws + "Ampel.QZ1");
        QCOMPARE(f.fenstertitel().size(), 2);

        // Left of the cell (indentation, expand button): no window comes back.
        f.dokumente.aktivesDokument()->subWindow()->close();
        QTRY_COMPARE(f.fenstertitel().size(), 1);
        ZellenBaum *baum = f.panel()->TreeView1;
        const QRect zeile = baum->visualItemRect(f.item(1));
        QVERIFY(zeile.left() > 0);
        QTest::mouseClick(baum->viewport(), Qt::LeftButton, {}, QPoint(zeile.left() - 1, zeile.center().y()));
        QCOMPARE(f.fenstertitel().size(), 1);
    }

    void felderAendernDieZelle()
    {
        Fixture f;
        f.oeffnen(f.ws + "Haus.QZP");
        f.klicken(f.item(2));
        f.panel()->Edit1->selectAll();
        QTest::keyClicks(f.panel()->Edit1, "Tor");
        QCOMPARE(f.item(2)->text(0), QStringLiteral("Tor"));
        QTest::keyClicks(f.panel()->Edit2, "!");
        QCOMPARE(f.panel()->projekt().reihenfolge().at(2)->zelle.beschreibung, QStringLiteral("!"));
        // Typing into Datei changes only the field; selecting back restores it.
        QTest::keyClicks(f.panel()->Edit3, "x");
        QCOMPARE(f.panel()->projekt().reihenfolge().at(2)->zelle.datei, QStringLiteral("Fehlt.QZ1"));
        f.klicken(f.item(0));
        f.klicken(f.item(2));
        QCOMPARE(f.panel()->Edit3->text(), QStringLiteral("Fehlt.QZ1"));
    }

    // Edits in the panel are steps of the project's stack: undoing them shows
    // the cells and fields again, the title's mark follows "changed", and a
    // project undone to its saved state asks nothing before another one
    // replaces it; a changed one asks "Projekt speichern?".
    void rueckgaengigUndSpeicherfrage()
    {
        Fixture f;
        f.oeffnen(f.ws + "Haus.QZP");
        const QByteArray gespeichert = readFileBytes(f.ws + "Haus.QZP");
        QVERIFY(!f.fenster.isWindowModified());
        f.klicken(f.item(1));
        f.panel()->Edit1->selectAll();
        QTest::keyClicks(f.panel()->Edit1, "Tor");
        QVERIFY(f.fenster.isWindowModified());
        f.klicken(f.item(0));
        f.panel()->ActionZelleloeschen->trigger();
        f.panel()->ablegen(f.item(1), ZellenBaum::Ablage::AufZelle, f.item(0));
        QCOMPARE(namen(f.panel()->projekt()), QStringList({"Tor", "Fehlt"}));
        QUndoStack &stapel = f.panel()->projekt().undoStack();
        QCOMPARE(stapel.count(), 3); // typing the name is one step
        QCOMPARE(stapel.undoText(), QStringLiteral("Zelle verschieben"));

        stapel.undo();
        stapel.undo();
        QCOMPARE(namen(f.panel()->projekt()), QStringList({"Main", "Tor", "Fehlt"}));
        f.klicken(f.item(1));
        stapel.undo();
        QCOMPARE(f.item(1)->text(0), QStringLiteral("Ampel"));
        QCOMPARE(f.panel()->Edit1->text(), QStringLiteral("Ampel")); // the field shows the undone name
        QVERIFY(!f.fenster.isWindowModified());
        QCOMPARE(titelOhneMarke(f.fenster.windowTitle()), f.ws + "Haus.QZP");
        f.ask.fileNames << f.ws + "Haus.QZP";
        f.panel()->ActionProjektSpeichernExecute();
        QCOMPARE(readFileBytes(f.ws + "Haus.QZP"), gespeichert);

        // Unchanged: opening another project asks nothing.
        f.oeffnen(f.ws + "Haus.QZP");
        QVERIFY(f.ask.unexpected.isEmpty());
        // Changed: "Nein" drops the changes, "Abbrechen" keeps the project,
        // "Ja" saves first.
        f.panel()->projekt().entfernen(f.panel()->projekt().oberste().at(2));
        QVERIFY(f.fenster.isWindowModified());
        f.ask.answers << AskUser::Answer::Cancel;
        f.panel()->ActionProjektNeuExecute();
        QCOMPARE(f.ask.asked.last().text, QStringLiteral("Projekt speichern?"));
        QCOMPARE(namen(f.panel()->projekt()), QStringList({"Main", "Ampel"}));
        f.ask.answers << AskUser::Answer::Yes;
        f.ask.fileNames << f.ws + "Zwei.QZP";
        f.panel()->ActionProjektNeuExecute();
        QCOMPARE(projektLesen(f.ws + "Zwei.QZP").size(), 2);
        QCOMPARE(namen(f.panel()->projekt()), QStringList{"Main"});
        QVERIFY(!f.fenster.isWindowModified());
        f.panel()->projekt().setBeschreibung(f.panel()->projekt().oberste().at(0), "x");
        f.ask.answers << AskUser::Answer::No;
        QVERIFY(f.panel()->projektSchliessenAbfrage());
        QVERIFY(f.ask.unexpected.isEmpty());
    }

    void neuesProjektUndSpeichern()
    {
        Fixture f;
        f.oeffnen(f.ws + "Haus.QZP");
        f.panel()->ActionProjektNeuExecute();
        QCOMPARE(namen(f.panel()->projekt()), QStringList{"Main"});
        QCOMPARE(titelOhneMarke(f.fenster.windowTitle()), QStringLiteral("Noname"));
        QCOMPARE(f.panel()->Edit3->text(), QStringLiteral("_Main.bas"));
        QCOMPARE(f.fenstertitel(), QStringList{f.ws + "_Main.bas"});

        f.ask.fileNames << f.ws + "Neu.QZP";
        f.panel()->ActionProjektSpeichernExecute();
        const AskUser::FileRequest anfrage = f.ask.asked.last().request;
        QCOMPARE(anfrage.defaultSuffix, QStringLiteral("QZP"));
        QCOMPARE(anfrage.filters, QStringList({"Projektdateien (*.QZP)|*.QZP", "Alle Dateien (*.*)|*.*"}));
        QCOMPARE(readFileBytes(f.ws + "Neu.QZP"), QByteArray("Main\r\n_Main.bas\r\nMain\r\n"));
        QCOMPARE(titelOhneMarke(f.fenster.windowTitle()), f.ws + "Neu.QZP");

        // A failed write reports and keeps the caption.
        f.ask.fileNames << f.ws + "kein/Verzeichnis/X.QZP";
        f.panel()->ActionProjektSpeichern->trigger();
        QCOMPARE(f.ask.messages().size(), 1);
        QCOMPARE(titelOhneMarke(f.fenster.windowTitle()), f.ws + "Neu.QZP");
    }

    void loeschenWaehltNachbarn()
    {
        Fixture f;
        f.oeffnen(f.ws + "Haus.QZP");
        f.klicken(f.item(0));
        f.panel()->ActionZelleloeschen->trigger();
        QCOMPARE(namen(f.panel()->projekt()), QStringList({"Ampel", "Fehlt"}));
        QCOMPARE(f.panel()->TreeView1->currentItem(), f.item(0));
        QCOMPARE(f.panel()->Edit1->text(), QStringLiteral("Ampel"));
        QVERIFY(f.fenstertitel().contains(f.ws + "Ampel.QZ1"));
    }

    void ablegenNachAblagestelle()
    {
        Fixture f;
        f.oeffnen(f.ws + "Haus.QZP");
        ZellenBaum *baum = f.panel()->TreeView1;
        QTreeWidgetItem *ziel = nullptr;
        // On the text of Main: Fehlt becomes its last sub-cell.
        const QRect main = baum->visualItemRect(f.item(0));
        QCOMPARE(baum->ablageBei(main.topLeft() + QPoint(3, main.height() / 2), &ziel), ZellenBaum::Ablage::AufZelle);
        QCOMPARE(ziel, f.item(0));
        f.panel()->ablegen(f.item(2), ZellenBaum::Ablage::AufZelle, ziel);
        QCOMPARE(namen(f.panel()->projekt()), QStringList({"Main", "Fehlt", "Ampel"}));
        QVERIFY(f.item(0)->isExpanded());
        // On Main's expand button: nothing, though it lies left of the text.
        const QRect knopf = Baumablage::knopfRechteck(*baum, baum->indexFromItem(f.item(0)));
        QVERIFY(!knopf.isEmpty() && knopf.right() < main.left());
        QCOMPARE(baum->ablageBei(knopf.center(), &ziel), ZellenBaum::Ablage::Nirgends);
        // Left of the sub-cell's text: its indentation.
        const QRect kind = baum->visualItemRect(f.item(1));
        QCOMPARE(baum->ablageBei(QPoint(kind.left() - 4, kind.center().y()), &ziel), ZellenBaum::Ablage::Einrueckung);
        QCOMPARE(ziel, f.item(1));
        // Far right of a text: nothing; below the last cell: the end.
        QCOMPARE(baum->ablageBei(QPoint(baum->viewport()->width() - 2, main.center().y()), &ziel),
                 ZellenBaum::Ablage::Nirgends);
        QCOMPARE(baum->ablageBei(QPoint(5, baum->viewport()->height() - 2), &ziel), ZellenBaum::Ablage::Leerraum);
        f.panel()->ablegen(f.item(1), ZellenBaum::Ablage::Leerraum, nullptr);
        QCOMPARE(namen(f.panel()->projekt()), QStringList({"Main", "Ampel", "Fehlt"}));
        QCOMPARE(f.item(2)->parent(), nullptr);
        // Saved in project order after a move under another cell.
        f.panel()->ablegen(f.item(0), ZellenBaum::Ablage::AufZelle, f.item(1));
        f.ask.fileNames << f.ws + "Neu.QZP";
        f.panel()->ActionProjektSpeichern->trigger();
        QCOMPARE(namen(f.panel()->projekt()), QStringList({"Ampel", "Main", "Fehlt"}));
        QCOMPARE(projektLesen(f.ws + "Neu.QZP").at(1).name, QStringLiteral("Main"));
    }

    void zelleEinfuegenMitDateiauswahl()
    {
        Fixture f;
        f.oeffnen(f.ws + "Haus.QZP");
        whenModal([](QWidget *modal) {
            auto *picker = qobject_cast<TFormDateiauswahl *>(modal);
            QVERIFY(picker);
            QCOMPARE(picker->FileListBox1->mask(), QStringLiteral("*.QZ1;*.bas"));
            QList<QListWidgetItem *> treffer = picker->FileListBox1->findItems("Ampel.QZ1", Qt::MatchExactly);
            QCOMPARE(treffer.size(), 1);
            picker->FileListBox1->setCurrentItem(treffer.first());
            QTest::mouseClick(picker->Button2, Qt::LeftButton);
        });
        f.panel()->ActionZelleEinfuegen->trigger();
        QCOMPARE(namen(f.panel()->projekt()), QStringList({"Main", "Ampel", "Fehlt", "Neue Zelle"}));
        QCOMPARE(f.panel()->projekt().reihenfolge().last()->zelle.datei, QStringLiteral("Ampel.QZ1"));
        QCOMPARE(f.panel()->TreeView1->currentItem(), f.item(3));
        QCOMPARE(f.fenster.focusWidget(), f.panel()->Edit1);
    }
};

QTEST_MAIN(TstProjektpanel)
#include "tst_projektpanel.moc"
