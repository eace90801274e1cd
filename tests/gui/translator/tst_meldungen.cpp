// The "Meldungen" panel in the whole editor: the example project compiled by
// stand-in compilers, messages that lead back to the block, the BASIC line,
// the menu entry or the output file; the project check; a compiler that runs
// on while a second "Kompilieren" or the editor's end comes.
#include "core/diagram/diagrammdokument.h"
#include "core/diagram/diagramminteraktion.h"
#include "core/menu/menueknoten.h"
#include "core/menu/menuemodell.h"
#include "core/settings/settingsstore.h"
#include "core/text/textfile.h"
#include "core/translator/kompilerprozess.h"
#include "gui/diagram/dokumentbefehle.h"
#include "gui/diagram/tmdichild.h"
#include "gui/menu/tformmenue.h"
#include "gui/text/codeeditor.h"
#include "gui/text/textansicht.h"
#include "gui/settings/tverzeichniseinstellung.h"
#include "gui/translator/herkunftsanzeige.h"
#include "gui/translator/meldungsfenster.h"
#include "gui/translator/tformsortieren.h"

#include "projektfixture.h"
#include "standinskript.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <QtTest>

namespace {

const QString Beispiel = QStringLiteral(QZ_SOURCE_DIR "/examples/workspace/");
const QString Probekompiler = QStringLiteral(QZ_SOURCE_DIR "/examples/probekompiler.sh");

// The example project in a started editor; the compiler translates the
// output file itself.
struct Fixture : ProjektFixture
{
    Fixture()
    {
        for (const QString &datei : QDir(Beispiel).entryList(QDir::Files))
            QFile::copy(Beispiel + datei, ws + datei);
        starten(ws + "Beispiel.QZP");
        settings.setValue(SettingsStore::Kompilerquelle, ws + "aus.bas");
        settings.setValue(SettingsStore::Funktionsverzeichnis, Beispiel + "Funktionen/");
    }
    Meldungsfenster *panel() const { return editor->meldungen(); }
    int zeileMit(const QString &text) const
    {
        for (int i = 0; i < panel()->anzahl(); ++i) {
            if (panel()->text(i).contains(text))
                return i;
        }
        return -1;
    }
    // A real double-click on the panel's line.
    void doppelklick(int zeile) const
    {
        QTreeWidget *liste = panel()->liste();
        liste->scrollToItem(liste->topLevelItem(zeile));
        const QRect rect = liste->visualItemRect(liste->topLevelItem(zeile));
        // A double-click is a click, then the second press.
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {}, rect.center());
    }
    QString skript(const QString &name, const QByteArray &inhalt) const { return standinSkript(ws + name, inhalt); }
    void kompilieren(const QString &kompiler)
    {
        settings.setValue(SettingsStore::Kompiler, kompiler);
        main()->action(Befehl::Kompilieren)->trigger();
    }
    TMDIChild *aktiv() const { return editor->dokumente()->aktivesDokument(); }
};

QStringList namen(const QList<TKomponente *> &komponenten)
{
    QStringList ergebnis;
    for (const TKomponente *k : komponenten)
        ergebnis << k->name();
    return ergebnis;
}

} // namespace

class TstMeldungen : public QObject
{
    Q_OBJECT
private slots:
    // The example's stand-in compiler: its error leads to the block, its
    // warning to the line of the BASIC cell.
    void kompilerfehlerFuehrtZumBlock()
    {
        Fixture f;
        f.main()->resize(1000, 700);
        f.kompilieren(Probekompiler);
        QVERIFY(f.panel()->isVisible());
        QCOMPARE(f.panel()->text(0), "> " + Probekompiler + " " + f.ws + "aus.bas");
        QTRY_VERIFY(f.zeileMit("Kompiler beendet mit Status 1 nach") >= 0);
        QVERIFY(f.zeileMit("Probekompiler 1.0") >= 0);

        const int fehler = f.zeileMit("Fehler 31");
        QVERIFY(fehler > 0);
        QCOMPARE(f.panel()->herkunftText(fehler), QStringLiteral("Tor / ID4"));
        f.doppelklick(fehler);
        QVERIFY(f.aktiv());
        QCOMPARE(f.aktiv()->dokument().pfad(), f.ws + "Tor.QZ1");
        QCOMPARE(namen(f.aktiv()->interaktion().ausgewaehlte()), QStringList{"ID4"});

        const int warnung = f.zeileMit("Warnung 7");
        QCOMPARE(f.panel()->herkunftText(warnung), QStringLiteral("Hilfen / Zeile 2"));
        f.doppelklick(warnung);
        QCOMPARE(f.aktiv()->dokument().pfad(), f.ws + "Hilfen.bas");
        QCOMPARE(f.aktiv()->memo()->textCursor().blockNumber(), 1);

        // Lines without a place lead nowhere and say nothing.
        const QStringList vorher = f.ask.messages();
        f.doppelklick(f.zeileMit("Probekompiler 1.0"));
        QCOMPARE(f.ask.messages(), vorher);
    }

