/*
 * Tests the cell translator: the Call lines, field size, parameter count and include list that
 * DiagrammUebersetzen appends, the block numbers from reihenfolgenummern, the order and errors of
 * zellenreihenfolge, and the sorting of Includeliste. Diagrams are built from a short text form by
 * diagrammBauen, and thrown messages are captured as strings by errorText. Einfuegereihenfolge
 * recomputes the order by literal insertion, and zufallsdiagramm draws random diagrams from a
 * seeded generator, so gleichDerEinfuegereihenfolge can compare both on 4000 of them. namen and
 * nachNummern turn component lists and number maps into name lists, so order and numbering compare
 * as plain strings.
 */
#include "core/diagram/diagrammdokument.h"
#include "core/diagram/textmemo.h"
#include "core/text/qzerror.h"
#include "core/translator/includeliste.h"
#include "core/translator/reihenfolge.h"
#include "core/translator/schleifenfehler.h"
#include "core/translator/zellenuebersetzung.h"

#include "diagrammbau.h"
#include "errortext.h"

#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <optional>

namespace {

// The insertion algorithm as written down for the translator, kept here
// literally as the reference for the linear ordering: every terminal is
// appended, its sources are inserted right before the first occurrence of
// their consumer, recursively, then repeats are dropped. It places a shared
// source once per path, so it is only fit for small diagrams. Returns nothing
// when the recursion runs deeper than the diagram has components (a loop).
class Einfuegereihenfolge
{
public:
    // Only a reference is kept, so the document must outlive this object and any call to
    // berechnen.
    explicit Einfuegereihenfolge(const DiagrammDokument &dokument) : m_dokument(dokument) {}

    // Worked example, with ID1 and ID2 both fed by ID3: ID1 has no consumer, giving [ID1], then
    // ID3 goes before it, giving [ID3, ID1]; ID2 is appended and ID3 inserted before it, giving
    // [ID3, ID1, ID3, ID2]; dropping repeats leaves ID3 ID1 ID2.
    std::optional<QStringList> berechnen()
    {
        // Cleared first, so a second call on the same object does not build on the previous list.
        m_liste.clear();
        for (const TKomponente *k : m_dokument.komponenten()) {
            // Terminals are taken in the document's own component order, which fixes the relative
            // order of independent branches.
            if (!hatVerbraucher(*k)) {
                m_liste.append(k->name());
                // A false result means the depth bound was passed, which is only possible through
                // a loop, so the whole order is given up.
                if (!quellenEinfuegen(*k, 0))
                    return std::nullopt;
            }
        }
        // The first occurrence wins, and the comparison ignores letter case, so a source written
        // as id2 merges with ID2.
        QStringList ohneDoppelte;
        for (const QString &name : std::as_const(m_liste)) {
            if (!ohneDoppelte.contains(name, Qt::CaseInsensitive))
                ohneDoppelte.append(name);
        }
        return ohneDoppelte;
    }

private:
    // Compares each input's source text with the name exactly, scanning every input of every
    // component; the cost is components times inputs for each call.
    bool hatVerbraucher(const TKomponente &k) const
    {
        for (const TKomponente *c : m_dokument.komponenten()) {
            for (int i = 1; i <= c->eingangszahl(); ++i) {
                if (c->eingangQuelle(i) == k.name())
                    return true;
            }
        }
        return false;
    }

