#pragma once

#include "core/diagram/textmemo.h"
#include "gui/text/suchleiste.h"

#include <QLine>
#include <QPlainTextEdit>
#include <QPointF>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <optional>

class AskUser;
class DiagrammFlaeche;
class DiagrammDokument;
class DiagrammInteraktion;
class Fensterspeicher;
class QMdiSubWindow;
class QMenu;
class QScrollArea;


// The document window: one cell diagram (its placed blocks on a scrollable
// canvas) or the text of one BASIC file (the memo "Memo1"). It shows the
// document model it owns and turns the user's clicks and keys into calls on
// it. It lives inside a QMdiSubWindow of the main window's MDI area.
class TMDIChild : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHelpContext = 1000;

    // speicher: saves the window when its close query is answered "Ja";
    // komponentenMenue: "PopupMenu1", shown on a right-click on a block (may
    // be null).
    TMDIChild(AskUser &ask, Fensterspeicher &speicher, QMenu *komponentenMenue, QWidget *parent = nullptr);
    ~TMDIChild() override;

    DiagrammDokument &dokument() { return *m_dokument; }
    const DiagrammDokument &dokument() const { return *m_dokument; }
    // What this view shows of the document beyond it: selection, wire source,
    // drag, current component.
    DiagrammInteraktion &interaktion() const { return *m_interaktion; }
    DiagrammFlaeche *canvas() const { return m_canvas; }
    QScrollArea *scrollArea() const { return m_scroll; }
    QPlainTextEdit *memo() const { return m_memo; } // "Memo1"; null when the window has none
    // The find bar under the memo; null when the window has no memo.
    Suchleiste *suchleiste() const { return m_suchleiste; }
    QMdiSubWindow *subWindow() const;

    // The document flags, kept by the model.
    bool unbenannt() const;
    bool geaendert() const;
    bool speichernAbgebrochen() const;
    QString aktuelleKomponente() const;

    // The window title without its changed mark ("[*]"); the model's Caption
    // follows it.
    QString titel() const { return m_titel; }
    void setTitel(const QString &title);

    // The rubber band last drawn from the pending output to the mouse.
    QLine gummiband() const;

    // Close query: asks whether to save a modified document. True: the window
    // may close.
    bool FormCloseQuery();

    // The component menu commands on this window.
    void VerbindungTrennen();
    void KomponenteLoeschen();
    // The warning shown when a block to delete still feeds another one.
    static const QString NochVerbunden;
    // "&Löschen" (Entf): the selected blocks as one step, refused with the
    // warning when one of them feeds a block that stays.
    void AuswahlLoeschen();
    // "Alles auswählen" (Ctrl+A): every block of the diagram.
    void AllesAuswaehlen();

    // Brings this window to the front of the MDI area.
    void nachVorne();
    // Repaints the whole client area, wires and blocks.
    void neuZeichnen();

    // Sets the view's zoom (percent, see Zoomstufen). With an anchor (a point
    // of the visible area, the mouse) the diagram point shown there stays
    // there; without one the visible area keeps its top-left corner.
    void zoomen(int prozent, std::optional<QPoint> anker = std::nullopt);
    // "Einpassen": the zoom at which all blocks, with a small margin, fit into
    // the visible area, scrolled to show them.
    void einpassen();
    // The diagram pixel at the visible area's top-left corner, rounded up so
    // that a block placed there lies wholly in sight.
    QPoint sichtbareEcke() const;
    // The view shows a diagram (a BASIC text window has no zoom).
    bool zeigtDiagramm() const;

    // After the model was read from a file (completely or up to an error): take
    // its window geometry, scroll position, title and memo into the widgets.
    void ausDokumentUebernehmen();
    // Before writing the model: store the window geometry, scroll position and
    // memo text from the widgets.
    void inDokumentUebernehmen();
    // The memo's text as its lines, and loading lines without raising the
    // change handler.
    QStringList memoZeilen() const;
    // The model's memo takes the text typed since it last did; whoever reads
    // the model (save, translation) calls this first.
    void memoUebernehmen();
    void memoTextLaden(const QStringList &lines);

signals:
    // A press on a block was handled: the properties dialog follows it.
    void komponenteGedrueckt();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void titelZeigen(const QString &title);
    void memoAbgleichen();
    void memoLayout();
    void memoTextGeaendert();
    void scrollPositionAnwenden();

    AskUser &m_ask;
    Fensterspeicher &m_speicher;
    QPointer<QMenu> m_komponentenMenue;
    std::unique_ptr<DiagrammDokument> m_dokument;
    QString m_titel;
    DiagrammInteraktion *m_interaktion = nullptr;
    QScrollArea *m_scroll = nullptr;
    DiagrammFlaeche *m_canvas = nullptr;
    QPointer<QPlainTextEdit> m_memo;
    QPointer<Suchleiste> m_suchleiste;
    QPointer<TextMemo> m_memoModel; // the model memo the widget shows
    bool m_memoLaden = false;       // text set by the program: no change handler
    bool m_memoSchreiben = false;   // the widget is writing its text into the model
    bool m_memoAusstehend = false;  // typed text not yet in the model
    QTimer m_memoUebernahme;        // runs memoUebernehmen once typing pauses
    bool m_scrollAusstehend = false; // stored scroll position not yet applied
    QPointF m_scrollDiagramm; // the visible area's top-left corner in diagram pixels
    bool m_zoomt = false;     // the scroll bars follow a zoom
};
