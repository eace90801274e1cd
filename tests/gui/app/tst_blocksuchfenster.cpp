/*
 * Drives the running editor through its main window to check the block search window. Ctrl+F on a
 * diagram canvas opens it, and Enter lists the hits and selects the first. F3 and Shift+F3 step
 * through the hits, wrapping at either end and scrolling each into view. The project scope
 * searches the project's cell files and opens the cell of a hit. The Fixture builds diagrams
 * through the document commands from a one-input template block, and reads back the selection and
 * the visible part of the scroll area. Keys go to the canvas or the search field so they pass
 * through the main window's short-cuts. The main window is made active again before keys go to the
 * canvas. A text window keeps its own find bar for the same keys.
 */
#include "core/diagram/diagrammdokument.h"
#include "core/diagram/diagramminteraktion.h"
#include "core/diagram/tkomponente.h"
#include "core/project/projekt.h"
#include "core/settings/settingsstore.h"
#include "gui/app/befehlstabelle.h"
#include "gui/app/tmainform.h"
#include "gui/diagram/blocksuchfenster.h"
#include "gui/diagram/diagrammflaeche.h"
#include "gui/diagram/dokumentbefehle.h"
#include "gui/diagram/tmdichild.h"
#include "gui/palette/tformkomponenteneigenschaften.h"
#include "gui/project/tframezellenbearbeiten.h"
#include "gui/text/suchleiste.h"

#include "editorfixture.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

namespace {

// The started editor with a work directory; diagrams are made through the
// document commands and the keys go through the main window's short-cuts.
struct Fixture : EditorFixture
{
    // The template copied for every placed block; it has one input.
    TKomponente vorlage;

    Fixture()
    {
        // The work directory is the temporary directory, with a trailing slash so that file names
        // can be appended to it.
        settings.setValue(SettingsStore::Arbeitsverzeichnis, dir.path() + QLatin1Char('/'));
        // The start asks for a project; none is given.
        QVERIFY(aktivErzeugen());
        // Cleared so that the check at the end of the project test sees only entries raised by the
        // test itself.
        ask.unexpected.clear();
        vorlage.setEingangszahl(1);
    }
    DokumentBefehle &dokumente() const { return *editor->dokumente(); }
    Blocksuchfenster *suche() const { return main()->findChild<Blocksuchfenster *>(); }

    // A new diagram with blocks "Name Funktion Beschreibung x y", each a
    // placed copy of the template.
    TMDIChild *diagramm(const QList<QStringList> &bloecke)
    {
        // Befehl::Neu opens an empty diagram, which becomes the active document.
        main()->action(Befehl::Neu)->trigger();
        TMDIChild *w = dokumente().aktivesDokument();
        // A small window, so that blocks placed far away lie outside the view and must be scrolled
        // to.
        w->subWindow()->resize(500, 400);
        for (const QStringList &b : bloecke) {
            // Each placed copy is renamed, given a function and a description, then moved. The
            // fields are read in the order Name, Funktion, Beschreibung, x, y.
            TKomponente *k = dokumente().vorlagePlatzieren(vorlage);
            w->dokument().umbenennen(k, b.at(0));
            w->dokument().eigenschaftSetzen(k, DiagrammDokument::Eigenschaft::Funktionsaufruf, b.at(1));
            w->dokument().eigenschaftSetzen(k, DiagrammDokument::Eigenschaft::Beschreibung, b.at(2));
            w->dokument().verschieben({{k, QPoint(b.at(3).toInt(), b.at(4).toInt())}});
        }
        return w;
    }

    // Ctrl+F on the canvas, the text typed and Enter.
    void suchen(TMDIChild *w, const QString &text)
    {
        w->canvas()->setFocus();
        QTest::keyClick(w->canvas(), Qt::Key_F, Qt::ControlModifier);
        QVERIFY(suche()->isVisible());
        // Waits until the search field has the focus, because typing earlier would go to another
        // widget.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(suche()->suchfeld()));
        QTest::keyClicks(suche()->suchfeld(), text);
        QTest::keyClick(suche()->suchfeld(), Qt::Key_Return);
    }

    static QStringList ausgewaehlt(const TMDIChild *w)
    {
        QStringList namen;
        for (const TKomponente *k : w->interaktion().ausgewaehlte())
            namen << k->name();
        return namen;
    }

    static bool imBlick(const TMDIChild *w, const QString &name)
    {
        const TKomponente *k = w->dokument().findKomponente(name);
        const QScrollArea *area = w->scrollArea();
        // The visible part in canvas coordinates: the scroll bar values give its top-left corner
        // and the viewport gives its size. A block counts only if it lies wholly inside.
        const QRect sichtbar(QPoint(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value()),
                             area->viewport()->size());
        return sichtbar.contains(QRect(k->left(), k->top(), k->width(), k->height()));
    }
};

} // namespace

