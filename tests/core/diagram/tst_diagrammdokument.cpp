#include "core/diagram/diagrammdokument.h"
#include "core/diagram/diagrammzeichner.h"
#include "core/diagram/komponentengruppe.h"
#include "core/diagram/pingeometry.h"
#include "core/diagram/diagramstream.h"
#include "core/stream/streamdump.h"
#include "core/diagram/textmemo.h"
#include "core/diagram/tkomponente.h"
#include "core/text/qzerror.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QUndoStack>
#include <QtTest>

namespace {

// A template with the given number of inputs, each input described.
void fillTemplate(TKomponente &vorlage, int inputs)
{
    vorlage.setBeschreibung("Block");
    vorlage.setEingangszahl(inputs);
    for (int k = 1; k <= inputs; ++k)
        vorlage.setEingangBeschreibung(k, QStringLiteral("Eingang %1").arg(k));
}

QStringList names(const QList<TKomponente *> &list)
{
    QStringList result;
    for (const TKomponente *k : list)
        result << k->name();
    return result;
}

// The document as its file would hold it.
QString dump(const DiagrammDokument &doc)
{
    return dumpComponentBytes(diagramBytes(doc));
}

// A document with three placed blocks: ID1 feeds input 1 of ID2.
struct Dreier
{
    DiagrammDokument doc;
    TKomponente vorlage;
    TKomponente *a = nullptr;
    TKomponente *b = nullptr;
    TKomponente *c = nullptr;
    Dreier()
    {
        fillTemplate(vorlage, 2);
        a = doc.platziereKopie(vorlage);
        b = doc.platziereKopie(vorlage);
        c = doc.platziereKopie(vorlage);
        doc.verschieben({{b, QPoint(100, 10)}, {c, QPoint(200, 120)}});
        doc.verbinden(b, 1, a);
        doc.alsGespeichertMarkieren();
    }
};

using Operation = std::function<void(Dreier &)>;

} // namespace

