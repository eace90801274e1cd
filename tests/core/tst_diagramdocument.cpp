/*
 * Tests DiagramDocument, which owns a hidden text memo and a list of TKomponente blocks, names
 * them, and wires one block's output to numbered inputs of others. It turns mouse and key events
 * into selection, wiring and dragging. Components come either from neueKomponente with a given
 * name or from platziereKopie of a template, and naming errors arrive as QzError exceptions. The
 * mouse tests rely on the geometry of placed copies: the y of a press picks the input strip, the
 * body or the output strip, and in the input strip the x picks the input number. Signals are
 * counted with QSignalSpy.
 */
#include "core/diagram/diagramdocument.h"
#include "core/diagram/textmemo.h"
#include "core/diagram/tkomponente.h"
#include "core/text/qzerror.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// A template with the given number of inputs, each input described.
void fillTemplate(TKomponente &vorlage, int inputs)
{
    // The descriptions reappear later as hints: "Block" for the body and "Eingang <k>" for input
    // k.
    vorlage.setBeschreibung("Block");
    vorlage.setEingangszahl(inputs);
    for (int k = 1; k <= inputs; ++k)
        vorlage.setEingangBeschreibung(k, QStringLiteral("Eingang %1").arg(k));
}

QStringList names(const QList<TKomponente *> &list)
{
    QStringList result;
    // Keeps the order of the given list, so tests can check both the component order and the
    // drawing order.
    for (const TKomponente *k : list)
        result << k->name();
    return result;
}

// Placed components are 34 x 54 with V 10: y 5 is in the input strip, y 50 in
// the output strip, y 25 in the body.
constexpr int InputY = 5;
constexpr int OutputY = 50;
constexpr int BodyY = 25;

} // namespace

class TstDiagramDocument : public QObject
{
    Q_OBJECT
private slots:
    // A new document carries its design values: the name, one hidden memo as the only owned
    // object, and the window properties. None of the three flags are set.
    void designHasHiddenMemoAndWindowDefaults()
    {
        DiagramDocument doc;
        QCOMPARE(doc.name(), QStringLiteral("MDIChild"));
        QVERIFY(doc.memo());
        QCOMPARE(doc.memo()->name(), QStringLiteral("Memo1"));
        QCOMPARE(doc.memo()->lines(), QStringList{"Memo1"});
        QVERIFY(!doc.memo()->visible());
        QCOMPARE(doc.memo()->width(), 185);
        QCOMPARE(doc.memo()->height(), 89);
        QCOMPARE(doc.memo()->onChange(), QStringLiteral("Memo1Change"));
        QCOMPARE(doc.besitzliste().size(), 1);
        const FensterEigenschaften &f = doc.fenster();
        QCOMPARE(f.caption, QStringLiteral("Untergeordnetes MDI"));
        QCOMPARE(f.helpContext, 1000);
        QCOMPARE(f.helpFile, QStringLiteral("C:\\Programme\\QZRereridizireze\\Hilfe\\MYFIRST.HLP"));
        QCOMPARE(f.ereignisse.size(), 10);
        QCOMPARE(f.ereignisse.value("OnCloseQuery"), QStringLiteral("FormCloseQuery"));
        QVERIFY(f.horzScrollBar.tracking);
        QCOMPARE(f.tag, 0);
        QVERIFY(!doc.geaendert() && !doc.unbenannt() && !doc.speichernAbgebrochen());
    }

