// A BASIC text in a document window edited as code: the find commands follow
// the active window, the find bar sits under the text, saving writes the
// bytes of the text only, and "Funktion öffnen" opens a block's function file.

#include "diagramfixture.h"
#include "testfiles.h"

#include "gui/diagram/textbefehle.h"
#include "gui/text/codeeditor.h"
#include "gui/text/suchleiste.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

namespace {

struct Textfixture : Fixture
{
    QTemporaryDir dir;
    QAction suchen, ersetzen, weiter, zurueck, zeile;
    TextBefehle befehle{commands, {&suchen, &ersetzen, &weiter, &zurueck, &zeile}};

    Textfixture() : Fixture(false) {}

    TMDIChild *basicOeffnen(const QString &name, const QByteArray &bytes)
    {
        const QString pfad = dir.filePath(name);
        writeFile(pfad, bytes);
        return commands.DokumentOeffnen(pfad);
    }

    QList<bool> aktiv() const
    {
        return {suchen.isEnabled(), ersetzen.isEnabled(), weiter.isEnabled(), zurueck.isEnabled(),
                zeile.isEnabled()};
    }
};

} // namespace

class TestTextfenster : public QObject
{
    Q_OBJECT
private slots:
    void commandsFollowTheActiveWindow()
    {
        Textfixture f;
        // Without a text window "Suchen...", "Weitersuchen" and "Rückwärts
        // suchen" find blocks.
        const QList<bool> aus{true, false, true, true, false};
        const QList<bool> an(5, true);
        QCOMPARE(f.aktiv(), aus);
        TMDIChild *text = f.basicOeffnen("prog.bas", "Dim A As Integer\r\n");
        QVERIFY(text && qobject_cast<CodeEditor *>(text->memo()));
        QCOMPARE(f.aktiv(), an);
        TMDIChild *diagramm = f.neu(); // its memo is hidden: a diagram
        QCOMPARE(f.aktiv(), aus);
        f.suchen.trigger(); // nothing to act on
        QVERIFY(diagramm->suchleiste()->isHidden());
        text->nachVorne();
        f.area.setActiveSubWindow(text->subWindow());
        QCOMPARE(f.aktiv(), an);
    }

    // The bar takes the bottom of the window, the text the rest; closing it
    // gives the text the whole window again.
    void barSitsUnderTheText()
    {
        Textfixture f;
        TMDIChild *fenster = f.basicOeffnen("prog.bas", "Dim A As Integer\r\nA = 1\r\n");
        const QRect ganz = fenster->memo()->geometry();
        QCOMPARE(ganz, fenster->rect());
        f.ersetzen.trigger();
        Suchleiste *leiste = fenster->suchleiste();
        QVERIFY(leiste->isVisible());
        QVERIFY(leiste->ersatztext()->isVisible());
        QCOMPARE(fenster->memo()->geometry().bottom() + 1, leiste->geometry().top());
        QCOMPARE(leiste->geometry().bottom(), ganz.bottom());
        QVERIFY(fenster->memo()->height() > 0);
        leiste->hide();
        QCOMPARE(fenster->memo()->geometry(), ganz);
    }

    // At the size a text window opens with, the find bar shows every label,
    // check box and button whole, the options in a row under the find row; a
    // wide window keeps them at the end of the find row.
    void findBarFitsTheWindow_data()
    {
        QTest::addColumn<int>("breite"); // 0: as opened
        QTest::addColumn<bool>("eineZeile");
        QTest::newRow("wie geöffnet") << 0 << false;
        QTest::newRow("breit") << 1100 << true;
    }
    void findBarFitsTheWindow()
    {
        QFETCH(int, breite);
        QFETCH(bool, eineZeile);
        Textfixture f;
        f.area.resize(1200, 700);
        TMDIChild *fenster = f.basicOeffnen("prog.bas", "A = 1\r\n");
        if (breite > 0)
            fenster->subWindow()->resize(breite, 300);
        else
            QCOMPARE(fenster->subWindow()->size(), QSize(400, 300));
        f.ersetzen.trigger();
        Suchleiste *leiste = fenster->suchleiste();
        QVERIFY(QTest::qWaitForWindowExposed(&f.area));
        QTRY_VERIFY(leiste->isVisible() && leiste->ersatztext()->isVisible());
        QStringList abgeschnitten;
        int teile = 0;
        const auto pruefen = [&](QWidget *teil, const QString &text) {
            if (!teil->isVisible() || text.isEmpty())
                return;
            ++teile;
            const QRect platz(teil->mapTo(leiste, QPoint(0, 0)), teil->size());
            if (teil->width() < teil->sizeHint().width() || !leiste->rect().contains(platz))
                abgeschnitten << QStringLiteral("%1 (%2 statt %3)").arg(text).arg(teil->width()).arg(
                                     teil->sizeHint().width());
        };
        for (QLabel *label : leiste->findChildren<QLabel *>())
            pruefen(label, label->text());
        for (QAbstractButton *knopf : leiste->findChildren<QAbstractButton *>())
            pruefen(knopf, knopf->text());
        QCOMPARE(teile, 9); // two labels, five buttons, two options
        QVERIFY2(abgeschnitten.isEmpty(), qPrintable(abgeschnitten.join(QStringLiteral(", "))));
        const int suchzeile = leiste->suchtext()->mapTo(leiste, QPoint(0, 0)).y();
        const int optionen = leiste->grossKlein()->mapTo(leiste, QPoint(0, 0)).y();
        QCOMPARE(optionen < suchzeile + leiste->suchtext()->height(), eineZeile);
        QCOMPARE(leiste->ganzesWort()->mapTo(leiste, QPoint(0, 0)).y() < suchzeile + leiste->suchtext()->height(),
                 eineZeile);
    }