class TstDiagrammDokument : public QObject
{
    Q_OBJECT
private slots:
    void designHasHiddenMemoAndWindowDefaults()
    {
        DiagrammDokument doc;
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

    void placedCopiesAreNamedWithTheSmallestFreeNumber()
    {
        DiagrammDokument doc;
        TKomponente vorlage;
        fillTemplate(vorlage, 2);
        QSignalSpy added(&doc, &DiagrammDokument::komponenteHinzugefuegt);
        for (int i = 0; i < 3; ++i)
            doc.platziereKopie(vorlage);
        QCOMPARE(names(doc.komponenten()), (QStringList{"ID1", "ID2", "ID3"}));
        QCOMPARE(added.count(), 3);
        TKomponente *id2 = doc.findKomponente("id2"); // looked up without regard to case
        QVERIFY(id2);
        QCOMPARE(id2->height(), 54);
        QCOMPARE(id2->eingangBeschreibung(2), QStringLiteral("Eingang 2"));
        QCOMPARE(doc.loeschen(id2), DiagrammDokument::Loeschergebnis::Geloescht);
        QCOMPARE(doc.platziereKopie(vorlage)->name(), QStringLiteral("ID2"));
        QCOMPARE(names(doc.komponenten()), (QStringList{"ID1", "ID3", "ID2"}));
        doc.umbenennen(doc.findKomponente("ID1"), "id4");
        QCOMPARE(doc.neuerName(), QStringLiteral("ID1"));
        doc.platziereKopie(vorlage);
        QCOMPARE(doc.neuerName(), QStringLiteral("ID5")); // "id4" blocks ID4
    }

    // The fresh name is kept as the names change; it must always be the one a
    // search from ID1 up finds, whatever happened before.
    void freshNamesFollowEveryChangeOfTheNames()
    {
        const auto gesucht = [](const DiagrammDokument &doc, int ab = 1) {
            int n = ab;
            while (doc.nameVergeben(QStringLiteral("ID%1").arg(n)))
                ++n;
            return n;
        };
        DiagrammDokument doc;
        TKomponente vorlage;
        fillTemplate(vorlage, 1);
        QRandomGenerator zufall(26);
        const QStringList umbenennungen{"id3", "ID03", "Id12", "ID0", "ID2147483647", "ID99999999999", "X7", "ID1"};
        for (int schritt = 0; schritt < 600; ++schritt) {
            const QList<TKomponente *> alle = doc.komponenten();
            TKomponente *irgendeine = alle.isEmpty() ? nullptr : alle.at(zufall.bounded(int(alle.size())));
            switch (zufall.bounded(9)) {
            case 0:
            case 1:
            case 2:
                QCOMPARE(doc.platziereKopie(vorlage)->name(), QStringLiteral("ID%1").arg(gesucht(doc)));
                break;
            case 3:
                if (irgendeine)
                    doc.loeschen(irgendeine);
                break;
            case 4:
                if (irgendeine) {
                    const QString name = umbenennungen.at(zufall.bounded(int(umbenennungen.size())));
                    if (!doc.nameVergeben(name))
                        doc.umbenennen(irgendeine, name);
                }
                break;
            case 5:
                doc.undoStack().undo();
                break;
            case 6:
                doc.undoStack().redo();
                break;
            case 7:
                // The memo's name counts too (it is changed as the window's
                // property editor does, never to a taken name).
                if (doc.memo() && doc.memo()->objectName() != "Memo1")
                    doc.memo()->setObjectName("Memo1");
                else if (doc.memo() && !doc.nameVergeben("ID4"))
                    doc.memo()->setObjectName("ID4");
                break;
            case 8:
                // A paste and its undo free numbers from the top down.
                if (!alle.isEmpty())
                    doc.einfuegen(KomponentenGruppe::dekodieren(KomponentenGruppe::kodieren(
                                      doc, alle.mid(zufall.bounded(int(alle.size())), 4))),
                                  QPoint(5, 5));
                break;
            }
            QCOMPARE(doc.neuerName(), QStringLiteral("ID%1").arg(gesucht(doc)));
        }
        // A paste takes the smallest free numbers, one after the other.
        QList<int> erwartet;
        for (int i = 0, n = 1; i < 5; ++i, ++n)
            erwartet << (n = gesucht(doc, n));
        const QList<TKomponente *> neu =
            doc.einfuegen(KomponentenGruppe::dekodieren(KomponentenGruppe::kodieren(doc, doc.komponenten().mid(0, 5))),
                          QPoint(5, 5));
        QCOMPARE(neu.size(), 5);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(neu.at(i)->name(), QStringLiteral("ID%1").arg(erwartet.at(i)));
    }

    void namesMustBeIdentifiersAndUnique_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("free") << "ID30" << QString();
        QTest::newRow("empty") << "" << QString();
        QTest::newRow("underscore") << "_a1" << QString();
        QTest::newRow("taken") << "ID1" << QStringLiteral("Eine Komponente mit der Bezeichnung ID1 existiert bereits");
        QTest::newRow("taken other case") << "id1"
                                          << QStringLiteral("Eine Komponente mit der Bezeichnung id1 existiert bereits");
        QTest::newRow("memo's name") << "Memo1"
                                     << QStringLiteral("Eine Komponente mit der Bezeichnung Memo1 existiert bereits");
        QTest::newRow("digit first") << "3ID" << QStringLiteral("'3ID' ist kein gültiger Komponentenname");
        QTest::newRow("blank") << "I D" << QStringLiteral("'I D' ist kein gültiger Komponentenname");
        QTest::newRow("umlaut") << QString::fromUtf8("Größe")
                                << QString::fromUtf8("'Größe' ist kein gültiger Komponentenname");
    }
    void namesMustBeIdentifiersAndUnique()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        DiagrammDokument doc;
        doc.neueKomponente("ID1");
        TKomponente *id3 = doc.neueKomponente("ID3");
        QString got;
        try {
            doc.umbenennen(id3, name);
        } catch (const QzError &e) {
            got = e.message();
        }
        QCOMPARE(got, message);
        QCOMPARE(id3->name(), message.isEmpty() ? name : QStringLiteral("ID3"));
        QCOMPARE(doc.undoStack().count(), message.isEmpty() ? 1 : 0); // a refused name is no step
        // A new component of a taken name is refused the same way.
        if (!message.isEmpty() && !message.contains("gültig")) {
            QVERIFY_THROWS_EXCEPTION(QzError, doc.neueKomponente(name));
            QCOMPARE(doc.komponenten().size(), 2);
        }
    }

    void lookupFollowsEveryRename()
    {
        DiagrammDokument doc;
        TKomponente *k = doc.neueKomponente("ID1");
        k->setName("Lampe"); // directly, as a dialog might
        QCOMPARE(doc.findKomponente("lampe"), k);
        QCOMPARE(doc.findKomponente("ID1"), nullptr);
        QVERIFY(!doc.nameVergeben("ID1"));
        QCOMPARE(doc.loeschen(k), DiagrammDokument::Loeschergebnis::Geloescht);
        QCOMPARE(doc.findKomponente("Lampe"), nullptr);
        QCOMPARE(doc.findKomponente(""), nullptr);
        // Out of the document (the undo step keeps it) a rename is not seen;
        // back in, the block is found under the name it has then.
        k->setName("Schalter");
        QVERIFY(!doc.nameVergeben("Schalter"));
        doc.undoStack().undo();
        QCOMPARE(doc.findKomponente("schalter"), k);
        QVERIFY(!doc.nameVergeben("Lampe"));
    }

    // The index compares the first seven characters of a name before the
    // rest: names alike in those, or in length, must still be told apart,
    // also where many share a bucket's neighbourhood.
    void namesAlikeAtTheStartAreToldApart()
    {
        DiagrammDokument doc;
        QStringList namen{"Schalt", "Schalte", "Schalter", "ID1", "ID10", "ID1000000", "ID10000000"};
        for (int i = 0; i < 500; ++i)
            namen << QStringLiteral("Schalter_%1").arg(i);
        QHash<QString, TKomponente *> bloecke;
        for (const QString &name : std::as_const(namen))
            bloecke.insert(name, doc.neueKomponente(name));
        for (const QString &name : std::as_const(namen)) {
            QCOMPARE(doc.findKomponente(name), bloecke.value(name));
            QCOMPARE(doc.findKomponente(name.toUpper()), bloecke.value(name));
        }
        for (int i = 0; i < 500; ++i)
            QVERIFY(!doc.nameVergeben(QStringLiteral("Schalter_X%1").arg(i)));
        for (const char *frei : {"Schal", "Schalter_", "ID100", "ID100000000"})
            QVERIFY2(!doc.nameVergeben(QString::fromLatin1(frei)), frei);
        QCOMPARE(doc.neuerName(), QStringLiteral("ID2"));
        // A name that is no identifier (set directly, as a dialog might) is
        // folded beyond ASCII too.
        TKomponente *fremd = doc.neueKomponente(QStringLiteral("ID2"));
        fremd->setName(QString::fromUtf8("Größe"));
        QCOMPARE(doc.findKomponente(QString::fromUtf8("GRÖßE")), fremd);
        QVERIFY(!doc.nameVergeben(QString::fromUtf8("Grösse")));
        QCOMPARE(doc.neuerName(), QStringLiteral("ID2"));
    }

    void connectedComponentsCannotBeDeleted()
    {
        DiagrammDokument doc;
        TKomponente *a = doc.neueKomponente("ID1");
        TKomponente *b = doc.neueKomponente("ID2");
        b->setEingangszahl(2);
        doc.verbinden(b, 2, a);
        QCOMPARE(doc.loeschen(a), DiagrammDokument::Loeschergebnis::NochVerbunden);
        QCOMPARE(doc.komponenten().size(), 2);
        // Inputs above the count do not count as connections.
        doc.eingangszahlSetzen(b, 1);
        QVERIFY(!doc.istVerbunden(a));
        doc.eingangszahlSetzen(b, 2);
        doc.trennen(b, 2);
        QVERIFY(!doc.istVerbunden(a));
        // Wires match names without regard to case, and so does the check: a
        // block that has a drawn wire is never deletable.
        doc.verbinden(b, 1, QStringLiteral("id1"));
        QCOMPARE(doc.draehte().size(), 1);
        QVERIFY(doc.istVerbunden(a));
        // A component whose own inputs are connected may go.
        QCOMPARE(doc.loeschen(b), DiagrammDokument::Loeschergebnis::Geloescht);
        QCOMPARE(names(doc.komponenten()), QStringList{"ID1"});
        QCOMPARE(doc.loeschen(nullptr), DiagrammDokument::Loeschergebnis::KeineKomponente);
        // Feeding its own input blocks the deletion.
        doc.eingangszahlSetzen(a, 1);
        doc.verbinden(a, 1, a);
        QCOMPARE(doc.loeschen(a), DiagrammDokument::Loeschergebnis::NochVerbunden);
        // An unnamed block is fed by no empty input.
        TKomponente *unbenannt = doc.neueKomponente(QString());
        QVERIFY(!doc.istVerbunden(unbenannt));
        // ... and draws no wire to one: its inputs stay open.
        TKomponente *offen = doc.neueKomponente("ID5");
        offen->setEingangszahl(2);
        for (const DiagrammDokument::Draht &d : doc.draehte())
            QVERIFY(d.quelle != unbenannt);
        QCOMPARE(DiagrammZeichner::offeneEingaenge(doc, *offen), 0b110u);
        QCOMPARE(DiagrammZeichner::offeneEingaenge(doc, *a), 0u);
    }

    void wiresFollowInputsUpToTheCount()
    {
        DiagrammDokument doc;
        TKomponente *a = doc.neueKomponente("ID1");
        TKomponente *b = doc.neueKomponente("ID2");
        for (TKomponente *k : {a, b}) {
            k->setViasice(10);
            k->setHeight(54);
        }
        doc.verschieben({{a, QPoint(10, 20)}, {b, QPoint(100, 200)}});
        doc.eingangszahlSetzen(b, 3);
        doc.verbinden(b, 1, a);
        doc.verbinden(b, 2, QStringLiteral("ID9")); // names no component: no wire
        doc.verbinden(b, 3, QStringLiteral("id1")); // looked up without regard to case
        QList<DiagrammDokument::Draht> wires = doc.draehte();
        QCOMPARE(wires.size(), 2);
        QCOMPARE(wires[0].quelle, a);
        QCOMPARE(wires[0].ziel, b);
        QCOMPARE(wires[0].eingang, 1);
        QCOMPARE(wires[1].eingang, 3);
        QCOMPARE(QPoint(a->ausgangX(), a->ausgangY()), QPoint(27, 74));
        QCOMPARE(QPoint(b->eingangX(1), b->eingangY(1)), QPoint(106, 200));
        doc.eingangszahlSetzen(b, 1);
        QCOMPARE(doc.draehte().size(), 1);
        doc.eingangszahlSetzen(b, 3);
        QCOMPARE(doc.draehte().size(), 2); // raising the count brings the wire back
        QVERIFY_THROWS_EXCEPTION(QzError, doc.eingangszahlSetzen(b, 9));
        QCOMPARE(b->eingangszahl(), 3);
    }

    // The wire list is kept between calls; every change that moves a wire
    // must show in the next list, also one made on a component directly.
    void keptWiresFollowEveryChange()
    {
        DiagrammDokument doc;
        TKomponente *a = doc.neueKomponente("ID1");
        TKomponente *b = doc.neueKomponente("ID2");
        b->setEingangszahl(2);
        b->setEingangQuelle(1, "ID1");
        const auto quellen = [&doc] {
            QStringList result;
            for (const DiagrammDokument::Draht &d : doc.draehte())
                result << QStringLiteral("%1>%2.%3").arg(d.quelle->name(), d.ziel->name()).arg(d.eingang);
            return result;
        };
        QCOMPARE(quellen(), QStringList{"ID1>ID2.1"});
        b->setEingangQuelle(2, "id2"); // directly, not through the document
        QCOMPARE(quellen(), (QStringList{"ID1>ID2.1", "ID2>ID2.2"}));
        a->setName("ID7"); // the source's name changes: its wire goes
        QCOMPARE(quellen(), QStringList{"ID2>ID2.2"});
        TKomponente *c = doc.neueKomponente("ID1"); // a new block takes the name
        QCOMPARE(quellen(), (QStringList{"ID1>ID2.1", "ID2>ID2.2"}));
        QCOMPARE(doc.draehte().first().quelle, c);
        b->setEingangszahl(1);
        QCOMPARE(quellen(), QStringList{"ID1>ID2.1"});
        QCOMPARE(doc.loeschen(a), DiagrammDokument::Loeschergebnis::Geloescht);
        doc.undoStack().undo();
        QCOMPARE(quellen(), QStringList{"ID1>ID2.1"});
        doc.verschieben({{c, QPoint(300, 40)}});
        doc.draehte();
        QCOMPARE(QPoint(c->ausgangX(), c->ausgangY()),
                 PinGeometry::outputAnchor(300, 40, c->width(), c->height(), c->viasice()));
        // The pins are kept too: size, _Viasice and count set directly move them.
        c->setWidth(60);
        c->setHeight(70);
        c->setViasice(4);
        b->setEingangszahl(3);
        doc.draehte();
        QCOMPARE(QPoint(c->ausgangX(), c->ausgangY()), PinGeometry::outputAnchor(300, 40, 60, 70, 4));
        QCOMPARE(QPoint(b->eingangX(3), b->eingangY(3)),
                 PinGeometry::inputAnchor(b->left(), b->top(), b->width(), b->viasice(), 3, 3));
    }

    // Every operation, undone, gives the document it started from, and redone
    // the document it made, as its file would hold them.
    void undoAndRedoRestoreTheDocument_data()
    {
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<QString>("schritt");
        QTest::newRow("place") << Operation([](Dreier &d) { d.doc.platziereKopie(d.vorlage); })
                               << "Komponente einfügen";
        QTest::newRow("delete") << Operation([](Dreier &d) { d.doc.loeschen(d.c); }) << "Komponente löschen";
        QTest::newRow("delete the middle owned") << Operation([](Dreier &d) { d.doc.loeschen(d.b); })
                                                 << "Komponente löschen";
        QTest::newRow("move one") << Operation([](Dreier &d) { d.doc.verschieben({{d.a, QPoint(7, 9)}}); })
                                  << "Komponente verschieben";
        QTest::newRow("move several")
            << Operation([](Dreier &d) { d.doc.verschieben({{d.a, QPoint(7, 9)}, {d.c, QPoint(300, 5)}}); })
            << "Komponente verschieben";
        QTest::newRow("connect") << Operation([](Dreier &d) { d.doc.verbinden(d.c, 2, d.b); })
                                 << "Verbindung herstellen";
        QTest::newRow("disconnect") << Operation([](Dreier &d) { d.doc.trennen(d.b, 1); }) << "Verbindung trennen";
        QTest::newRow("rename") << Operation([](Dreier &d) { d.doc.umbenennen(d.a, "Lampe"); })
                                << "Komponente umbenennen";
        QTest::newRow("description")
            << Operation([](Dreier &d) {
                   d.doc.eigenschaftSetzen(d.a, DiagrammDokument::Eigenschaft::Beschreibung, QStringLiteral("Licht"));
               })
            << "Beschreibung ändern";
        QTest::newRow("input description")
            << Operation([](Dreier &d) {
                   d.doc.eigenschaftSetzen(d.b, DiagrammDokument::Eigenschaft::EingangBeschreibung,
                                           QStringLiteral("Takt"), 2);
               })
            << "Eingangsbeschreibung ändern";
        QTest::newRow("index") << Operation([](Dreier &d) {
            d.doc.eigenschaftSetzen(d.c, DiagrammDokument::Eigenschaft::Index, 42);
        }) << "Index ändern";
        QTest::newRow("function") << Operation([](Dreier &d) {
            d.doc.eigenschaftSetzen(d.c, DiagrammDokument::Eigenschaft::Funktionsaufruf, QStringLiteral("F_Und.bas"));
        }) << "Funktionsaufruf ändern";
        QTest::newRow("input count") << Operation([](Dreier &d) { d.doc.eingangszahlSetzen(d.b, 0); })
                                     << "Eingangszahl ändern";
        QTest::newRow("picture") << Operation([](Dreier &d) {
            QImage bild(4, 4, QImage::Format_RGB32);
            bild.fill(Qt::red);
            d.doc.bildSetzen(d.a, QStringLiteral("rot.bmp"), bild);
        }) << "Bild ändern";
        QTest::newRow("parameter") << Operation([](Dreier &d) { d.doc.parameterSetzen(d.c, 17, true); })
                                   << "Parameter setzen";
    }
    void undoAndRedoRestoreTheDocument()
    {
        QFETCH(Operation, operation);
        QFETCH(QString, schritt);
        Dreier d;
        const QString vorher = dump(d.doc);
        const QStringList namenVorher = names(d.doc.komponenten());
        operation(d);
        const QString nachher = dump(d.doc);
        QVERIFY(nachher != vorher);
        QVERIFY(d.doc.geaendert());
        QCOMPARE(d.doc.undoStack().undoText(), schritt);
        d.doc.undoStack().undo();
        QCOMPARE(dump(d.doc), vorher);
        QCOMPARE(names(d.doc.komponenten()), namenVorher); // the owned order too
        QVERIFY(!d.doc.geaendert()); // back at the saved state
        d.doc.undoStack().redo();
        QCOMPARE(dump(d.doc), nachher);
        QVERIFY(d.doc.geaendert());
    }

    void everyOperationAnnouncesItsChange()
    {
        Dreier d;
        QSignalSpy geaendert(&d.doc, &DiagrammDokument::komponenteGeaendert);
        QSignalSpy draehte(&d.doc, &DiagrammDokument::draehteGeaendert);
        QSignalSpy entfernt(&d.doc, &DiagrammDokument::komponenteEntfernt);
        QSignalSpy hinzu(&d.doc, &DiagrammDokument::komponenteHinzugefuegt);
        d.doc.eigenschaftSetzen(d.a, DiagrammDokument::Eigenschaft::Text, QStringLiteral("x"));
        QCOMPARE(geaendert.count(), 1);
        QCOMPARE(geaendert.at(0).at(0).value<TKomponente *>(), d.a);
        d.doc.verbinden(d.c, 1, d.a);
        QCOMPARE(draehte.count(), 1);
        d.doc.loeschen(d.c);
        QCOMPARE(entfernt.count(), 1);
        d.doc.undoStack().undo();
        QCOMPARE(hinzu.count(), 1);
        QCOMPARE(hinzu.at(0).at(0).value<TKomponente *>(), d.c); // the same object comes back
        // Setting a field to the value it has is no step.
        const int schritte = d.doc.undoStack().count();
        d.doc.eigenschaftSetzen(d.a, DiagrammDokument::Eigenschaft::Text, QStringLiteral("x"));
        d.doc.verbinden(d.c, 1, d.a);
        d.doc.verschieben({{d.a, QPoint(d.a->left(), d.a->top())}});
        QCOMPARE(d.doc.undoStack().count(), schritte);
    }

    void oneDragAndOneFieldEditAreOneStepEach()
    {
        Dreier d;
        const int start = d.doc.undoStack().index();
        for (int x = 1; x <= 5; ++x)
            d.doc.verschieben({{d.a, QPoint(x * 10, 3)}, {d.b, QPoint(100 + x * 10, 13)}}, 7);
        QCOMPARE(d.doc.undoStack().index(), start + 1);
        d.doc.verschieben({{d.a, QPoint(99, 3)}}, 8); // another drag
        QCOMPARE(d.doc.undoStack().index(), start + 2);
        d.doc.undoStack().undo();
        d.doc.undoStack().undo();
        QCOMPARE(QPoint(d.a->left(), d.a->top()), QPoint(0, 0));
        QCOMPARE(QPoint(d.b->left(), d.b->top()), QPoint(100, 10));
        QVERIFY(!d.doc.geaendert());

        // Typing "Licht" into one field is one step; the next edit is another.
        for (const char *text : {"L", "Li", "Lic", "Lich", "Licht"})
            d.doc.eigenschaftSetzen(d.a, DiagrammDokument::Eigenschaft::Beschreibung, text, 0, "edit 1");
        d.doc.eigenschaftSetzen(d.a, DiagrammDokument::Eigenschaft::Beschreibung, "Lichter", 0, "edit 2");
        QCOMPARE(d.doc.undoStack().index(), start + 2);
        d.doc.undoStack().undo();
        QCOMPARE(d.a->beschreibung(), QStringLiteral("Licht"));
        d.doc.undoStack().undo();
        QCOMPARE(d.a->beschreibung(), QStringLiteral("Block"));
        // A drag back to where it started leaves no step behind.
        d.doc.verschieben({{d.c, QPoint(1, 1)}}, 9);
        d.doc.verschieben({{d.c, QPoint(200, 120)}}, 9);
        QCOMPARE(d.doc.undoStack().index(), start);
    }

    void geaendertFollowsTheCleanStateAndTheFlag()
    {
        Dreier d;
        QSignalSpy changed(&d.doc, &DiagrammDokument::geaendertChanged);
        QVERIFY(!d.doc.geaendert());
        d.doc.umbenennen(d.c, "ID30");
        QVERIFY(d.doc.geaendert());
        d.doc.alsGespeichertMarkieren(); // saved here
        QVERIFY(!d.doc.geaendert());
        d.doc.undoStack().undo();
        QVERIFY(d.doc.geaendert()); // the file holds ID30
        d.doc.undoStack().redo();
        QVERIFY(!d.doc.geaendert());
        // A press sets the flag without a step; an undo back to the saved
        // state clears it as well.
        d.doc.setGeaendert(true);
        QVERIFY(d.doc.geaendert());
        d.doc.verschieben({{d.a, QPoint(5, 5)}});
        d.doc.undoStack().undo();
        QVERIFY(!d.doc.geaendert());
        QCOMPARE(changed.count(), 6);
    }

    void deletedComponentsLiveOnInTheirStep()
    {
        // A place undone and then replaced by a new step frees the component;
        // a document destroyed with steps that hold components frees them too
        // (the sanitizer build checks both).
        auto d = std::make_unique<Dreier>();
        QPointer<TKomponente> weg = d->doc.platziereKopie(d->vorlage);
        d->doc.undoStack().undo();
        QVERIFY(weg);
        QVERIFY(!d->doc.enthaelt(weg));
        d->doc.verschieben({{d->a, QPoint(3, 3)}});
        QVERIFY(!weg);
        QPointer<TKomponente> geloescht = d->c;
        d->doc.loeschen(d->c);
        QVERIFY(geloescht);
        d.reset();
        QVERIFY(!geloescht);
    }

    // A deleted selection leaves all lists in one step, wherever its blocks
    // stand, and its undo puts each back at its places.
    void deletedSelectionComesBackInItsPlaces()
    {
        DiagrammDokument doc;
        TKomponente vorlage;
        fillTemplate(vorlage, 1);
        QList<TKomponente *> bloecke;
        for (int i = 0; i < 12; ++i)
            bloecke << doc.platziereKopie(vorlage);
        // The drawing order differs from the owned order.
        for (int i : {3, 0, 7, 10, 5})
            doc.nachVorne(bloecke.at(i));
        doc.undoStack().clear();
        const QList<TKomponente *> eigen = doc.komponenten();
        const QList<TKomponente *> zeichen = doc.zeichenreihenfolge();
        const QList<QObject *> besitz = doc.besitzliste();
        // Unordered, one named twice, the first and the last among them.
        const QList<TKomponente *> auswahl{bloecke.at(11), bloecke.at(3), bloecke.at(0), bloecke.at(3),
                                           bloecke.at(7), bloecke.at(8)};
        QSignalSpy entfernt(&doc, &DiagrammDokument::komponenteEntfernt);
        QSignalSpy hinzu(&doc, &DiagrammDokument::komponenteHinzugefuegt);
        QCOMPARE(doc.gruppeLoeschen(auswahl, QStringLiteral("Löschen")), DiagrammDokument::Loeschergebnis::Geloescht);
        QCOMPARE(doc.undoStack().count(), 1);
        QCOMPARE(entfernt.count(), 5);
        const QSet<const QObject *> weg(auswahl.cbegin(), auswahl.cend());
        const auto ohne = [&weg](auto liste) {
            liste.removeIf([&weg](const QObject *p) { return weg.contains(p); });
            return liste;
        };
        QCOMPARE(doc.komponenten(), ohne(eigen));
        QCOMPARE(doc.zeichenreihenfolge(), ohne(zeichen));
        QCOMPARE(doc.besitzliste(), ohne(besitz));
        QVERIFY(!doc.findKomponente(QStringLiteral("ID4")));
        QCOMPARE(doc.neuerName(), QStringLiteral("ID1"));
        for (int runde = 0; runde < 2; ++runde) {
            doc.undoStack().undo();
            QCOMPARE(doc.komponenten(), eigen);
            QCOMPARE(doc.zeichenreihenfolge(), zeichen);
            QCOMPARE(doc.besitzliste(), besitz);
            QCOMPARE(doc.findKomponente(QStringLiteral("ID4")), bloecke.at(3));
            QCOMPARE(doc.neuerName(), QStringLiteral("ID13"));
            doc.undoStack().redo();
            QCOMPARE(doc.komponenten(), ohne(eigen));
            QCOMPARE(doc.zeichenreihenfolge(), ohne(zeichen));
            QCOMPARE(doc.besitzliste(), ohne(besitz));
        }
        QCOMPARE(hinzu.count(), 10);
        QCOMPARE(entfernt.count(), 15);
    }

    void memoCanBeRemovedAndRecreated()
    {
        DiagrammDokument doc;
        TKomponente *a = doc.neueKomponente("ID1");
        QSignalSpy memo(&doc, &DiagrammDokument::memoChanged);
        doc.memoEntfernen();
        QCOMPARE(doc.memo(), nullptr);
        QCOMPARE(doc.besitzliste(), QList<QObject *>{a});
        QCOMPARE(doc.neuerName(), QStringLiteral("ID2"));
        TextMemo *neu = doc.memoErzeugen();
        QCOMPARE(doc.besitzliste(), (QList<QObject *>{a, neu}));
        QVERIFY_THROWS_EXCEPTION(QzError, doc.neueKomponente("memo1"));
        QCOMPARE(memo.count(), 2);
    }

    void savedMarkClearsTheFlags()
    {
        DiagrammDokument doc;
        QSignalSpy changed(&doc, &DiagrammDokument::geaendertChanged);
        doc.setUnbenannt(true);
        doc.setSpeichernAbgebrochen(true);
        doc.setGeaendert(true);
        QVERIFY(doc.geaendert());
        doc.alsGespeichertMarkieren();
        QVERIFY(!doc.geaendert() && !doc.unbenannt() && !doc.speichernAbgebrochen());
        QCOMPARE(changed.count(), 2);
    }
};

QTEST_GUILESS_MAIN(TstDiagrammDokument)
#include "tst_diagrammdokument.moc"