    // Placed copies are named ID<n> with the smallest free n. Removing ID2 frees that number, and
    // the next copy takes it but is appended at the end of komponenten.
    void placedCopiesAreNamedWithTheSmallestFreeNumber()
    {
        DiagramDocument doc;
        TKomponente vorlage;
        fillTemplate(vorlage, 2);
        QSignalSpy added(&doc, &DiagramDocument::komponenteHinzugefuegt);
        for (int i = 0; i < 3; ++i)
            doc.platziereKopie(vorlage);
        QCOMPARE(names(doc.komponenten()), (QStringList{"ID1", "ID2", "ID3"}));
        QCOMPARE(added.count(), 3);
        QVERIFY(!doc.geaendert()); // placing does not mark the document
        TKomponente *id2 = doc.findKomponente("id2"); // looked up without regard to case
        QVERIFY(id2);
        // Copies get the height 54 that the strip constants at the top of this file assume.
        QCOMPARE(id2->height(), 54);
        QCOMPARE(id2->eingangBeschreibung(2), QStringLiteral("Eingang 2"));
        QVERIFY(doc.entfernen(id2));
        QCOMPARE(doc.platziereKopie(vorlage)->name(), QStringLiteral("ID2"));
        QCOMPARE(names(doc.komponenten()), (QStringList{"ID1", "ID3", "ID2"}));
        // Worked case: after the rename the names are id4, ID3 and ID2, so ID1 is free. Once it is
        // placed, ID4 is also taken because the comparison ignores case, which leaves ID5.
        doc.umbenennen(doc.findKomponente("ID1"), "id4");
        QCOMPARE(doc.neuerName(), QStringLiteral("ID1"));
        doc.platziereKopie(vorlage);
        QCOMPARE(doc.neuerName(), QStringLiteral("ID5")); // "id4" blocks ID4
    }

