/*
 * A dialog that stays open beside the windows, finds blocks by a search text in the active diagram
 * or in every cell of the project, lists the hits and steps through them. suchen fills m_treffer
 * and the list. gehZu brings the hit's window to the front, opening the cell's file if needed,
 * then selects the block and scrolls to it. weiter and zurueck wrap around the list. The find,
 * next and previous actions act here only while no text window is active.
 */
#include "gui/diagram/blocksuchfenster.h"

#include "core/diagram/diagrammdokument.h"
#include "core/diagram/diagramminteraktion.h"
#include "core/diagram/diagrammzeichner.h"
#include "core/project/projekt.h"
#include "core/settings/settingsstore.h"
#include "gui/common/askuser.h"
#include "gui/diagram/diagrammflaeche.h"
#include "gui/diagram/dokumentbefehle.h"
#include "gui/diagram/fensterdokumentquelle.h"
#include "gui/diagram/tmdichild.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// One list row: block, field name and matching text, then, for a hit with a cell, the cell's name
// and only the file name of its path.
QString zeile(const Blocksuche::Treffer &t)
{
    QString text = QStringLiteral("%1 \u2013 %2: %3").arg(t.komponente, Blocksuche::feldname(t.feld), t.text);
    if (!t.zelle.isEmpty())
        text += QStringLiteral(" \u2013 Zelle '%1' (%2)").arg(t.zelle, QFileInfo(t.pfad).fileName());
    return text;
}

} // namespace

Blocksuchfenster::Blocksuchfenster(SettingsStore &settings, AskUser &ask, DokumentBefehle &dokumente,
                                   const Projekt &projekt, QAction &suchenAktion, QAction &weiterAktion,
                                   QAction &rueckwaertsAktion, QWidget *parent)
    : QDialog(parent), m_settings(settings), m_ask(ask), m_dokumente(dokumente), m_projekt(projekt)
{
    setObjectName(QStringLiteral("Blocksuchfenster"));
    setWindowTitle(QStringLiteral("Blöcke suchen"));
    setModal(false);
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("Suchtext"));
    m_text->setPlaceholderText(QStringLiteral("Name, Funktion oder Beschreibung"));
    m_bereich = new QComboBox(this);
    m_bereich->addItem(QStringLiteral("Im aktiven Diagramm"));
    m_bereich->addItem(QStringLiteral("In allen Zellen des Projekts"));
    m_liste = new QListWidget(this);
    m_liste->setObjectName(QStringLiteral("Treffer"));
    m_hinweis = new QLabel(this);
    m_hinweis->setWordWrap(true);
    auto *knoepfe = new QDialogButtonBox(this);
    QPushButton *suchenKnopf = knoepfe->addButton(QStringLiteral("&Suchen"), QDialogButtonBox::ActionRole);
    QPushButton *schliessen = knoepfe->addButton(QStringLiteral("Schließen"), QDialogButtonBox::RejectRole);
    // Enter searches in the text field and goes to the hit in the list; no
    // button takes it.
    suchenKnopf->setAutoDefault(false);
    schliessen->setAutoDefault(false);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Suchen &nach:"), m_text);
    form->addRow(QStringLiteral("&Bereich:"), m_bereich);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_liste, 1);
    layout->addWidget(m_hinweis);
    layout->addWidget(knoepfe);
    resize(480, 360);

    connect(suchenKnopf, &QPushButton::clicked, this, &Blocksuchfenster::suchen);
    connect(m_text, &QLineEdit::returnPressed, this, &Blocksuchfenster::suchen);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::hide);
    // itemActivated comes from a double-click and from Enter on a row, so both go to the hit.
    connect(m_liste, &QListWidget::itemActivated, this,
            [this](QListWidgetItem *item) { gehZu(m_liste->row(item)); });
    // In a text window the find bar has both commands.
    connect(&suchenAktion, &QAction::triggered, this, [this] {
        if (!textfensterAktiv())
            zeigen();
    });
    // F3 and Shift+F3 go on from this window as well.
    addAction(&weiterAktion);
    addAction(&rueckwaertsAktion);
    connect(&weiterAktion, &QAction::triggered, this, [this] {
        if (!textfensterAktiv())
            weiter();
    });
    connect(&rueckwaertsAktion, &QAction::triggered, this, [this] {
        if (!textfensterAktiv())
            zurueck();
    });
}

bool Blocksuchfenster::textfensterAktiv() const
{
    const TMDIChild *fenster = m_dokumente.aktivesDokument();
    return fenster && !fenster->zeigtDiagramm();
}

void Blocksuchfenster::setBereich(Bereich bereich)
{
    // Index 1 is the project entry and index 0 the active diagram, in the order the items are
    // added in the constructor; suchen tests the same index.
    m_bereich->setCurrentIndex(bereich == Bereich::Projekt ? 1 : 0);
}

