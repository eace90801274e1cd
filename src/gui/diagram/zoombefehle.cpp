/*
 * Drives the four zoom actions of the active document window and publishes a status text for its
 * zoom. The constructor connects each action to the window that diagramm() returns, which is the
 * active document only while it shows a diagram. binden() reconnects the per-window signals
 * whenever another subwindow is activated or the window's memo is replaced. It always ends in
 * aktualisieren(), which sets the actions' enabled states and emits anzeigeGeaendert only when the
 * text really changed. The connections to the bound window are kept in m_verbindungen, so each
 * rebinding drops the old ones first.
 */
#include "gui/diagram/zoombefehle.h"

#include "core/diagram/diagrammdokument.h"
#include "core/diagram/diagramminteraktion.h"
#include "core/diagram/textmemo.h"
#include "core/diagram/zoomstufen.h"
#include "gui/diagram/dokumentbefehle.h"
#include "gui/diagram/tmdichild.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>

ZoomBefehle::ZoomBefehle(DokumentBefehle &documents, QAction *vergroessern, QAction *verkleinern, QAction *original,
                         QAction *einpassen, QObject *parent)
    : QObject(parent), m_dokumente(documents), m_vergroessern(vergroessern), m_verkleinern(verkleinern),
      m_original(original), m_einpassen(einpassen)
{
    // Shared by the step actions: it maps the window's current zoom through a step function and
    // applies the result, or does nothing when no diagram is active. It captures only this, so its
    // copies in the three connections below stay usable as long as this object lives.
    const auto zoomen = [this](int (*stufe)(int)) {
        if (TMDIChild *fenster = diagramm())
            fenster->zoomen(stufe(fenster->interaktion().zoom()));
    };
    connect(m_vergroessern, &QAction::triggered, this, [zoomen] { zoomen(&Zoomstufen::groesser); });
    connect(m_verkleinern, &QAction::triggered, this, [zoomen] { zoomen(&Zoomstufen::kleiner); });
    // Original size ignores the current zoom; a captureless lambda converts to the int(*)(int)
    // pointer that zoomen expects.
    connect(m_original, &QAction::triggered, this, [zoomen] { zoomen([](int) { return Zoomstufen::kOriginal; }); });
    connect(m_einpassen, &QAction::triggered, this, [this] {
        if (TMDIChild *fenster = diagramm())
            fenster->einpassen();
    });
    // Without an MDI area only the initial binding below happens.
    if (QMdiArea *area = documents.mdiArea())
        connect(area, &QMdiArea::subWindowActivated, this, &ZoomBefehle::binden);
    binden();
}

TMDIChild *ZoomBefehle::diagramm() const
{
    TMDIChild *fenster = m_dokumente.aktivesDokument();
    return fenster && fenster->zeigtDiagramm() ? fenster : nullptr;
}

void ZoomBefehle::binden()
{
    // Every connection to the previously bound window is dropped first, so signals from an
    // inactive window no longer update the actions.
    for (const QMetaObject::Connection &c : std::as_const(m_verbindungen))
        disconnect(c);
    m_verbindungen.clear();
    // Bound even when the window shows no diagram; aktualisieren() decides through diagramm()
    // whether the actions are enabled.
    m_fenster = m_dokumente.aktivesDokument();
    if (m_fenster) {
        m_verbindungen << connect(&m_fenster->interaktion(), &DiagrammInteraktion::zoomGeaendert, this,
                                  &ZoomBefehle::aktualisieren);
        // A text shown or replaced (a new window saved as BASIC text).
        m_verbindungen << connect(&m_fenster->dokument(), &DiagrammDokument::memoChanged, this, &ZoomBefehle::binden);
        // When memoChanged triggers a rebinding, this connection is made again for the new memo.
        if (TextMemo *memo = m_fenster->dokument().memo())
            m_verbindungen << connect(memo, &TextMemo::changed, this, &ZoomBefehle::aktualisieren);
    }
    aktualisieren();
}

void ZoomBefehle::aktualisieren()
{
    TMDIChild *fenster = diagramm();
    // Without a diagram the zoom falls back to kOriginal, but every action is disabled and the
    // text is empty, so that value never shows.
    const int zoom = fenster ? fenster->interaktion().zoom() : Zoomstufen::kOriginal;
    // At the largest step zoom-in is disabled, and at the smallest step zoom-out.
    m_vergroessern->setEnabled(fenster && zoom < Zoomstufen::groesste());
    m_verkleinern->setEnabled(fenster && zoom > Zoomstufen::kleinste());
    m_original->setEnabled(fenster != nullptr);
    m_einpassen->setEnabled(fenster != nullptr);
    const QString text = fenster ? QStringLiteral("Zoom: %1 %").arg(zoom) : QString();
    // Emitting only on a real change keeps repeated signals at the same zoom from refreshing the
    // status bar.
    if (text != m_anzeige) {
        m_anzeige = text;
        emit anzeigeGeaendert(text);
    }
}

QString ZoomBefehle::anzeige() const
{
    return m_anzeige;
}