class TstBlocksuchfenster : public QObject
{
    Q_OBJECT
private slots:
    void ctrlFInADiagramFindsBlocksAndF3GoesToTheNext()
    {
        Fixture f;
        // Ende at (1500, 1200) lies outside the 500 x 400 window, so reaching it needs scrolling.
        TMDIChild *w = f.diagramm({{"Start", "F_TASTER", "Taster", "10", "10"},
                                   {"Zaehler", "F_ZAEHLER", "Impulse", "200", "50"},
                                   {"Ende", "F_TASTER", "Nottaster", "1500", "1200"}});
        QVERIFY(f.main()->action(Befehl::Suchen)->isEnabled());
        // "taster" matches Start and Ende, whose function is F_TASTER. Zaehler matches in none of
        // its fields, so there are two hits, in block order.
        f.suchen(w, "taster");
        QCOMPARE(f.suche()->liste()->count(), 2);
        QCOMPARE(f.suche()->liste()->item(1)->text(), QStringLiteral("Ende \u2013 Funktion: F_TASTER"));
        QCOMPARE(f.suche()->hinweis()->text(), QStringLiteral("2 Blöcke gefunden."));
        // The first hit at once.
        QCOMPARE(Fixture::ausgewaehlt(w), QStringList{"Start"});
        // F3 in the search window, and in the diagram: the next hit, scrolled
        // into view.
        QTest::keyClick(f.suche()->suchfeld(), Qt::Key_F3);
        QCOMPARE(Fixture::ausgewaehlt(w), QStringList{"Ende"});
        // After the search window had the focus, the main window must be active again for its
        // short-cuts to see the canvas keys.
        f.main()->activateWindow();
        QTRY_VERIFY(f.main()->isActiveWindow());
        w->canvas()->setFocus();
        // From the last hit, F3 wraps around to the first.
        QTest::keyClick(w->canvas(), Qt::Key_F3);
        QCOMPARE(Fixture::ausgewaehlt(w), QStringList{"Start"});
        QTest::keyClick(w->canvas(), Qt::Key_F3);
        QCOMPARE(Fixture::ausgewaehlt(w), QStringList{"Ende"});
        QCOMPARE(w->interaktion().aktuelleKomponente(), QStringLiteral("Ende"));
        QVERIFY(Fixture::imBlick(w, "Ende"));
        QTest::keyClick(w->canvas(), Qt::Key_F3);
        QCOMPARE(Fixture::ausgewaehlt(w), QStringList{"Start"});
        QVERIFY(Fixture::imBlick(w, "Start"));
        // Choosing a hit in the list goes there.
        QListWidget *liste = f.suche()->liste();
        // Selecting row 1 and pressing Return goes to that hit.
        liste->setCurrentRow(1);
        QTest::keyClick(liste, Qt::Key_Return);
        QCOMPARE(Fixture::ausgewaehlt(w), QStringList{"Ende"});
    }

    // Shift+F3 goes to the hit before (from the first to the last), in the
    // search window and in the diagram; the properties window shows each
    // block that find selects.
    void shiftF3GoesBackAndThePropertiesFollow()
    {
        Fixture f;
        // Zaehler's description "Tasterimpulse" now matches too, so there are three hits.
        TMDIChild *w = f.diagramm({{"Start", "F_TASTER", "Taster", "10", "10"},
                                   {"Zaehler", "F_ZAEHLER", "Tasterimpulse", "200", "50"},
                                   {"Ende", "F_TASTER", "Nottaster", "1500", "1200"}});
        TFormKomponentenEigenschaften *eigenschaften = f.editor->formKomponentenEigenschaften();
        eigenschaften->show();
        QVERIFY(f.main()->action(Befehl::RueckwaertsSuchen)->isEnabled());
        f.suchen(w, "taster");
        QCOMPARE(f.suche()->liste()->count(), 3);
        QCOMPARE(Fixture::ausgewaehlt(w), QStringList{"Start"});
        QCOMPARE(eigenschaften->Edit2->text(), QStringLiteral("Start"));
        // Shift+F3 on the first hit wraps around to the last.
        QTest::keyClick(f.suche()->suchfeld(), Qt::Key_F3, Qt::ShiftModifier);
        QCOMPARE(Fixture::ausgewaehlt(w), QStringList{"Ende"});
        QCOMPARE(eigenschaften->Edit2->text(), QStringLiteral("Ende"));
        QVERIFY(Fixture::imBlick(w, "Ende"));
        f.main()->activateWindow();
        QTRY_VERIFY(f.main()->isActiveWindow());
        w->canvas()->setFocus();
        // From Ende, Shift+F3 goes back to Zaehler.
        QTest::keyClick(w->canvas(), Qt::Key_F3, Qt::ShiftModifier);
        QCOMPARE(Fixture::ausgewaehlt(w), QStringList{"Zaehler"});
        QCOMPARE(w->interaktion().aktuelleKomponente(), QStringLiteral("Zaehler"));
        QCOMPARE(eigenschaften->Edit2->text(), QStringLiteral("Zaehler"));
        QTest::keyClick(w->canvas(), Qt::Key_F3, Qt::ShiftModifier);
        QCOMPARE(Fixture::ausgewaehlt(w), QStringList{"Start"});
        QVERIFY(Fixture::imBlick(w, "Start"));
        // From Start, F3 goes forward to Zaehler again.
        QTest::keyClick(w->canvas(), Qt::Key_F3);
        QCOMPARE(Fixture::ausgewaehlt(w), QStringList{"Zaehler"});
        QCOMPARE(eigenschaften->Edit2->text(), QStringLiteral("Zaehler"));
    }

