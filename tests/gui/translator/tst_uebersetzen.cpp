#include "core/diagram/diagrammdokument.h"
#include "core/diagram/diagramminteraktion.h"
#include "core/diagram/zellendatei.h"
#include "core/menu/menuedateien.h"
#include "core/menu/menuemodell.h"
#include "core/project/projektdatei.h"
#include "core/settings/settingsstore.h"
#include "core/text/dateiidentitaet.h"
#include "core/text/textfile.h"
#include "gui/app/tmainform.h"
#include "gui/common/scriptedaskuser.h"
#include "gui/diagram/dokumentbefehle.h"
#include "gui/diagram/tmdichild.h"
#include "gui/palette/tformfunktionsauswahl.h"
#include "gui/project/tframezellenbearbeiten.h"
#include "gui/text/codeeditor.h"
#include "gui/text/textansicht.h"
#include "core/translator/kompilerprozess.h"
#include "gui/translator/herkunftsanzeige.h"
#include "gui/translator/meldungsfenster.h"
#include "gui/translator/tformsortieren.h"

#include "modalhelper.h"
#include "projektfixture.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtTest>

#include <memory>

namespace {

const QString Beispiel = QStringLiteral(QZ_SOURCE_DIR "/examples/workspace/");

// A started editor on a copy of the example workspace, its project open.
struct Fixture : ProjektFixture
{
    explicit Fixture(const QString &kompilerparameter = QStringLiteral("-o \"mit Leerzeichen\" /q"))
    {
        for (const QString &datei : QDir(Beispiel).entryList(QDir::Files))
            QFile::copy(Beispiel + datei, ws + datei);
        starten(ws + "Beispiel.QZP", kompilerparameter);
    }
    // The program "Kompilieren" last started (or tried to: /bin/kompiler does
    // not exist), empty when it started none.
    QString gestartet() const { return fenster()->kompiler().programm(); }
    QStringList argumente() const { return fenster()->kompiler().argumente(); }
    QStringList meldungen() const
    {
        QStringList zeilen;
        for (int i = 0; i < editor->meldungen()->anzahl(); ++i)
            zeilen << editor->meldungen()->text(i);
        return zeilen;
    }
    TFormsortieren *fenster() const { return editor->formsortieren(); }
    QStringList listenzeilen() const
    {
        QStringList zeilen;
        for (int i = 0; i < fenster()->ListBox1->count(); ++i)
            zeilen << fenster()->ListBox1->item(i)->text();
        return zeilen;
    }
};

} // namespace

class TstUebersetzen : public QObject
{
    Q_OBJECT
private slots:
    void uebersetzenZeigtDieZeilenDerDatei()
    {
        Fixture f;
        f.main()->action(Befehl::Uebersetzen)->trigger();
        TFormsortieren *fenster = f.fenster();
        QVERIFY(fenster->isVisible());
        QVERIFY(fenster->isModal());
        QCOMPARE(fenster->pos(), f.main()->pos() + QPoint(20, 50));
        QCOMPARE(fenster->windowTitle(), f.ws + "aus.bas");
        QCOMPARE(f.listenzeilen(), readTextLines(f.ws + "aus.bas"));
        QCOMPARE(readFileBytes(f.ws + "aus.bas"), readFileBytes(QZ_TEST_DATA "/beispiel/Beispiel.bas"));
        // The cells were read from their files: no window opened, no cell
        // selected.
        QCOMPARE(f.editor->dokumente()->dokumente().size(), 0);
        QCOMPARE(f.editor->frameZellen()->TreeView1->currentItem(), nullptr);
        QVERIFY(f.gestartet().isEmpty());
        fenster->close();

        // Again, nothing changed: the same file.
        const QByteArray erstes = readFileBytes(f.ws + "aus.bas");
        f.main()->action(Befehl::Uebersetzen)->trigger();
        QCOMPARE(readFileBytes(f.ws + "aus.bas"), erstes);
        fenster->close();
        f.main()->action(Befehl::ProjektPruefen)->trigger();
        f.main()->action(Befehl::Kompilieren)->trigger();
        QCOMPARE(f.editor->dokumente()->dokumente().size(), 0);
    }

