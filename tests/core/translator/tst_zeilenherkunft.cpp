// The origin of every output line: on generated projects of diagram, BASIC
// and menu cells, on the example workspace read from its files, and the JSON
// form qzc translate --map writes.
#include "core/diagram/dateidokumentquelle.h"
#include "core/diagram/diagrammdokument.h"
#include "core/diagram/dokumentquelle.h"
#include "core/menu/menuedateien.h"
#include "core/menu/menueknoten.h"
#include "core/menu/menuemodell.h"
#include "core/menu/parametertypen.h"
#include "core/project/projektdatei.h"
#include "core/text/qzerror.h"
#include "core/text/textfile.h"
#include "core/translator/herkunftsjson.h"
#include "core/translator/projektmenue.h"
#include "core/translator/uebersetzungslauf.h"

#include "diagrammbau.h"
#include "menuebaumtext.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <memory>

namespace {

// Keys documents by work directory plus file name, just as the run forms paths; an unknown path
// throws from map::at.
class Dokumente : public DokumentQuelle
{
public:
    explicit Dokumente(const QString &verzeichnis) : m_verzeichnis(verzeichnis) {}
    DiagrammDokument &neu(const QString &datei)
    {
        // Registering a name again replaces both the empty file on disk and the document.
        replaceFileAtomically(m_verzeichnis + datei, QByteArray());
        auto &eintrag = m_dokumente[m_verzeichnis + datei];
        eintrag = std::make_unique<DiagrammDokument>();
        return *eintrag;
    }
    DiagrammDokument &dokument(const QString &pfad) override { return *m_dokumente.at(pfad); }

private:
    QString m_verzeichnis;
    std::map<QString, std::unique_ptr<DiagrammDokument>> m_dokumente;
};

// Checks each line against its origin: a call names its block in its
// comment and the block is in the cell's diagram, a BASIC line is that line
// of the cell's text, a table line stands for its entry; and every call and
// every line of a BASIC cell has an origin, each cell's in order.
void herkunftPruefen(const QStringList &zeilen, const Herkunftskarte &karte, const QList<Zelle> &zellen,
                     const QString &wv, DokumentQuelle &dokumente, const MenueModell &menue)
{
    // The map must hold exactly one origin per output line.
    QCOMPARE(karte.size(), zeilen.size());
    // Menu entry numbers in origins are 1-based positions in this preorder list.
    const QList<MenueKnoten *> eintraege = menue.vorordnung();
    // Per file, the number of the BASIC line last seen; operator[] starts each file at 0.
    std::map<QString, int> naechsteZeile;
    std::map<QString, int> aufrufe;
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        const QString &zeile = zeilen.at(i);
        const Zeilenherkunft &h = karte.at(i);
        // Label for failure messages: the 1-based line number and then its text.
        const QByteArray wo = QByteArray::number(i + 1) + ": " + zeile.toUtf8();
        switch (h.art) {
        case Zeilenherkunft::Art::Komponente: {
            QVERIFY2(zeile.startsWith("Call ") && zeile.endsWith("'" + h.komponente), wo);
            const DiagrammDokument &d = dokumente.dokument(wv + h.datei);
            QVERIFY2(d.findKomponente(h.komponente), wo);
            ++aufrufe[h.datei];
            break;
        }
        case Zeilenherkunft::Art::Textzeile: {
            const QStringList text = dokumente.dokument(wv + h.datei).memo()->lines();
            QCOMPARE(h.zeile, ++naechsteZeile[h.datei]);
            QCOMPARE(zeile, text.at(h.zeile - 1));
            break;
        }
        case Zeilenherkunft::Art::Menueeintrag:
            QVERIFY2(zeile.startsWith("Data "), wo);
            QVERIFY(h.menueeintrag >= 1 && h.menueeintrag <= eintraege.size());
            QCOMPARE(h.eintragstext, eintraege.at(h.menueeintrag - 1)->eintrag().beschreibung());
            break;
        case Zeilenherkunft::Art::Keine:
            QVERIFY2(!zeile.startsWith("Call "), wo);
            break;
        // A whole-cell origin must never be attached to a line of uebersetzen's output.
        case Zeilenherkunft::Art::Zelle:
            QFAIL(wo.constData());
        }
        if (h.art == Zeilenherkunft::Art::Komponente || h.art == Zeilenherkunft::Art::Textzeile) {
            // The file is looked up among the cells, and the first cell with that file must carry
            // the name the origin gives.
            const auto zelle = std::find_if(zellen.begin(), zellen.end(), [&](const Zelle &z) { return z.datei == h.datei; });
            QVERIFY2(zelle != zellen.end() && zelle->name == h.zelle, wo);
        }
    }
    // Checks completeness: every line of each BASIC cell was mapped, and every diagram component
    // got exactly one call.
    for (const Zelle &zelle : zellen) {
        const DiagrammDokument &d = dokumente.dokument(wv + zelle.datei);
        if (zelle.datei.endsWith(".bas", Qt::CaseInsensitive))
            QCOMPARE(naechsteZeile[zelle.datei], int(d.memo()->lines().size()));
        else
            QCOMPARE(aufrufe[zelle.datei], int(d.komponenten().size()));
    }
}

} // namespace

