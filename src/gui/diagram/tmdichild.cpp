/*
 * Builds a document window around a DiagrammDokument it owns: a scroll area holding the diagram
 * canvas and, when the model has a memo, a code editor with a find bar placed over it. The scroll
 * bar values are mirrored into m_scrollDiagramm in unzoomed diagram pixels, so zooming and saving
 * keep the position. Typed memo text reaches the model 250 ms after the last key or when
 * memoUebernehmen is called, and m_memoLaden and m_memoSchreiben keep widget and model from
 * echoing each other. ausDokumentUebernehmen after reading and inDokumentUebernehmen before
 * writing move geometry, scroll position and memo text between widgets and model.
 */
#include "gui/diagram/tmdichild.h"

#include "gui/common/fenstertitel.h"

#include "core/diagram/diagrammdokument.h"
#include "core/diagram/diagrammexport.h"
#include "core/diagram/diagramminteraktion.h"
#include "core/diagram/diagrammzeichner.h"
#include "core/diagram/textmemo.h"
#include "core/diagram/tkomponente.h"
#include "core/diagram/zoomstufen.h"
#include "core/text/textfile.h"
#include "gui/common/askuser.h"
#include "gui/diagram/diagrammflaeche.h"
#include "gui/diagram/fensterspeicher.h"
#include "gui/text/codeeditor.h"
#include "gui/text/suchleiste.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QtMath>

namespace {

// The memo's scroll bars are either always shown or never, not shown as needed.
Qt::ScrollBarPolicy policy(bool on)
{
    return on ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
}

} // namespace

TMDIChild::TMDIChild(AskUser &ask, Fensterspeicher &speicher, QMenu *komponentenMenue, QWidget *parent)
    : QWidget(parent), m_ask(ask), m_speicher(speicher), m_komponentenMenue(komponentenMenue),
      m_dokument(std::make_unique<DiagrammDokument>())
{
    // Closing deletes the widget and with it the document it owns; closeEvent decides first
    // whether the close goes ahead.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(m_dokument->name());
    titelZeigen(m_dokument->caption());
    // The title's changed mark follows the document.
    setWindowModified(m_dokument->geaendert());
    connect(m_dokument.get(), &DiagrammDokument::geaendertChanged, this, &QWidget::setWindowModified);
    m_interaktion = new DiagrammInteraktion(*m_dokument, this);
    // Single-shot and restarted by every keystroke in memoTextGeaendert, so it fires 250 ms after
    // the last one rather than every 250 ms.
    m_memoUebernahme.setSingleShot(true);
    m_memoUebernahme.setInterval(250);
    connect(&m_memoUebernahme, &QTimer::timeout, this, &TMDIChild::memoUebernehmen);
    // The title shows the document's file.
    connect(m_dokument.get(), &DiagrammDokument::pfadGeaendert, this, [this](const QString &pfad) {
        // An empty path leaves the title as it is.
        if (!pfad.isEmpty())
            setTitel(pfad);
    });

    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_canvas = new DiagrammFlaeche(*m_dokument, *m_interaktion);
    m_scroll->setWidget(m_canvas);
    connect(m_canvas, &DiagrammFlaeche::nachVorneGewuenscht, this, &TMDIChild::nachVorne);
    connect(m_canvas, &DiagrammFlaeche::komponenteGedrueckt, this, &TMDIChild::komponenteGedrueckt);
    connect(m_canvas, &DiagrammFlaeche::komponentenmenueGewuenscht, this, [this](const QPoint &globalPos) {
        if (m_komponentenMenue)
            m_komponentenMenue->popup(globalPos);
    });
    connect(m_canvas, &DiagrammFlaeche::zoomGewuenscht, this,
            [this](int prozent, const QPoint &anker) { zoomen(prozent, anker); });
    // With tracking on, valueChanged also arrives during a drag, so m_scrollDiagramm is current at
    // every step.
    m_scroll->horizontalScrollBar()->setTracking(true);
    m_scroll->verticalScrollBar()->setTracking(true);
    // The scroll position in diagram pixels follows the user's scrolling, so
    // that zooming back and forth and saving keep it exactly.
    connect(m_scroll->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int wert) {
        // Divides by the zoom factor: at 150 %, a bar value of 300 gives diagram coordinate 200.
        if (!m_zoomt)
            m_scrollDiagramm.setX(wert / (m_interaktion->zoom() / 100.0));
    });
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int wert) {
        if (!m_zoomt)
            m_scrollDiagramm.setY(wert / (m_interaktion->zoom() / 100.0));
    });
    // Focus given to the window goes on to the canvas, so keys reach the diagram.
    setFocusProxy(m_canvas);

    connect(m_dokument.get(), &DiagrammDokument::memoChanged, this, &TMDIChild::memoAbgleichen);
    memoAbgleichen();
}

