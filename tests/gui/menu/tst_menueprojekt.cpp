// The menu editor together with the project and the diagrams: one menu for
// the editor and the translation, the question before another project, the
// jump from an entry to its diagram and "Komponente ins Menü kopieren".
#include "core/diagram/diagrammdokument.h"
#include "core/diagram/diagramminteraktion.h"
#include "core/diagram/tkomponente.h"
#include "core/diagram/dokumentquelle.h"
#include "core/diagram/zellendatei.h"
#include "core/menu/menuedateien.h"
#include "gui/common/fenstertitel.h"
#include "gui/diagram/diagrammflaeche.h"
#include "gui/diagram/dokumentbefehle.h"
#include "gui/diagram/tmdichild.h"
#include "gui/menu/menuebaumansicht.h"
#include "gui/menu/tformmenue.h"
#include "gui/project/tframezellenbearbeiten.h"

#include "menuebaumtext.h"
#include "projektfixture.h"

#include <QAction>
#include <QLineEdit>
#include <QToolButton>
#include <QUndoStack>

namespace {

const QString Beispiel = QStringLiteral(QZ_SOURCE_DIR "/examples/workspace/");

// A started editor on a copy of the example workspace with its project open.
struct Fixture : ProjektFixture
{
    explicit Fixture(bool befehlszeile = false)
    {
        for (const QString &datei : QDir(Beispiel).entryList(QDir::Files))
            QFile::copy(Beispiel + datei, ws + datei);
        starten(ws + "Beispiel.QZP", QString(), befehlszeile);
    }
    TFormMenue *menue() const { return editor->formMenue(); }
    MenueModell &modell() const { return *editor->menue(); }
    TMDIChild *fenster(const QString &datei) const
    {
        for (TMDIChild *w : editor->dokumente()->dokumente()) {
            if (w->titel() == ws + datei)
                return w;
        }
        return nullptr;
    }
    // The node whose entry has this description.
    MenueKnoten *knoten(const QString &beschreibung) const
    {
        for (MenueKnoten *k : modell().vorordnung()) {
            if (k->eintrag().beschreibung() == beschreibung)
                return k;
        }
        return nullptr;
    }
    void doppelklick(const MenueKnoten *k) const
    {
        MenueBaumansicht *baum = menue()->TreeView1;
        const QModelIndex index = modell().indexVon(k);
        baum->scrollTo(index);
        const QPoint p = baum->textRechteck(index).center();
        QTest::mouseClick(baum->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(baum->viewport(), Qt::LeftButton, {}, p);
    }
};

QStringList ausgewaehlteNamen(const TMDIChild *w)
{
    QStringList namen;
    for (const TKomponente *k : w->interaktion().ausgewaehlte())
        namen << k->name();
    return namen;
}

} // namespace

class TstMenueProjekt : public QObject
{
    Q_OBJECT
private slots:
    // The project's menu is loaded when the project opens: the menu editor
    // shows it at once and the translation uses the very same model.
    void oneMenuLoadedWithTheProject()
    {
        Fixture f;
        QCOMPARE(&f.menue()->modell(), f.editor->menue());
        const QString vorher = baumText(f.modell());
        QVERIFY(!f.modell().istLeer());
        f.main()->action(Befehl::MenueEditor)->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(f.menue()));
        QCOMPARE(baumText(f.modell()), vorher);
        QCOMPARE(f.menue()->ausgewaehlt(), f.modell().wurzel(0));
        QVERIFY(f.menue()->Panel2->isEnabled());
    }

    // "qzedit Beispiel.QZP": the project opens at the first activation
    // instead of the open dialog, with its cells and its menu.
    void projectFromTheCommandLine()
    {
        Fixture f(true);
        QCOMPARE(f.ask.asked.size(), 0);
        QCOMPARE(titelOhneMarke(f.main()->windowTitle()), f.ws + "Beispiel.QZP");
        QCOMPARE(f.editor->frameZellen()->projekt().zellen().size(), 5);
        QVERIFY(!f.modell().istLeer());
    }

    // Another project with unsaved menu edits asks first; "Abbrechen" keeps
    // the project and its menu, "Nein" drops the edits, "Ja" saves them.
    void projectChangeAsksAboutUnsavedMenu_data()
    {
        QTest::addColumn<int>("antwort");
        QTest::addColumn<bool>("gewechselt");
        QTest::addColumn<bool>("gespeichert");
        QTest::newRow("Ja") << int(AskUser::Answer::Yes) << true << true;
        QTest::newRow("Nein") << int(AskUser::Answer::No) << true << false;
        QTest::newRow("Abbrechen") << int(AskUser::Answer::Cancel) << false << false;
    }
    void projectChangeAsksAboutUnsavedMenu()
    {
        QFETCH(int, antwort);
        QFETCH(bool, gewechselt);
        QFETCH(bool, gespeichert);
        Fixture f;
        const int knoten = f.modell().knotenzahl();
        f.menue()->zeigen();
        QTest::mouseClick(f.menue()->ToolButtonNeu, Qt::LeftButton);
        f.ask.asked.clear();
        f.ask.answers << AskUser::Answer(antwort);
        f.main()->action(Befehl::ProjektNeu)->trigger();
        QCOMPARE(f.ask.asked.size(), 1);
        QCOMPARE(f.ask.asked.first().text, QString::fromUtf8("Menü speichern?"));
        QCOMPARE(titelOhneMarke(f.main()->windowTitle()), gewechselt ? QStringLiteral("Noname") : f.ws + "Beispiel.QZP");
        QCOMPARE(f.modell().knotenzahl(), gewechselt ? 0 : knoten + 1);
        QCOMPARE(f.modell().geaendert(), !gewechselt);
        MenueModell gelesen;
        menueLaden(gelesen, f.ws + "Beispiel.QZP");
        QCOMPARE(gelesen.knotenzahl(), gespeichert ? knoten + 1 : knoten);

        // An unchanged menu lets the project go without a question.
        f.ask.asked.clear();
        f.ask.fileNames << f.ws + "Beispiel.QZP";
        if (!gewechselt)
            f.ask.answers << AskUser::Answer::No;
        f.main()->action(Befehl::ProjektOeffnen)->trigger();
        QCOMPARE(f.ask.asked.size(), gewechselt ? 1 : 2); // the file dialog (and the question)
        QCOMPARE(f.modell().knotenzahl(), gelesen.knotenzahl());
        QVERIFY(!f.modell().geaendert());
    }

