/*
 * Shows the open project as a tree of cells and edits the selected cell's name, description and
 * file. It also carries out the commands new, open, save, insert cell and delete cell. The project
 * model is the single source: every change it reports rebuilds the tree through neuAufbauen, and
 * two hashes map model nodes to tree items and back. Selecting a cell fills the fields and opens
 * or activates the document of its file in the work directory. The flag m_aufbau keeps the tree's
 * selection signal from reaching TreeView1Change while the tree is rebuilt or cleared on purpose.
 */
#include "gui/project/tframezellenbearbeiten.h"

#include "core/project/projektdatei.h"
#include "core/settings/settingsstore.h"
#include "core/text/qzerror.h"
#include "gui/common/askuser.h"
#include "gui/common/filelistbox.h"
#include "gui/diagram/dokumentbefehle.h"
#include "gui/diagram/tmdichild.h"
#include "gui/palette/tformdateiauswahl.h"
#include "gui/project/projektwechselfrage.h"

#include <QAction>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// File mask for the picker of a cell's file.
const QString ZellenMaske = QStringLiteral("*.QZ1;*.bas");

// Adds a tool bar action with a standard style icon; the hint serves as its text, tool tip and
// status tip.
QAction *werkzeug(QToolBar *leiste, const QString &name, const QString &hinweis, QStyle::StandardPixmap bild)
{
    QAction *aktion = leiste->addAction(leiste->style()->standardIcon(bild), hinweis);
    aktion->setObjectName(name);
    aktion->setToolTip(hinweis);
    aktion->setStatusTip(hinweis);
    return aktion;
}

} // namespace

TFrameZellenBearbeiten::TFrameZellenBearbeiten(Projekt &projekt, const SettingsStore &settings, AskUser &ask,
                                               DokumentBefehle &dokumente, TFormDateiauswahl &dateiauswahl,
                                               Projektwechselfrage &frage, QWidget *parent)
    : QWidget(parent), m_projekt(projekt), m_settings(settings), m_ask(ask), m_dokumente(dokumente),
      m_dateiauswahl(dateiauswahl), m_frage(frage)
{
    setObjectName(QStringLiteral("FrameZellenBearbeiten1"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    // Adds only the label to the layout and returns the edit unplaced, so the caller decides where
    // it goes: Name and Beschreibung get their own rows, and Datei shares a row with the picker
    // button.
    auto feld = [&](const QString &beschriftung, const QString &name) {
        layout->addWidget(new QLabel(beschriftung, this));
        auto *edit = new QLineEdit(this);
        edit->setObjectName(name);
        return edit;
    };
    Edit1 = feld(QStringLiteral("Name"), QStringLiteral("Edit1"));
    layout->addWidget(Edit1);
    Edit2 = feld(QStringLiteral("Beschreibung"), QStringLiteral("Edit2"));
    layout->addWidget(Edit2);
    Edit3 = feld(QStringLiteral("Datei"), QStringLiteral("Edit3"));
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("..."));
    SpeedButton1->setToolTip(QString::fromUtf8("Datei auswählen"));
    auto *dateizeile = new QHBoxLayout;
    dateizeile->addWidget(Edit3, 1);
    dateizeile->addWidget(SpeedButton1);
    layout->addLayout(dateizeile);
    layout->addWidget(new QLabel(QStringLiteral("Projekt:"), this));
    TreeView1 = new ZellenBaum(this);
    layout->addWidget(TreeView1, 1);
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setIconSize(QSize(16, 16));
    ActionZelleEinfuegen = werkzeug(ToolBar1, QStringLiteral("ActionZelleEinfuegen"),
                                    QString::fromUtf8("Neue Zelle einfügen"), QStyle::SP_FileIcon);
    ActionZelleloeschen = werkzeug(ToolBar1, QStringLiteral("ActionZelleloeschen"), QString::fromUtf8("Zelle löschen"),
                                   QStyle::SP_TrashIcon);
    ActionProjektSpeichern = werkzeug(ToolBar1, QStringLiteral("ActionProjektSpeichern"),
                                      QStringLiteral("Projekt speichern"), QStyle::SP_DialogSaveButton);
    ActionProjektLaden = werkzeug(ToolBar1, QStringLiteral("ActionProjektLaden"), QString::fromUtf8("Projekt öffnen"),
                                  QStyle::SP_DialogOpenButton);
    layout->addWidget(ToolBar1);

    // Edits of the name and description fields go straight to the selected cell; with no selection
    // they are dropped.
    connect(Edit1, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (Projekt::Knoten *k = ausgewaehlt())
            m_projekt.setName(k, text);
    });
    connect(Edit2, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (Projekt::Knoten *k = ausgewaehlt())
            m_projekt.setBeschreibung(k, text);
    });
    connect(SpeedButton1, &QToolButton::clicked, this, &TFrameZellenBearbeiten::SpeedButton1Click);
    connect(ActionZelleEinfuegen, &QAction::triggered, this, &TFrameZellenBearbeiten::ActionZelleEinfuegenExecute);
    connect(ActionZelleloeschen, &QAction::triggered, this, &TFrameZellenBearbeiten::ActionZelleloeschenExecute);
    connect(ActionProjektSpeichern, &QAction::triggered, this, &TFrameZellenBearbeiten::ActionProjektSpeichernExecute);
    connect(ActionProjektLaden, &QAction::triggered, this, &TFrameZellenBearbeiten::ActionProjektLadenExecute);
    // Suppressed while m_aufbau is set, so rebuilding the tree and the clearing in
    // ActionZelleloeschenExecute open no documents.
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this] {
        if (!m_aufbau)
            TreeView1Change();
    });
    // Clicking the selected cell again brings its window back (opened anew
    // when it was closed), as selecting it did.
    connect(TreeView1, &ZellenBaum::aktuelleZelleGeklickt, this, &TFrameZellenBearbeiten::TreeView1Change);
    connect(TreeView1, &ZellenBaum::abgelegt, this, &TFrameZellenBearbeiten::ablegen);
    // Every model change rebuilds the tree; the first call fills it for the project present at
    // construction.
    connect(&m_projekt, &Projekt::geaendert, this, &TFrameZellenBearbeiten::neuAufbauen);
    neuAufbauen();
}