void Blocksuchfenster::zeigen()
{
    // Without a diagram window only the project can be searched.
    if (!m_dokumente.aktivesDokument())
        setBereich(Bereich::Projekt);
    show();
    raise();
    activateWindow();
    m_text->setFocus();
    m_text->selectAll();
}

// Every search starts afresh. Hits, list, current hit and the window searched alone are cleared
// first, so an empty result leaves nothing from before.
void Blocksuchfenster::suchen()
{
    const QString text = m_text->text();
    m_treffer.clear();
    m_liste->clear();
    m_aktuell = -1;
    m_fenster = nullptr;
    QStringList fehler;
    if (m_bereich->currentIndex() == 1) {
        // The project search covers the cells of the project, using the working directory from the
        // settings. Its error texts are appended to the hint, one per line.
        FensterDokumentQuelle quelle(m_dokumente, FensterDokumentQuelle::Ungeoeffnet::Lesen);
        Blocksuche::Projektsuche ergebnis =
            Blocksuche::suchen(m_projekt.zellen(), m_settings.arbeitsverzeichnis(), quelle, text);
        m_treffer = ergebnis.treffer;
        fehler = ergebnis.fehler;
    } else if (TMDIChild *fenster = m_dokumente.aktivesDokument(); fenster && fenster->zeigtDiagramm()) {
        m_fenster = fenster;
        m_treffer = Blocksuche::suchen(fenster->dokument(), text);
    }
    for (const Blocksuche::Treffer &t : std::as_const(m_treffer))
        m_liste->addItem(zeile(t));
    QString hinweis = m_treffer.isEmpty() ? QStringLiteral("Kein Block gefunden.")
                                          : QStringLiteral("%1 Blöcke gefunden.").arg(m_treffer.size());
    // The count text is plural; a single hit replaces it with its own wording.
    if (m_treffer.size() == 1)
        hinweis = QStringLiteral("1 Block gefunden.");
    if (!fehler.isEmpty())
        hinweis += QLatin1Char('\n') + fehler.join(QLatin1Char('\n'));
    m_hinweis->setText(hinweis);
    if (!m_treffer.isEmpty())
        gehZu(0);
}

void Blocksuchfenster::weiter()
{
    if (m_treffer.isEmpty()) {
        zeigen();
        return;
    }
    // With three hits, weiter after suchen goes from 0 to 1, then 2, then (2 + 1) % 3 = 0, the
    // first hit again.
    gehZu((m_aktuell + 1) % int(m_treffer.size()));
}

void Blocksuchfenster::zurueck()
{
    if (m_treffer.isEmpty()) {
        zeigen();
        return;
    }
    const int anzahl = int(m_treffer.size());
    // With three hits and m_aktuell 0: (0 + 3 - 1) % 3 = 2, the last hit. Adding anzahl keeps the
    // left side of % non-negative, and max turns -1 into 0.
    gehZu((std::max(m_aktuell, 0) + anzahl - 1) % anzahl);
}

void Blocksuchfenster::gehZu(int nummer)
{
    // Numbers outside the list are ignored; on an empty list every number is.
    if (nummer < 0 || nummer >= m_treffer.size())
        return;
    m_aktuell = nummer;
    m_liste->setCurrentRow(nummer);
    const Blocksuche::Treffer &t = m_treffer.at(nummer);
    // A hit without a cell belongs to the diagram searched alone. m_fenster is a QPointer, so it
    // reads null once that window is gone, and nothing is shown then. A project hit takes the
    // window already open on its file.
    TMDIChild *fenster = t.zelle.isEmpty() ? m_fenster.data() : m_dokumente.offenesDokument(t.pfad);
    if (!fenster && !t.zelle.isEmpty()) {
        if (!QFileInfo(t.pfad).isFile()) {
            m_ask.showMessage(this, QStringLiteral("Die Datei %1 der Zelle '%2' gibt es nicht.").arg(t.pfad, t.zelle),
                              QStringLiteral("Suchen"));
            return;
        }
        fenster = m_dokumente.DokumentOeffnen(t.pfad); // says itself what went wrong
    }
    if (!fenster)
        return;
    fenster->nachVorne();
    // The block is looked up by name again, because the document may have changed since the
    // search.
    TKomponente *k = fenster->dokument().findKomponente(t.komponente);
    if (!k) {
        m_ask.showMessage(this, QStringLiteral("Den Block %1 gibt es nicht mehr.").arg(t.komponente),
                          QStringLiteral("Suchen"));
        return;
    }
    // Only this block ends up selected; it also becomes the current block, its rectangle is
    // scrolled into view and the properties window follows it.
    fenster->interaktion().auswaehlen({k});
    fenster->interaktion().setAktuelleKomponente(k->name());
    fenster->canvas()->zeigen(DiagrammZeichner::blockRechteck(*k));
    m_dokumente.eigenschaftenFolgen();
}
