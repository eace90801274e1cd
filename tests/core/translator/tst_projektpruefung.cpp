// The project check on small workspaces: every problem at once, each named
// with its place; the text and JSON forms.
#include "core/diagram/diagrammdokument.h"
#include "core/diagram/dokumentquelle.h"
#include "core/menu/menueknoten.h"
#include "core/menu/menuemodell.h"
#include "core/text/qzerror.h"
#include "core/text/textfile.h"
#include "core/translator/befundtext.h"
#include "core/translator/projektpruefung.h"
#include "core/translator/uebersetzungslauf.h"
#include "core/translator/uebersetzungsmenue.h"

#include "diagrammbau.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <memory>

namespace {

// Documents in memory, each with a file on disk; a path registered as
// unreadable throws as a broken file does.
class Dokumente : public DokumentQuelle
{
public:
    // Writes an empty file at pfad, so the check finds a file on disk, and registers a fresh
    // document, replacing any earlier one under that path.
    DiagrammDokument &neu(const QString &pfad)
    {
        replaceFileAtomically(pfad, QByteArray());
        auto &eintrag = m_dokumente[pfad];
        eintrag = std::make_unique<DiagrammDokument>();
        return *eintrag;
    }
    // Only paths passed to neu have a document; any other path throws the same QzError as a broken
    // file. The "?" cells rely on this, since they write a file but register nothing.
    DiagrammDokument &dokument(const QString &pfad) override
    {
        const auto it = m_dokumente.find(pfad);
        if (it == m_dokumente.end())
            throw QzError(QStringLiteral("Ungültiges Stream-Format in %1").arg(pfad));
        return *it->second;
    }

private:
    // unique_ptr keeps each document at a fixed address, so the references that neu hands out stay
    // valid as more paths are added.
    std::map<QString, std::unique_ptr<DiagrammDokument>> m_dokumente;
};

// A translation menu with nothing to prepare and no data lines, so uebersetzen works on the
// diagram alone.
class Menue : public Uebersetzungsmenue
{
public:
    void vorbereiten(DokumentQuelle &) override {}
    QStringList datenzeilen() override { return {}; }
};

} // namespace