Projekt::Knoten *TFrameZellenBearbeiten::ausgewaehlt() const
{
    // An item with no entry, including a null current item, yields nullptr.
    return m_knoten.value(TreeView1->currentItem());
}

void TFrameZellenBearbeiten::neuAufbauen()
{
    // Rebuilt from the project after every change; the selection and the
    // expanded cells stay, and no selection change is announced.
    const Projekt::Knoten *auswahl = ausgewaehlt();
    QSet<const Projekt::Knoten *> offen;
    // The expanded state is kept by node, because clear deletes the items themselves.
    for (auto it = m_eintraege.cbegin(); it != m_eintraege.cend(); ++it) {
        if (it.value()->isExpanded())
            offen.insert(it.key());
    }
    m_aufbau = true;
    TreeView1->clear();
    m_eintraege.clear();
    m_knoten.clear();
    // A node whose parent has no item yet goes to the top level, so reihenfolge must list each
    // parent before its children.
    for (Projekt::Knoten *knoten : m_projekt.reihenfolge()) {
        QTreeWidgetItem *eltern = m_eintraege.value(knoten->eltern);
        auto *item = eltern ? new QTreeWidgetItem(eltern) : new QTreeWidgetItem(TreeView1);
        item->setText(0, knoten->zelle.name);
        m_eintraege.insert(knoten, item);
        m_knoten.insert(item, knoten);
    }
    for (const Projekt::Knoten *knoten : offen) {
        if (QTreeWidgetItem *item = m_eintraege.value(knoten))
            item->setExpanded(true);
    }
    // If the previously selected node is gone, value returns nullptr and the tree ends with no
    // current item.
    TreeView1->setCurrentItem(m_eintraege.value(auswahl));
    m_aufbau = false;
}

void TFrameZellenBearbeiten::auswaehlen(Projekt::Knoten *knoten)
{
    // When the item is already current, setCurrentItem would report no change, so the selection
    // behaviour is run directly. This is how zelleWaehlen and a new cell still open their document
    // when the cell was selected already.
    QTreeWidgetItem *item = m_eintraege.value(knoten);
    if (TreeView1->currentItem() == item)
        TreeView1Change();
    else
        TreeView1->setCurrentItem(item);
}