    void noHitSaysSo()
    {
        Fixture f;
        TMDIChild *w = f.diagramm({{"Start", "F_TASTER", "Taster", "10", "10"}});
        f.suchen(w, "Motor");
        QCOMPARE(f.suche()->liste()->count(), 0);
        QCOMPARE(f.suche()->hinweis()->text(), QStringLiteral("Kein Block gefunden."));
        QVERIFY(Fixture::ausgewaehlt(w).isEmpty());
    }

    void theProjectSearchOpensTheCellOfAHit()
    {
        Fixture f;
        const QString ordner = f.dir.path() + QLatin1Char('/');
        TMDIChild *tor = f.diagramm({{"Tortaster", "F_TASTER", "Taster am Tor", "10", "10"}});
        // Each diagram is saved as a cell file in the work directory, so the project can name it.
        QVERIFY(f.dokumente().DokumentSpeichern(ordner + "Tor.QZ1"));
        TMDIChild *licht = f.diagramm({{"Licht", "F_LICHT", "Lampe", "10", "10"},
                                       {"Lichttaster", "F_TASTER", "Taster im Flur", "900", "700"}});
        QVERIFY(f.dokumente().DokumentSpeichern(ordner + "Licht.QZ1"));
        // Licht's window is closed, so its hit has to come from the file. QTRY waits until the
        // document list has shrunk.
        licht->subWindow()->close();
        QTRY_COMPARE(f.dokumente().dokumente().size(), 1);
        // The project lists the cells Tor, Fehlt and Licht. Fehlt.QZ1 is never written, so the
        // hint names it instead of giving a hit.
        f.editor->frameZellen()->projekt().setzen(
            {{"Tor", "", "Tor.QZ1"}, {"Fehlt", "", "Fehlt.QZ1"}, {"Licht", "", "Licht.QZ1"}});
        // An unsaved change of an open cell counts.
        tor->dokument().eigenschaftSetzen(tor->dokument().findKomponente("Tortaster"),
                                          DiagrammDokument::Eigenschaft::Beschreibung, QStringLiteral("Schalter"));
        f.suche()->setBereich(Blocksuchfenster::Bereich::Projekt);
        f.suchen(tor, "taster");
        // Two hits, in project order: Tortaster in Tor and Lichttaster in Licht. The block Licht,
        // described as "Lampe", does not match.
        QCOMPARE(f.suche()->treffer().size(), 2);
        QCOMPARE(f.suche()->treffer().at(0).zelle, QStringLiteral("Tor"));
        QCOMPARE(f.suche()->treffer().at(0).komponente, QStringLiteral("Tortaster"));
        QCOMPARE(f.suche()->treffer().at(1).komponente, QStringLiteral("Lichttaster"));
        QVERIFY(f.suche()->hinweis()->text().contains("Fehlt.QZ1"));
        // The project search opened no window of its own.
        QCOMPARE(f.dokumente().dokumente().size(), 1);
        // The second hit lies in the closed cell Licht, so going there opens its file in a new
        // window.
        f.suche()->weiter();
        TMDIChild *geoeffnet = f.dokumente().aktivesDokument();
        QVERIFY(geoeffnet != tor);
        QCOMPARE(geoeffnet->dokument().pfad(), ordner + "Licht.QZ1");
        QCOMPARE(Fixture::ausgewaehlt(geoeffnet), QStringList{"Lichttaster"});
        QVERIFY(Fixture::imBlick(geoeffnet, "Lichttaster"));
        // Back to the first: its window comes to the front, none is opened.
        f.suche()->weiter();
        QCOMPARE(f.dokumente().aktivesDokument(), tor);
        QCOMPARE(f.dokumente().dokumente().size(), 2);
        QVERIFY2(f.ask.unexpected.isEmpty(), qPrintable(f.ask.unexpected.join('|')));
    }

    void inATextWindowCtrlFAndF3StayTheFindBars()
    {
        Fixture f;
        TMDIChild *w = f.diagramm({});
        // Shows the diagram's memo, a text window with its own find bar.
        w->dokument().memo()->setVisible(true);
        QTRY_VERIFY(w->memo() && w->memo()->isVisible());
        w->memo()->setFocus();
        // Ctrl+F in the memo opens the window's Suchleiste, not the block search.
        QTest::keyClick(w->memo(), Qt::Key_F, Qt::ControlModifier);
        QVERIFY(w->suchleiste()->isVisible());
        QVERIFY(!f.suche()->isVisible());
        QTest::keyClick(w->memo(), Qt::Key_F3);
        QVERIFY(!f.suche()->isVisible());
    }
};

QTEST_MAIN(TstBlocksuchfenster)
#include "tst_blocksuchfenster.moc"