class TstProjektpruefung : public QObject
{
    Q_OBJECT
private slots:
    void befunde_data()
    {
        QTest::addColumn<QStringList>("zellen");     // "Name|Datei|Inhalt": a diagram text, BASIC lines split by ';',
                                                      // "-" no file, "/" a directory, "?" an unreadable file
        QTest::addColumn<QStringList>("menue");      // "Beschreibung|Modul|Komponente|Typ", one entry each, top level
        QTest::addColumn<QStringList>("funktionen"); // the files in the function directory; "*": directory unknown
        QTest::addColumn<QStringList>("erwartet");   // the findings' lines; <wv> the work directory

        // The cell list with its name, file and text, separated by '|'; the text is two BASIC
        // lines.
        const QStringList main{"Main|_Main.bas|Do;Loop"};
        const QStringList alle{"*"};
        // Diagram text: blocks separated by '|', each with its name, function file and two
        // numbers, followed by its inputs. Here every input and menu entry resolves, and both
        // function files exist, so there are no findings.
        QTest::newRow("sauber") << (main + QStringList{"Tor|Tor.QZ1|ID1 F_E.bas 0 0 | ID2 F_A.bas 0 0 ID1"})
                                << QStringList{"Zeit|Tor.QZ1|ID1|Zahl"} << QStringList{"F_E.bas", "F_A.bas"}
                                << QStringList{};
        QTest::newRow("keine Zellen") << QStringList{} << QStringList{} << alle
                                      << QStringList{QString::fromUtf8("Fehler: Das Projekt enthält keine Zellen.")};
        // Weg has no file, Ordner is a directory, Kaputt has a file on disk but no registered
        // document, and Notiz is a .txt. The first three are errors that name the full path; the
        // last is only a warning and names the bare file name.
        QTest::newRow("Dateien der Zellen")
            << QStringList{"Weg|Weg.QZ1|-", "Ordner|Ordner.bas|/", "Kaputt|Kaputt.QZ1|?", "Notiz|liesmich.txt|-"}
            << QStringList{} << alle
            << QStringList{"Fehler: Zelle Weg (Weg.QZ1): Die Datei <wv>Weg.QZ1 gibt es nicht.",
                           QString::fromUtf8("Fehler: Zelle Ordner (Ordner.bas): <wv>Ordner.bas ist keine reguläre Datei"),
                           QString::fromUtf8("Fehler: Zelle Kaputt (Kaputt.QZ1): Ungültiges Stream-Format in <wv>Kaputt.QZ1"),
                           QString::fromUtf8("Warnung: Zelle Notiz (liesmich.txt): Die Datei liesmich.txt ist weder ein "
                                             "Diagramm (.QZ1) noch ein BASIC-Text (.bas); die Zelle fügt der "
                                             "Übersetzung nichts hinzu.")};
        // "~" is an unconnected input. ID1's first input is open and its second names the missing
        // ID9. The findings follow the components in order, and the inputs within each.
        QTest::newRow("Eingänge")
            << QStringList{"Tor|Tor.QZ1|ID1 F_A.bas 0 0 ~ ID9 | ID2 F_A.bas 0 0 ~"} << QStringList{} << alle
            << QStringList{"Fehler: Zelle Tor (Tor.QZ1), Komponente ID1: Eingang 1 ist nicht verbunden.",
                           QString::fromUtf8("Fehler: Zelle Tor (Tor.QZ1), Komponente ID1: Eingang 2 nennt die "
                                             "Komponente 'ID9', die es im Diagramm nicht gibt."),
                           "Fehler: Zelle Tor (Tor.QZ1), Komponente ID2: Eingang 1 ist nicht verbunden."};
        // ID4 feeds nothing and ends the chain ID1 -> ID2 -> ID3 -> ID1.
        QTest::newRow("Schleife und nie aufgerufen")
            << QStringList{"Tor|Tor.QZ1|ID1 F.bas 0 0 ID3 | ID2 F.bas 0 0 ID1 | ID3 F.bas 0 0 ID2 | ID4 F.bas 0 0 ID3"
                           " | ID5 F.bas 0 0 ID6 | ID6 F.bas 0 0 ID5"}
            << QStringList{} << alle
            << QStringList{QString::fromUtf8("Warnung: Zelle Tor (Tor.QZ1), Komponente ID5: Die Komponente wird nie "
                                             "aufgerufen: keine Endkomponente hängt von ihr ab."),
                           QString::fromUtf8("Warnung: Zelle Tor (Tor.QZ1), Komponente ID6: Die Komponente wird nie "
                                             "aufgerufen: keine Endkomponente hängt von ihr ab."),
                           "Fehler: Zelle Tor (Tor.QZ1), Komponente ID1: Die Komponenten ID1 -> ID2 -> ID3 -> ID1 "
                           "bilden eine Schleife."};
        // Only F_A.bas is created in the function directory, so the missing F_E.bas gives a
        // warning, not an error; with "*" no function file is checked.
        QTest::newRow("Funktionsdatei fehlt")
            << QStringList{"Tor|Tor.QZ1|ID1 F_E.bas 0 0 | ID2 F_A.bas 0 0 ID1"} << QStringList{}
            << QStringList{"F_A.bas"}
            << QStringList{"Warnung: Zelle Tor (Tor.QZ1), Komponente ID1: Die Funktionsdatei <wv>Funktionen/F_E.bas "
                           "gibt es nicht."};
        // The newline in the cell name appears as "\n" in every finding, and the "x" after "ID" is
        // not a number.
        QTest::newRow("Namen")
            << QStringList{"Tor\nzwei|Tor.QZ1|IDx F.bas 0 0"} << QStringList{} << alle
            << QStringList{QString::fromUtf8("Fehler: Zelle Tor\\nzwei (Tor.QZ1): Der Name der Zelle enthält einen "
                                             "Zeilenumbruch."),
                           QString::fromUtf8("Fehler: Zelle Tor\\nzwei (Tor.QZ1), Komponente IDx: 'x' ist kein gültiger "
                                             "Integerwert: der Name muss nach \"ID\" eine ganze Zahl sein.")};
        // Zeit is valid and becomes entry 1, which Doppelt refers to. The module tor.qz1 does not
        // match the cell Tor.QZ1, so the lookup depends on case. Typ has a blank module and only
        // gets the type warning. The type Kaputt maps to "x7" in the type list, which is not an
        // integer, and that is the only error here.
        QTest::newRow("Menüeinträge")
            << QStringList{"Tor|Tor.QZ1|ID1 F.bas 0 0 | ID2 F.bas 0 0"}
            << QStringList{"Zeit|Tor.QZ1|ID1|Zahl", "Weg|Tor.QZ1|ID7|Zahl", "Doppelt|Tor.QZ1|ID1|Zahl",
                           "Gross|tor.qz1|ID1|Zahl",
                           "Ohne|Fehlt.QZ1|ID1|Zahl", "Typ|  |ID1|Farbe", "Kaputt| | |Kaputt"}
            << alle
            << QStringList{QString::fromUtf8("Warnung: Zelle Tor (Tor.QZ1), Menüeintrag Weg: Die Komponente 'ID7' gibt "
                                             "es in Tor.QZ1 nicht mehr; die Parameternummer geht ins Leere."),
                           QString::fromUtf8("Warnung: Zelle Tor (Tor.QZ1), Menüeintrag Doppelt: Schreibt dieselbe "
                                             "Komponente ID1 in Tor.QZ1 wie Menüeintrag 1 'Zeit'; die Komponente "
                                             "erhält nur die letzte Nummer."),
                           QString::fromUtf8("Warnung: Menüeintrag Gross: Das Modul tor.qz1 gibt es nicht; die "
                                             "Parameternummer geht ins Leere."),
                           QString::fromUtf8("Warnung: Menüeintrag Ohne: Das Modul Fehlt.QZ1 gibt "
                                             "es nicht; die Parameternummer geht ins Leere."),
                           QString::fromUtf8("Warnung: Menüeintrag Typ: Den Typ 'Farbe' gibt es in der Liste der "
                                             "Parametertypen nicht; er wird 0."),
                           QString::fromUtf8("Fehler: Menüeintrag Kaputt: Parametertyp 'Kaputt': 'x7' ist kein "
                                             "gültiger Integerwert")};
    }

