/*
 * Tests the block search on one diagram and across a project. A search looks at each block's name,
 * function and description, ignoring case, and reports a block once, under the first field that
 * matches. Hits come in drawing order, and a design holding only a text memo gives none. The
 * project search walks the cells in list order and gives each hit with its cell and path. For each
 * document that cannot be read it records an error message. Helpers build a three-block sample,
 * serve documents from memory by path, and shorten hits to strings of the form
 * "cell/block:field=text".
 */
#include "core/diagram/blocksuche.h"
#include "core/diagram/diagrammdokument.h"
#include "core/diagram/dokumentquelle.h"
#include "core/diagram/tkomponente.h"
#include "core/project/zelle.h"
#include "core/text/qzerror.h"

#include "diagrammbau.h"

#include <QHash>
#include <QtTest>

#include <memory>

namespace {

using Blocksuche::Feld;

// ID1 "Taster" F_TASTER, ID2 "Zähler" F_ZAEHLER, ID3 "Tor auf" F_AUSGANG.
void beispiel(DiagrammDokument &dok)
{
    diagrammBauen(dok, "ID1 F_TASTER 0 0 | ID2 F_ZAEHLER 0 0 ID1 | ID3 F_AUSGANG 0 0 ID2");
    const char *beschreibungen[] = {"Taster", "Zähler", "Tor auf"};
    // at(i) relies on komponenten() listing the blocks in the order the build string placed them,
    // so the descriptions land on ID1, ID2 and ID3.
    for (int i = 0; i < 3; ++i)
        dok.komponenten().at(i)->setBeschreibung(QString::fromUtf8(beschreibungen[i]));
}

// Documents by path, built in memory; an unknown path does not read.
class Quelle : public DokumentQuelle
{
public:
    DiagrammDokument &dokument(const QString &pfad) override
    {
        // The project search must report this message word for word, as the last test compares it.
        if (!m_dokumente.contains(pfad))
            throw QzError(QStringLiteral("Datei %1 kann nicht geöffnet werden").arg(pfad));
        return *m_dokumente.value(pfad);
    }
    DiagrammDokument &neu(const QString &pfad)
    {
        // A second insert under the same path replaces the earlier document.
        m_dokumente.insert(pfad, std::make_shared<DiagrammDokument>());
        return *m_dokumente.value(pfad);
    }

private:
    QHash<QString, std::shared_ptr<DiagrammDokument>> m_dokumente;
};

// For example, a hit in cell "Tor" on ID1's function gives "Tor/ID1:Funktion=F_TASTER", and a hit
// with an empty cell gives "ID3:Name=ID3".
QStringList kurz(const QList<Blocksuche::Treffer> &treffer)
{
    QStringList result;
    for (const auto &t : treffer)
        result << QStringLiteral("%1%2:%3=%4")
                      .arg(t.zelle.isEmpty() ? QString() : t.zelle + QLatin1Char('/'), t.komponente,
                           Blocksuche::feldname(t.feld), t.text);
    return result;
}

} // namespace

class TstBlocksuche : public QObject
{
    Q_OBJECT
private slots:
    void findsByNameFunctionOrDescription_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("treffer");
        QTest::newRow("name") << "id3" << QStringList{"ID3:Name=ID3"};
        // "zaehler" matches only F_ZAEHLER, not the description "Zähler", because ä is not folded
        // to ae.
        QTest::newRow("function, any case") << "zaehler" << QStringList{"ID2:Funktion=F_ZAEHLER"};
        QTest::newRow("description") << QString::fromUtf8("tor a")
                                      << QStringList{QString::fromUtf8("ID3:Beschreibung=Tor auf")};
        QTest::newRow("umlaut in any case") << QString::fromUtf8("ZÄHL")
                                             << QStringList{QString::fromUtf8("ID2:Beschreibung=Zähler")};
        // A block that matches in several fields is one hit, by its first.
        QTest::newRow("several fields") << "t"
                                        << QStringList{"ID1:Funktion=F_TASTER",
                                                       QString::fromUtf8("ID3:Beschreibung=Tor auf")};
        QTest::newRow("every block") << "ID" << QStringList{"ID1:Name=ID1", "ID2:Name=ID2", "ID3:Name=ID3"};
        QTest::newRow("nothing") << "Motor" << QStringList{};
        // An empty search text yields no hits rather than every block.
        QTest::newRow("empty text") << "" << QStringList{};
    }
    void findsByNameFunctionOrDescription()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, treffer);
        DiagrammDokument dok;
        beispiel(dok);
        QCOMPARE(kurz(Blocksuche::suchen(dok, text)), treffer);
    }

    void hitsFollowTheDrawingOrder()
    {
        DiagrammDokument dok;
        beispiel(dok);
        // Bringing ID1 to the front makes it last in the drawing order, so its hit moves behind
        // ID2 and ID3.
        dok.nachVorne(dok.findKomponente("ID1"));
        QCOMPARE(kurz(Blocksuche::suchen(dok, "ID")), (QStringList{"ID2:Name=ID2", "ID3:Name=ID3", "ID1:Name=ID1"}));
    }

    void aTextDocumentHasNoBlocks()
    {
        DiagrammDokument dok; // the design's memo, shown: a BASIC text
        dok.memo()->setVisible(true);
        dok.memo()->setLines({"REM ID1 Taster"});
        // The memo's line contains "ID1", yet the search looks only at blocks.
        QVERIFY(Blocksuche::suchen(dok, "ID1").isEmpty());
    }

    void theProjectSearchGoesThroughEveryCellAndReportsTheUnreadable()
    {
        Quelle quelle;
        beispiel(quelle.neu("/arbeit/Tor.QZ1"));
        DiagrammDokument &zweite = quelle.neu("/arbeit/Licht.QZ1");
        diagrammBauen(zweite, "ID1 F_LICHT 0 0 | ID7 F_TASTER 0 0");
        // "Fehlt.QZ1" was never added to the source, so reading it throws; the search must still
        // go on to the "Licht" cell.
        const QList<Zelle> zellen{{"Tor", "", "Tor.QZ1"}, {"Fehlt", "", "Fehlt.QZ1"}, {"Licht", "", "Licht.QZ1"}};
        const Blocksuche::Projektsuche ergebnis = Blocksuche::suchen(zellen, "/arbeit/", quelle, "taster");
        // Neither "Tor auf" nor F_LICHT contains "taster", so each cell gives exactly one hit, in
        // cell order.
        QCOMPARE(kurz(ergebnis.treffer), (QStringList{"Tor/ID1:Funktion=F_TASTER", "Licht/ID7:Funktion=F_TASTER"}));
        QCOMPARE(ergebnis.treffer.at(1).pfad, QStringLiteral("/arbeit/Licht.QZ1"));
        QCOMPARE(ergebnis.fehler, QStringList{QStringLiteral("Datei /arbeit/Fehlt.QZ1 kann nicht geöffnet werden")});
        // An empty text finds nothing in a project either.
        QVERIFY(Blocksuche::suchen(zellen, "/arbeit/", quelle, "").treffer.isEmpty());
    }
};

QTEST_MAIN(TstBlocksuche)
#include "tst_blocksuche.moc"