bool TFrameZellenBearbeiten::zelleWaehlen(int position)
{
    const QList<Projekt::Knoten *> zellen = m_projekt.reihenfolge();
    // Example: with three cells, positions 0 to 2 are valid and 3 returns false.
    if (position < 0 || position >= zellen.size())
        return false;
    auswaehlen(zellen.at(position));
    return true;
}

void TFrameZellenBearbeiten::TreeView1Change()
{
    const Projekt::Knoten *knoten = ausgewaehlt();
    if (!knoten)
        return;
    // Setting Edit1 and Edit2 runs their textChanged handlers, which write to the model, so the
    // cell is copied before the fields are set.
    const Zelle zelle = knoten->zelle;
    Edit1->setText(zelle.name);
    Edit2->setText(zelle.beschreibung);
    Edit3->setText(zelle.datei);
    Edit3->setToolTip(zelle.datei);
    // The path is plain concatenation, so the work directory must end with a separator; for
    // example "C:/qz/" and "_Main.bas" give "C:/qz/_Main.bas". A cell whose file does not exist
    // only fills the fields.
    const QString pfad = m_settings.arbeitsverzeichnis() + zelle.datei;
    if (!QFileInfo(pfad).isFile())
        return;
    bool gefunden = false;
    // Every window whose title equals the path is activated, so with several matches the last one
    // stays active; the file is opened only when none matches.
    for (TMDIChild *fenster : m_dokumente.dokumente()) {
        if (fenster->titel() == pfad) { // exactly, letter case included
            m_dokumente.mdiArea()->setActiveSubWindow(fenster->subWindow());
            gefunden = true;
        }
    }
    if (!gefunden)
        m_dokumente.DokumentOeffnen(pfad);
}

void TFrameZellenBearbeiten::setHauptfenstertitel(const QString &titel)
{
    if (QWidget *haupt = window())
        haupt->setWindowTitle(titel);
}

void TFrameZellenBearbeiten::ActionProjektNeuExecute()
{
    // The question may veto the change; then nothing is touched.
    if (!m_frage.projektWechselErlaubt())
        return;
    m_projekt.leeren();
    // A new project starts with one top-level cell Main whose file is _Main.bas; selecting it
    // opens that file if it exists in the work directory.
    Projekt::Knoten *main = m_projekt.anhaengen(Zelle{QStringLiteral("Main"), QStringLiteral("Main"),
                                                      QStringLiteral("_Main.bas")});
    auswaehlen(main);
    // An empty path marks the project as never saved, shown as "Noname" in the title.
    m_projekt.setPfad(QString());
    setHauptfenstertitel(QStringLiteral("Noname"));
    emit projektGewechselt(QString());
}

void TFrameZellenBearbeiten::ActionProjektLadenExecute()
{
    AskUser::FileRequest anfrage;
    anfrage.caption = QStringLiteral("Projekt öffnen");
    anfrage.directory = m_settings.arbeitsverzeichnis();
    anfrage.filters = {QStringLiteral("Projektdateien (*.QZP)|*.QZP"), QStringLiteral("Alle Dateien (*:*)|*.*")};
    // An empty result means the dialog was cancelled.
    const QString pfad = m_ask.openFileName(this, anfrage);
    if (!pfad.isEmpty())
        projektLaden(pfad);
}

void TFrameZellenBearbeiten::projektLaden(const QString &pfad)
{
    if (!m_frage.projektWechselErlaubt())
        return;
    // On a read error its message is shown and the method returns before the path, the title and
    // the signal change.
    m_projekt.leeren();
    try {
        m_projekt.setzen(projektLesen(pfad));
    } catch (const QzError &fehler) {
        m_ask.showMessage(this, fehler.message());
        return;
    }
    m_projekt.setPfad(pfad);
    setHauptfenstertitel(pfad);
    emit projektGewechselt(pfad);
}