    // Unopened cells are read as their files stand at each run, without a
    // window.
    void ungeoeffneteZellenAusDerDatei()
    {
        Fixture f;
        f.main()->action(Befehl::Uebersetzen)->trigger();
        f.fenster()->close();
        QStringList hilfen = readTextLines(f.ws + "Hilfen.bas");
        hilfen << "Rem aus der Datei";
        writeTextLines(f.ws + "Hilfen.bas", hilfen);
        f.main()->action(Befehl::Uebersetzen)->trigger();
        f.fenster()->close();
        QVERIFY(readTextLines(f.ws + "aus.bas").contains("Rem aus der Datei"));
        QCOMPARE(f.editor->dokumente()->dokumente().size(), 0);

        // The menu's parameter numbers go into the documents read for the
        // run (Tor.QZ1 holds 0 where its entries give 2 and 3), not into
        // windows: the output has them, and no window opened.
        QVERIFY(readTextLines(f.ws + "aus.bas").contains("Call F_NACHLAUF(5,300,2,4)'ID5"));
        QCOMPARE(f.editor->dokumente()->dokumente().size(), 0);
    }

    // A run that the project check stops shows no empty window, and a
    // window left open from an earlier run goes.
    void gescheiterterLaufZeigtKeinFenster()
    {
        Fixture f;
        f.main()->action(Befehl::Uebersetzen)->trigger();
        QVERIFY(f.fenster()->isVisible());
        QFile::remove(f.ws + "Licht.QZ1");
        f.main()->action(Befehl::Uebersetzen)->trigger();
        QVERIFY(!f.fenster()->isVisible());
        QVERIFY(f.editor->meldungen()->isVisible());
        QCOMPARE(f.meldungen().filter("Fehler: Zelle Licht (Licht.QZ1): Die Datei").size(), 1);
        f.main()->action(Befehl::Uebersetzen)->trigger();
        QVERIFY(!f.fenster()->isVisible());
    }

    void ungespeicherteAenderungenZaehlen()
    {
        Fixture f;
        f.editor->frameZellen()->zelleWaehlen(4); // Hilfen.bas opens
        TMDIChild *hilfen = f.editor->dokumente()->aktivesDokument();
        QVERIFY(hilfen && hilfen->memo());
        hilfen->memo()->moveCursor(QTextCursor::End);
        QTest::keyClick(hilfen->memo(), Qt::Key_Return);
        QTest::keyClicks(hilfen->memo(), "Rem neu");
        f.main()->action(Befehl::Kompilieren)->trigger();
        QVERIFY(!f.fenster()->isVisible());
        QVERIFY(readTextLines(f.ws + "aus.bas").contains("Rem neu"));
        QCOMPARE(readFileBytes(f.ws + "Hilfen.bas"), readFileBytes(Beispiel + "Hilfen.bas")); // nothing saved
        QCOMPARE(f.gestartet(), QStringLiteral("/bin/kompiler"));
        QCOMPARE(f.argumente(), QStringList({f.ws + "quelle.bas", "-o", "mit Leerzeichen", "/q"}));
        // The panel shows the command line and that it could not start.
        QTRY_VERIFY(f.meldungen().filter("Der Kompiler /bin/kompiler kann nicht gestartet werden").size() == 1);
        QVERIFY(f.meldungen().contains(QString("> /bin/kompiler %1quelle.bas -o \"mit Leerzeichen\" /q").arg(f.ws)));
    }

    void kompilierenOhneParameter()
    {
        Fixture f{QString()};
        f.main()->action(Befehl::Kompilieren)->trigger();
        QCOMPARE(f.gestartet(), QStringLiteral("/bin/kompiler"));
        QCOMPARE(f.argumente(), QStringList{f.ws + "quelle.bas"});
    }

