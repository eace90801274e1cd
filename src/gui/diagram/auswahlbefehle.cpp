/*
 * Connects the Delete and Select All actions either to the text field that has the focus or to the
 * active diagram window, and keeps both actions enabled or disabled to match. The enabled state is
 * worked out again on every focus change and on every interaction or memo change of the active
 * window. binden moves those per-window connections to whichever window the MDI area activates,
 * and runs again once that window is destroyed.
 */
#include "gui/diagram/auswahlbefehle.h"

#include "core/diagram/diagrammdokument.h"
#include "core/diagram/diagramminteraktion.h"
#include "gui/common/textfield.h"
#include "gui/diagram/dokumentbefehle.h"
#include "gui/diagram/tmdichild.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

// The menu commands on a focused text field do what its keys do there; false
// when the focus is on no text field.
template <typename Fn>
bool imTextfeld(Fn fn)
{
    // When no widget has the focus, the pointer is null, no cast matches, and the result is false.
    return withTextField(QApplication::focusWidget(), fn);
}

void zeichenLoeschen(QLineEdit *line)
{
    line->del();
}

// Plain and rich text edits share this body. QTextCursor::deleteChar removes the selection, or
// else the character after the cursor, as the Delete key does; the cursor is then set back so the
// edit shows the change.
template <typename TextEdit>
void zeichenLoeschen(TextEdit *edit)
{
    if (edit->isReadOnly())
        return;
    QTextCursor cursor = edit->textCursor();
    cursor.deleteChar();
    edit->setTextCursor(cursor);
}

} // namespace

AuswahlBefehle::AuswahlBefehle(DokumentBefehle &dokumente, QAction &loeschen, QAction &allesAuswaehlen,
                               QObject *parent)
    : QObject(parent), m_dokumente(dokumente), m_loeschen(loeschen), m_allesAuswaehlen(allesAuswaehlen)
{
    connect(&m_loeschen, &QAction::triggered, this, [this] {
        if (imTextfeld([](auto *feld) { zeichenLoeschen(feld); }))
            return;
        if (TMDIChild *fenster = diagrammfenster())
            fenster->AuswahlLoeschen();
    });
    connect(&m_allesAuswaehlen, &QAction::triggered, this, [this] {
        if (imTextfeld([](auto *feld) { feld->selectAll(); }))
            return;
        if (TMDIChild *fenster = diagrammfenster())
            fenster->AllesAuswaehlen();
    });
    connect(qApp, &QApplication::focusChanged, this, &AuswahlBefehle::aktualisieren);
    if (QMdiArea *area = dokumente.mdiArea())
        connect(area, &QMdiArea::subWindowActivated, this, &AuswahlBefehle::binden);
    // The first binding runs at once, for a window that is already active.
    binden();
}

TMDIChild *AuswahlBefehle::diagrammfenster() const
{
    TMDIChild *fenster = m_dokumente.aktivesDokument();
    return fenster && fenster->zeigtDiagramm() ? fenster : nullptr;
}

void AuswahlBefehle::binden()
{
    for (const QMetaObject::Connection &c : std::as_const(m_verbindungen))
        disconnect(c);
    m_verbindungen.clear();
    if (TMDIChild *fenster = m_dokumente.aktivesDokument()) {
        const auto melden = [this] { aktualisieren(); };
        m_verbindungen << connect(&fenster->interaktion(), &DiagrammInteraktion::zustandGeaendert, this, melden);
        m_verbindungen << connect(&fenster->dokument(), &DiagrammDokument::memoChanged, this, melden);
        // Queued, so the rebinding runs after the destruction has finished rather than inside it.
        m_verbindungen << connect(fenster, &QObject::destroyed, this, &AuswahlBefehle::binden, Qt::QueuedConnection);
    }
    aktualisieren();
}

void AuswahlBefehle::aktualisieren()
{
    const TMDIChild *fenster = diagrammfenster();
    // An empty callback only asks whether the focus is on a text field.
    const bool textfeld = imTextfeld([](auto *) {});
    m_allesAuswaehlen.setEnabled(textfeld || fenster);
    m_loeschen.setEnabled(textfeld || (fenster && !fenster->interaktion().ausgewaehlte().isEmpty()));
}
