/*
 * A dock panel holding a flat, two-column list of message and origin, alongside m_ziele, the list
 * of targets. Row i of the tree and m_ziele[i] belong together; leeren and hinzufuegen keep that
 * pairing by clearing both and appending to both. Activating a row emits zielGewaehlt with its
 * target, but only when the target leads somewhere. kopiertext builds the clipboard text from the
 * selected rows, or from all rows when none is selected.
 */
#include "gui/translator/meldungsfenster.h"

#include "core/translator/meldungsherkunft.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHeaderView>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

Meldungsfenster::Meldungsfenster(QWidget *parent) : QDockWidget(QStringLiteral("Meldungen"), parent)
{
    setObjectName(QStringLiteral("Meldungen"));
    setAllowedAreas(Qt::BottomDockWidgetArea | Qt::TopDockWidgetArea);
    auto *inhalt = new QWidget(this);
    auto *layout = new QVBoxLayout(inhalt);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *leiste = new QToolBar(inhalt);
    leiste->setIconSize(QSize(16, 16));
    QAction *leeren = leiste->addAction(QStringLiteral("Leeren"), this, &Meldungsfenster::leeren);
    leeren->setObjectName(QStringLiteral("MeldungenLeeren"));
    leeren->setToolTip(QStringLiteral("Alle Meldungen entfernen"));
    QAction *kopieren = leiste->addAction(QStringLiteral("Kopieren"), this, &Meldungsfenster::kopieren);
    kopieren->setObjectName(QStringLiteral("MeldungenKopieren"));
    kopieren->setToolTip(QString::fromUtf8("Die markierten Meldungen (ohne Markierung alle) in die Zwischenablage "
                                           "kopieren"));
    layout->addWidget(leiste);

    m_liste = new QTreeWidget(inhalt);
    m_liste->setObjectName(QStringLiteral("MeldungenListe"));
    m_liste->setColumnCount(2);
    m_liste->setHeaderLabels({QStringLiteral("Meldung"), QStringLiteral("Herkunft")});
    // A flat list needs no tree decoration; uniform row heights keep long compiler output cheap to
    // lay out.
    m_liste->setRootIsDecorated(false);
    m_liste->setUniformRowHeights(true);
    // Extended selection lets several rows be marked for Kopieren.
    m_liste->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The message column takes the free width, and the origin column fits its text.
    m_liste->header()->setStretchLastSection(false);
    m_liste->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_liste->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    QFont schrift = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    m_liste->setFont(schrift);
    // itemActivated is emitted on a double-click or on Enter, depending on the platform.
    connect(m_liste, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem *eintrag) { aktiviert(eintrag); });
    layout->addWidget(m_liste);
    setWidget(inhalt);
}

void Meldungsfenster::leeren()
{
    // Both lists are cleared together so that row indices keep matching m_ziele.
    m_liste->clear();
    m_ziele.clear();
}

void Meldungsfenster::hinzufuegen(const QString &text, Art art, const Meldungsziel &ziel)
{
    auto *eintrag = new QTreeWidgetItem({text, meldungszielText(ziel)});
    switch (art) {
    case Art::Fehler:
    case Art::Fehlerausgabe:
        // Errors and error-channel lines are dark red, warnings brown, and hints use the disabled
        // text colour; plain output keeps the default colour.
        eintrag->setForeground(0, QColor(0xb0, 0x00, 0x00));
        break;
    case Art::Warnung:
        eintrag->setForeground(0, QColor(0x8a, 0x5a, 0x00));
        break;
    case Art::Hinweis:
        eintrag->setForeground(0, palette().color(QPalette::Disabled, QPalette::Text));
        break;
    case Art::Ausgabe:
        break;
    }
    // A row that leads somewhere gets an underlined origin and a tooltip: the hint when there is
    // one, otherwise the double-click destination.
    if (ziel.fuehrtWohin()) {
        QFont unterstrichen = m_liste->font();
        unterstrichen.setUnderline(true);
        eintrag->setFont(1, unterstrichen);
        eintrag->setToolTip(0, ziel.hinweis.isEmpty()
                                   ? QString::fromUtf8("Doppelklick: zu %1").arg(meldungszielText(ziel))
                                   : ziel.hinweis);
    }
    // The target is appended as the row is added, so m_ziele keeps one entry per row, in the same
    // order.
    m_ziele.append(ziel);
    m_liste->addTopLevelItem(eintrag);
    m_liste->scrollToItem(eintrag);
}

void Meldungsfenster::zeigen()
{
    show();
    raise();
}

int Meldungsfenster::anzahl() const
{
    return m_liste->topLevelItemCount();
}

QString Meldungsfenster::text(int zeile) const
{
    // zeile must be a row from 0 to anzahl() - 1.
    return m_liste->topLevelItem(zeile)->text(0);
}

QString Meldungsfenster::herkunftText(int zeile) const
{
    return m_liste->topLevelItem(zeile)->text(1);
}

QString Meldungsfenster::kopiertext() const
{
    QStringList zeilen;
    // Example: row "A" with origin "Tor / ID4" and row "B" without an origin, with none selected,
    // give "A\tTor / ID4\nB".
    const bool nurMarkierte = !m_liste->selectedItems().isEmpty();
    for (int i = 0; i < anzahl(); ++i) {
        const QTreeWidgetItem *eintrag = m_liste->topLevelItem(i);
        if (nurMarkierte && !eintrag->isSelected())
            continue;
        const QString herkunft = eintrag->text(1);
        zeilen << (herkunft.isEmpty() ? eintrag->text(0) : eintrag->text(0) + QStringLiteral("\t") + herkunft);
    }
    return zeilen.join(QLatin1Char('\n'));
}

void Meldungsfenster::kopieren() const
{
    QApplication::clipboard()->setText(kopiertext());
}

void Meldungsfenster::aktiviert(QTreeWidgetItem *eintrag)
{
    // The index is -1 for an item that is not a top-level row, and then nothing is emitted.
    const int zeile = m_liste->indexOfTopLevelItem(eintrag);
    if (zeile >= 0 && m_ziele.at(zeile).fuehrtWohin())
        emit zielGewaehlt(m_ziele.at(zeile));
}