    // A message naming a generated line opens the output file there,
    // read-only; one about another file never leads into the output.
    void ohneHerkunftDieAusgabedatei()
    {
        Fixture f;
        f.kompilieren(f.skript("k.sh", "n=$(grep -n '^Dim F' \"$1\" | cut -d: -f1)\n"
                                       "echo \"Zeile $n: Feld zu klein\"\n"
                                       "echo \"F_UND.bas(3) : Fehler 2\"\n"));
        QTRY_VERIFY(f.zeileMit("Kompiler beendet mit Status 0") >= 0);
        const QStringList zeilen = readTextLines(f.ws + "aus.bas");
        const int dim = int(zeilen.indexOf("Dim F(7) As Integer")) + 1;
        const int meldung = f.zeileMit("Feld zu klein");
        QCOMPARE(f.panel()->herkunftText(meldung), QString("aus.bas / Zeile %1").arg(dim));
        // F_UND.bas is a function file: its line 3, not line 3 of the output.
        QCOMPARE(f.panel()->herkunftText(f.zeileMit("F_UND.bas(3)")), QStringLiteral("F_UND.bas / Zeile 3"));
        f.doppelklick(meldung);
        Textansicht *ansicht = f.editor->ausgabeansicht();
        QVERIFY(ansicht->isVisible());
        QVERIFY(ansicht->editor()->isReadOnly());
        QCOMPARE(ansicht->editor()->textCursor().blockNumber(), dim - 1);
        QCOMPARE(ansicht->editor()->textCursor().selectedText(), QStringLiteral("Dim F(7) As Integer"));
    }

    // The user's own pattern, typed into the settings window: a message in
    // its form leads to the output line's origin; a pattern that is no valid
    // expression, or has no group "zeile", is named in the panel and the
    // usual forms still work.
    void eigenesMeldungsmuster_data()
    {
        QTest::addColumn<QString>("muster");
        QTest::addColumn<QString>("hinweis");
        QTest::newRow("gültig") << "^E(?<zeile>\\d+)!" << "";
        QTest::newRow("ungültig") << "E(?<zeile>\\d+" << "ist ungültig";
        QTest::newRow("ohne Gruppe") << "E(\\d+)!" << "hat keine Gruppe (?<zeile>...)";
    }
    void eigenesMeldungsmuster()
    {
        QFETCH(QString, muster);
        QFETCH(QString, hinweis);
        Fixture f;
        QLineEdit *feld = f.editor->verzeichniseinstellung()->meldungsmusterEdit();
        feld->setFocus();
        QTest::keyClicks(feld, muster);
        QCOMPARE(f.settings.meldungsmuster(), muster);
        f.kompilieren(f.skript("k.sh", "n=$(grep -n 'Call F_ODER' \"$1\" | head -n 1 | cut -d: -f1)\n"
                                       "echo \"E$n! Typfehler\"\n"
                                       "echo \"Zeile $n: auch so\"\n"));
        QTRY_VERIFY(f.zeileMit("Kompiler beendet mit Status 0") >= 0);
        QCOMPARE(f.zeileMit(hinweis.isEmpty() ? QStringLiteral("Meldungsmuster") : hinweis) >= 0, !hinweis.isEmpty());
        const bool verbunden = hinweis.isEmpty();
        QCOMPARE(f.panel()->ziel(f.zeileMit("Typfehler")).fuehrtWohin(), verbunden);
        if (verbunden)
            QCOMPARE(f.panel()->herkunftText(f.zeileMit("Typfehler")), QStringLiteral("Tor / ID4"));
        QCOMPARE(f.panel()->herkunftText(f.zeileMit("auch so")), QStringLiteral("Tor / ID4"));
    }

