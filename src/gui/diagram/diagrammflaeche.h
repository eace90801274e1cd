#pragma once

#include <QPoint>
#include <QPointer>
#include <QWidget>

#include "core/diagram/diagrammzeichner.h"
#include "core/diagram/tkomponente.h"

#include <QLine>

class DiagrammDokument;
class DiagrammInteraktion;
class QScrollArea;
class Randscrollen;

// The client area of a diagram window: paints the document through the
// DiagrammZeichner, then the rubber band and the selection frame on top, all
// through the view's zoom, and routes the mouse, converted to diagram
// coordinates, to the block under it (topmost first) or to the background.
// The block handlers (press, move, release, drag start, drag over, drag end)
// live here; what they change is the interaction's and the model's state.
// What concerns the window around it (coming to the front, the context menu,
// the zoom that keeps a point in place) it asks for by signals.
class DiagrammFlaeche : public QWidget
{
    Q_OBJECT
public:
    DiagrammFlaeche(DiagrammDokument &dokument, DiagrammInteraktion &interaktion, QWidget *parent = nullptr);

    // The topmost block at a point of the canvas (view pixels), skipping `except`.
    TKomponente *komponenteAt(const QPoint &pos, const TKomponente *except = nullptr) const;

    // The block being dragged, or null.
    TKomponente *dragged() const;

    // Recomputes the size the blocks need (scroll bars appear when a block lies
    // outside the visible area) and schedules a repaint.
    void inhaltGeaendert();
    // Scrolls the view so that a rectangle of the diagram is in sight, with a
    // margin of kZeigenRand view pixels.
    void zeigen(const QRect &diagramm);
    static constexpr int kZeigenRand = 10;

    // Numbers every block with its place in the translated call order and
    // greys the blocks that are not called.
    void setReihenfolgeZeigen(bool an);
    bool zeigtReihenfolge() const { return m_zeichner.zeigtReihenfolge(); }
    // The renderer as the window uses it (the export and print copy its order
    // setting, not the selection).
    const DiagrammZeichner &zeichner() const { return m_zeichner; }

    // Moves needed before a press starts a drag, in view pixels.
    static constexpr int kDragThreshold = 10;
    // Moves needed before a press on the background starts a selection frame
    // rather than being a click.
    static constexpr int kRahmenSchwelle = 3;
    // Pixels an arrow key moves the selection with Shift (one without).
    static constexpr int kGrosserSchritt = 10;

    // The rubber band last drawn from the pending output to the mouse.
    QLine gummiband() const { return m_gummiband; }

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

signals:
    // A press on a block, before it is handled: its window comes to the front.
    void nachVorneGewuenscht();
    // A press on a block was handled (the properties dialog follows it).
    void komponenteGedrueckt();
    // A right click on a block with the component menu, at a global position.
    void komponentenmenueGewuenscht(const QPoint &globalPos);
    // Ctrl + wheel: a zoom step that keeps the diagram point under 'anker'
    // (a point of the visible area) in place.
    void zoomGewuenscht(int prozent, const QPoint &anker);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void leaveEvent(QEvent *event) override;
    // A palette template dragged onto the diagram: a copy is placed with its
    // centre where it is dropped (as one undo step).
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void komponenteMouseDown(TKomponente *k, Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                             const QPoint &local, const QPoint &globalPos);
    void komponenteMouseMove(TKomponente *k, const QPoint &local, const QPoint &globalPos);
    void formMouseMove(const QPoint &punkt);
    // A drag of a block, a selection frame or the rubber band follows the
    // mouse at pos (view pixels), and the view scrolls near its edge.
    void zugFolgen(const QPoint &pos);
    void randPruefen(const QPoint &pos);
    void startDrag(TKomponente *k);
    void formDragOver(const QPoint &punkt);
    // A rectangle of the diagram in view pixels, and its repaint.
    QRect ansicht(const QRect &diagramm) const;
    void updateDiagramm(const QRect &diagramm);
    void endDrag();
    // The scroll area the canvas lies in, if any.
    QScrollArea *scrollArea() const;
    // Scrolls the selected blocks into sight.
    void auswahlZeigen();
    void beobachten(TKomponente *k);
    void scheduleExtents();
    void updateExtents();
    KomponentenZeichner::Zustand zustand(const TKomponente &k) const;

    DiagrammDokument &m_dokument;
    DiagrammInteraktion &m_interaktion;
    QLine m_gummiband;
    QPointer<TKomponente> m_pressed;  // left press that may start a drag
    QPoint m_pressPos; // view pixels
    bool m_pressOnBackground = false;
    bool m_pressControl = false;
    int m_wheelRest = 0; // wheel turn not yet taken as a zoom step
    QSize m_extents;
    Randscrollen *m_randscrollen = nullptr; // made with the first drag near an edge
    QPoint m_randMaus;                      // the mouse in the viewport
    QSize m_zugPlatz; // room beyond the blocks a block drag scrolled into (view pixels)
    bool m_extentsPending = false;
    DiagrammZeichner m_zeichner;
};
