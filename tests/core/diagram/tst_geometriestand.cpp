// The wire lines and block rectangles a frame culls by are kept between
// frames and computed anew only for blocks that changed. After any mix of
// edits (moves, sizes, pins, names, inputs, order, deletion, undo) they must
// equal what the blocks' fields give when computed from scratch.

#include "core/diagram/diagrammdokument.h"
#include "core/diagram/pingeometry.h"
#include "core/diagram/tkomponente.h"

#include <QRandomGenerator>
#include <QUndoStack>
#include <QtTest>

namespace {

QRect blockErwartet(const TKomponente &k)
{
    return QRect(k.left(), k.top(), k.width(), k.height());
}

// The line of a wire from the blocks' fields alone, not from their kept pins.
QLine linieErwartet(const DiagrammDokument::Draht &d)
{
    const TKomponente &q = *d.quelle;
    const TKomponente &z = *d.ziel;
    return QLine(PinGeometry::outputAnchor(q.left(), q.top(), q.width(), q.height(), q.viasice()),
                 PinGeometry::inputAnchor(z.left(), z.top(), z.width(), z.viasice(), z.eingangszahl(), d.eingang));
}

QString vergleichen(const DiagrammDokument &dok)
{
    const Geometriestand &geo = dok.geometrie();
    const QList<DiagrammDokument::Draht> draehte = dok.draehte();
    if (geo.linien().size() != size_t(draehte.size()))
        return QStringLiteral("%1 Linien für %2 Drähte").arg(geo.linien().size()).arg(draehte.size());
    for (qsizetype i = 0; i < draehte.size(); ++i) {
        const QLine soll = linieErwartet(draehte[i]);
        if (geo.linien()[size_t(i)].linie != soll)
            return QStringLiteral("Draht %1 zu %2").arg(draehte[i].quelle->name(), draehte[i].ziel->name());
        if (geo.linien()[size_t(i)].rahmen != Geometriestand::linienRechteck(soll))
            return QStringLiteral("Rahmen von Draht %1").arg(i);
    }
    const QList<TKomponente *> &reihe = dok.zeichenreihenfolge();
    if (geo.bloecke().size() != size_t(reihe.size()))
        return QStringLiteral("%1 Rechtecke für %2 Blöcke").arg(geo.bloecke().size()).arg(reihe.size());
    for (qsizetype i = 0; i < reihe.size(); ++i)
        if (geo.bloecke()[size_t(i)] != blockErwartet(*reihe[i]))
            return QStringLiteral("Block %1").arg(reihe[i]->name());
    return {};
}

} // namespace

class TstGeometriestand : public QObject
{
    Q_OBJECT

private slots:
    // Random edits, a frame after every few of them; seeds as rows.
    void keptGeometryFollowsEveryEdit_data()
    {
        QTest::addColumn<quint32>("seed");
        for (quint32 seed : {1u, 7u, 42u, 2024u})
            QTest::addRow("seed %u", seed) << seed;
    }
    void keptGeometryFollowsEveryEdit()
    {
        QFETCH(quint32, seed);
        QRandomGenerator zufall(seed);
        DiagrammDokument dok;
        TKomponente vorlage;
        vorlage.setEingangszahl(3);
        for (int i = 0; i < 40; ++i)
            dok.platziereKopie(vorlage, QPoint(zufall.bounded(800), zufall.bounded(600)));
        const auto irgendeiner = [&] {
            return dok.komponenten().at(zufall.bounded(int(dok.komponenten().size())));
        };
        for (int i = 0; i < 60; ++i)
            irgendeiner()->setEingangQuelle(1 + zufall.bounded(3), irgendeiner()->name());
        QCOMPARE(vergleichen(dok), QString());

        for (int schritt = 0; schritt < 400; ++schritt) {
            TKomponente *k = irgendeiner();
            switch (zufall.bounded(11)) {
            case 0:
            case 1:
                k->setPosition(k->left() + zufall.bounded(-30, 30), k->top() + zufall.bounded(-30, 30));
                break;
            case 2:
                dok.verschieben({{k, QPoint(zufall.bounded(900), zufall.bounded(700))}});
                break;
            case 3:
                k->setWidth(20 + zufall.bounded(60));
                break;
            case 4:
                k->setHeight(20 + zufall.bounded(60));
                break;
            case 5:
                k->setViasice(zufall.bounded(1.0));
                break;
            case 6:
                k->setEingangszahl(zufall.bounded(5));
                break;
            case 7:
                k->setEingangQuelle(1 + zufall.bounded(3), irgendeiner()->name());
                break;
            case 8:
                dok.nachVorne(k);
                break;
            case 9:
                if (dok.komponenten().size() > 5)
                    dok.gruppeLoeschen({k}, QStringLiteral("Löschen"));
                break;
            case 10:
                if (dok.undoStack().canUndo())
                    dok.undoStack().undo();
                else
                    dok.platziereKopie(vorlage, QPoint(zufall.bounded(800), zufall.bounded(600)));
                break;
            }
            if (zufall.bounded(3) == 0) {
                const QString fehler = vergleichen(dok);
                QVERIFY2(fehler.isEmpty(), qPrintable(QStringLiteral("Schritt %1: %2").arg(schritt).arg(fehler)));
            }
        }
        QCOMPARE(vergleichen(dok), QString());
    }

    // Many moves between two frames: the list of stale blocks stays short and
    // the frame still sees every move.
    void manyMovesBetweenTwoFrames()
    {
        DiagrammDokument dok;
        TKomponente vorlage;
        vorlage.setEingangszahl(1);
        QList<TKomponente *> bloecke;
        for (int i = 0; i < 300; ++i)
            bloecke << dok.platziereKopie(vorlage, QPoint(i * 40, 0));
        for (int i = 1; i < bloecke.size(); ++i)
            bloecke[i]->setEingangQuelle(1, bloecke[i - 1]->name());
        QCOMPARE(vergleichen(dok), QString());
        for (int runde = 0; runde < 3; ++runde)
            for (TKomponente *k : bloecke)
                k->setPosition(k->left() + 1, k->top() + (runde == 1 ? 2 : 0));
        QCOMPARE(vergleichen(dok), QString());
        // One block moved after a frame: only it and its wires change.
        bloecke[150]->setPosition(7, 500);
        QCOMPARE(vergleichen(dok), QString());
    }
};

QTEST_MAIN(TstGeometriestand)
#include "tst_geometriestand.moc"