    // Replaced through the bar, coloured on screen: the file gets the text's
    // bytes in Windows-1252 with CR LF, and the companion beside it.
    void savingWritesTheTextOnly()
    {
        Textfixture f;
        const QByteArray vorher = "' Gr\xFC\xDF" "e\r\nDim A As Integer\r\nA = 1 'Z\xE4hler\r\n";
        TMDIChild *fenster = f.basicOeffnen("prog.bas", vorher);
        f.ersetzen.trigger();
        Suchleiste *leiste = fenster->suchleiste();
        leiste->suchtext()->setText(QStringLiteral("integer"));
        leiste->ersatztext()->setText(QStringLiteral("Byte"));
        QCOMPARE(leiste->alleErsetzen(), 1);
        QVERIFY(fenster->geaendert());
        const QString pfad = f.dir.filePath("prog.bas");
        QVERIFY(f.commands.DokumentSpeichern(pfad));
        QCOMPARE(content(pfad), QByteArray("' Gr\xFC\xDF" "e\r\nDim A As Byte\r\nA = 1 'Z\xE4hler\r\n"));
        QVERIFY(QFile::exists(pfad + ".qz2"));
        QVERIFY(!content(pfad + ".qz2").contains("Integer"));
        QVERIFY(f.ask.messages().isEmpty());
    }

    void functionOpen_data()
    {
        QTest::addColumn<QString>("funktion");
        QTest::addColumn<bool>("vorhanden");
        QTest::addColumn<QString>("meldung"); // %1: the functions directory
        QTest::newRow("existing") << "F_UND.bas" << true << "";
        QTest::newRow("missing") << "F_FEHLT.bas" << false << "Die Funktionsdatei %1F_FEHLT.bas gibt es nicht.";
        QTest::newRow("none") << "" << false << "Die Komponente ID1 ruft keine Funktion auf.";
    }

    void functionOpen()
    {
        QFETCH(QString, funktion);
        QFETCH(bool, vorhanden);
        QFETCH(QString, meldung);
        Textfixture f;
        const QString verzeichnis = f.dir.filePath("Funktionen") + QLatin1Char('/');
        writeFile(verzeichnis + "F_UND.bas", "Sub F_UND(Nr As Integer)\r\nEnd Sub\r\n");
        f.settings.setValue(SettingsStore::Funktionsverzeichnis, verzeichnis);
        TMDIChild *diagramm = f.neu();
        f.vorlage.setFunktionsaufruf(funktion);
        TKomponente *k = f.place(20, 20);
        f.click(k, {10, 10});
        QCOMPARE(diagramm->aktuelleKomponente(), QStringLiteral("ID1"));

        f.commands.FunktionOeffnen();
        if (vorhanden) {
            TMDIChild *text = f.commands.aktivesDokument();
            QVERIFY(text != diagramm);
            QCOMPARE(text->titel(), verzeichnis + funktion);
            QCOMPARE(text->memoZeilen(), (QStringList{"Sub F_UND(Nr As Integer)", "End Sub"}));
            QCOMPARE(f.aktiv(), QList<bool>(5, true));
            QVERIFY(f.ask.messages().isEmpty());
        } else {
            QCOMPARE(f.commands.dokumente().size(), 1);
            QCOMPARE(f.ask.messages(), QStringList{meldung.arg(verzeichnis)});
        }
    }
};

QTEST_MAIN(TestTextfenster)
#include "tst_textfenster.moc"