// Registers the type so QTest can store it in data columns and QFETCH can read it back.
Q_DECLARE_METATYPE(Zeilenherkunft)

class TstZeilenherkunft : public QObject
{
    Q_OBJECT
private slots:
    // Projects of random cells: diagrams wired without loops (every block is
    // called), BASIC texts with empty lines among them, a menu tree.
    void erzeugteProjekte()
    {
        // A fixed seed makes every round repeat the same way, so a failure can be reproduced.
        QRandomGenerator zufall(24);
        for (int runde = 0; runde < 40; ++runde) {
            QTemporaryDir dir;
            const QString wv = dir.path() + '/';
            Dokumente dokumente(wv);
            QList<Zelle> zellen;
            const int zellenzahl = 1 + int(zufall.bounded(5));
            for (int z = 0; z < zellenzahl; ++z) {
                if (zufall.bounded(2) == 0) {
                    const QString datei = QStringLiteral("Text%1.bas").arg(z);
                    QStringList text;
                    // n runs from 0 to 5, so a cell may be empty, and about a third of its lines
                    // are empty strings.
                    for (int n = int(zufall.bounded(6)); n > 0; --n)
                        text << (zufall.bounded(3) == 0 ? QString() : QStringLiteral("Rem %1").arg(n));
                    dokumente.neu(datei).memo()->setLines(text);
                    zellen << Zelle{QStringLiteral("Text%1").arg(z), "", datei};
                } else {
                    const QString datei = QStringLiteral("Diagramm%1.QZ1").arg(z);
                    QStringList bloecke;
                    const int anzahl = 1 + int(zufall.bounded(8));
                    for (int b = 1; b <= anzahl; ++b) {
                        QString block = QStringLiteral("ID%1 F_%2.bas 0 0").arg(b).arg(zufall.bounded(3));
                        // Block 1 gets no inputs and block b only inputs from 1..b-1 (bounded(b-1)
                        // is 0..b-2, plus 1), so the wiring has no loops and every block is
                        // called.
                        for (int e = b > 1 ? int(zufall.bounded(3)) : 0; e > 0; --e)
                            block += QStringLiteral(" ID%1").arg(1 + zufall.bounded(b - 1));
                        bloecke << block;
                    }
                    DiagrammDokument &d = dokumente.neu(datei);
                    d.memoEntfernen();
                    diagrammBauen(d, bloecke.join('|'));
                    zellen << Zelle{QStringLiteral("Diagramm%1").arg(z), "", datei};
                }
            }
            MenueModell modell;
            // The two menu trees alternate between rounds.
            baumAusText(modell, runde % 2 ? "A(A1,A2),B" : "Haus(Tor(Zeit),Licht)");
            // The empty braces give the menu no parameter types.
            Projektmenue menue(modell, wv, {});
            Herkunftskarte karte;
            const QStringList zeilen = uebersetzen({zellen, wv, &dokumente, &menue, {}, nullptr, &karte});
            herkunftPruefen(zeilen, karte, zellen, wv, dokumente, modell);
            // A failed QCOMPARE inside herkunftPruefen returns only from that helper, so the loop
            // must check for failure itself and stop.
            if (QTest::currentTestFailed())
                return;
        }
    }

    // The example workspace as qzc reads it; its output is the expected file.
    void beispielprojekt()
    {
        // QZ_SOURCE_DIR and QZ_TEST_DATA come from the build and point at the shipped example
        // workspace and the expected output.
        const QString wv = QStringLiteral(QZ_SOURCE_DIR "/examples/workspace/");
        const QList<Zelle> zellen = projektLesen(wv + "Beispiel.QZP");
        MenueModell modell;
        menueLaden(modell, wv + "Beispiel.QZP");
        Projektmenue menue(modell, wv, parametertypenLaden(wv + "Parametertypen.txt"));
        DateiDokumentQuelle dokumente;
        Herkunftskarte karte;
        const QStringList zeilen = uebersetzen({zellen, wv, &dokumente, &menue, {}, nullptr, &karte});
        QCOMPARE(zeilen, readTextLines(QStringLiteral(QZ_TEST_DATA "/beispiel/Beispiel.bas")));
        herkunftPruefen(zeilen, karte, zellen, wv, dokumente, modell);
        // Every call maps, and the menu's five entries each own eleven lines.
        QCOMPARE(zeilen.filter(QRegularExpression("^Call ")).size(),
                 std::count_if(karte.begin(), karte.end(),
                               [](const Zeilenherkunft &h) { return h.art == Zeilenherkunft::Art::Komponente; }));
        QCOMPARE(std::count_if(karte.begin(), karte.end(),
                               [](const Zeilenherkunft &h) { return h.art == Zeilenherkunft::Art::Menueeintrag; }),
                 11 * modell.vorordnung().size());
    }