    void befunde()
    {
        QFETCH(QStringList, zellen);
        QFETCH(QStringList, menue);
        QFETCH(QStringList, funktionen);
        QFETCH(QStringList, erwartet);
        QTemporaryDir dir;
        const QString wv = dir.path() + '/';
        Dokumente dokumente;
        QList<Zelle> projekt;
        for (const QString &zeile : zellen) {
            const QStringList f = zeile.split('|');
            // Everything after the second '|' is joined back, so a diagram text with '|' between
            // its blocks stays whole.
            const QString inhalt = f.mid(2).join('|');
            projekt << Zelle{f.at(0), QString(), f.at(1)};
            // A "-" cell is listed in the project but gets no file at all.
            if (inhalt == "-")
                continue;
            if (inhalt == "/")
                QVERIFY(QDir().mkdir(wv + f.at(1)));
            else if (inhalt == "?")
                replaceFileAtomically(wv + f.at(1), "kaputt");
            else if (f.at(1).endsWith(".bas"))
                dokumente.neu(wv + f.at(1)).memo()->setLines(inhalt.split(';'));
            else {
                DiagrammDokument &d = dokumente.neu(wv + f.at(1));
                // Diagram cells lose their memo before the blocks are built from the text.
                d.memoEntfernen();
                diagrammBauen(d, inhalt);
            }
        }
        MenueKnotenListe wurzeln;
        // Each menu line becomes one top-level node, whose text is its description.
        for (const QString &zeile : menue) {
            const QStringList f = zeile.split('|');
            Menueeintrag eintrag;
            eintrag.setText(MenueFeld::Beschreibung, f.at(0));
            eintrag.setText(MenueFeld::Modul, f.at(1));
            eintrag.setText(MenueFeld::Komponente, f.at(2));
            eintrag.setText(MenueFeld::Typ, f.at(3));
            auto knoten = std::make_unique<MenueKnoten>();
            knoten->setText(f.at(0));
            knoten->setEintrag(eintrag);
            wurzeln.push_back(std::move(knoten));
        }
        MenueModell modell;
        modell.baumErsetzen(std::move(wurzeln));
        QString funktionsverzeichnis;
        // With "*", funktionsverzeichnis stays empty and no directory is created.
        if (funktionen != QStringList{"*"}) {
            funktionsverzeichnis = wv + "Funktionen/";
            QVERIFY(QDir().mkdir(funktionsverzeichnis));
            for (const QString &datei : funktionen)
                replaceFileAtomically(funktionsverzeichnis + datei, "Sub F\r\n");
        }
        // The row {"Nr", "Typname"} comes first, then the numbers with their type names; "x7"
        // gives the Kaputt row its error.
        const Parametertypenliste typen{{"Nr", "Typname"}, {"1", "Zahl"}, {"x7", "Kaputt"}};
        // No menu model, type list or function directory: projektPruefen gets only the project,
        // the work directory and the documents.
        const Befunde befunde = projektPruefen({projekt, wv, &dokumente, &modell, typen, funktionsverzeichnis, {}});
        QStringList zeilen;
        for (const Befund &befund : befunde)
            zeilen << befundZeile(befund);
        // <wv> in the expected lines is replaced by the temporary work directory.
        QCOMPARE(zeilen, QStringList(erwartet).replaceInStrings("<wv>", wv));
        // mitFehlern must be true exactly when one of the expected lines is an error.
        const bool fehler = std::any_of(erwartet.begin(), erwartet.end(), [](const QString &z) { return z.startsWith("Fehler"); });
        QCOMPARE(mitFehlern(befunde), fehler);
    }

