#pragma once

#include "core/diagram/diagrammdokument.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QSet>
#include <QRect>
#include <QString>
#include <QTransform>

class TKomponente;

// What one view of a diagram shows but the document does not store: the
// selection, the active input, the pending wire source, the drag, the Ctrl
// state, the current component (AktuelleKomponente), the selection frame and
// the zoom. The view converts every mouse position with zuDiagramm() and hands
// the events on in diagram coordinates; the interaction changes the document
// only through the document's operations.
class DiagrammInteraktion : public QObject
{
    Q_OBJECT
public:
    explicit DiagrammInteraktion(DiagrammDokument &dokument, QObject *parent = nullptr);

    DiagrammDokument &dokument() const { return m_dok; }

    // Press on a component at (x, y) relative to it: the grip point, Geaendert,
    // AktuelleKomponente, the control toggle, the output strip as wire source,
    // the input strip (hit test and, with a pending source, the connection,
    // which deselects all), deselection of the others without control,
    // selection, bring to front.
    void gedrueckt(TKomponente *komponente, int x, int y, bool control);
    // Move over a component: the input under the mouse becomes the active one
    // (none outside the input strip); hinweis() follows.
    void bewegtUeber(TKomponente *komponente, int x, int y);
    // Release over a component or the background: Geaendert.
    void losgelassen();
    // Click on the background: every component deselected.
    void hintergrundGeklickt();
    // Keys over the window: pressed: Strg := control was in the previous key
    // event's modifiers; released: Strg := true. Both remember the modifiers.
    void tasteGedrueckt(Qt::KeyboardModifiers modifiers);
    void tasteLosgelassen(Qt::KeyboardModifiers modifiers);

    // A drag of the pressed component: with Strg the selected components go
    // along, keeping their offsets. All moves of one drag are one undo step.
    void ziehenBeginnt(TKomponente *komponente);
    // The mouse at (x, y) of the window: the dragged component follows it less
    // its grip point.
    void ziehenUeber(int x, int y);
    void ziehenEndet();
    TKomponente *gezogen() const { return m_gezogen; }

    // The arrow keys: moves the selected blocks by schritt, as far as none goes
    // past the left or top edge. Moves of the same selection in a row, with no
    // other step on the undo stack between them, are one undo step (holding
    // an arrow key down is one move). False when nothing moved.
    bool auswahlVerschieben(QPoint schritt);

    // The component menu: "Verbindung trennen" clears the active input of the
    // current component (slot 0 when none is active); false without a current
    // component. "Komponente Loeschen" deletes the current component.
    bool verbindungTrennen();
    DiagrammDokument::Loeschergebnis komponenteLoeschen();

    // The blocks cut or copy act on: the selected ones in owned order, else
    // the current (last pressed) one; empty when there is neither.
    QList<TKomponente *> gruppe() const;
    // Makes exactly these blocks the selection (pasted blocks).
    void auswaehlen(const QList<TKomponente *> &komponenten);

    // The selection frame, dragged on the empty background from `start` (a
    // point of the diagram). A block is taken when it lies wholly inside the
    // frame, as in most diagram editors: that picks a group out of a dense
    // diagram without catching the neighbours the frame only touches. Without
    // control the frame's blocks replace the selection, with control they are
    // added to it. The selection follows the frame while it is dragged.
    void rahmenBeginnt(QPoint start, bool control);
    void rahmenUeber(QPoint punkt);
    void rahmenEndet();
    bool rahmenAktiv() const { return m_rahmenAktiv; }
    // The frame from its start to the mouse, both corners included.
    QRect rahmen() const;

    // The zoom of this view in percent (Zoomstufen, 100 at first). Files and
    // the document keep their pixel coordinates; only the view scales.
    int zoom() const { return m_zoom; }
    void setZoom(int prozent); // kept within the smallest and largest step
    void vergroessern();
    void verkleinern();
    void originalgroesse();
    // Diagram to view: the one transform the view paints through.
    QTransform transformation() const;
    // View to diagram, for every hit test: the diagram pixel under the centre
    // of the view pixel `ansicht`.
    QPoint zuDiagramm(QPoint ansicht) const;
    // The topmost block at a point of the diagram, skipping `ausser`.
    TKomponente *komponenteBei(QPoint punkt, const TKomponente *ausser = nullptr) const;

    // State.
    bool ausgewaehlt(const TKomponente *komponente) const;
    QList<TKomponente *> ausgewaehlte() const; // in owned order
    int aktiverEingang(const TKomponente *komponente) const;
    TKomponente *drahtquelle() const { return m_drahtquelle; }
    // The source's output is shown pressed and the rubber band follows the
    // mouse (a later press on the source's body hides it, the source stays).
    bool gummibandAktiv() const { return m_drahtquelle && m_ausgangGewaehlt; }
    // The index of the pending source in the owned list (the window's Tag), 0
    // when none is pending.
    int tag() const;
    bool strg() const { return m_strg; }
    QPoint griff() const { return m_griff; }
    QString aktuelleKomponente() const;
    void setAktuelleKomponente(const QString &name);
    TKomponente *aktuelle() const { return m_aktuelle; }
    // The tool tip: the active input's description while the mouse is over an
    // input, else the block's description.
    QString hinweis(const TKomponente *komponente) const;

signals:
    // Something drawn changed (selection, active input, wire source, drag).
    void zustandGeaendert();
    // The current component changed or was renamed.
    void aktuelleGeaendert();
    void zoomGeaendert();

private:
    void vergessen(TKomponente *komponente);
    void abwaehlen();

    DiagrammDokument &m_dok;
    // The selection as a set: painting asks for every visible block, and a
    // whole large diagram may be selected. A removed block leaves it
    // (vergessen), so no pointer in it dangles.
    QSet<const TKomponente *> m_auswahl;
    QPointer<TKomponente> m_aktiv; // the component whose input is active
    int m_aktiverEingang = 0;
    QPointer<TKomponente> m_drahtquelle;
    bool m_ausgangGewaehlt = false;
    QPointer<TKomponente> m_aktuelle;
    QString m_aktuelleName; // kept when the name names no component
    QPointer<TKomponente> m_gezogen;
    QHash<TKomponente *, QPoint> m_start;
    QPoint m_griff;
    int m_zug = 0;
    // The last key move: its drag number, selection and the undo stack's
    // index after it; the next key move joins it while all three hold.
    int m_tastenZug = 0;
    QList<TKomponente *> m_tastenAuswahl;
    int m_tastenIndex = -1;
    bool m_strg = false;
    Qt::KeyboardModifiers m_letzteUmschaltung;
    bool m_rahmenAktiv = false;
    QPoint m_rahmenStart;
    QPoint m_rahmenEnde;
    QSet<const TKomponente *> m_rahmenBasis; // kept selected under a control frame
    int m_zoom = 100;
};