TMDIChild::~TMDIChild()
{
    // The views go before the model they show.
    delete m_memo;
    delete m_scroll;
    delete m_interaktion;
}

QMdiSubWindow *TMDIChild::subWindow() const
{
    return qobject_cast<QMdiSubWindow *>(parentWidget());
}

QLine TMDIChild::gummiband() const
{
    return m_canvas->gummiband();
}

bool TMDIChild::unbenannt() const
{
    return m_dokument->unbenannt();
}

bool TMDIChild::geaendert() const
{
    return m_dokument->geaendert();
}

bool TMDIChild::speichernAbgebrochen() const
{
    return m_dokument->speichernAbgebrochen();
}

QString TMDIChild::aktuelleKomponente() const
{
    return m_interaktion->aktuelleKomponente();
}

void TMDIChild::setTitel(const QString &title)
{
    m_dokument->setCaption(title);
    titelZeigen(title);
}

void TMDIChild::titelZeigen(const QString &title)
{
    m_titel = title;
    setWindowTitle(titelMitMarke(title));
}

void TMDIChild::nachVorne()
{
    QMdiSubWindow *sub = subWindow();
    if (sub && sub->mdiArea() && sub->mdiArea()->currentSubWindow() != sub)
        sub->mdiArea()->setActiveSubWindow(sub);
}

void TMDIChild::neuZeichnen()
{
    m_canvas->inhaltGeaendert();
}

void TMDIChild::zoomen(int prozent, std::optional<QPoint> anker)
{
    QScrollBar *h = m_scroll->horizontalScrollBar();
    QScrollBar *v = m_scroll->verticalScrollBar();
    // The menu keeps the remembered top-left corner; the wheel the diagram
    // point shown under the mouse.
    QPointF ziel = m_scrollDiagramm;
    const double vorher = m_interaktion->zoom() / 100.0;
    // The diagram point under the anchor: at zoom 200, scroll (100, 40) and anchor (50, 60), it is
    // (150, 100) / 2 = (75, 50).
    const QPointF punkt = anker ? (QPointF(h->value(), v->value()) + QPointF(*anker)) / vorher : QPointF();
    // Set while the bars move, so the valueChanged handlers don't overwrite m_scrollDiagramm with
    // clamped or rounded values.
    m_zoomt = true;
    m_interaktion->setZoom(prozent);
    // Read back after setting, so the positions use the zoom the interaction actually holds.
    const double jetzt = m_interaktion->zoom() / 100.0;
    if (anker) {
        // Solved so that punkt stays under the anchor: at a new zoom of 100 the example gives (75,
        // 50) - (50, 60) = (25, -10), clamped to (25, 0) because the canvas starts at the origin.
        ziel = punkt - QPointF(*anker) / jetzt;
        ziel = QPointF(qMax(0.0, ziel.x()), qMax(0.0, ziel.y()));
    }
    h->setValue(qRound(ziel.x() * jetzt));
    v->setValue(qRound(ziel.y() * jetzt));
    m_zoomt = false;
    // Kept even where a scroll bar cannot go so far (the diagram fits), so
    // that zooming back returns there and the file keeps it.
    m_scrollDiagramm = ziel;
}

void TMDIChild::einpassen()
{
    // The canvas starts at the diagram's origin: a margin left or above the
    // first block goes no further than that.
    QRect bereich = DiagrammZeichner::umriss(*m_dokument);
    // An empty diagram still gets a one-pixel area, so the fit works on a nonzero size.
    if (bereich.isEmpty())
        bereich = QRect(0, 0, 1, 1);
    bereich.adjust(-Diagrammexport::Rand, -Diagrammexport::Rand, Diagrammexport::Rand, Diagrammexport::Rand);
    bereich.setTopLeft(QPoint(std::max(0, bereich.left()), std::max(0, bereich.top())));
    // The scroll bars take room where the canvas from the origin stays wider
    // or higher than the view: then the view is smaller by them.
    QSize sicht = m_scroll->maximumViewportSize();
    // This first fit against the whole viewport only decides which scroll bars will show; the zoom
    // is fitted again in the smaller view.
    int prozent = Zoomstufen::einpassen(sicht, bereich.size());
    // The canvas runs from the origin to the area's far edge, so its zoomed size uses right + 1
    // and bottom + 1; a canvas wider than the view brings a horizontal bar, which costs height.
    const QSize flaeche = QSize(bereich.right() + 1, bereich.bottom() + 1) * (prozent / 100.0);
    if (flaeche.width() > sicht.width())
        sicht.rheight() -= m_scroll->horizontalScrollBar()->sizeHint().height();
    if (flaeche.height() > sicht.height())
        sicht.rwidth() -= m_scroll->verticalScrollBar()->sizeHint().width();
    prozent = Zoomstufen::einpassen(sicht, bereich.size());
    // zoomen without an anchor scrolls to m_scrollDiagramm, so setting it first puts the area's
    // top-left corner in view.
    m_scrollDiagramm = bereich.topLeft();
    zoomen(prozent);
}

