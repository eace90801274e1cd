/*
 * Checks how a template from the fixture becomes a new block. Double-click placement goes to the
 * visible top-left corner, converted through scroll position and zoom, and steps diagonally past
 * places already taken. A dropped template is centred on the drop point. Drops carrying anything
 * other than valid template data are refused. The helper scrollen adds a far block to give the
 * view room, and ablegen delivers the enter, move and drop sequence a real drag would.
 */
#include "core/diagram/diagrammdokument.h"
#include "core/diagram/diagramminteraktion.h"
#include "core/diagram/komponentengruppe.h"
#include "core/diagram/tkomponente.h"
#include "core/diagram/vorlagendaten.h"
#include "gui/diagram/diagrammflaeche.h"
#include "gui/diagram/dokumentbefehle.h"
#include "gui/diagram/tmdichild.h"

#include "diagramfixture.h"

#include <QDropEvent>
#include <QMimeData>
#include <QScrollArea>
#include <QScrollBar>
#include <QUndoStack>
#include <QtTest>

#include <memory>

namespace {

QPoint ort(const TKomponente *k)
{
    return QPoint(k->left(), k->top());
}

// Scrolls the window's view to a corner, the canvas made large enough by a
// far block first.
void scrollen(Fixture &f, QPoint ansicht)
{
    // The far block is itself a placement, so it takes the name ID1 and the block under test
    // becomes ID2.
    TKomponente *fern = f.place(0, 0);
    f.dok().verschieben({{fern, QPoint(3000, 3000)}});
    f.canvas()->zeigen(QRect(3000, 3000, 1, 1));
    QScrollArea *area = f.window->scrollArea();
    // QScrollBar clamps setValue to its maximum, so the test waits until the canvas has grown
    // enough for the requested value to stick.
    QTRY_VERIFY(area->horizontalScrollBar()->maximum() >= ansicht.x());
    area->horizontalScrollBar()->setValue(ansicht.x());
    area->verticalScrollBar()->setValue(ansicht.y());
}

// A drop of the data on the canvas at a point of the view, as the window
// system delivers it: enter, move, drop. True when the drop was taken.
bool ablegen(Fixture &f, const QMimeData &daten, QPoint punkt)
{
    QDragEnterEvent enter(punkt, Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.canvas(), &enter);
    // A refused enter ends the drag, so move and drop are never sent; the caller sees false.
    if (!enter.isAccepted())
        return false;
    QDragMoveEvent move(punkt, Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.canvas(), &move);
    QDropEvent drop(QPointF(punkt), Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.canvas(), &drop);
    return drop.isAccepted();
}

} // namespace

class TstVorlageAblegen : public QObject
{
    Q_OBJECT
private slots:
    void doubleClickPlacesAtTheVisibleCornerAndStepsOverTakenPlaces()
    {
        Fixture f;
        DokumentBefehle &c = f.commands;
        // On an empty diagram each placement steps 10 pixels down and right from a taken place:
        // (0, 0), then (10, 10), then (20, 20).
        const TKomponente *a = c.vorlagePlatzieren(f.vorlage);
        const TKomponente *b = c.vorlagePlatzieren(f.vorlage);
        const TKomponente *d = c.vorlagePlatzieren(f.vorlage);
        QCOMPARE(ort(a), QPoint(0, 0));
        QCOMPARE(ort(b), QPoint(10, 10));
        QCOMPARE(ort(d), QPoint(20, 20));
        QCOMPARE(d->name(), QStringLiteral("ID3"));
        // Each placement is one step.
        QCOMPARE(f.dok().undoStack().count(), 3);
        // Undo removes only the last placement, leaving two blocks.
        f.dok().undoStack().undo();
        QCOMPARE(f.dok().komponenten().size(), 2);
    }