    void namesMustBeIdentifiersAndUnique_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("free") << "ID30" << QString();
        // An empty name is accepted.
        QTest::newRow("empty") << "" << QString();
        QTest::newRow("underscore") << "_a1" << QString();
        QTest::newRow("taken") << "ID1" << QStringLiteral("Eine Komponente mit der Bezeichnung ID1 existiert bereits");
        QTest::newRow("taken other case") << "id1"
                                          << QStringLiteral("Eine Komponente mit der Bezeichnung id1 existiert bereits");
        // The check includes the memo's name as well as those of the components.
        QTest::newRow("memo's name") << "Memo1"
                                     << QStringLiteral("Eine Komponente mit der Bezeichnung Memo1 existiert bereits");
        // A name must be an identifier: letters, digits and underscore, not starting with a digit.
        // A letter outside ASCII is refused, and the message quotes the name as given.
        QTest::newRow("digit first") << "3ID" << QStringLiteral("'3ID' ist kein gültiger Komponentenname");
        QTest::newRow("blank") << "I D" << QStringLiteral("'I D' ist kein gültiger Komponentenname");
        QTest::newRow("umlaut") << QString::fromUtf8("Größe")
                                << QString::fromUtf8("'Größe' ist kein gültiger Komponentenname");
    }
    void namesMustBeIdentifiersAndUnique()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        DiagramDocument doc;
        doc.neueKomponente("ID1");
        TKomponente *id3 = doc.neueKomponente("ID3");
        // ID3 is made the current component so the test can see whether a rename keeps it current.
        doc.setAktuelleKomponente("ID3");
        QString got;
        try {
            doc.umbenennen(id3, name);
        } catch (const QzError &e) {
            got = e.message();
        }
        QCOMPARE(got, message);
        // A refused rename leaves the old name in place.
        QCOMPARE(id3->name(), message.isEmpty() ? name : QStringLiteral("ID3"));
        // Renaming the current component to an empty name leaves no current component. Any other
        // accepted name keeps id3 current.
        QCOMPARE(doc.aktuelle(), message.isEmpty() && name.isEmpty() ? nullptr : id3);
        // A new component of a taken name is refused the same way.
        if (!message.isEmpty() && !message.contains("gültig")) {
            QVERIFY_THROWS_EXCEPTION(QzError, doc.neueKomponente(name));
            QCOMPARE(doc.komponenten().size(), 2);
        }
    }

    // Lookup uses the current name even when setName is called on the component itself, without
    // going through the document. The old name becomes free.
    void lookupFollowsEveryRename()
    {
        DiagramDocument doc;
        TKomponente *k = doc.neueKomponente("ID1");
        k->setName("Lampe"); // directly, as a dialog might
        QCOMPARE(doc.findKomponente("lampe"), k);
        QCOMPARE(doc.findKomponente("ID1"), nullptr);
        QVERIFY(!doc.nameVergeben("ID1"));
        QVERIFY(doc.entfernen(k));
        QCOMPARE(doc.findKomponente("Lampe"), nullptr);
        // An empty name finds nothing.
        QCOMPARE(doc.findKomponente(""), nullptr);
    }

    // komponenteLoeschen deletes the current component but refuses with NochVerbunden while some
    // component's input names it.
    void connectedComponentsCannotBeDeleted()
    {
        DiagramDocument doc;
        TKomponente *a = doc.neueKomponente("ID1");
        TKomponente *b = doc.neueKomponente("ID2");
        b->setEingangszahl(2);
        doc.verbinden(b, 2, a);
        doc.setAktuelleKomponente("ID1");
        QCOMPARE(doc.komponenteLoeschen(), DiagramDocument::Loeschergebnis::NochVerbunden);
        QCOMPARE(doc.komponenten().size(), 2);
        // Inputs above the count do not count as connections.
        b->setEingangszahl(1);
        QVERIFY(!doc.istVerbunden(a));
        b->setEingangszahl(2);
        // Unlike the wire lookup further down, this check compares names exactly.
        doc.trennen(b, 2);
        // The comparison is exact: a differently cased name does not block.
        b->setEingangQuelle(1, "id1");
        QVERIFY(!doc.istVerbunden(a));
        // A component whose own inputs are connected may go.
        b->setEingangQuelle(1, "ID1");
        doc.setAktuelleKomponente("ID2");
        QCOMPARE(doc.komponenteLoeschen(), DiagramDocument::Loeschergebnis::Geloescht);
        QCOMPARE(names(doc.komponenten()), QStringList{"ID1"});
        // After the deletion there is no current component, so the call reports KeineKomponente.
        QCOMPARE(doc.komponenteLoeschen(), DiagramDocument::Loeschergebnis::KeineKomponente);
        // Feeding its own input blocks the deletion.
        a->setEingangszahl(1);
        doc.verbinden(a, 1, a);
        QVERIFY(!doc.entfernen(a));
    }

    // draehte gives one Draht for each input from 1 to the count whose source name finds a
    // component, in input order.
    void wiresFollowInputsUpToTheCount()
    {
        DiagramDocument doc;
        TKomponente *a = doc.neueKomponente("ID1");
        TKomponente *b = doc.neueKomponente("ID2");
        for (TKomponente *k : {a, b}) {
            k->setViasice(10);
            k->setHeight(54);
        }
        a->setPosition(10, 20);
        b->setPosition(100, 200);
        b->setEingangszahl(3);
        doc.verbinden(b, 1, a);
        b->setEingangQuelle(2, "ID9"); // names no component: no wire
        b->setEingangQuelle(3, "id1"); // looked up without regard to case
        QList<DiagramDocument::Draht> wires = doc.draehte();
        QCOMPARE(wires.size(), 2);
        QCOMPARE(wires[0].quelle, a);
        QCOMPARE(wires[0].ziel, b);
        QCOMPARE(wires[0].eingang, 1);
        QCOMPARE(wires[1].eingang, 3);
        // The output of a at (10, 20) lies at x 10 + 17 = 27 and at its bottom edge, y 20 + 54 =
        // 74.
        QCOMPARE(QPoint(a->ausgangX(), a->ausgangY()), QPoint(27, 74));
        QCOMPARE(QPoint(b->eingangX(1), b->eingangY(1)), QPoint(106, 200));
        // Lowering the count hides the wire but keeps the stored source, so raising the count
        // shows it again.
        b->setEingangszahl(1);
        QCOMPARE(doc.draehte().size(), 1);
        b->setEingangszahl(3);
        QCOMPARE(doc.draehte().size(), 2); // raising the count brings the wire back
    }

    // A plain press makes the component current, stores the grip point, marks the document changed
    // and replaces the selection. It also moves the component to the end of the drawing order,
    // while komponenten keeps its order.
    void pressSelectsAndBringsToFront()
    {
        DiagramDocument doc;
        TKomponente vorlage;
        fillTemplate(vorlage, 2);
        TKomponente *a = doc.platziereKopie(vorlage);
        TKomponente *b = doc.platziereKopie(vorlage);
        TKomponente *c = doc.platziereKopie(vorlage);

        doc.komponenteGedrueckt(a, 3, BodyY, false);
        QVERIFY(doc.geaendert());
        QCOMPARE(doc.aktuelleKomponente(), QStringLiteral("ID1"));
        QCOMPARE(a->griffX(), 3);
        QCOMPARE(a->griffY(), BodyY);
        QCOMPARE(names(doc.zeichenreihenfolge()), (QStringList{"ID2", "ID3", "ID1"}));
        QCOMPARE(names(doc.komponenten()), (QStringList{"ID1", "ID2", "ID3"}));
        QCOMPARE(doc.ausgewaehlte(), QList<TKomponente *>{a});

        // A press with control set adds to the selection, or removes an already selected
        // component, and sets strg.
        doc.komponenteGedrueckt(b, 3, BodyY, true);
        QVERIFY(doc.strg());
        QCOMPARE(doc.ausgewaehlte(), (QList<TKomponente *>{a, b}));
        doc.komponenteGedrueckt(a, 3, BodyY, true); // toggles a off, keeps b
        QCOMPARE(doc.ausgewaehlte(), QList<TKomponente *>{b});
        doc.komponenteGedrueckt(c, 3, BodyY, false);
        QVERIFY(!doc.strg());
        QCOMPARE(doc.ausgewaehlte(), QList<TKomponente *>{c});
        doc.hintergrundGeklickt();
        QVERIFY(doc.ausgewaehlte().isEmpty());
    }

    // A press in the output strip makes a the pending source. fenster().tag then holds a's index
    // in besitzliste, which is 1 because the memo is at 0.
    void outputThenInputPressMakesAWire()
    {
        DiagramDocument doc;
        TKomponente vorlage;
        fillTemplate(vorlage, 2);
        TKomponente *a = doc.platziereKopie(vorlage);
        TKomponente *b = doc.platziereKopie(vorlage);
        doc.komponenteGedrueckt(b, 5, BodyY, true);

        doc.komponenteGedrueckt(a, 17, OutputY, false);
        QVERIFY(a->ausgangGewaehlt());
        QCOMPARE(doc.drahtquelle(), a);
        QCOMPARE(doc.fenster().tag, 1); // index in the owned list, after the memo

        QSignalSpy wires(&doc, &DiagramDocument::draehteGeaendert);
        // With two inputs, x 20 in the input strip hits input 2 and x 5 hits input 1. This press
        // stores a's name there, clears the pending source and tag, and emits draehteGeaendert.
        doc.komponenteGedrueckt(b, 20, InputY, false);
        QCOMPARE(b->eingangQuelle(2), QStringLiteral("ID1"));
        QVERIFY(!a->ausgangGewaehlt());
        QCOMPARE(doc.drahtquelle(), nullptr);
        QCOMPARE(doc.fenster().tag, 0);
        QVERIFY(wires.count() > 0);
        QCOMPARE(b->aktiverEingang(), 2);
        // The connection deselected everything; the plain press then selects b.
        QCOMPARE(doc.ausgewaehlte(), QList<TKomponente *>{b});

        // An input press with no source pending leaves the input alone.
        doc.komponenteGedrueckt(b, 5, InputY, false);
        QCOMPARE(b->eingangQuelle(1), QString());
        QCOMPARE(b->eingangQuelle(2), QStringLiteral("ID1"));
    }

    void inputPressAtTheLeftEdgeWritesSlotZero()
    {
        DiagramDocument doc;
        TKomponente vorlage;
        fillTemplate(vorlage, 2);
        TKomponente *a = doc.platziereKopie(vorlage);
        TKomponente *b = doc.platziereKopie(vorlage);
        doc.komponenteGedrueckt(a, 17, OutputY, false);
        // At x 0 the input number comes out as 0, so the name goes into slot 0. That slot is below
        // input 1, so no wire appears.
        doc.komponenteGedrueckt(b, 0, InputY, false); // rnd(0.5) = 0: no input
        QCOMPARE(b->eingangQuelle(0), QStringLiteral("ID1"));
        QVERIFY(doc.draehte().isEmpty());
    }

    void rightClickOnAnInputThenDisconnect()
    {
        DiagramDocument doc;
        TKomponente vorlage;
        fillTemplate(vorlage, 3);
        TKomponente *a = doc.platziereKopie(vorlage);
        TKomponente *b = doc.platziereKopie(vorlage);
        doc.verbinden(b, 3, a);
        // The first press selects b, so the second, in the input strip, only makes input 3 active.
        doc.komponenteGedrueckt(b, 20, BodyY, false); // b selected already
        doc.komponenteGedrueckt(b, 30, InputY, false);
        QCOMPARE(b->aktiverEingang(), 3);
        // verbindungTrennen clears the active input of the current component and returns true.
        // With a current name that matches no component it returns false.
        QVERIFY(doc.verbindungTrennen());
        QCOMPARE(b->eingangQuelle(3), QString());
        doc.setAktuelleKomponente("ID9");
        QVERIFY(!doc.verbindungTrennen());
    }

    void deletingThePendingSourceCancelsTheWire()
    {
        DiagramDocument doc;
        TKomponente vorlage;
        fillTemplate(vorlage, 1);
        TKomponente *a = doc.platziereKopie(vorlage);
        TKomponente *b = doc.platziereKopie(vorlage);
        TKomponente *c = doc.platziereKopie(vorlage);
        doc.komponenteGedrueckt(c, 17, OutputY, false);
        // The owned list is memo, a, b, c, so c's index is 3. It becomes 2 once a is removed.
        QCOMPARE(doc.fenster().tag, 3);
        QVERIFY(doc.entfernen(a));
        QCOMPARE(doc.fenster().tag, 2); // the index follows the source
        doc.komponenteGedrueckt(b, 17, OutputY, false);
        // Removing the pending source itself clears it and resets tag to 0, so the later input
        // press connects nothing.
        QVERIFY(doc.entfernen(b));
        QCOMPARE(doc.drahtquelle(), nullptr);
        QCOMPARE(doc.fenster().tag, 0);
        doc.komponenteGedrueckt(c, 17, InputY, false);
        QCOMPARE(c->eingangQuelle(1), QString());
    }

    void controlPressedGroupMovesTogether()
    {
        DiagramDocument doc;
        TKomponente vorlage;
        TKomponente *a = doc.platziereKopie(vorlage);
        TKomponente *b = doc.platziereKopie(vorlage);
        TKomponente *c = doc.platziereKopie(vorlage);
        a->setPosition(10, 10);
        b->setPosition(100, 10);
        c->setPosition(200, 100);
        doc.komponenteGedrueckt(a, 1, BodyY, true);
        doc.komponenteGedrueckt(b, 1, BodyY, true);
        // After three presses with control set, a, b and c are all selected, and c has the grip
        // point (4, 25).
        doc.komponenteGedrueckt(c, 4, BodyY, true); // third, unselected before
        doc.ziehenBeginnt(c);
        QVERIFY(c->wirdGezogen());
        // The new top-left is the pointer minus the grip point: (254 - 4, 155 - 25) = (250, 130).
        // Every selected component moves by the same (50, 30).
        doc.ziehenUeber(c, 4 + 250, BodyY + 130); // c moves by (50, 30)
        QCOMPARE(QPoint(c->left(), c->top()), QPoint(250, 130));
        QCOMPARE(QPoint(a->left(), a->top()), QPoint(60, 40));
        QCOMPARE(QPoint(b->left(), b->top()), QPoint(150, 40));
        doc.ziehenEndet(c);
        QVERIFY(!c->wirdGezogen());

        // A plain press deselects the others: only the pressed one moves.
        doc.komponenteGedrueckt(a, 0, BodyY, false);
        doc.ziehenBeginnt(a);
        // The grip point is (0, 25) and the pointer is (0, 25), so a lands at (0, 0).
        doc.ziehenUeber(a, 0, BodyY);
        QCOMPARE(QPoint(a->left(), a->top()), QPoint(0, 0));
        QCOMPARE(QPoint(b->left(), b->top()), QPoint(150, 40));
        QCOMPARE(QPoint(c->left(), c->top()), QPoint(250, 130));
    }

    void movingOverTheInputStripSetsHintAndActiveInput()
    {
        DiagramDocument doc;
        TKomponente vorlage;
        fillTemplate(vorlage, 2);
        TKomponente *a = doc.platziereKopie(vorlage);
        TKomponente *b = doc.platziereKopie(vorlage);
        // Hovering over the input strip makes the input active and shows its description as the
        // hint. With two inputs, x 25 hits input 2 and x 2 hits input 1.
        doc.mausUeberKomponente(a, 25, InputY);
        QCOMPARE(a->aktiverEingang(), 2);
        QCOMPARE(a->hint(), QStringLiteral("Eingang 2"));
        doc.mausUeberKomponente(b, 2, InputY);
        // Moving on to another component resets the previous one to no active input and the
        // component's own description.
        QCOMPARE(a->aktiverEingang(), 0);
        QCOMPARE(a->hint(), QStringLiteral("Block"));
        QCOMPARE(b->aktiverEingang(), 1);
        doc.mausUeberKomponente(b, 2, BodyY);
        QCOMPARE(b->aktiverEingang(), 0);
        QCOMPARE(b->hint(), QStringLiteral("Block"));
    }

    void keysSetStrg()
    {
        DiagramDocument doc;
        // strg takes the modifier of the previous key press, so the first control press leaves it
        // false and the first plain press after control leaves it true.
        doc.tasteGedrueckt(Qt::ControlModifier);
        QVERIFY(!doc.strg()); // the previous key event had no control
        doc.tasteGedrueckt(Qt::ControlModifier);
        QVERIFY(doc.strg());
        doc.tasteGedrueckt(Qt::NoModifier);
        QVERIFY(doc.strg());
        doc.tasteGedrueckt(Qt::NoModifier);
        QVERIFY(!doc.strg());
        // After two plain presses, a release without modifiers sets strg to true.
        doc.tasteLosgelassen(Qt::NoModifier);
        QVERIFY(doc.strg());
    }

    void memoCanBeRemovedAndRecreated()
    {
        DiagramDocument doc;
        TKomponente *a = doc.neueKomponente("ID1");
        QSignalSpy memo(&doc, &DiagramDocument::memoChanged);
        // Removing the memo takes it out of besitzliste. neuerName still gives ID2 because ID1
        // exists.
        doc.memoEntfernen();
        QCOMPARE(doc.memo(), nullptr);
        QCOMPARE(doc.besitzliste(), QList<QObject *>{a});
        QCOMPARE(doc.neuerName(), QStringLiteral("ID2"));
        // The recreated memo is appended after the components, and its name again blocks "memo1"
        // regardless of case. memoChanged is emitted once for the removal and once for the
        // creation.
        TextMemo *neu = doc.memoErzeugen();
        QCOMPARE(doc.besitzliste(), (QList<QObject *>{a, neu}));
        QVERIFY_THROWS_EXCEPTION(QzError, doc.neueKomponente("memo1"));
        QCOMPARE(memo.count(), 2);
    }

    void savedMarkClearsTheFlags()
    {
        DiagramDocument doc;
        QSignalSpy changed(&doc, &DiagramDocument::geaendertChanged);
        doc.setUnbenannt(true);
        doc.setSpeichernAbgebrochen(true);
        // Releasing the mouse marks the document changed.
        doc.mausLosgelassen();
        QVERIFY(doc.geaendert());
        // Marking as saved clears the changed flag along with unbenannt and speichernAbgebrochen.
        // geaendertChanged fires once for setting the flag and once for clearing it.
        doc.alsGespeichertMarkieren();
        QVERIFY(!doc.geaendert() && !doc.unbenannt() && !doc.speichernAbgebrochen());
        QCOMPARE(changed.count(), 2);
    }
};

QTEST_GUILESS_MAIN(TstDiagramDocument)
#include "tst_diagramdocument.moc"