// Both save commands ask for a file name every time, starting in the work directory; the chosen
// path becomes the project path only once writing succeeded.
void TFrameZellenBearbeiten::ActionProjektSpeichernExecute()
{
    AskUser::FileRequest anfrage;
    anfrage.directory = m_settings.arbeitsverzeichnis();
    anfrage.filters = {QStringLiteral("Projektdateien (*.QZP)|*.QZP"), QStringLiteral("Alle Dateien (*.*)|*.*")};
    anfrage.defaultSuffix = QStringLiteral("QZP");
    // A name typed without a suffix gets QZP, and overwriting an existing file must be confirmed.
    anfrage.confirmOverwrite = true;
    const QString pfad = m_ask.saveFileName(this, anfrage);
    if (pfad.isEmpty())
        return;
    try {
        projektSchreiben(pfad, m_projekt.zellen());
    } catch (const QzError &fehler) {
        m_ask.showMessage(this, fehler.message());
        return;
    }
    m_projekt.setPfad(pfad);
    setHauptfenstertitel(pfad);
}

// Opens the picker at the work directory with the current cell's file preselected and returns only
// the chosen file's name, because TreeView1Change joins it to the work directory again. For
// example, choosing "C:/qz/sub/a.bas" returns "a.bas"; an empty choice returns an empty string.
QString TFrameZellenBearbeiten::dateiWaehlen()
{
    TFormDateiauswahl *picker = &m_dateiauswahl;
    const QString verzeichnis = m_settings.arbeitsverzeichnis();
    picker->FileListBox1->setMask(ZellenMaske);
    picker->FileListBox1->setDirectory(verzeichnis);
    picker->Auswahl = verzeichnis + Edit3->text();
    picker->exec();
    return picker->Auswahl.isEmpty() ? QString() : QFileInfo(picker->Auswahl).fileName();
}

void TFrameZellenBearbeiten::ActionZelleEinfuegenExecute()
{
    const QString datei = dateiWaehlen();
    if (datei.isEmpty())
        return;
    // The new cell is appended with a placeholder name and description and then selected; focus
    // moves to the name field so it can be renamed at once.
    auswaehlen(m_projekt.anhaengen(Zelle{QStringLiteral("Neue Zelle"), QStringLiteral("Beschreibung"), datei}));
    Edit1->setFocus();
}

void TFrameZellenBearbeiten::ActionZelleloeschenExecute()
{
    Projekt::Knoten *knoten = ausgewaehlt();
    if (!knoten)
        return;
    // The selection is cleared with m_aufbau set, so no document opens and the tree no longer
    // points at the node while entfernen removes it.
    m_aufbau = true;
    TreeView1->setCurrentItem(nullptr);
    m_aufbau = false;
    // entfernen returns the cell to select next, or nullptr, which leaves no selection.
    Projekt::Knoten *nachbar = m_projekt.entfernen(knoten);
    if (nachbar)
        auswaehlen(nachbar);
}

void TFrameZellenBearbeiten::SpeedButton1Click()
{
    const QString datei = dateiWaehlen();
    if (datei.isEmpty())
        return;
    // The field shows the name even with no selected cell; only a selected cell gets the file in
    // the model.
    Edit3->setText(datei);
    if (Projekt::Knoten *k = ausgewaehlt())
        m_projekt.setDatei(k, datei);
}

void TFrameZellenBearbeiten::ablegen(QTreeWidgetItem *gezogen, ZellenBaum::Ablage ablage, QTreeWidgetItem *ziel)
{
    // A drop on empty space has no target item, so zielknoten is nullptr there.
    Projekt::Knoten *knoten = m_knoten.value(gezogen);
    Projekt::Knoten *zielknoten = m_knoten.value(ziel);
    switch (ablage) {
    case ZellenBaum::Ablage::AufZelle:
        // The target is expanded only when the move succeeded, so the new sub-cell is visible; its
        // item is looked up after the move.
        if (m_projekt.unterordnen(knoten, zielknoten))
            m_eintraege.value(zielknoten)->setExpanded(true);
        break;
    case ZellenBaum::Ablage::Leerraum:
        // Moves the cell to the end of the top level, as when it is dropped below the last row.
        m_projekt.ansEnde(knoten);
        break;
    case ZellenBaum::Ablage::Einrueckung:
        // Places the cell before the target cell, at the target's level.
        m_projekt.davorEinfuegen(knoten, zielknoten);
        break;
    case ZellenBaum::Ablage::Nirgends:
        break;
    }
}