    // Case-insensitive, so a consumer inserted under another spelling is still found; returns -1
    // when the name is absent.
    qsizetype ersteStelle(const QString &name) const
    {
        for (qsizetype i = 0; i < m_liste.size(); ++i) {
            if (m_liste.at(i).compare(name, Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    }

    // Without a loop a chain of n components reaches depth at most n - 1, so a depth above the
    // component count proves the recursion has come round again.
    bool quellenEinfuegen(const TKomponente &k, int tiefe)
    {
        if (tiefe > m_dokument.komponenten().size())
            return false;
        // Inputs are handled from 1 upward, and each one is inserted before the consumer's first
        // place, after what earlier inputs already put there. Example: ID1 fed by ID2 and ID3, ID2
        // fed by ID3, gives [ID3, ID2, ID3, ID1], then ID3 ID2 ID1.
        for (int i = 1; i <= k.eingangszahl(); ++i) {
            const QString quelle = k.eingangQuelle(i);
            m_liste.insert(ersteStelle(k.name()), quelle);
            // A source that names no component stays in the list as bare text; the test then
            // treats the round as having no valid expectation.
            if (const TKomponente *q = m_dokument.findKomponente(quelle)) {
                if (!quellenEinfuegen(*q, tiefe + 1))
                    return false;
            }
        }
        return true;
    }

    const DiagrammDokument &m_dokument;
    QStringList m_liste;
};

// Names in list order, so two pointer lists can be compared and printed as text.
QStringList namen(const QList<const TKomponente *> &komponenten)
{
    QStringList liste;
    for (const TKomponente *k : komponenten)
        liste << k->name();
    return liste;
}

// The names in the order of their numbers; a gap or a repeated number shows
// as an empty place.
QStringList nachNummern(const QHash<const TKomponente *, int> &nummern)
{
    // The list is presized with one empty place per entry; a number out of range or already taken
    // appends a "?", so the list grows and can never equal a proper name list. Example: two blocks
    // both numbered 1 give one name, one empty place and "?".
    QStringList liste(nummern.size());
    for (auto it = nummern.begin(); it != nummern.end(); ++it) {
        if (it.value() >= 1 && it.value() <= liste.size() && liste.at(it.value() - 1).isEmpty())
            liste[it.value() - 1] = it.key()->name();
        else
            liste << QStringLiteral("?");
    }
    return liste;
}

// A random small diagram: components ID1..IDn created in shuffled order, wired
// mostly along a random order (so shared sources and diamonds are common),
// sometimes against it (loops, rings), sometimes to nothing, sometimes naming
// the source in other letter case.
void zufallsdiagramm(DiagrammDokument &dokument, QRandomGenerator &zufall)
{
    // bounded(9) yields 0 to 8, so each diagram has 1 to 9 components, and ID99 below never names
    // one of them.
    const int n = 1 + int(zufall.bounded(9));
    // rang is a random permutation of 1..n; ordinary wiring only takes sources from earlier ranks,
    // so without error wiring the diagram is free of loops.
    QList<int> rang(n);
    std::iota(rang.begin(), rang.end(), 1);
    std::shuffle(rang.begin(), rang.end(), zufall);
    // Creation order is shuffled independently of rank, so the document's order rarely matches the
    // dependency order.
    QList<int> erzeugung = rang;
    std::shuffle(erzeugung.begin(), erzeugung.end(), zufall);
    // One diagram in four may carry error wiring: open or unknown sources and wiring against the
    // rank order.
    const bool mitFehlern = zufall.bounded(4) == 0;
    for (int nummer : erzeugung) {
        TKomponente *k = dokument.neueKomponente(QStringLiteral("ID%1").arg(nummer));
        k->setFunktionsaufruf(QStringLiteral("F_%1.bas").arg(zufall.bounded(3)));
        const qsizetype stelle = rang.indexOf(nummer);
        // 0 to 3 inputs per component.
        const int eingaenge = int(zufall.bounded(4));
        k->setEingangszahl(eingaenge);
        for (int e = 1; e <= eingaenge; ++e) {
            QString quelle;
            // ID99 never exists here, so either choice leaves an input whose source cannot be
            // resolved.
            if (mitFehlern && zufall.bounded(6) == 0) {
                quelle = zufall.bounded(2) ? QString() : QStringLiteral("ID99");
            } else if (mitFehlern && zufall.bounded(5) == 0) {
                quelle = QStringLiteral("ID%1").arg(rang.at(zufall.bounded(n))); // may close a loop
            } else if (stelle > 0) {
                quelle = QStringLiteral("ID%1").arg(rang.at(zufall.bounded(int(stelle))));
            } else {
                k->setEingangszahl(e - 1);
                break;
            }
            // One source in eight is lowercased, testing that sources are matched without regard
            // to letter case.
            if (zufall.bounded(8) == 0)
                quelle = quelle.toLower();
            k->setEingangQuelle(e, quelle);
        }
    }
}

} // namespace

class TstZellenuebersetzung : public QObject
{
    Q_OBJECT
private slots:
    // The Call lines expect "Call", the function without its last four characters (only when
    // longer than three: abcd gives nothing, abc stays), then number text, both parameters, the
    // source numbers and the name after an apostrophe. feldgroesse is the largest called number
    // and parameterzahl the largest second parameter of any block, each at least 1.
    void uebersetzen_data()
    {
        QTest::addColumn<QString>("diagramm");
        QTest::addColumn<QStringList>("zeilen"); // the calls after the four opening lines
        QTest::addColumn<int>("feldgroesse");
        QTest::addColumn<int>("parameterzahl");
        QTest::addColumn<QStringList>("includes");

        // Traced: ID2 has no sources, ID3 needs ID2, ID1 needs ID3, and ID4 needs only ID2, so the
        // order is ID2, ID3, ID1, ID4. ID4's second parameter 7 sets parameterzahl.
        QTest::newRow("Ampel") << "ID1 F_Ausgang.bas 1 0 ID3 | ID2 F_Eingang.bas 1 0 | ID3 F_Nicht.bas 0 0 ID2 |"
                                  "ID4 F_Ausgang.bas 2 7 ID2"
                               << QStringList{"Call F_Eingang(2,1,0)'ID2", "Call F_Nicht(3,0,0,2)'ID3",
                                              "Call F_Ausgang(1,1,0,3)'ID1", "Call F_Ausgang(4,2,7,2)'ID4"}
                               << 4 << 7
                               << QStringList{"$include\"F_Ausgang.bas\"", "$include\"F_Eingang.bas\"",
                                              "$include\"F_Nicht.bas\""};
        // An empty diagram still gives feldgroesse and parameterzahl 1, but no calls and no
        // includes.
        QTest::newRow("leer") << "" << QStringList{} << 1 << 1 << QStringList{};
        QTest::newRow("gemeinsame Quelle einmal vor dem ersten Verbraucher")
            << "ID1 F_A.bas 0 0 ID3 | ID2 F_A.bas 0 0 ID3 | ID3 F_E.bas 0 0"
            << QStringList{"Call F_E(3,0,0)'ID3", "Call F_A(1,0,0,3)'ID1", "Call F_A(2,0,0,3)'ID2"} << 3 << 1
            << QStringList{"$include\"F_A.bas\"", "$include\"F_E.bas\""};
        QTest::newRow("Eingänge in Eingangsreihenfolge, Quelle vor ihren Quellen")
            << "ID1 F_U.bas 0 0 ID2 ID3 | ID3 F_E.bas 0 0 | ID2 F_N.bas 0 0 ID3"
            << QStringList{"Call F_E(3,0,0)'ID3", "Call F_N(2,0,0,3)'ID2", "Call F_U(1,0,0,2,3)'ID1"} << 3 << 1
            << QStringList{"$include\"F_E.bas\"", "$include\"F_N.bas\"", "$include\"F_U.bas\""};
        // The ring ID2/ID3 and the self-fed ID4 have no consumer and produce no call, yet their
        // parameters 9, 4 and 12 still raise parameterzahl to 12, while feldgroesse stays at ID1's
        // 1.
        QTest::newRow("Ring ohne Verbraucher: nichts, aber Parameternummern zählen")
            << "ID1 F_A.bas 0 0 | ID2 F_X.bas 0 9 ID3 | ID3 F_X.bas 0 4 ID2 | ID4 F_X.bas 0 12 ID4"
            << QStringList{"Call F_A(1,0,0)'ID1"} << 1 << 12 << QStringList{"$include\"F_A.bas\""};
        QTest::newRow("ID12 hebt die Feldgröße auf 12")
            << "ID12 F_A.bas 0 0 ID2 | ID2 F_E.bas 0 0 | ID3 F_E.bas 0 0"
            << QStringList{"Call F_E(2,0,0)'ID2", "Call F_A(12,0,0,2)'ID12", "Call F_E(3,0,0)'ID3"} << 12 << 1
            << QStringList{"$include\"F_A.bas\"", "$include\"F_E.bas\""};
        // The number text 007 is copied into the call, while feldgroesse takes its value 7.
        QTest::newRow("Nummerntext mit führender Null steht so im Aufruf")
            << "ID007 F_E.bas -3 2" << QStringList{"Call F_E(007,-3,2)'ID007"} << 7 << 2
            << QStringList{"$include\"F_E.bas\""};
        QTest::newRow("kurze Funktionsnamen")
            << "ID1 abc 0 0 | ID2 abcd 0 0 | ID3 x.bas 0 0"
            << QStringList{"Call abc(1,0,0)'ID1", "Call (2,0,0)'ID2", "Call x(3,0,0)'ID3"} << 3 << 1
            << QStringList{"$include\"abc\"", "$include\"abcd\"", "$include\"x.bas\""};
        QTest::newRow("Quelle in anderer Schreibung")
            << "ID1 F_A.bas 0 0 id2 | ID2 F_E.bas 0 0"
            << QStringList{"Call F_E(2,0,0)'ID2", "Call F_A(1,0,0,2)'ID1"} << 2 << 1
            << QStringList{"$include\"F_A.bas\"", "$include\"F_E.bas\""};
        QTest::newRow("Nummernformen: andere Schreibung, führende Null, große Nummer")
            << "ID1 F_A.bas 0 0 id2 iD007 ID99999999 | ID2 F_E.bas 0 0 | ID007 F_E.bas 0 0 | ID99999999 F_E.bas 0 0"
            << QStringList{"Call F_E(2,0,0)'ID2", "Call F_E(007,0,0)'ID007", "Call F_E(99999999,0,0)'ID99999999",
                           "Call F_A(1,0,0,2,007,99999999)'ID1"}
            << 99999999 << 1 << QStringList{"$include\"F_A.bas\"", "$include\"F_E.bas\""};
        // f_a.bas and F_A.bas count as one include, and the spelling met first is kept.
        QTest::newRow("Includes ohne Rücksicht auf Groß- und Kleinschreibung, erste Schreibung bleibt")
            << "ID1 f_a.bas 0 0 | ID2 F_A.bas 0 0"
            << QStringList{"Call f_a(1,0,0)'ID1", "Call F_A(2,0,0)'ID2"} << 2 << 1
            << QStringList{"$include\"f_a.bas\""};
    }

    void uebersetzen()
    {
        QFETCH(QString, diagramm);
        QFETCH(QStringList, zeilen);
        QFETCH(int, feldgroesse);
        QFETCH(int, parameterzahl);
        QFETCH(QStringList, includes);
        DiagrammDokument dokument;
        diagrammBauen(dokument, diagramm);
        Uebersetzungsstand stand;
        // The list starts non-empty to show that the translation appends its lines and keeps what
        // is already there.
        QStringList ausgabe{"vorher"};
        DiagrammUebersetzen(dokument, Zelle{"Ampel", "Beschreibung", "Ampel.QZ1"}, stand, ausgabe);
        // Four opening lines come first: an empty line, then the cell name, description and file,
        // each behind an apostrophe.
        QCOMPARE(ausgabe, QStringList({"vorher", "", "'Ampel", "'Beschreibung", "'Ampel.QZ1"}) + zeilen);
        QCOMPARE(stand.feldgroesse, feldgroesse);
        QCOMPARE(stand.parameterzahl, parameterzahl);
        QCOMPARE(stand.includeliste.zeilen(), includes);
    }

    // The numbers shown on the diagram are the positions of the Call lines.
    void nummernWieAufrufe_data() { uebersetzen_data(); }
    // Reuses the translation rows; numbers must follow the order of the Call lines, read from the
    // name after each line's last apostrophe once the four opening lines are skipped.
    void nummernWieAufrufe()
    {
        QFETCH(QString, diagramm);
        DiagrammDokument dokument;
        diagrammBauen(dokument, diagramm);
        Uebersetzungsstand stand;
        QStringList ausgabe;
        DiagrammUebersetzen(dokument, Zelle{"A", "B", "A.QZ1"}, stand, ausgabe);
        QStringList gerufen;
        for (const QString &zeile : ausgabe.mid(4))
            gerufen << zeile.mid(zeile.lastIndexOf(QLatin1Char('\'')) + 1);
        QCOMPARE(nachNummern(reihenfolgenummern(dokument)), gerufen);
    }

    // Where the translation stops, the numbers still show the rest of the order.
    void nummernTrotzFehlern_data()
    {
        QTest::addColumn<QString>("diagramm");
        QTest::addColumn<QStringList>("reihe");
        QTest::newRow("Eingang nicht verbunden")
            << "ID1 F_A.bas 0 0 ID2 ~ | ID2 F_E.bas 0 0" << QStringList{"ID2", "ID1"};
        QTest::newRow("Quelle gibt es nicht")
            << "ID1 F_A.bas 0 0 ID2 | ID2 F_E.bas 0 0 ID9" << QStringList{"ID2", "ID1"};
        // ID3 and ID4 form a loop that ID1 depends on; they are still numbered, ahead of ID1, and
        // the unrelated ID5 follows.
        QTest::newRow("Schleife") << "ID1 F_A.bas 0 0 ID3 | ID3 F_X.bas 0 0 ID4 | ID4 F_X.bas 0 0 ID3 | ID5 F_E.bas 0 0"
                                  << QStringList{"ID4", "ID3", "ID1", "ID5"};
        // Start and IDX carry no number in their names yet still get places; START and idx find
        // their blocks regardless of letter case.
        QTest::newRow("Namen ohne Nummer, Nummer mit führender Null")
            << "Start F_S.bas 0 0 | ID1 F_A.bas 0 0 START ID01 id9 | ID01 F_E.bas 0 0 | IDX F_E.bas 0 0 idx"
            << QStringList{"Start", "ID01", "ID1", "IDX"};
        // Only ID1 is numbered, so the list has a single name and no empty place.
        QTest::newRow("Ring ohne Verbraucher bleibt ohne Nummer")
            << "ID1 F_A.bas 0 0 | ID2 F_X.bas 0 0 ID3 | ID3 F_X.bas 0 0 ID2" << QStringList{"ID1"};
    }
    void nummernTrotzFehlern()
    {
        QFETCH(QString, diagramm);
        QFETCH(QStringList, reihe);
        DiagrammDokument dokument;
        diagrammBauen(dokument, diagramm);
        QCOMPARE(nachNummern(reihenfolgenummern(dokument)), reihe);
    }

    // Names made alike behind the document's back (a direct rename of a block
    // or of the memo) resolve as the document's own lookup finds them.
    void quellenWieDieSucheDesDokuments()
    {
        // c reads from ID1; after b is renamed there are two blocks called ID1, and the source
        // resolves to b.
        DiagrammDokument dokument;
        TKomponente *a = dokument.neueKomponente("ID1");
        TKomponente *b = dokument.neueKomponente("ID2");
        TKomponente *c = dokument.neueKomponente("ID3");
        c->setEingangszahl(1);
        c->setEingangQuelle(1, "ID1");
        b->setName("ID1"); // two blocks of one name: the later one is found
        QCOMPARE(dokument.findKomponente("ID1"), b);
        // a keeps its place even though no input now resolves to it, giving a, b, c.
        QCOMPARE(zellenreihenfolge(dokument, "A.QZ1"), (QList<const TKomponente *>{a, b, c}));

        // Now c's source id2 matches only the memo's object name, so the lookup finds no block and
        // ordering throws, yet numbering still gives c its place 3.
        b->setName("ID2");
        c->setEingangQuelle(1, "id2");
        QVERIFY(dokument.memo());
        dokument.memo()->setObjectName("ID2"); // the memo holds the key: no block has it
        QCOMPARE(dokument.findKomponente("ID2"), nullptr);
        QVERIFY_THROWS_EXCEPTION(QzError, zellenreihenfolge(dokument, "A.QZ1"));
        QCOMPARE(reihenfolgenummern(dokument).value(c), 3);
    }

    // A loop names the document and its members, so the editor can select them.
    void schleifeNenntIhreGlieder()
    {
        DiagrammDokument dokument;
        dokument.setPfad(QStringLiteral("/arbeit/Ampel.QZ1"));
        // ID3 reads ID4, ID4 reads ID5 and ID5 reads ID3; ID1 and ID6 hang off the loop but are
        // not members of it.
        diagrammBauen(dokument, "ID1 F_A.bas 0 0 ID3 | ID3 F_X.bas 0 0 ID4 | ID4 F_X.bas 0 0 ID5 | ID5 F_X.bas 0 0 ID3 |"
                                "ID6 F_X.bas 0 0 ID5");
        try {
            zellenreihenfolge(dokument, QStringLiteral("Ampel.QZ1"));
            QFAIL("no loop reported");
        } catch (const Schleifenfehler &fehler) {
            QCOMPARE(fehler.pfad(), QStringLiteral("/arbeit/Ampel.QZ1"));
            // Members are listed in signal direction from ID3: ID3 feeds ID5, which feeds ID4.
            QCOMPARE(fehler.glieder(), QStringList({"ID3", "ID5", "ID4"}));
        }
    }

    void fehler_data()
    {
        QTest::addColumn<QString>("diagramm");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("Eingang nicht verbunden")
            << "ID1 F_A.bas 0 0 ID2 ~ | ID2 F_E.bas 0 0"
            << "Zelle A (Ampel.QZ1), Komponente ID1: Eingang 2 ist nicht verbunden.";
        QTest::newRow("Quelle gibt es nicht")
            << "ID1 F_A.bas 0 0 ID2 | ID2 F_E.bas 0 0 ID9"
            << "Zelle A (Ampel.QZ1), Komponente ID2: Eingang 1 nennt die Komponente 'ID9', die es im Diagramm nicht gibt.";
        QTest::newRow("Schleife in Signalrichtung")
            << "ID1 F_A.bas 0 0 ID3 | ID3 F_X.bas 0 0 ID4 | ID4 F_X.bas 0 0 ID5 | ID5 F_X.bas 0 0 ID3"
            << "Zelle A (Ampel.QZ1): Die Komponenten ID3 -> ID5 -> ID4 -> ID3 bilden eine Schleife, von der die "
               "Komponente ID1 abhängt.";
        QTest::newRow("speist sich selbst")
            << "ID1 F_A.bas 0 0 ID2 | ID2 F_X.bas 0 0 ID2"
            << "Zelle A (Ampel.QZ1): Die Komponenten ID2 -> ID2 bilden eine Schleife, von der die Komponente ID1 "
               "abhängt.";
        // The text after ID must be a decimal integer: x7 fails, and so does 99999999999, which is
        // too large for an int, while 99999999 in the rows above passes.
        QTest::newRow("Nummer nicht dezimal")
            << "IDx7 F_A.bas 0 0" << "Zelle A (Ampel.QZ1), Komponente IDx7: 'x7' ist kein gültiger Integerwert";
        QTest::newRow("Nummer zu groß")
            << "ID99999999999 F_A.bas 0 0"
            << "Zelle A (Ampel.QZ1), Komponente ID99999999999: '99999999999' ist kein gültiger Integerwert";
        QTest::newRow("kein Text nach ID") << "ID F_A.bas 0 0"
                                           << "Zelle A (Ampel.QZ1), Komponente ID: '' ist kein gültiger Integerwert";
    }

    void fehler()
    {
        QFETCH(QString, diagramm);
        QFETCH(QString, meldung);
        DiagrammDokument dokument;
        diagrammBauen(dokument, diagramm);
        Uebersetzungsstand stand;
        QStringList ausgabe;
        QCOMPARE(errorText([&] { DiagrammUebersetzen(dokument, Zelle{"A", "B", "Ampel.QZ1"}, stand, ausgabe); }),
                 meldung);
    }

    // A line break in a text that goes into an output line refuses the cell
    // before it appends anything.
    void zeilenumbruchVerweigert_data()
    {
        // Each row either puts a break into one component's function or name, or leaves the
        // components alone and breaks a cell field instead.
        QTest::addColumn<QStringList>("zelle"); // name, description, file
        QTest::addColumn<QString>("komponente"); // the component changed, empty: none
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("funktion");
        QTest::addColumn<QString>("meldung");
        const QStringList gut{"Ampel", "Ampel steuern", "Ampel.QZ1"};
        QTest::newRow("CR LF in the function")
            << gut << "ID2" << "ID2" << "F_E.bas\r\nCall Boese()"
            << "Zelle Ampel (Ampel.QZ1), Komponente ID2: _Funktionsaufruf enthält einen Zeilenumbruch: 'F_E.bas\\r\\nCall Boese()'";
        QTest::newRow("lone CR in the function")
            << gut << "ID1" << "ID1" << "F_\rA.bas"
            << "Zelle Ampel (Ampel.QZ1), Komponente ID1: _Funktionsaufruf enthält einen Zeilenumbruch: 'F_\\rA.bas'";
        QTest::newRow("LF in a component name")
            << gut << "ID1" << "ID1\nCall X()" << "F_A.bas"
            << "Zelle Ampel (Ampel.QZ1), Komponente ID1\\nCall X(): Der Name enthält einen Zeilenumbruch.";
        QTest::newRow("lone CR in the cell name")
            << QStringList{"Am\rpel", "B", "Ampel.QZ1"} << "" << "" << ""
            << "Zelle Am\\rpel (Ampel.QZ1): Der Name der Zelle enthält einen Zeilenumbruch: 'Am\\rpel'";
        QTest::newRow("LF in the description")
            << QStringList{"Ampel", "zwei\nZeilen", "Ampel.QZ1"} << "" << "" << ""
            << "Zelle Ampel (Ampel.QZ1): Die Beschreibung der Zelle enthält einen Zeilenumbruch: 'zwei\\nZeilen'";
        QTest::newRow("CR in the file name")
            << QStringList{"Ampel", "B", "Am\rpel.QZ1"} << "" << "" << ""
            << "Zelle Ampel (Am\\rpel.QZ1): Der Dateiname der Zelle enthält einen Zeilenumbruch: 'Am\\rpel.QZ1'";
    }
    void zeilenumbruchVerweigert()
    {
        QFETCH(QStringList, zelle);
        QFETCH(QString, komponente);
        QFETCH(QString, name);
        QFETCH(QString, funktion);
        QFETCH(QString, meldung);
        DiagrammDokument dokument;
        diagrammBauen(dokument, "ID1 F_A.bas 0 0 ID2 | ID2 F_E.bas 0 0");
        if (TKomponente *k = dokument.findKomponente(komponente)) {
            k->setFunktionsaufruf(funktion);
            // Set directly on the component, so the rename is not checked by the document.
            k->setName(name); // past the document's check, as a damaged file might
        }
        Uebersetzungsstand stand;
        QStringList ausgabe{"davor"};
        QCOMPARE(errorText([&] {
                     DiagrammUebersetzen(dokument, Zelle{zelle.at(0), zelle.at(1), zelle.at(2)}, stand, ausgabe);
                 }),
                 meldung);
        // The list still holds only its first line: the check rejects the cell before any line is
        // appended.
        QCOMPARE(ausgabe, QStringList{"davor"});
    }

    // The linear ordering against the literal insertion algorithm on many
    // random small diagrams: the same order where that algorithm ends with
    // components only, an error exactly where it does not end (a loop) or
    // leaves a name that is no component.
    void gleichDerEinfuegereihenfolge()
    {
        // A fixed seed makes every round reproducible, and failure messages give the round number.
        QRandomGenerator zufall(20261216);
        int verglichen = 0;
        for (int runde = 0; runde < 4000; ++runde) {
            DiagrammDokument dokument;
            zufallsdiagramm(dokument, zufall);
            const std::optional<QStringList> erwartet = Einfuegereihenfolge(dokument).berechnen();
            // An expectation counts only when the reference ended and every name in its list
            // resolves to a component.
            bool gueltig = erwartet.has_value();
            QList<const TKomponente *> erwarteteKomponenten;
            if (gueltig) {
                for (const QString &name : *erwartet) {
                    const TKomponente *k = dokument.findKomponente(name);
                    gueltig = gueltig && k;
                    erwarteteKomponenten << k;
                }
            }
            // errorText returns an empty text when the order is computed without throwing.
            const QString meldung = errorText([&] {
                const auto ist = zellenreihenfolge(dokument, QStringLiteral("Z.QZ1"));
                // Element by element: QList's own == hands memcmp a null pointer for empty lists.
                const bool gleich = ist.size() == erwarteteKomponenten.size() &&
                                    std::equal(ist.begin(), ist.end(), erwarteteKomponenten.begin());
                if (gueltig && !gleich)
                    QFAIL(qPrintable(QStringLiteral("Runde %1: %2 statt %3")
                                         .arg(runde)
                                         .arg(namen(ist).join(' '), erwartet->join(' '))));
            });
            // The ordering must throw in exactly the rounds where the reference gives no valid
            // expectation.
            QVERIFY2(meldung.isEmpty() == gueltig, qPrintable(QStringLiteral("Runde %1: %2").arg(runde).arg(meldung)));
            // In valid rounds the numbering must show the same order as the reference.
            if (gueltig)
                QCOMPARE(nachNummern(reihenfolgenummern(dokument)), namen(erwarteteKomponenten));
            verglichen += gueltig;
        }
        // Most rounds must be valid diagrams, or the comparison proves little.
        QVERIFY(verglichen > 2500);
    }

    void langeKetteUndRautenketten()
    {
        // 20,000 blocks in one chain: ID1 feeds ID2 feeds ... ID20000.
        constexpr int laenge = 20000;
        DiagrammDokument kette;
        // Blocks are created from ID20000 down, so the document lists the last consumer first and
        // the order must be rebuilt entirely from the wiring.
        for (int i = laenge; i >= 1; --i) {
            TKomponente *k = kette.neueKomponente(QStringLiteral("ID%1").arg(i));
            if (i > 1) {
                k->setEingangszahl(1);
                k->setEingangQuelle(1, QStringLiteral("ID%1").arg(i - 1));
            }
        }
        const auto reihe = zellenreihenfolge(kette, QStringLiteral("K.QZ1"));
        QCOMPARE(reihe.size(), qsizetype(laenge));
        QCOMPARE(reihe.first()->name(), QStringLiteral("ID1"));
        QCOMPARE(reihe.last()->name(), QStringLiteral("ID%1").arg(laenge));

        // 40 diamonds in a row: each top feeds two sides that feed the next top.
        DiagrammDokument rauten;
        // A single block starts the chain; each loop round adds three blocks, so 40 rounds give
        // 121 components.
        diagrammBauen(rauten, "ID1 F.bas 0 0");
        for (int r = 0; r < 40; ++r) {
            // Round 0 traced: ID2 and ID3 read ID1, and ID4 reads ID2 then ID3; ID4 becomes the
            // top of round 1.
            const int oben = 1 + 3 * r;
            diagrammBauen(rauten, QStringLiteral("ID%1 F.bas 0 0 ID%2 | ID%3 F.bas 0 0 ID%2 | ID%4 F.bas 0 0 ID%1 ID%3")
                                      .arg(oben + 1)
                                      .arg(oben)
                                      .arg(oben + 2)
                                      .arg(oben + 3));
        }
        // Each top precedes its two sides in input order, then the next top: ID1, ID2, ID3, ID4,
        // ID5, and so on. With paths to ID1 doubling at each diamond, the literal reference could
        // not run here.
        QStringList erwartet;
        erwartet << "ID1";
        for (int r = 0; r < 40; ++r)
            erwartet << QStringLiteral("ID%1").arg(3 * r + 2) << QStringLiteral("ID%1").arg(3 * r + 3)
                     << QStringLiteral("ID%1").arg(3 * r + 4);
        QCOMPARE(namen(zellenreihenfolge(rauten, QStringLiteral("R.QZ1"))), erwartet);
    }

    void includelisteSortiert_data()
    {
        QTest::addColumn<QStringList>("hinzu");
        QTest::addColumn<QStringList>("erwartet");
        // Case is ignored for both sorting and merging; F_a merges with F_A, which came first.
        QTest::newRow("ohne Groß- und Kleinschreibung")
            << QStringList{"F_b", "F_A", "f_c", "F_a"} << QStringList{"F_A", "F_b", "f_c"};
        // Umlauts sort with their base letter, so F_Öl falls after F_Oel and F_Zähler last.
        QTest::newRow("Umlaute bei ihren Grundbuchstaben")
            << QStringList{QString::fromUtf8("F_Zähler"), QString::fromUtf8("F_Öl"), "F_Ober", "F_Oel"}
            << QStringList{"F_Ober", "F_Oel", QString::fromUtf8("F_Öl"), QString::fromUtf8("F_Zähler")};
        // F_maß merges with F_Maß, but ß does not equal SS: F_MASS stays separate and sorts first.
        QTest::newRow("ß einmal") << QStringList{QString::fromUtf8("F_Maß"), QString::fromUtf8("F_MASS"),
                                                 QString::fromUtf8("F_maß")}
                                  << QStringList{QString::fromUtf8("F_MASS"), QString::fromUtf8("F_Maß")};
        // Digits compare as characters, so F_10 comes before F_9.
        QTest::newRow("Ziffern nicht numerisch") << QStringList{"F_10", "F_9", "F_1"}
                                                 << QStringList{"F_1", "F_10", "F_9"};
        // F_I merges with F_i by the non-Turkish case rule, while the dotless ı stays its own
        // entry.
        QTest::newRow("i und I ohne Türkisch") << QStringList{"F_i", "F_I", QString::fromUtf8("F_ı")}
                                               << QStringList{"F_i", QString::fromUtf8("F_ı")};
    }

    void includelisteSortiert()
    {
        QFETCH(QStringList, hinzu);
        QFETCH(QStringList, erwartet);
        // The order must not follow the machine's locale.
        for (const QLocale &standard : {QLocale::c(), QLocale(QLocale::Turkish), QLocale(QLocale::Swedish),
                                        QLocale(QLocale::German)}) {
            // The same expectation must hold under each default locale, including Turkish, Swedish
            // and German.
            QLocale::setDefault(standard);
            Includeliste liste;
            for (const QString &zeile : hinzu)
                liste.hinzufuegen(zeile);
            QCOMPARE(liste.zeilen(), erwartet);
        }
        // Restored to the system locale so later tests do not run under the last locale set here.
        QLocale::setDefault(QLocale::system());
    }
};

QTEST_GUILESS_MAIN(TstZellenuebersetzung)
#include "tst_zellenuebersetzung.moc"