QPoint TMDIChild::sichtbareEcke() const
{
    // The bar values are taken back through the inverse of the view's transformation into diagram
    // coordinates.
    const QPointF ecke = m_interaktion->transformation().inverted().map(
        QPointF(m_scroll->horizontalScrollBar()->value(), m_scroll->verticalScrollBar()->value()));
    // A hair below a whole pixel is that pixel (the zoom's quotients).
    constexpr double toleranz = 1e-6;
    // E.g. 1.9999999997 gives 2 and 2.3 gives 3.
    return QPoint(qCeil(ecke.x() - toleranz), qCeil(ecke.y() - toleranz));
}

bool TMDIChild::zeigtDiagramm() const
{
    return !m_dokument->istText();
}

bool TMDIChild::FormCloseQuery()
{
    if (!m_dokument->geaendert())
        return true;
    const AskUser::Answer answer = m_ask.askYesNoCancel(
        this, QStringLiteral("Bestätigung"), QStringLiteral("Änderungen in %1 speichern?").arg(titel()));
    switch (answer) {
    case AskUser::Answer::Yes:
        // A failed or cancelled save keeps the window open.
        return m_speicher.fensterSpeichern(*this) && !m_dokument->speichernAbgebrochen();
    case AskUser::Answer::No:
        return true;
    default:
        // Cancel, and any other answer, keeps the window open.
        return false;
    }
}

void TMDIChild::closeEvent(QCloseEvent *event)
{
    if (FormCloseQuery())
        event->accept();
    else
        event->ignore();
}

void TMDIChild::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The scroll area is sized by hand, without a layout; memoLayout then places the memo and find
    // bar over it.
    m_scroll->setGeometry(rect());
    memoLayout();
    neuZeichnen();
}

void TMDIChild::VerbindungTrennen()
{
    m_interaktion->verbindungTrennen();
    neuZeichnen();
}

const QString TMDIChild::NochVerbunden =
    QStringLiteral("Komponente ist noch verbunden; Bitte vorher alle Verbindungen Trennen");

void TMDIChild::KomponenteLoeschen()
{
    if (m_interaktion->komponenteLoeschen() == DiagrammDokument::Loeschergebnis::NochVerbunden)
        m_ask.showWarning(this, NochVerbunden, QStringLiteral("Warnung"));
    neuZeichnen();
}

void TMDIChild::AuswahlLoeschen()
{
    const QList<TKomponente *> auswahl = m_interaktion->ausgewaehlte();
    if (auswahl.isEmpty())
        return;
    // One call for the whole selection with the label Löschen; only a NochVerbunden result warns.
    if (m_dokument->gruppeLoeschen(auswahl, QStringLiteral("Löschen"))
        == DiagrammDokument::Loeschergebnis::NochVerbunden)
        m_ask.showWarning(this, NochVerbunden, QStringLiteral("Warnung"));
    neuZeichnen();
}

void TMDIChild::AllesAuswaehlen()
{
    m_interaktion->auswaehlen(m_dokument->komponenten());
    neuZeichnen();
}

// --- the text memo ---------------------------------------------------------

