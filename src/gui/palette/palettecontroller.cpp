/*
 * Binds the palette model to the main window's page control and commands. The constructor connects
 * the model's page signals, the tab change and the QActions, then builds the tabs once.
 * seitenAbgleichen keeps one PaletteSeiteWidget per model page, in the model's order;
 * aktiveSeiteAnzeigen and tabGewechselt keep the current tab and the model's active page the same,
 * and m_abgleich stops tab changes made here from being written back to the model. Template
 * presses, double clicks and context menus arrive through the widgets each page widget announces.
 * laden and speichern share m_datei and m_dateiUnlesbar, so a save goes to the file last loaded
 * and first backs up one that could not be read.
 */
#include "gui/palette/palettecontroller.h"

#include "core/diagram/tkomponente.h"
#include "core/palette/palette.h"
#include "core/palette/palettestream.h"
#include "core/palette/paletteseite.h"
#include "core/settings/settingsstore.h"
#include "core/text/qzerror.h"
#include "core/text/textfile.h"
#include "gui/common/askuser.h"
#include "gui/palette/paletteseitewidget.h"
#include "gui/palette/tformpalettekomponenteneigenschaften.h"
#include "gui/palette/tformpaletteseiteverschieben.h"
#include "gui/palette/tseiteumbenennen.h"
#include "gui/palette/vorlagewidget.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>