    // The project check stops the run before anything is written: its
    // findings go into the panel, not into message boxes.
    void fehlgeschlagenerLaufSchreibtNichts()
    {
        Fixture f;
        writeTextLines(f.ws + "aus.bas", {"alt"});
        QFile::remove(f.ws + "Licht.QZ1");
        const QStringList vorher = f.ask.messages();
        f.main()->action(Befehl::Kompilieren)->trigger();
        QCOMPARE(f.ask.messages(), vorher);
        QVERIFY(f.meldungen().contains(
            QString::fromUtf8("Fehler: Zelle Licht (Licht.QZ1): Die Datei %1Licht.QZ1 gibt es nicht.").arg(f.ws)));
        QVERIFY(f.editor->meldungen()->isVisible());
        QVERIFY(f.gestartet().isEmpty());
        QCOMPARE(readFileBytes(f.ws + "aus.bas"), QByteArray("alt\r\n"));
        QCOMPARE(f.fenster()->windowTitle(), QStringLiteral("Formsortieren"));
        QCOMPARE(f.fenster()->ListBox1->count(), 0);
    }

    // The run takes the parameter types as the types window holds them, not
    // as the file stands now (edited behind the window's back).
    void laufNimmtDieListeDesTypenfensters()
    {
        Fixture f;
        QStringList typen = readTextLines(f.ws + "Parametertypen.txt");
        for (qsizetype i = 2; i < typen.size(); i += 2)
            typen[i] = "x";
        writeTextLines(f.ws + "Parametertypen.txt", typen);
        const QStringList meldungen = f.ask.messages();
        f.main()->action(Befehl::Kompilieren)->trigger();
        QCOMPARE(f.ask.messages(), meldungen);
        QCOMPARE(readFileBytes(f.ws + "aus.bas"), readFileBytes(QZ_TEST_DATA "/beispiel/Beispiel.bas"));
    }

    // The output file is never one the run reads; the message names it and
    // nothing is written.
    void ausgabeNieAufEineEingabe_data()
    {
        QTest::addColumn<QString>("ausgabe");
        QTest::addColumn<QString>("eingabe");
        QTest::newRow("Projekt") << "Beispiel.QZP" << "Beispiel.QZP";
        QTest::newRow("Menüeinträge") << "Beispiel.QZ4" << "Beispiel.QZ4";
        QTest::newRow("Zelle") << "Licht.QZ1" << "Licht.QZ1";
        QTest::newRow("Zelle über Verweis") << "verweis.bas" << "Tor.QZ1";
        QTest::newRow("Parametertypen") << "Parametertypen.txt" << "Parametertypen.txt";
        QTest::newRow("Einstellungen") << "verzeichnisse.txt" << "verzeichnisse.txt";
    }
    void ausgabeNieAufEineEingabe()
    {
        QFETCH(QString, ausgabe);
        QFETCH(QString, eingabe);
        Fixture f;
        QVERIFY(QFile::link("Tor.QZ1", f.ws + "verweis.bas"));
        const QByteArray vorher = readFileBytes(f.ws + eingabe);
        f.settings.setValue(SettingsStore::Ausgabedatei, f.ws + ausgabe);
        f.main()->action(Befehl::Kompilieren)->trigger();
        QVERIFY(f.gestartet().isEmpty());
        QCOMPARE(f.ask.messages().last(), ausgabeIstEingabeMeldung(f.ws + ausgabe, f.ws + eingabe));
        QCOMPARE(readFileBytes(f.ws + eingabe), vorher);
    }