void TMDIChild::memoAbgleichen()
{
    TextMemo *model = m_dokument->memo();
    // Without a memo in the model both widgets go, and their QPointers then read null, which
    // memoLayout and the accessors rely on.
    if (!model) {
        delete m_memo;
        delete m_suchleiste;
        return;
    }
    // !m_memo also covers an editor deleted elsewhere, since the QPointer clears itself.
    if (model != m_memoModel || !m_memo) {
        // A new or replaced memo in the model: a new widget shows it.
        delete m_memo;
        m_memoModel = model;
        // The find bar is built on one editor, so it is rebuilt along with it.
        delete m_suchleiste;
        m_memo = new CodeEditor(this);
        m_suchleiste = new Suchleiste(*m_memo, this);
        connect(m_suchleiste, &Suchleiste::sichtbarkeitGeaendert, this, &TMDIChild::memoLayout);
        connect(m_memo, &QPlainTextEdit::textChanged, this, &TMDIChild::memoTextGeaendert);
        // The model's own changes come back here; the branch below reloads the text unless this
        // widget is the one writing.
        connect(model, &TextMemo::changed, this, &TMDIChild::memoAbgleichen);
        memoTextLaden(model->lines());
    } else if (!m_memoSchreiben && memoZeilen() != model->lines()) {
        memoTextLaden(model->lines());
    }
    m_memo->setObjectName(model->name());
    // Any other value turns both bars off.
    const QString bars = model->scrollBars();
    m_memo->setHorizontalScrollBarPolicy(
        policy(bars == QLatin1String("ssBoth") || bars == QLatin1String("ssHorizontal")));
    m_memo->setVerticalScrollBarPolicy(policy(bars == QLatin1String("ssBoth") || bars == QLatin1String("ssVertical")));
    memoLayout();
}

void TMDIChild::memoLayout()
{
    TextMemo *model = m_dokument->memo();
    if (!m_memo || !model)
        return;
    // Client alignment fills the window; otherwise the model's stored rectangle is used.
    QRect bereich = model->align() == TextMemo::Align::Client
                        ? rect()
                        : QRect(model->left(), model->top(), model->width(), model->height());
    // The find bar, while shown, takes the memo's bottom.
    if (m_suchleiste && !m_suchleiste->isHidden() && model->visible()) {
        // Capped at the area's height, so the bar never reaches above the memo's area.
        const int hoehe = std::min(m_suchleiste->sizeHint().height(), bereich.height());
        m_suchleiste->setGeometry(bereich.left(), bereich.bottom() + 1 - hoehe, bereich.width(), hoehe);
        m_suchleiste->raise();
        // The memo ends just above the bar: with bottom 99 and a height of 20 the bar spans rows
        // 80 to 99 and the memo's bottom becomes 79.
        bereich.setBottom(bereich.bottom() - hoehe);
    }
    m_memo->setGeometry(bereich);
    m_memo->setVisible(model->visible());
    // Raised above the scroll area, a sibling created earlier; the find bar is raised after it to
    // stay on top.
    if (model->visible())
        m_memo->raise();
    if (m_suchleiste && !m_suchleiste->isHidden())
        m_suchleiste->raise();
}

QStringList TMDIChild::memoZeilen() const
{
    return m_memo ? splitTextLines(m_memo->toPlainText()) : QStringList();
}

void TMDIChild::memoTextLaden(const QStringList &lines)
{
    if (!m_memo)
        return;
    // The memo shows each line followed by a line end, so that the text of a
    // file and its lines map one to one.
    QString text;
    for (const QString &line : lines)
        text += line + QLatin1Char('\n');
    // m_memoLaden keeps memoTextGeaendert from treating the loaded text as typing.
    m_memoLaden = true;
    m_memo->setPlainText(text);
    m_memoLaden = false;
    // Loaded text replaces any pending typed text, so the timer must not copy that later.
    m_memoAusstehend = false;
    m_memoUebernahme.stop();
    // The model takes the lines shown when they differ from its own; m_memoSchreiben keeps
    // memoAbgleichen from reloading them in response.
    if (TextMemo *model = m_dokument->memo(); model && model->lines() != lines) {
        m_memoSchreiben = true;
        model->setLines(lines);
        m_memoSchreiben = false;
    }
}

void TMDIChild::memoTextGeaendert()
{
    if (m_memoLaden)
        return;
    TextMemo *model = m_dokument->memo();
    if (!model)
        return;
    // Copying the whole text into the model costs time in proportion to the
    // file; per key press that would make typing in a long file sluggish. The
    // model follows once typing pauses, and at once when someone reads it
    // (memoUebernehmen).
    m_memoAusstehend = true;
    m_memoUebernahme.start();
    // Memo1Change, while the change handler is attached.
    if (!model->onChange().isEmpty())
        m_dokument->setGeaendert(true);
}