    // On random diagrams with broken inputs and loops the check finds an
    // error exactly when the translation stops.
    void fehlerGenauWennDieUebersetzungStoppt()
    {
        // A fixed seed gives the same 300 diagrams on every run, and QVERIFY2 prints the diagram
        // that fails.
        QRandomGenerator zufall(4);
        for (int runde = 0; runde < 300; ++runde) {
            QTemporaryDir dir;
            const QString wv = dir.path() + '/';
            Dokumente dokumente;
            DiagrammDokument &d = dokumente.neu(wv + "D.QZ1");
            d.memoEntfernen();
            QStringList bloecke;
            // 1 to 6 blocks, each with 0 to 2 inputs.
            const int anzahl = 1 + int(zufall.bounded(6));
            for (int b = 1; b <= anzahl; ++b) {
                QString block = QStringLiteral("ID%1 F.bas 0 0").arg(b);
                for (int e = int(zufall.bounded(3)); e > 0; --e) {
                    // Out of 20, one input is "~" (open), one names the missing ID99, and the rest
                    // name a block from ID1 to IDanzahl, possibly the block itself, which gives
                    // loops.
                    const int wahl = int(zufall.bounded(20));
                    block += wahl == 0 ? QStringLiteral(" ~") : wahl == 1 ? QStringLiteral(" ID99")
                                                                          : QStringLiteral(" ID%1").arg(1 + zufall.bounded(anzahl));
                }
                bloecke << block;
            }
            diagrammBauen(d, bloecke.join('|'));
            Menue menue;
            const QList<Zelle> zellen{Zelle{"D", "", "D.QZ1"}};
            bool gestoppt = false;
            try {
                // Only a QzError counts as a stop; any other exception ends the test.
                uebersetzen({zellen, wv, &dokumente, &menue, {}});
            } catch (const QzError &) {
                gestoppt = true;
            }
            // The check runs on the same cells without menu model, type list or function
            // directory.
            const Befunde befunde = projektPruefen({zellen, wv, &dokumente, nullptr, {}, {}, {}});
            QVERIFY2(mitFehlern(befunde) == gestoppt, qPrintable(bloecke.join('|')));
        }
    }