    // A second "Kompilieren" while the compiler runs asks whether to stop
    // it: "Nein" lets it run and starts nothing, "Ja" stops it.
    void zweitesKompilierenFragt()
    {
        Fixture f;
        f.kompilieren(f.skript("lang.sh", "echo los\nexec sleep 30\n"));
        QTRY_VERIFY(f.zeileMit("los") >= 0);
        f.ask.answers << AskUser::Answer::No;
        f.main()->action(Befehl::Kompilieren)->trigger();
        QCOMPARE(f.ask.asked.last().kind, QStringLiteral("yesNo"));
        QVERIFY(f.ask.asked.last().text.contains(QString::fromUtf8("läuft noch")));
        QVERIFY(f.editor->formsortieren()->kompiler().laeuft());
        QVERIFY(f.zeileMit("los") >= 0); // the panel keeps its lines
        f.ask.answers << AskUser::Answer::Yes;
        f.main()->action(Befehl::Kompilieren)->trigger();
        QTRY_VERIFY(f.zeileMit("Kompiler abgebrochen nach") >= 0);
        QVERIFY(!f.editor->formsortieren()->kompiler().laeuft());
    }

    // The editor goes while the compiler runs: nothing is asked, and the
    // compiler finishes its work.
    void editorEndeLaesstDenKompilerLaufen()
    {
        Fixture f;
        const QString fertig = f.ws + "fertig";
        f.kompilieren(f.skript("weiter.sh", "echo los\nsleep 1\ntouch \"" + fertig.toUtf8() + "\"\n"));
        QTRY_VERIFY(f.zeileMit("los") >= 0);
        const qsizetype gefragt = f.ask.asked.size();
        f.editor.reset();
        QCOMPARE(f.ask.asked.size(), gefragt);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(fertig), 10000);
    }

    // "Projekt prüfen": the example is clean; a menu entry whose block is
    // gone is a warning that leads to the entry in the menu editor; a missing
    // cell file is an error that leads to the cell's window.
    void projektPruefen()
    {
        Fixture f;
        f.main()->action(Befehl::ProjektPruefen)->trigger();
        QVERIFY(f.panel()->isVisible());
        QCOMPARE(f.panel()->anzahl(), 1);
        QCOMPARE(f.panel()->text(0), QString::fromUtf8("Projekt geprüft: keine Probleme."));

        MenueModell *menue = f.editor->menue();
        MenueKnoten *zweiter = menue->vorordnung().at(1);
        menue->setText(zweiter, MenueFeld::Komponente, "ID99");
        QFile::remove(f.ws + "Licht.QZ1");
        f.main()->action(Befehl::ProjektPruefen)->trigger();
        const int eintrag = f.zeileMit("'ID99'");
        QVERIFY(f.panel()->text(eintrag).startsWith(QString::fromUtf8("Warnung: Zelle Tor (Tor.QZ1), Menüeintrag ")));
        QCOMPARE(f.panel()->herkunftText(eintrag), QString::fromUtf8("Menü / ") + zweiter->eintrag().beschreibung());
        f.doppelklick(eintrag);
        QVERIFY(f.editor->formMenue()->isVisible());
        QCOMPARE(f.editor->formMenue()->ausgewaehlt(), zweiter);

        const int datei = f.zeileMit("Licht.QZ1 gibt es nicht");
        QVERIFY(f.panel()->text(datei).startsWith("Fehler: Zelle Licht (Licht.QZ1): "));
        QVERIFY(f.panel()->text(f.panel()->anzahl() - 1).startsWith(QString::fromUtf8("Projekt geprüft: 1 Fehler, ")));
        // The checks opened no window: the cell's file is gone, and its
        // finding says so.
        f.doppelklick(datei);
        QCOMPARE(f.ask.messages().last(),
                 QString::fromUtf8("Die Datei %1Licht.QZ1 der Zelle 'Licht' gibt es nicht.").arg(f.ws));
    }

    // The usual form with its file: a line of the output leads to its
    // origin, a line of an included function file opens that file there, a
    // file the editor does not know leads nowhere, and a line past the end
    // says so instead of a jump.
    void meldungMitDatei()
    {
        Fixture f;
        // printf, not echo: "\a" in "C:\aus.bas" must stay as it is.
        f.kompilieren(f.skript("k.sh", "n=$(grep -n 'Call F_ODER' \"$1\" | head -n 1 | cut -d: -f1)\n"
                                       "printf '%s\\n' \"Error : 46 Line : $n Unknown statement [FOO] , in File : "
                                       "C:\\\\Pfad\\\\aus.bas\"\n"
                                       "printf '%s\\n' 'Warning : 3 Line : 2 unused , in File : C:\\Funktionen\\F_UND.BAS'\n"
                                       "printf '%s\\n' \"Error : 5 Line : $n other , in File : C:\\\\Pfad\\\\andere.bas\"\n"
                                       "printf '%s\\n' 'Error : 7 Line : 99999 far , in File : aus.bas'\n"));
        QTRY_VERIFY(f.zeileMit("Kompiler beendet mit Status 0") >= 0);

        const int block = f.zeileMit("Unknown statement");
        QCOMPARE(f.panel()->herkunftText(block), QStringLiteral("Tor / ID4"));
        f.doppelklick(block);
        QCOMPARE(f.aktiv()->dokument().pfad(), f.ws + "Tor.QZ1");
        QCOMPARE(namen(f.aktiv()->interaktion().ausgewaehlte()), QStringList{"ID4"});

        const int funktion = f.zeileMit("unused");
        QCOMPARE(f.panel()->herkunftText(funktion), QStringLiteral("F_UND.bas / Zeile 2"));
        f.doppelklick(funktion);
        QCOMPARE(f.aktiv()->dokument().pfad(), Beispiel + "Funktionen/F_UND.bas");
        QCOMPARE(f.aktiv()->memo()->textCursor().blockNumber(), 1);

        const int fremd = f.zeileMit("other");
        QCOMPARE(f.panel()->herkunftText(fremd), QString());
        QVERIFY(!f.panel()->ziel(fremd).fuehrtWohin());

        const int fern = f.zeileMit("far");
        QCOMPARE(f.panel()->herkunftText(fern), QString::fromUtf8("aus.bas / Zeile 99999 – hinter dem Ende"));
        TMDIChild *vorher = f.aktiv();
        f.doppelklick(fern);
        QCOMPARE(f.ask.messages().last(),
                 QString::fromUtf8("Die Zeile 99999 gibt es in aus.bas nicht: die Datei hat %1 Zeilen.")
                     .arg(readTextLines(f.ws + "aus.bas").size()));
        QVERIFY(!f.editor->ausgabeansicht()->isVisible());
        QCOMPARE(f.aktiv(), vorher);
    }

    void leerenUndKopieren()
    {
        Fixture f;
        Meldungsfenster *panel = f.panel();
        panel->hinzufuegen("eins");
        panel->hinzufuegen("zwei", Meldungsfenster::Art::Fehler,
                           Meldungsziel::zu(Zeilenherkunft::ausKomponente("Tor", "Tor.QZ1", "ID4")));
        panel->kopieren();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("eins\nzwei\tTor / ID4"));
        panel->liste()->topLevelItem(1)->setSelected(true);
        QCOMPARE(panel->kopiertext(), QStringLiteral("zwei\tTor / ID4"));
        panel->findChild<QAction *>("MeldungenLeeren")->trigger();
        QCOMPARE(panel->anzahl(), 0);
        QCOMPARE(panel->kopiertext(), QString());
    }
};

QTEST_MAIN(TstMeldungen)
#include "tst_meldungen.moc"