void TMDIChild::memoUebernehmen()
{
    // Stopped first, so a direct call before a save or a translation is not repeated when the
    // timer fires later.
    m_memoUebernahme.stop();
    // Nothing typed since the last copy leaves the model alone.
    if (!m_memoAusstehend)
        return;
    m_memoAusstehend = false;
    if (TextMemo *model = m_dokument->memo(); model && m_memo) {
        // Keeps the TextMemo::changed callback into memoAbgleichen from reloading the widget's own
        // text.
        m_memoSchreiben = true;
        model->setLines(memoZeilen());
        m_memoSchreiben = false;
    }
}

// --- window properties -----------------------------------------------------

void TMDIChild::ausDokumentUebernehmen()
{
    const FensterEigenschaften &f = m_dokument->fenster();
    titelZeigen(f.caption);
    setObjectName(m_dokument->name());
    if (QMdiSubWindow *sub = subWindow()) {
        // The normal rectangle is set before any maximizing or minimizing.
        sub->setGeometry(f.left, f.top, f.width, f.height);
        if (f.windowState == FensterEigenschaften::WindowState::Maximized)
            sub->showMaximized();
        else if (f.windowState == FensterEigenschaften::WindowState::Minimized)
            sub->showMinimized();
    }
    memoAbgleichen();
    // A stored position of (0, 0) needs no later step, since the bars start there.
    m_scrollAusstehend = f.horzScrollBar.position != 0 || f.vertScrollBar.position != 0;
    // The canvas may not have its final size yet, so the bars' ranges can be too short; the
    // position is applied once a range change lets it fit.
    m_canvas->inhaltGeaendert();
    if (m_scrollAusstehend) {
        // UniqueConnection keeps a second read from adding a duplicate connection.
        connect(m_scroll->horizontalScrollBar(), &QScrollBar::rangeChanged, this, &TMDIChild::scrollPositionAnwenden,
                Qt::UniqueConnection);
        connect(m_scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this, &TMDIChild::scrollPositionAnwenden,
                Qt::UniqueConnection);
    }
}

void TMDIChild::scrollPositionAnwenden()
{
    // The connections stay; once the position is applied, later range changes end here.
    if (!m_scrollAusstehend)
        return;
    // The file keeps the scroll position in diagram pixels.
    const FensterEigenschaften &f = m_dokument->fenster();
    const double zoom = m_interaktion->zoom() / 100.0;
    // A stored 200 at 150 % gives a bar value of 300.
    const int x = qRound(f.horzScrollBar.position * zoom);
    const int y = qRound(f.vertScrollBar.position * zoom);
    QScrollBar *h = m_scroll->horizontalScrollBar();
    QScrollBar *v = m_scroll->verticalScrollBar();
    // Both values must fit at once, or neither is set and the next range change tries again.
    if (h->maximum() >= x && v->maximum() >= y) {
        h->setValue(x);
        v->setValue(y);
        // Taken from the file rather than from the bars, so no rounding enters.
        m_scrollDiagramm = QPointF(f.horzScrollBar.position, f.vertScrollBar.position);
        m_scrollAusstehend = false;
    }
}

void TMDIChild::inDokumentUebernehmen()
{
    // Copied from the model first, so fields this window does not set keep their values.
    FensterEigenschaften f = m_dokument->fenster();
    f.caption = titel();
    f.tag = m_interaktion->tag();
    if (QMdiSubWindow *sub = subWindow()) {
        // Only a normal window records its rectangle; a maximized or minimized one keeps the last
        // normal rectangle from the model.
        if (sub->isMaximized()) {
            f.windowState = FensterEigenschaften::WindowState::Maximized;
        } else if (sub->isMinimized()) {
            f.windowState = FensterEigenschaften::WindowState::Minimized;
        } else {
            f.windowState = FensterEigenschaften::WindowState::Normal;
            const QRect g = sub->geometry();
            f.left = g.left();
            f.top = g.top();
            f.width = g.width();
            f.height = g.height();
        }
    }
    // A file position not yet applied is kept as read instead of being replaced by the bars'
    // current values.
    if (!m_scrollAusstehend) {
        // In diagram pixels, whatever the view's zoom.
        f.horzScrollBar.position = qRound(m_scrollDiagramm.x());
        f.vertScrollBar.position = qRound(m_scrollDiagramm.y());
    }
    m_dokument->setFenster(f);
    // Marked pending so the memo text is copied even when the timer already ran, and the model is
    // current before writing.
    m_memoAusstehend = true;
    memoUebernehmen();
}