    // A loop stops the run; its finding leads to a block of the loop,
    // selected in its window, which comes to the front.
    void schleifeWirdGemeldet()
    {
        Fixture f;
        f.editor->frameZellen()->zelleWaehlen(3); // Licht.QZ1 opens
        TMDIChild *licht = f.editor->dokumente()->aktivesDokument();
        QVERIFY(licht);
        DiagrammDokument &dok = licht->dokument();
        dok.verbinden(dok.findKomponente("ID3"), 1, QStringLiteral("ID4")); // ID3 -> ID4 -> ID3
        f.editor->frameZellen()->zelleWaehlen(2); // another window in front
        QVERIFY(f.editor->dokumente()->aktivesDokument() != licht);

        const QStringList vorher = f.ask.messages();
        f.main()->action(Befehl::Kompilieren)->trigger();
        QCOMPARE(f.ask.messages(), vorher);
        QVERIFY(f.gestartet().isEmpty());
        const QStringList schleife = f.meldungen().filter("bilden eine Schleife");
        QCOMPARE(schleife.size(), 1);
        const Meldungsziel ziel = f.editor->meldungen()->ziel(int(f.meldungen().indexOf(schleife.first())));
        QCOMPARE(ziel.herkunft.datei, QStringLiteral("Licht.QZ1"));
        QVERIFY(ziel.herkunft.komponente == "ID3" || ziel.herkunft.komponente == "ID4");
        f.editor->herkunftsanzeige()->zeigen(ziel);
        QCOMPARE(f.editor->dokumente()->aktivesDokument(), licht);
        QCOMPARE(licht->interaktion().ausgewaehlte().size(), 1);
        QCOMPARE(licht->interaktion().ausgewaehlte().first()->name(), ziel.herkunft.komponente);
    }

    void gleicheBytesWieQzc()
    {
        Fixture f;
        f.main()->action(Befehl::Uebersetzen)->trigger();
        f.fenster()->close();
        QProcess qzc;
        qzc.start(QStringLiteral(QZC), {"translate", f.ws + "Beispiel.QZP", "--settings", f.ws + "verzeichnisse.txt",
                                        "--types", f.ws + "Parametertypen.txt", "--output",
                                        f.ws + "qzc.bas"});
        QVERIFY(qzc.waitForFinished(30000));
        QCOMPARE(qzc.exitCode(), 0);
        QCOMPARE(readFileBytes(f.ws + "qzc.bas"), readFileBytes(f.ws + "aus.bas"));
    }

    // The editor and qzc alike: a menu entry whose Modul names a text file or
    // the project file is passed over, a Nummer " 5" reads as 5, and a BASIC
    // cell's lone CR ends a line.
    void sonderfaelleImEditorUndInQzc()
    {
        ProjektFixture f;
        replaceFileAtomically(f.ws + "_Main.bas", "Print 1\rPrint 2\r\n");
        DiagrammDokument tor;
        tor.memoEntfernen();
        tor.neueKomponente("ID1")->setFunktionsaufruf("F_A.bas");
        Zellendatei::schreiben(tor, f.ws + "Tor.QZ1");
        writeTextLines(f.ws + "Notiz.txt", {"nur Text"});
        projektSchreiben(f.ws + "Haus.QZP", {Zelle{"Main", "Main", "_Main.bas"}, Zelle{"Tor", "Torsteuerung", "Tor.QZ1"}});
        MenueModell menue;
        for (const char *modul : {"Notiz.txt", "Haus.QZP", "Tor.QZ1"}) {
            MenueKnoten *k = menue.neuerEintrag(nullptr);
            menue.setText(k, MenueFeld::Modul, modul);
            menue.setText(k, MenueFeld::Komponente, "ID1");
            menue.setText(k, MenueFeld::Typ, "zeit");
        }
        menueSpeichern(menue, f.ws + "Haus.QZP");
        writeTextLines(f.ws + "Parametertypen.txt", {"Nr", "Typname", " 5", "Zeit"});

        // Read as its Parts tell: the entry of Tor.QZ1 is the third (3).
        const QStringList erwartet{"Print 1", "Print 2", " ", "Dim F(1) As Integer", "Const _parameterzahl =3", " ",
                                   "$include\"F_A.bas\"", " ", " ",
                                   QString::fromUtf8("'Die Parameter Werden in Folgender Reihenfolge als Integer übergeben:"),
                                   "'Komponentenname ohne Vorgestelltes ID, Index, Parameternummer, Eingang1, Eingang2, "
                                   "Eingang...",
                                   " ", "", "'Tor", "'Torsteuerung", "'Tor.QZ1", "Call F_A(1,0,3)'ID1"};
        const QStringList typtabelle{"P_Parametertyp:", "Data 0%", "Data 5% '0", "Data 5% '1", "Data 5% '2"};
        const auto pruefen = [&](const QString &datei) {
            const QStringList zeilen = readTextLines(datei);
            QCOMPARE(zeilen.mid(0, erwartet.size()), erwartet);
            QCOMPARE(zeilen.at(erwartet.size()), QStringLiteral(" "));
            QCOMPARE(zeilen.at(erwartet.size() + 1), QStringLiteral("P_Zeile1:"));
            QCOMPARE(zeilen.mid(zeilen.indexOf("P_Parametertyp:"), typtabelle.size()), typtabelle);
            QCOMPARE(zeilen.size(), erwartet.size() + 11 * (3 + 3));
        };

        f.starten(f.ws + "Haus.QZP");
        const QStringList meldungen = f.ask.messages();
        f.main()->action(Befehl::Kompilieren)->trigger();
        QCOMPARE(f.ask.messages(), meldungen);
        pruefen(f.ws + "aus.bas");

        QProcess qzc;
        qzc.start(QStringLiteral(QZC), {"translate", f.ws + "Haus.QZP", "--output", f.ws + "qzc.bas"});
        QVERIFY(qzc.waitForFinished(30000));
        QCOMPARE(qzc.exitCode(), 0);
        pruefen(f.ws + "qzc.bas");
    }