    // The run's "document for this path" is the open window's document (its
    // unsaved edits included), found by the same path; another letter case
    // names another file here, which is read without opening a window.
    void documentSourceFindsTheOpenWindowByItsPath()
    {
        Fixture f;
        DokumentQuelle &quelle = *f.editor->dokumentQuelle();
        f.editor->dokumente()->DokumentOeffnen(f.ws + "Tor.QZ1");
        TMDIChild *tor = f.fenster("Tor.QZ1");
        QVERIFY(tor);
        const int offen = f.editor->dokumente()->dokumente().size();
        QCOMPARE(&quelle.dokument(f.ws + "./Tor.QZ1"), &tor->dokument());
        QVERIFY(QFile::copy(f.ws + "Licht.QZ1", f.ws + "tor.QZ1"));
        DiagrammDokument &klein = quelle.dokument(f.ws + "tor.QZ1");
        QVERIFY(&klein != &tor->dokument());
        DiagrammDokument licht;
        Zellendatei::lesen(licht, f.ws + "Licht.QZ1", Leseoptionen{QString(), false, {}, nullptr});
        QCOMPARE(klein.komponenten().size(), licht.komponenten().size());
        QCOMPARE(f.editor->dokumente()->dokumente().size(), offen);
    }

    // A double click on an entry brings its diagram to the front, opened
    // only once, with the entry's component as the one selected block.
    void doubleClickJumpsToTheDiagram()
    {
        Fixture f;
        f.menue()->zeigen();
        QVERIFY(QTest::qWaitForWindowExposed(f.menue()));
        const int offen = f.editor->dokumente()->dokumente().size();
        QVERIFY(!f.fenster("Tor.QZ1"));
        MenueKnoten *torzeit = f.knoten("Torzeit");
        QVERIFY(torzeit);
        f.menue()->TreeView1->expandAll();
        f.doppelklick(torzeit);
        TMDIChild *tor = f.fenster("Tor.QZ1");
        QVERIFY(tor);
        QCOMPARE(f.editor->dokumente()->aktivesDokument(), tor);
        QCOMPARE(ausgewaehlteNamen(tor), QStringList{"ID5"});

        // Already open (and another window in front): no second window.
        f.editor->dokumente()->Neu();
        MenueKnoten *betrieb = f.knoten("Torbetrieb");
        f.doppelklick(betrieb);
        QCOMPARE(f.editor->dokumente()->aktivesDokument(), tor);
        QCOMPARE(ausgewaehlteNamen(tor), QStringList{"ID4"});
        QCOMPARE(f.editor->dokumente()->dokumente().size(), offen + 2);

        // An entry without a module (a submenu) or with a missing file: nothing.
        f.doppelklick(f.knoten("Tor"));
        QCOMPARE(f.editor->dokumente()->dokumente().size(), offen + 2);
        QCOMPARE(ausgewaehlteNamen(tor), QStringList{"ID4"});
    }

    // The pressed block of the active diagram becomes a new entry; its
    // _Parameter is set as an undoable edit that marks the diagram changed.
    void componentCopiedIntoTheMenu()
    {
        Fixture f;
        f.editor->dokumente()->DokumentOeffnen(f.ws + "Tor.QZ1");
        TMDIChild *tor = f.fenster("Tor.QZ1");
        QVERIFY(tor);
        TKomponente *k = tor->dokument().findKomponente("ID3");
        QVERIFY(k && !k->parameter());
        const QPoint p(k->left() + 17, k->top() + 27);
        QTest::mouseClick(tor->canvas(), Qt::LeftButton, {}, p);
        QCOMPARE(tor->aktuelleKomponente(), QStringLiteral("ID3"));
        const int knoten = f.modell().knotenzahl();
        const int schritte = tor->dokument().undoStack().count();

        f.main()->action(Befehl::KomponenteInsMenue)->trigger();
        QVERIFY(f.menue()->isVisible());
        QCOMPARE(f.modell().knotenzahl(), knoten + 1);
        const Menueeintrag &neu = f.menue()->ausgewaehlt()->eintrag();
        QCOMPARE(neu.komponente(), QStringLiteral("ID3"));
        QCOMPARE(neu.beschreibung(), k->beschreibung().left(32));
        QCOMPARE(neu.modul(), QStringLiteral("Tor.QZ1"));
        QCOMPARE(f.menue()->Edit6->text(), QStringLiteral("Tor.QZ1"));
        QVERIFY(k->parameter());
        QVERIFY(tor->geaendert());
        QVERIFY(f.modell().geaendert());
        QCOMPARE(tor->dokument().undoStack().count(), schritte + 1);
        tor->dokument().undoStack().undo();
        QVERIFY(!k->parameter());
    }
};

QTEST_MAIN(TstMenueProjekt)
#include "tst_menueprojekt.moc"
