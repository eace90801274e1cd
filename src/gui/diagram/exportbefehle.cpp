/*
 * Exports and prints the active diagram window, and applies the order display setting to every
 * document window. Exportieren and Drucken both start at diagrammfenster, which refuses text
 * documents with a message. Both then build a renderer through zeichnerFuer that carries only the
 * window's order setting, so the view's selection never reaches the file or the page. The order
 * action's checked state is pushed to all windows on each toggle and on each window activation. A
 * QzError from the export layer is shown as a message and makes the command return false.
 */
#include "gui/diagram/exportbefehle.h"

#include "core/diagram/diagrammdokument.h"
#include "core/diagram/diagrammexport.h"
#include "core/diagram/diagrammzeichner.h"
#include "core/text/qzerror.h"
#include "gui/common/askuser.h"
#include "gui/common/druckdialog.h"
#include "gui/diagram/diagrammflaeche.h"
#include "gui/diagram/dokumentbefehle.h"
#include "gui/diagram/tmdichild.h"

#include <QAction>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

// The window's renderer without the view's selection.
DiagrammZeichner zeichnerFuer(const TMDIChild &fenster)
{
    DiagrammZeichner zeichner;
    // Only the order is copied over, so the fresh renderer starts without the view's selection.
    zeichner.setReihenfolge(fenster.canvas()->zeichner().reihenfolge());
    return zeichner;
}

} // namespace

ExportBefehle::ExportBefehle(DokumentBefehle &dokumente, AskUser &ask, Druckdialog *drucker, QAction *reihenfolge,
                             QObject *parent)
    : QObject(parent), m_dokumente(dokumente), m_ask(ask), m_drucker(drucker), m_reihenfolge(reihenfolge)
{
    // Made checkable here so that isChecked in reihenfolgeAnwenden follows the toggle state.
    m_reihenfolge->setCheckable(true);
    connect(m_reihenfolge, &QAction::toggled, this, &ExportBefehle::reihenfolgeAnwenden);
    // Activation reapplies the state too, so a window opened after the last toggle gets it once it
    // becomes active.
    connect(m_dokumente.mdiArea(), &QMdiArea::subWindowActivated, this, &ExportBefehle::reihenfolgeAnwenden);
}

void ExportBefehle::reihenfolgeAnwenden()
{
    // Sets every window, not only the active one, so all windows stay in step with the action.
    for (TMDIChild *fenster : m_dokumente.dokumente())
        fenster->canvas()->setReihenfolgeZeigen(m_reihenfolge->isChecked());
}

TMDIChild *ExportBefehle::diagrammfenster()
{
    TMDIChild *fenster = m_dokumente.aktivesDokument();
    // A text document has no diagram to export or print, so it falls through to the message.
    if (fenster && !fenster->dokument().istText())
        return fenster;
    m_ask.showMessage(m_dokumente.mdiArea(), QString::fromUtf8("Es ist kein Diagrammfenster aktiv."));
    return nullptr;
}

bool ExportBefehle::Exportieren()
{
    TMDIChild *fenster = diagrammfenster();
    if (!fenster)
        return false;
    const DiagrammDokument &dokument = fenster->dokument();
    AskUser &ask = m_ask;
    const QFileInfo info(dokument.pfad());
    AskUser::FileRequest anfrage;
    anfrage.caption = QStringLiteral("Diagramm exportieren");
    // An unnamed document has no path, so the dialog's own default directory is used.
    anfrage.directory = dokument.pfad().isEmpty() ? QString() : info.absolutePath();
    // Example: a document at C:/x/motor.qz1 proposes motor.png in C:/x, while an unnamed one
    // proposes its title plus ".png".
    anfrage.fileName = (dokument.pfad().isEmpty() ? fenster->titel() : info.completeBaseName())
        + QStringLiteral(".png");
    anfrage.filters = {QStringLiteral("PNG-Bild (*.png)|*.png"), QStringLiteral("SVG-Grafik (*.svg)|*.svg"),
                       QStringLiteral("PDF-Dokument (*.pdf)|*.pdf")};
    anfrage.defaultSuffix = QStringLiteral("png");
    const QString pfad = ask.saveFileName(fenster, anfrage);
    // An empty name means the dialog was cancelled, so nothing is written.
    if (pfad.isEmpty())
        return false;
    try {
        DiagrammZeichner zeichner = zeichnerFuer(*fenster);
        Diagrammexport::exportieren(dokument, zeichner, pfad);
    } catch (const QzError &fehler) {
        ask.showMessage(fenster, fehler.message());
        return false;
    }
    return true;
}

bool ExportBefehle::Drucken()
{
    TMDIChild *fenster = diagrammfenster();
    if (!fenster)
        return false;
    DiagrammZeichner zeichner = zeichnerFuer(*fenster);
    const DiagrammDokument &dokument = fenster->dokument();
    // The job is named after the file alone: print dialogs derive their
    // default output file (print to PDF) from it.
    const QString titel = QFileInfo(fenster->titel()).fileName();
    try {
        Diagrammexport::bereich(dokument); // a diagram that reaches too far is refused before the dialog
        // A null drucker gives false without any dialog. The callback captures dokument and
        // zeichner by reference, so it may only be called before Drucken returns.
        return m_drucker
            && m_drucker->drucken(fenster, titel, dokument.pfad(), [&](QPainter &painter, const QRectF &seite) {
                   // Each page is painted through this callback, with the page rectangle that the
                   // dialog passes in.
                   Diagrammexport::aufSeiteZeichnen(painter, seite, dokument, zeichner);
               });
    } catch (const QzError &fehler) {
        m_ask.showMessage(fenster, fehler.message());
        return false;
    }
}
