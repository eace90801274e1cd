/*
 * Connects the five find and go-to-line actions to the find bar of the active document window and
 * keeps their enabled state current. The constructor connects each action once to a lambda that
 * looks up the text window at trigger time, so the actions need no reconnecting when windows
 * change. binden follows the active window: it drops its previous connections, listens for that
 * document's memo being replaced and for the memo's changes, and each of these runs aktualisieren
 * to recompute the enabled flags.
 */
#include "gui/diagram/textbefehle.h"

#include "core/diagram/diagrammdokument.h"
#include "core/diagram/textmemo.h"
#include "gui/diagram/dokumentbefehle.h"
#include "gui/diagram/tmdichild.h"
#include "gui/text/suchleiste.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>

TextBefehle::TextBefehle(DokumentBefehle &dokumente, const Aktionen &aktionen, QObject *parent)
    : QObject(parent), m_dokumente(dokumente), m_aktionen(aktionen)
{
    const auto ausfuehren = [this](QAction *aktion, auto befehl) {
        connect(aktion, &QAction::triggered, this, [this, befehl] {
            // Looked up at each trigger rather than captured, so a press while a diagram or no
            // window is active does nothing.
            if (TMDIChild *fenster = textfenster())
                (fenster->suchleiste()->*befehl)();
        });
    };
    ausfuehren(m_aktionen.suchen, &Suchleiste::suchenZeigen);
    ausfuehren(m_aktionen.ersetzen, &Suchleiste::ersetzenZeigen);
    ausfuehren(m_aktionen.weiterSuchen, &Suchleiste::weiterSuchen);
    ausfuehren(m_aktionen.rueckwaertsSuchen, &Suchleiste::rueckwaertsSuchen);
    ausfuehren(m_aktionen.geheZuZeile, &Suchleiste::zeileZeigen);
    if (QMdiArea *area = dokumente.mdiArea())
        connect(area, &QMdiArea::subWindowActivated, this, &TextBefehle::binden);
    binden();
}

TMDIChild *TextBefehle::textfenster() const
{
    TMDIChild *fenster = m_dokumente.aktivesDokument();
    return fenster && !fenster->zeigtDiagramm() && fenster->suchleiste() ? fenster : nullptr;
}

void TextBefehle::binden()
{
    // Old connections go first, so after a switch between windows no signal of the previous
    // document calls back here.
    for (const QMetaObject::Connection &c : std::as_const(m_verbindungen))
        disconnect(c);
    m_verbindungen.clear();
    m_fenster = m_dokumente.aktivesDokument();
    if (m_fenster) {
        // A text shown or replaced (a new window saved as BASIC text).
        m_verbindungen << connect(&m_fenster->dokument(), &DiagrammDokument::memoChanged, this, &TextBefehle::binden);
        if (TextMemo *memo = m_fenster->dokument().memo())
            m_verbindungen << connect(memo, &TextMemo::changed, this, &TextBefehle::aktualisieren);
    }
    aktualisieren();
}

void TextBefehle::aktualisieren()
{
    const bool text = textfenster() != nullptr;
    for (QAction *aktion : {m_aktionen.ersetzen, m_aktionen.geheZuZeile})
        aktion->setEnabled(text);
    // Elsewhere "Suchen...", "Weitersuchen" and "Rückwärts suchen" find blocks
    // (Blocksuchfenster).
    for (QAction *aktion : {m_aktionen.suchen, m_aktionen.weiterSuchen, m_aktionen.rueckwaertsSuchen})
        aktion->setEnabled(true);
}