    void doubleClickInAScrolledOrZoomedView_data()
    {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<QPoint>("ansicht");
        QTest::addColumn<QPoint>("platz");
        QTest::newRow("100 %") << 100 << QPoint(400, 250) << QPoint(400, 250);
        // At 200 % the view corner (400, 250) is diagram point (200, 125), which is half the view
        // coordinates.
        QTest::newRow("200 %") << 200 << QPoint(400, 250) << QPoint(200, 125);
        // A corner between two diagram pixels: the next whole one, in sight.
        QTest::newRow("75 %") << 75 << QPoint(301, 151) << QPoint(402, 202);
    }
    // At 75 %, 301 / 0.75 = 401.33 and 151 / 0.75 = 201.33. These round up to (402, 202), so the
    // block stays inside the visible area.
    void doubleClickInAScrolledOrZoomedView()
    {
        QFETCH(int, zoom);
        QFETCH(QPoint, ansicht);
        QFETCH(QPoint, platz);
        Fixture f;
        f.window->zoomen(zoom);
        scrollen(f, ansicht);
        const TKomponente *k = f.commands.vorlagePlatzieren(f.vorlage);
        QCOMPARE(ort(k), platz);
        QCOMPARE(k->name(), QStringLiteral("ID2"));
    }

    void aTemplateDroppedOnTheDiagramIsPlacedWhereItFalls_data()
    {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<QPoint>("punkt");
        QTest::addColumn<QPoint>("platz");
        // The copy's centre (17, 27 of a 34 x 54 block) at the drop point.
        QTest::newRow("100 %") << 100 << QPoint(200, 150) << QPoint(183, 123);
        // At 200 % the view point (400, 300) is diagram point (200, 150), minus the centre (17,
        // 27) gives (183, 123), the same as at 100 %.
        QTest::newRow("200 %") << 200 << QPoint(400, 300) << QPoint(183, 123);
        // The centre at (5, 5) would put the corner at (-12, -22); it is clamped to (0, 0), onto
        // the block already there, with no stepping as in a double click.
        QTest::newRow("at the edge") << 100 << QPoint(5, 5) << QPoint(0, 0);
    }
    void aTemplateDroppedOnTheDiagramIsPlacedWhereItFalls()
    {
        QFETCH(int, zoom);
        QFETCH(QPoint, punkt);
        QFETCH(QPoint, platz);
        Fixture f;
        f.window->zoomen(zoom);
        f.place(0, 0);
        const std::unique_ptr<QMimeData> daten(Vorlagendaten::mimeDaten(f.vorlage));
        QVERIFY(ablegen(f, *daten, punkt));
        QCOMPARE(f.dok().komponenten().size(), 2);
        const TKomponente *k = f.dok().komponenten().last();
        QCOMPARE(k->name(), QStringLiteral("ID2"));
        QCOMPARE(ort(k), platz);
        // The dropped block carries the template's inputs, so it has two inputs and the second one
        // has the template's description.
        QCOMPARE(k->eingangszahl(), 2);
        QCOMPARE(k->eingangBeschreibung(2), QStringLiteral("Eingang B"));
        // The fixture's placement and the drop are one undo step each.
        QCOMPARE(f.dok().undoStack().count(), 2);
        f.dok().undoStack().undo();
        QCOMPARE(f.dok().komponenten().size(), 1);
    }

    void otherDropsAreRefused()
    {
        Fixture f;
        TKomponente *a = f.place(0, 0);
        QMimeData text;
        text.setText(QStringLiteral("ID1"));
        QVERIFY(!ablegen(f, text, QPoint(100, 100)));
        // A group of blocks is no template.
        const std::unique_ptr<QMimeData> gruppe(KomponentenGruppe::mimeDaten(f.dok(), {a}));
        // Block group data from the diagram's own copy is still not a template.
        QVERIFY(!ablegen(f, *gruppe, QPoint(100, 100)));
        QMimeData kaputt;
        // The template MIME type with content that cannot be read is refused as well.
        kaputt.setData(Vorlagendaten::MimeTyp, QByteArray("kaputt"));
        QVERIFY(!ablegen(f, kaputt, QPoint(100, 100)));
        QCOMPARE(f.dok().komponenten().size(), 1);
    }
};

QTEST_MAIN(TstVorlageAblegen)
#include "tst_vorlageablegen.moc"