    // A failed run leaves no map of an earlier one behind.
    void fehlgeschlagenerLaufLeertDieKarte()
    {
        QTemporaryDir dir;
        const QString wv = dir.path() + '/';
        Dokumente dokumente(wv);
        DiagrammDokument &d = dokumente.neu("Offen.QZ1");
        diagrammBauen(d, "ID1 F_A.bas 0 0 ~");
        MenueModell modell;
        Projektmenue menue(modell, wv, {});
        // Pre-filled with one stale origin, so an emptied map proves the failed run cleared it.
        Herkunftskarte karte{Zeilenherkunft::ausZelle("alt", "alt.QZ1")};
        QVERIFY_THROWS_EXCEPTION(QzError, uebersetzen({{Zelle{"O", "", "Offen.QZ1"}}, wv, &dokumente, &menue, {},
                                                       nullptr, &karte}));
        QVERIFY(karte.isEmpty());
    }

    void json_data()
    {
        QTest::addColumn<Zeilenherkunft>("herkunft");
        QTest::addColumn<QByteArray>("erwartet");
        // A generated line with no origin is written as JSON null.
        QTest::newRow("erzeugt") << Zeilenherkunft() << QByteArray("null");
        // QJsonObject keeps its keys sorted, so the compact text lists datei, komponente and zelle
        // in that order.
        QTest::newRow("Komponente") << Zeilenherkunft::ausKomponente("Tor", "Tor.QZ1", "ID4")
                                    << QByteArray(R"({"datei":"Tor.QZ1","komponente":"ID4","zelle":"Tor"})");
        QTest::newRow("Textzeile") << Zeilenherkunft::ausTextzeile("Main", "_Main.bas", 3)
                                   << QByteArray(R"({"datei":"_Main.bas","zeile":3,"zelle":"Main"})");
        QTest::newRow("Menüeintrag") << Zeilenherkunft::ausMenueeintrag(2, QString::fromUtf8("Torzeit ä"))
                                     << QByteArray(R"({"menueeintrag":2,"text":"Torzeit ä"})");
    }
    void json()
    {
        QFETCH(Zeilenherkunft, herkunft);
        QFETCH(QByteArray, erwartet);
        QBuffer puffer;
        puffer.open(QIODevice::WriteOnly);
        // "-" is written as the "ausgabe" name of the output, and the single origin becomes
        // zeilen[0].
        QVERIFY(herkunftskarteSchreiben(puffer, "-", {herkunft}));
        const QJsonDocument karte = QJsonDocument::fromJson(puffer.data());
        QCOMPARE(karte.object().value("ausgabe").toString(), QString("-"));
        const QJsonValue zeile = karte.object().value("zeilen").toArray().at(0);
        // Non-null lines are serialized again in compact form so they can be compared byte for
        // byte.
        const QByteArray text = zeile.isNull() ? QByteArray("null") : QJsonDocument(zeile.toObject()).toJson(QJsonDocument::Compact);
        QCOMPARE(text, erwartet);
    }

    // The map is written origin by origin; it reads exactly as the document
    // QJsonDocument would lay out in one piece.
    void mapIsLaidOutAsAWholeDocument_data()
    {
        QTest::addColumn<QString>("ausgabe");
        QTest::addColumn<Herkunftskarte>("karte");
        QTest::newRow("no lines") << "-" << Herkunftskarte{};
        QTest::newRow("one generated line") << "/tmp/aus.bas" << Herkunftskarte{Zeilenherkunft()};
        // Covers escaping of backslashes, quotes, tabs, control characters and newlines, a
        // character outside the BMP, a negative entry number and unpaired surrogates.
        QTest::newRow("every kind, names to escape")
            << QString::fromUtf8("C:\\Pfad\\\"aus\".bas")
            << Herkunftskarte{Zeilenherkunft::ausZelle("Zelle \t1", "a.QZ1"),
                              Zeilenherkunft::ausKomponente("Tor", "Tor.QZ1", QString("ID\x01\n4")),
                              Zeilenherkunft(),
                              Zeilenherkunft::ausTextzeile("Main", "_Main.bas", 3),
                              Zeilenherkunft::ausMenueeintrag(2, QString::fromUtf8("Torzeit ä € \U0001F600")),
                              Zeilenherkunft::ausMenueeintrag(-7, QString(QChar(0xD800)) + "x" + QChar(0xDC00))};
    }
    void mapIsLaidOutAsAWholeDocument()
    {
        QFETCH(QString, ausgabe);
        QFETCH(Herkunftskarte, karte);
        QJsonArray zeilen;
        // The reference is built with herkunftAlsJson and QJsonDocument in one piece.
        for (const Zeilenherkunft &herkunft : karte)
            zeilen.append(herkunftAlsJson(herkunft));
        const QByteArray ganz =
            QJsonDocument(QJsonObject{{"ausgabe", ausgabe}, {"zeilen", zeilen}}).toJson(QJsonDocument::Indented);
        QBuffer puffer;
        puffer.open(QIODevice::WriteOnly);
        QVERIFY(herkunftskarteSchreiben(puffer, ausgabe, karte));
        // The streamed output must match the indented document exactly, whitespace included.
        QCOMPARE(puffer.data(), ganz);
    }
};

QTEST_GUILESS_MAIN(TstZeilenherkunft)
#include "tst_zeilenherkunft.moc"