    // An entry file whose length is no whole number of records: its cut
    // entry is left out of the menu, which a warning says.
    void abgeschnitteneEintragsdatei_data()
    {
        QTest::addColumn<int>("laenge");
        QTest::addColumn<QString>("warnung"); // empty: none
        // The expected warning gives a record length of 464 bytes. 2 × 464 is whole, 0 is empty,
        // and 464 + 10 leaves a cut entry of 10 bytes.
        QTest::newRow("ganz") << 2 * 464 << "";
        QTest::newRow("leer") << 0 << "";
        QTest::newRow("abgeschnitten") << 464 + 10
                                       << QString::fromUtf8("Warnung: Datei <wv>P.QZ4: unvollständiger Menüeintrag "
                                                            "am Dateiende (10 Bytes statt 464); dieser Eintrag fehlt "
                                                            "im Menü.");
    }
    void abgeschnitteneEintragsdatei()
    {
        QFETCH(int, laenge);
        QFETCH(QString, warnung);
        QTemporaryDir dir;
        const QString wv = dir.path() + '/';
        // Zero bytes of the given length, written as P.QZ4.
        replaceFileAtomically(wv + "P.QZ4", QByteArray(laenge, '\0'));
        Dokumente dokumente;
        dokumente.neu(wv + "_Main.bas");
        const Befunde befunde =
            projektPruefen({{Zelle{"Main", "", "_Main.bas"}}, wv, &dokumente, nullptr, {}, {}, wv + "P.QZP"});
        QStringList zeilen;
        for (const Befund &befund : befunde)
            zeilen << befundZeile(befund);
        // replace changes warnung in place before the comparison.
        QCOMPARE(zeilen, warnung.isEmpty() ? QStringList() : QStringList{warnung.replace("<wv>", wv)});
    }

    // The JSON form carries the place in fields of its own.
    void json()
    {
        // The menu origin gets its cell and file afterwards, so its JSON carries them as well.
        Zeilenherkunft menue = Zeilenherkunft::ausMenueeintrag(3, "Zeit");
        menue.zelle = "Tor";
        menue.datei = "Tor.QZ1";
        const Befunde befunde{{Befund::Schwere::Fehler, Zeilenherkunft::ausKomponente("Tor", "Tor.QZ1", "ID4"), "a"},
                              {Befund::Schwere::Warnung, Zeilenherkunft::ausTextzeile("Main", "_Main.bas", 2), "b"},
                              {Befund::Schwere::Warnung, menue, "c"},
                              {Befund::Schwere::Fehler, {}, "d"}};
        const QJsonArray liste = QJsonDocument::fromJson(befundeJson(befunde)).array();
        QCOMPARE(liste.size(), 4);
        // Each kind of origin adds its own field: komponente for a component, zeile for a text
        // line, and menueeintrag with eintrag for a menu entry.
        QCOMPARE(liste.at(0).toObject(), QJsonObject({{"schwere", "fehler"}, {"zelle", "Tor"}, {"datei", "Tor.QZ1"},
                                                      {"komponente", "ID4"}, {"text", "a"}}));
        QCOMPARE(liste.at(1).toObject(), QJsonObject({{"schwere", "warnung"}, {"zelle", "Main"},
                                                      {"datei", "_Main.bas"}, {"zeile", 2}, {"text", "b"}}));
        QCOMPARE(liste.at(2).toObject(), QJsonObject({{"schwere", "warnung"}, {"zelle", "Tor"}, {"datei", "Tor.QZ1"},
                                                      {"menueeintrag", 3}, {"eintrag", "Zeit"}, {"text", "c"}}));
        // An empty origin still writes zelle and datei, as empty strings, and no further place
        // field.
        QCOMPARE(liste.at(3).toObject(),
                 QJsonObject({{"schwere", "fehler"}, {"zelle", ""}, {"datei", ""}, {"text", "d"}}));
    }
};

QTEST_GUILESS_MAIN(TstProjektpruefung)
#include "tst_projektpruefung.moc"
