#pragma once

#include "core/diagram/diagrammdokument.h"
#include "core/diagram/diagramminteraktion.h"
#include "core/diagram/tkomponente.h"
#include "core/settings/settingsstore.h"
#include "gui/common/scriptedaskuser.h"
#include "gui/diagram/diagrammflaeche.h"
#include "gui/diagram/dokumentbefehle.h"
#include "gui/diagram/tmdichild.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QtTest>

// Scripted answers, an MDI area and the component menu (the document windows'
// parent and "PopupMenu1"), the document commands on them and a palette
// template with two inputs.
struct Fixture
{
    SettingsStore settings;
    ScriptedAskUser ask;
    QMdiArea area;
    QMenu menu;
    DokumentBefehle commands{settings, ask, &area, &menu};
    TKomponente vorlage;
    int refreshed = 0;
    TMDIChild *window = nullptr;

    explicit Fixture(bool mitFenster = true)
    {
        QObject::connect(&commands, &DokumentBefehle::eigenschaftenAktualisieren, [this] { ++refreshed; });
        area.resize(900, 700);
        area.show();
        vorlage.setEingangszahl(2);
        vorlage.setBeschreibung(QStringLiteral("Und"));
        vorlage.setEingangBeschreibung(1, QStringLiteral("Eingang A"));
        vorlage.setEingangBeschreibung(2, QStringLiteral("Eingang B"));
        if (mitFenster)
            neu();
    }

    // "&Neu": the window the mouse helpers act on.
    TMDIChild *neu()
    {
        window = commands.Neu();
        window->subWindow()->resize(600, 450);
        return window;
    }

    // Closes every document window (they ask nothing when unmodified).
    void closeAll()
    {
        area.closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(commands.dokumente().isEmpty());
    }

    DiagrammFlaeche *canvas() const { return window->canvas(); }
    DiagrammDokument &dok() const { return window->dokument(); }
    DiagrammInteraktion &ia() const { return window->interaktion(); }

    TKomponente *place(int left, int top)
    {
        TKomponente *k = commands.vorlagePlatzieren(vorlage);
        k->setPosition(left, top);
        return k;
    }

    static QPoint at(const TKomponente *k, QPoint local) { return QPoint(k->left(), k->top()) + local; }

    void click(const TKomponente *k, QPoint local, Qt::KeyboardModifiers mods = Qt::NoModifier,
               Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(canvas(), button, mods, at(k, local));
        QTest::mouseRelease(canvas(), button, mods, at(k, local));
    }

    // Press on k at local, move in steps to local + offset, release.
    void drag(const TKomponente *k, QPoint local, QPoint offset, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        const QPoint start = at(k, local);
        QTest::mousePress(canvas(), Qt::LeftButton, mods, start);
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(canvas(), start + offset * step / 4);
        QTest::mouseRelease(canvas(), Qt::LeftButton, mods, start + offset);
    }

    QImage image() const { return canvas()->grab().toImage(); }

    // A mouse move without buttons; the cursor goes along, as a real mouse's
    // does, so that the moves Qt synthesises (for example when a tool tip
    // opens) come from the same point.
    void moveTo(QPoint pos)
    {
        QCursor::setPos(canvas()->mapToGlobal(pos));
        QTest::mouseMove(canvas(), pos);
    }

    void key(QEvent::Type type, Qt::KeyboardModifiers modifiers)
    {
        QKeyEvent event(type, Qt::Key_A, modifiers);
        QApplication::sendEvent(canvas(), &event);
    }
};