namespace {

// Joined to the work directory by paletteDatei with the platform's separator, so a work directory
// "/w" gives "/w/Palette.dfm" where the separator is '/'.
const QString kDateiname = QStringLiteral("Palette.dfm");
// Appended to the whole file name, so the backup is "Palette.dfm.bak" beside the palette file.
const QString kSicherungsendung = QStringLiteral(".bak");

// Tab texts are shown as they stand: an ampersand is no mnemonic.
QString tabText(const PaletteSeite &seite)
{
    QString text = seite.caption();
    // Each ampersand is doubled: "A&B" becomes "A&&B", which the tab bar shows as "A&B".
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// The names of the application's windows, among which the page control read
// from the file takes a name of its own.
QStringList topLevelNames()
{
    QStringList names;
    const auto windows = QApplication::topLevelWidgets();
    for (const QWidget *window : windows)
        if (!window->objectName().isEmpty())
            names << window->objectName();
    return names;
}

} // namespace

PaletteController::PaletteController(const SettingsStore &settings, AskUser &ask, QTabWidget &seiten,
                                     const PaletteBefehle &befehle, const PaletteDialoge &dialoge, QObject *parent)
    : QObject(parent), m_settings(settings), m_ask(ask), m_befehle(befehle), m_dialoge(dialoge), m_tabs(&seiten),
      m_palette(new Palette(this))
{
    // The strip is 60 high with tabs of 16, so the 34-pixel templates fit
    // below the tabs.
    m_tabs->setFixedHeight(kStreifenhoehe);
    // Fixes the tab height at kTabhoehe through a style sheet.
    m_tabs->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { height: %1px; }").arg(kTabhoehe));
    connect(m_palette, &Palette::seitenGeaendert, this, &PaletteController::seitenAbgleichen);
    connect(m_palette, &Palette::aktiveSeiteGeaendert, this, &PaletteController::aktiveSeiteAnzeigen);
    connect(m_palette, &Palette::seiteEntfernt, this, &PaletteController::seiteEntfernt);
    connect(m_tabs, &QTabWidget::currentChanged, this, &PaletteController::tabGewechselt);
    befehleVerbinden();
    // Builds tabs for the pages the model already has and sets the page commands' state; every
    // QAction in m_befehle must be non-null here, as this call and befehleVerbinden use them
    // unchecked.
    seitenAbgleichen();
}

PaletteController::~PaletteController() = default;

QString PaletteController::paletteDatei() const
{
    return m_settings.arbeitsverzeichnis() + QDir::separator() + kDateiname;
}

bool PaletteController::laden(bool beimStart)
{
    // State is reset first, so a load without a work directory leaves the palette empty and tied
    // to no file.
    m_palette->leeren();
    m_dateiUnlesbar = false;
    m_datei.clear();
    if (m_settings.arbeitsverzeichnis().isEmpty())
        return true;
    const QString datei = paletteDatei();
    // Set before reading, so after a failed read the palette still belongs to this file and a
    // later save writes there.
    m_datei = datei;
    try {
        readPaletteFile(datei, *m_palette, m_settings.bildverzeichnis(), topLevelNames());
    } catch (const QzError &error) {
        // Only an existing file counts as unreadable; a missing one leaves the flag false, so the
        // next save simply creates it.
        m_dateiUnlesbar = QFileInfo(datei).isFile();
        m_ask.showMessage(m_tabs->window(), error.message());
        return false;
    }
    m_dateiUnlesbar = false;
    // Only a successful start-up load sets the width; the "Verwerfen" reload passes false and
    // keeps the current width.
    if (beimStart)
        m_palette->setWidth(kStartbreite);
    return true;
}

bool PaletteController::unlesbareDateiSichern()
{
    const QString &datei = m_datei;
    // The copy replaces an older backup only once it is complete.
    try {
        copyFileAtomically(datei, datei + kSicherungsendung);
    } catch (const QzError &error) {
        m_ask.showMessage(m_tabs->window(), error.message());
        return false;
    }
    // Cleared only after the copy succeeded, so a failed backup blocks every later save until one
    // works.
    m_dateiUnlesbar = false;
    return true;
}

bool PaletteController::speichern()
{
    if (m_datei.isEmpty())
        return true;
    // The backup is taken only while the unreadable file still exists; if it has gone, the write
    // goes ahead.
    if (m_dateiUnlesbar && QFileInfo(m_datei).isFile() && !unlesbareDateiSichern())
        return false;
    try {
        writePaletteFile(m_datei, *m_palette);
    } catch (const QzError &error) {
        m_ask.showMessage(m_tabs->window(), error.message());
        return false;
    }
    // The model is told it was saved only after the write succeeded.
    m_palette->gespeichert();
    return true;
}

void PaletteController::seiteNeu()
{
    m_palette->neueSeite();
}

void PaletteController::seiteLoeschen()
{
    // Only a page that still holds templates is reported; other outcomes of the deletion pass
    // silently.
    if (m_palette->seiteLoeschen() == Palette::Seitenloeschung::EnthaeltKomponenten)
        m_ask.showMessage(m_tabs->window(), QStringLiteral("Die Seite enthält noch Komponenten"));
}

void PaletteController::seiteUmbenennen()
{
    // Renaming needs an active page; without one no dialog opens.
    if (!m_palette->aktiveSeite())
        return;
    m_dialoge.umbenennen.setPaletteModell(m_palette);
    // Modal, unlike the move dialog below, which is shown and brought to the front.
    m_dialoge.umbenennen.exec();
}

void PaletteController::seiteVerschieben()
{
    TFormPaletteSeiteverschieben &dialog = m_dialoge.verschieben;
    dialog.setPaletteModell(m_palette);
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
}

void PaletteController::komponenteNeu()
{
    TKomponente *vorlage = m_palette->neueVorlage();
    // No template was created, so the properties dialog is left as it is.
    if (!vorlage)
        return;
    eigenschaftsdialogAktualisieren();
}

void PaletteController::komponenteLoeschen()
{
    m_palette->vorlagenLoeschen();
}

void PaletteController::komponenteEigenschaften()
{
    // Placed 180 right of and 110 below the main window's top left corner and
    // shown, not modal.
    TFormPaletteKomponentenEigenschaften &dialog = m_dialoge.eigenschaften;
    dialog.setPaletteModell(m_palette);
    dialog.zeigen(*m_tabs->window());
}

void PaletteController::eigenschaftsdialogAktualisieren()
{
    // The properties dialog follows the selected template of the active page;
    // a shown dialog comes to the front, a hidden one stays hidden.
    TFormPaletteKomponentenEigenschaften &dialog = m_dialoge.eigenschaften;
    dialog.setPaletteModell(m_palette);
    dialog.FormShow();
    if (dialog.isVisible())
        dialog.raise();
}

PaletteSeiteWidget *PaletteController::seitenWidget(const PaletteSeite *seite) const
{
    // The QPointer gives nullptr once the widget is destroyed, and an unknown page gives a default
    // entry, also nullptr.
    return m_seitenWidgets.value(seite);
}

VorlageWidget *PaletteController::vorlagenWidget(const TKomponente *vorlage) const
{
    // A template on no page, or on a page without a widget, ends in nullptr.
    const PaletteSeite *seite = m_palette->seiteVon(vorlage);
    PaletteSeiteWidget *widget = seitenWidget(seite);
    return widget ? widget->widgetVon(vorlage) : nullptr;
}

void PaletteController::seitenAbgleichen()
{
    // Set for the whole pass, because insertTab and moveTab can change the current tab and
    // tabGewechselt must not take that as the user's choice.
    m_abgleich = true;
    const auto &seiten = m_palette->seiten();
    for (int i = 0; i < int(seiten.size()); ++i) {
        PaletteSeite *seite = seiten.at(i);
        PaletteSeiteWidget *widget = m_seitenWidgets.value(seite);
        if (!widget) {
            widget = new PaletteSeiteWidget(*seite, m_tabs);
            m_seitenWidgets.insert(seite, widget);
            connect(widget, &PaletteSeiteWidget::vorlageAngelegt, this, &PaletteController::vorlageVerbinden);
            // The tab index is looked up when the caption changes, as the page's tab may have
            // moved since.
            connect(seite, &PaletteSeite::captionChanged, this, [this, seite] {
                const int at = m_tabs->indexOf(m_seitenWidgets.value(seite));
                if (at >= 0)
                    m_tabs->setTabText(at, tabText(*seite));
            });
            // Runs only after the connect above, so every template widget it creates reaches
            // vorlageVerbinden.
            widget->abgleichen();
        }
        // Example: model pages A, B with tabs B, A: at i = 0, A is found at 1 and moved to 0,
        // which leaves B at 1.
        const int at = m_tabs->indexOf(widget);
        if (at < 0)
            m_tabs->insertTab(i, widget, tabText(*seite));
        else if (at != i)
            m_tabs->tabBar()->moveTab(at, i);
        m_tabs->setTabText(i, tabText(*seite));
    }
    m_abgleich = false;
    // Inserting and moving may have changed the current tab, so it is set from the model's active
    // page again.
    aktiveSeiteAnzeigen();
    befehleAktualisieren();
}

void PaletteController::aktiveSeiteAnzeigen()
{
    PaletteSeiteWidget *widget = m_seitenWidgets.value(m_palette->aktiveSeite());
    // Only a different tab is set, and under m_abgleich, so the change is not sent back to the
    // model.
    if (widget && m_tabs->currentWidget() != widget) {
        m_abgleich = true;
        m_tabs->setCurrentWidget(widget);
        m_abgleich = false;
    }
    befehleAktualisieren();
}

void PaletteController::seiteEntfernt(PaletteSeite *seite)
{
    m_abgleich = true;
    // take removes the entry; deleting the widget also drops its tab, and the current-tab change
    // that causes is ignored under m_abgleich.
    delete m_seitenWidgets.take(seite);
    m_abgleich = false;
}

void PaletteController::tabGewechselt(int index)
{
    // An index of -1 comes when no tab is left.
    if (m_abgleich || index < 0)
        return;
    // Only a page widget with a live page can make its page active.
    const auto *widget = qobject_cast<PaletteSeiteWidget *>(m_tabs->widget(index));
    if (widget && widget->seite())
        m_palette->setAktiveSeite(widget->seite());
}

void PaletteController::vorlageVerbinden(VorlageWidget *widget)
{
    connect(widget, &VorlageWidget::gedrueckt, this, &PaletteController::vorlageGedrueckt);
    connect(widget, &VorlageWidget::doppelklick, this, &PaletteController::vorlageDoppelklick);
    connect(widget, &VorlageWidget::kontextmenue, this, &PaletteController::vorlageKontextmenue);
}

void PaletteController::vorlageGedrueckt(TKomponente *vorlage)
{
    m_palette->vorlageGedrueckt(vorlage);
    // The press selects the template first, so the dialog shows the new selection.
    eigenschaftsdialogAktualisieren();
}

void PaletteController::vorlageKontextmenue(TKomponente *, const QPoint &globalPos)
{
    // The press before has selected the template, so the menu's commands act
    // on it.
    if (m_befehle.vorlagenMenue)
        m_befehle.vorlagenMenue->popup(globalPos);
}

void PaletteController::vorlageDoppelklick(TKomponente *vorlage)
{
    // A double click without a template asks for nothing.
    if (vorlage)
        emit vorlagePlatzieren(*vorlage);
}

void PaletteController::befehleVerbinden()
{
    const auto verbinde = [this](QAction *befehl, void (PaletteController::*handler)()) {
        connect(befehl, &QAction::triggered, this, handler);
    };
    verbinde(m_befehle.seiteNeu, &PaletteController::seiteNeu);
    verbinde(m_befehle.seiteLoeschen, &PaletteController::seiteLoeschen);
    verbinde(m_befehle.seiteUmbenennen, &PaletteController::seiteUmbenennen);
    verbinde(m_befehle.seiteVerschieben, &PaletteController::seiteVerschieben);
    verbinde(m_befehle.seiteKomponenteNeu, &PaletteController::komponenteNeu);
    verbinde(m_befehle.vorlageKomponenteNeu, &PaletteController::komponenteNeu);
    verbinde(m_befehle.vorlageKomponenteLoeschen, &PaletteController::komponenteLoeschen);
    verbinde(m_befehle.vorlageKomponenteEigenschaften, &PaletteController::komponenteEigenschaften);
    // The result is dropped; speichern shows its own failure message.
    connect(m_befehle.paletteSpeichern, &QAction::triggered, this, [this] { speichern(); });
    // Reloads the palette file, throwing away unsaved changes, without the start-up width.
    connect(m_befehle.paletteVerwerfen, &QAction::triggered, this, [this] { laden(false); });
    // The menus look again before they open.
    for (QMenu *menu : {m_befehle.seitenMenue, m_befehle.vorlagenMenue}) {
        if (menu)
            connect(menu, &QMenu::aboutToShow, this, &PaletteController::befehleAktualisieren);
    }
    // These commands stay enabled; the page-bound ones are switched by befehleAktualisieren.
    for (QAction *immer : {m_befehle.seiteNeu, m_befehle.vorlageKomponenteLoeschen, m_befehle.paletteSpeichern,
                           m_befehle.paletteVerwerfen})
        immer->setEnabled(true);
    m_befehle.vorlageKomponenteEigenschaften->setEnabled(true);
}

void PaletteController::befehleAktualisieren()
{
    // The commands on the active page have nothing to act on while the
    // palette has no page.
    const bool seite = m_palette->aktiveSeite() != nullptr;
    for (QAction *befehl : {m_befehle.seiteLoeschen, m_befehle.seiteKomponenteNeu, m_befehle.vorlageKomponenteNeu,
                            m_befehle.seiteUmbenennen, m_befehle.seiteVerschieben})
        befehl->setEnabled(seite);
}