    void andererProjektAndereMenue()
    {
        Fixture f;
        // A new project: the example's menu is not carried over.
        f.main()->action(Befehl::ProjektNeu)->trigger();
        f.main()->action(Befehl::Kompilieren)->trigger();
        const QStringList zeilen = readTextLines(f.ws + "aus.bas");
        QVERIFY(!zeilen.join('\n').contains("Offenzeit"));
        QCOMPARE(zeilen.mid(zeilen.size() - 3), QStringList({" ", "P_Vorgabewert:", "Data 0%"}));
    }

    // "Ausgabe öffnen" shows the output file read-only with the BASIC
    // colours; a missing file is reported instead.
    void ausgabeOeffnenZeigtDieDateiSchreibgeschuetzt()
    {
        Fixture f;
        f.main()->action(Befehl::Uebersetzen)->trigger();
        f.fenster()->AusgabeOeffnenButton->click();
        Textansicht *ansicht = f.editor->ausgabeansicht();
        QVERIFY(ansicht->isVisible());
        QVERIFY(ansicht->editor()->isReadOnly());
        QCOMPARE(ansicht->editor()->toPlainText(), readTextLines(f.ws + "aus.bas").join(u'\n'));
        QVERIFY(ansicht->windowTitle().startsWith(f.ws + "aus.bas"));
        QVERIFY(ansicht->editor()->document()->firstBlock().layout()->formats().size() > 0);
        ansicht->close();
        f.fenster()->close();

        QVERIFY(QFile::remove(f.ws + "aus.bas"));
        f.fenster()->AusgabeOeffnenButton->click();
        QVERIFY(!ansicht->isVisible());
        QCOMPARE(f.ask.messages().size(), 1);
        QVERIFY(f.ask.messages().first().contains(f.ws + "aus.bas"));
    }

    // The function picker's "Funktion öffnen" opens the previewed file as a
    // text document of the editor.
    void funktionAusDerAuswahlOeffnen()
    {
        Fixture f;
        TFormFunktionsauswahl *auswahl = f.editor->formFunktionsauswahl();
        auswahl->prepare(Beispiel + "Funktionen/", "F_UND.bas");
        QVERIFY(auswahl->FunktionOeffnenButton->isEnabled());
        auswahl->FunktionOeffnenButton->click();
        TMDIChild *text = f.editor->dokumente()->aktivesDokument();
        QVERIFY(text);
        QCOMPARE(text->titel(), Beispiel + "Funktionen/F_UND.bas");
        QCOMPARE(text->memoZeilen(), readTextLines(Beispiel + "Funktionen/F_UND.bas"));
        QVERIFY(qobject_cast<CodeEditor *>(text->memo()));
        QVERIFY(f.ask.messages().isEmpty());
    }
};

QTEST_MAIN(TstUebersetzen)
#include "tst_uebersetzen.moc"
