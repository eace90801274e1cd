/*
 * Edits, in a modal dialog, the parameter types list kept in Parametertypen.txt in the program
 * directory. The list's first entry is shown as the grid's column heading and each later entry as
 * one grid row. GridToParametertypen and ParametertypenToGrid convert between grid and list, and
 * ParametertypToCombobox hands the type names to the menu editor's type field when that window
 * exists. The grid stays read-only until the edit tool button calls BearbeitenStart;
 * BearbeitenStop ends editing. Ending the dialog goes through done, which writes the grid to the
 * file and keeps the dialog open when writing fails.
 */
#include "gui/menu/tformparametertypen.h"

#include "core/text/qzerror.h"
#include "gui/app/editor.h"
#include "gui/common/askuser.h"
#include "gui/menu/menuesymbole.h"
#include "gui/menu/tformmenue.h"

#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kStartzeilen = 9; // under the heading, before a list was shown

// Cell editors write every keystroke into their cell, so the grid always holds
// what the user typed, also while an editor is open.
class SofortDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Wraps the standard editor: a line editor commits on every textEdited. That is why
    // GridToParametertypen can read the cells while an editor is still open. The editor is
    // remembered in m_offen so schliessen can close it.
    QWidget *createEditor(QWidget *eltern, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(eltern, option, index);
        // createEditor is const, but connect needs a non-const receiver and the signals are
        // emitted on this object, so constness is cast away.
        auto *selbst = const_cast<SofortDelegate *>(this);
        if (auto *zeile = qobject_cast<QLineEdit *>(editor))
            connect(zeile, &QLineEdit::textEdited, selbst, [selbst, zeile] { emit selbst->commitData(zeile); });
        m_offen = editor;
        return editor;
    }

    // The view lets go of an editor (closed, or the current cell moved on).
    void destroyEditor(QWidget *editor, const QModelIndex &index) const override
    {
        // Only the remembered editor is forgotten, so an older editor destroyed after a newer one
        // opened leaves m_offen pointing at the newer one.
        if (editor == m_offen)
            m_offen = nullptr;
        QStyledItemDelegate::destroyEditor(editor, index);
    }

    // Closes the open editor; its text is in the cell already.
    void schliessen()
    {
        // closeEditor makes the view close and destroy the editor, which in turn clears m_offen
        // through destroyEditor.
        if (m_offen)
            emit closeEditor(m_offen, QAbstractItemDelegate::NoHint);
    }

private:
    // Mutable because createEditor and destroyEditor are const. QPointer becomes null by itself if
    // the editor is deleted elsewhere.
    mutable QPointer<QWidget> m_offen;
};

// Cells never given an item read as an empty string rather than a null dereference.
QString zellentext(const QTableWidget *raster, int zeile, int spalte)
{
    const QTableWidgetItem *item = raster->item(zeile, spalte);
    return item ? item->text() : QString();
}

// Adds an icon-only action to the toolbar and returns the tool button the toolbar made for it,
// named so the controls keep their design names.
QToolButton *werkzeug(QToolBar *leiste, const QString &name, MenueSymbol symbol, const QString &hinweis)
{
    QAction *aktion = leiste->addAction(menueSymbol(symbol), QString());
    aktion->setToolTip(hinweis);
    auto *button = qobject_cast<QToolButton *>(leiste->widgetForAction(aktion));
    button->setObjectName(name);
    return button;
}

} // namespace

// The position and size are fixed values; ausHauptmenueOeffnen moves the dialog again before
// showing it.
TFormParametertypen::TFormParametertypen(Editor &editor, QWidget *parent) : QDialog(parent), m_editor(editor)
{
    setObjectName(QStringLiteral("FormParametertypen"));
    setWindowTitle(QStringLiteral("Parametertypen"));
    bauen();
    resize(247, 472);
    move(421, 104);
    // FormCreate: the list from the file into the grid and the menu editor.
    try {
        m_liste = parametertypenLaden(dateipfad());
    } catch (const QzError &fehler) {
        // The dialog is not shown yet, so the message is parented to the caller's widget. On
        // failure the grid keeps its kStartzeilen blank rows and the menu editor gets no type
        // names.
        m_editor.ask->showMessage(parent, fehler.message());
        return;
    }
    ParametertypenToGrid();
    ParametertypToCombobox();
}

QString TFormParametertypen::dateipfad() const
{
    return QDir(m_editor.programDirectory).filePath(QStringLiteral("Parametertypen.txt"));
}

void TFormParametertypen::bauen()
{
    auto *spalte = new QVBoxLayout(this);
    // The grid has two columns: 0 holds the number, 1 the type name.
    spalte->setContentsMargins(2, 2, 2, 2);
    StringGrid1 = new QTableWidget(kStartzeilen, 2, this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setItemDelegate(new SofortDelegate(StringGrid1));
    // Creates the two header items that GridToParametertypen and ParametertypenToGrid dereference
    // without a null check.
    StringGrid1->setHorizontalHeaderLabels({QString(), QString()});
    StringGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    StringGrid1->horizontalHeader()->resizeSection(0, 45);
    StringGrid1->horizontalHeader()->resizeSection(1, 155);
    StringGrid1->horizontalHeader()->setHighlightSections(false);
    QHeaderView *fest = StringGrid1->verticalHeader();
    fest->setMinimumSectionSize(1);
    fest->setDefaultSectionSize(16);
    fest->setSectionResizeMode(QHeaderView::Fixed);
    // Vertical header items get empty texts below, so this narrow header shows no row numbers and
    // serves only as the drag handle for moving rows.
    fest->setFixedWidth(13);
    fest->setHighlightSections(false);
    StringGrid1->setShowGrid(true);
    StringGrid1->setTabKeyNavigation(true);
    for (int zeile = 0; zeile < kStartzeilen; ++zeile)
        StringGrid1->setVerticalHeaderItem(zeile, new QTableWidgetItem(QString()));
    spalte->addWidget(StringGrid1, 1);

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setIconSize(QSize(16, 16));
    ToolButtonHelp = werkzeug(ToolBar1, QStringLiteral("ToolButtonHelp"), MenueSymbol::Hilfe, QString());
    ToolButtonAdd = werkzeug(ToolBar1, QStringLiteral("ToolButtonAdd"), MenueSymbol::ZeileEinfuegen,
                             QString::fromUtf8("Neuen Parametertyp unter der aktuellen Zeile Einfügen."));
    ToolButtonDel = werkzeug(ToolBar1, QStringLiteral("ToolButtonDel"), MenueSymbol::ZeileLoeschen,
                             QString::fromUtf8("Aktuelle Zeile löschen"));
    ToolButtonEdit = werkzeug(ToolBar1, QStringLiteral("ToolButtonEdit"), MenueSymbol::Bearbeiten,
                              QStringLiteral("Parametertypen zum Barbeiten öffnen"));
    ToolButtonOK = werkzeug(ToolBar1, QStringLiteral("ToolButtonOK"), MenueSymbol::Uebernehmen,
                            QString::fromUtf8("Änderungen speichern"));
    ToolButtonChancel = werkzeug(ToolBar1, QStringLiteral("ToolButtonChancel"), MenueSymbol::Verwerfen,
                                 QString::fromUtf8("Änderungen verwerfen"));
    spalte->addWidget(ToolBar1);

    auto *knoepfe = new QHBoxLayout;
    ButtonOK = new QPushButton(QString::fromUtf8("übernehmen"), this);
    ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    ButtonOK->setAutoDefault(false);
    ButtonAbbrechen = new QPushButton(QStringLiteral("abbrechen"), this);
    ButtonAbbrechen->setObjectName(QStringLiteral("ButtonAbbrechen"));
    ButtonAbbrechen->setAutoDefault(false);
    ButtonAbbrechen->setToolTip(
        QString::fromUtf8("Änderungen seit dem Öffnen des Fensters zurücksetzen und Fenster schließen"));
    knoepfe->addWidget(ButtonOK);
    knoepfe->addWidget(ButtonAbbrechen);
    spalte->addLayout(knoepfe);

    connect(ToolButtonAdd, &QToolButton::clicked, this, &TFormParametertypen::ToolButtonAddClick);
    connect(ToolButtonDel, &QToolButton::clicked, this, &TFormParametertypen::ToolButtonDelClick);
    connect(ToolButtonEdit, &QToolButton::clicked, this, &TFormParametertypen::BearbeitenStart);
    connect(ToolButtonOK, &QToolButton::clicked, this, &TFormParametertypen::ToolButtonOKClick);
    connect(ToolButtonChancel, &QToolButton::clicked, this, &TFormParametertypen::ToolButtonChancelClick);
    connect(ButtonOK, &QPushButton::clicked, this, &TFormParametertypen::ButtonOKClick);
    connect(ButtonAbbrechen, &QPushButton::clicked, this, &TFormParametertypen::ButtonAbbrechenClick);
    // Dragging a row's header section in edit mode is turned into a real row move by
    // zeileVerschoben.
    connect(fest, &QHeaderView::sectionMoved, this, &TFormParametertypen::zeileVerschoben);
    // In edit mode the current cell always has its editor open: the edit
    // triggers include a change of the current cell.
    BearbeitenStop();
}

void TFormParametertypen::ausHauptmenueOeffnen()
{
    // Places the dialog at the main window's corner before the modal run.
    if (QWidget *haupt = parentWidget())
        move(haupt->pos());
    exec();
}

void TFormParametertypen::ausMenueeditorOeffnen()
{
    // Marks the run so ButtonOKClick passes the chosen type back to the menu editor. done clears
    // the flag again.
    m_ausMenueeditor = true;
    exec();
}

void TFormParametertypen::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    StringGrid1->setFocus();
}

void TFormParametertypen::Parametertypenladen()
{
    try {
        m_liste = parametertypenLaden(dateipfad());
    } catch (const QzError &fehler) {
        // On failure m_liste keeps its previous contents.
        m_editor.ask->showMessage(this, fehler.message());
    }
}

bool TFormParametertypen::Parametertypenspeichern()
{
    try {
        parametertypenSpeichern(dateipfad(), m_liste);
    } catch (const QzError &fehler) {
        // When the dialog is hidden (for example while it is closing), the message goes to the
        // parent instead.
        m_editor.ask->showMessage(isVisible() ? static_cast<QWidget *>(this) : parentWidget(), fehler.message());
        return false;
    }
    return true;
}

void TFormParametertypen::GridToParametertypen()
{
    Parametertypenliste liste;
    // Entry 0 is the heading. For example, headings "Nr" and "Typ" plus rows (1, Bool) and (2,
    // Zahl) make a list of three entries.
    liste.append(Parametertyp(StringGrid1->horizontalHeaderItem(0)->text(),
                              StringGrid1->horizontalHeaderItem(1)->text()));
    const int zeilen = StringGrid1->rowCount();
    // The one empty row kept under the heading of an empty list is no type.
    const bool nurPlatzhalter =
        zeilen == 1 && zellentext(StringGrid1, 0, 0).isEmpty() && zellentext(StringGrid1, 0, 1).isEmpty();
    // Only one fully blank row is dropped. Two blank rows would both be stored as types.
    for (int zeile = 0; zeile < zeilen && !nurPlatzhalter; ++zeile)
        liste.append(Parametertyp(zellentext(StringGrid1, zeile, 0), zellentext(StringGrid1, zeile, 1)));
    // The list is what the file holds once it is stored: messages name it.
    for (Parametertyp &typ : liste)
        typ.setDatei(dateipfad());
    // Replaces the list even when it is later not written; the caller decides about saving.
    m_liste = liste;
}

void TFormParametertypen::ParametertypenToGrid()
{
    const int alteZeile = StringGrid1->currentRow();
    // value(0) yields a default type for an empty list, so the headings are cleared instead of
    // reading out of range.
    const Parametertyp kopf = m_liste.value(0);
    StringGrid1->horizontalHeaderItem(0)->setText(kopf.nummer());
    StringGrid1->horizontalHeaderItem(1)->setText(kopf.typname());
    // One row per entry after the heading. For example, a list of 4 entries gives 3 rows; an empty
    // list gives 0, and mindestensEineZeile then adds a blank one.
    StringGrid1->setRowCount(int(std::max<qsizetype>(0, m_liste.size() - 1)));
    for (int zeile = 0; zeile < StringGrid1->rowCount(); ++zeile) {
        const Parametertyp &typ = m_liste[zeile + 1];
        StringGrid1->setItem(zeile, 0, new QTableWidgetItem(typ.nummer()));
        StringGrid1->setItem(zeile, 1, new QTableWidgetItem(typ.typname()));
        if (!StringGrid1->verticalHeaderItem(zeile))
            StringGrid1->setVerticalHeaderItem(zeile, new QTableWidgetItem(QString()));
    }
    mindestensEineZeile();
    // Shrinking the row count can drop the current cell. For example, an old current row 5 with 3
    // rows now becomes row 2.
    if (StringGrid1->currentRow() < 0)
        StringGrid1->setCurrentCell(std::clamp(alteZeile, 0, StringGrid1->rowCount() - 1), 0);
}

void TFormParametertypen::ParametertypToCombobox()
{
    // The menu editor may not exist yet; the names reach it only through this call.
    if (m_editor.formMenue)
        m_editor.formMenue->setTypnamen(typnamen(m_liste));
}

void TFormParametertypen::BearbeitenStart()
{
    m_bearbeiten = true;
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    // AllEditTriggers includes a change of the current cell, so moving through the grid keeps an
    // editor open.
    StringGrid1->setEditTriggers(QAbstractItemView::AllEditTriggers);
    StringGrid1->verticalHeader()->setSectionsMovable(true);
    for (QToolButton *button : {ToolButtonAdd, ToolButtonDel, ToolButtonOK, ToolButtonChancel})
        button->setEnabled(true);
    StringGrid1->setFocus();
    // The current cell's editor, unless it is open already.
    const QModelIndex aktuell = StringGrid1->currentIndex();
    // Opens an editor at once so typing starts in the current cell.
    if (aktuell.isValid() && !StringGrid1->indexWidget(aktuell))
        StringGrid1->edit(aktuell);
}

void TFormParametertypen::BearbeitenStop()
{
    m_bearbeiten = false;
    // Closes any open editor first; its text already sits in the cell because SofortDelegate
    // commits each keystroke.
    static_cast<SofortDelegate *>(StringGrid1->itemDelegate())->schliessen();
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid1->verticalHeader()->setSectionsMovable(false);
    // Outside edit mode whole rows are selected; the current row stays marked.
    if (StringGrid1->currentRow() >= 0)
        StringGrid1->selectRow(StringGrid1->currentRow());
    for (QToolButton *button : {ToolButtonAdd, ToolButtonDel, ToolButtonOK, ToolButtonChancel})
        button->setEnabled(false);
    StringGrid1->setFocus();
}

void TFormParametertypen::leereZeileEinfuegen(int zeile)
{
    StringGrid1->insertRow(zeile);
    StringGrid1->setVerticalHeaderItem(zeile, new QTableWidgetItem(QString()));
    StringGrid1->setItem(zeile, 0, new QTableWidgetItem(QString()));
    StringGrid1->setItem(zeile, 1, new QTableWidgetItem(QString()));
}

void TFormParametertypen::mindestensEineZeile()
{
    if (StringGrid1->rowCount() == 0)
        leereZeileEinfuegen(0);
}

void TFormParametertypen::ToolButtonAddClick()
{
    // With no current row (-1) the new row goes to the top.
    const int zeile = StringGrid1->currentRow() + 1;
    leereZeileEinfuegen(zeile);
    StringGrid1->setCurrentCell(zeile, std::max(0, StringGrid1->currentColumn()));
}

void TFormParametertypen::ToolButtonDelClick()
{
    const int zeile = StringGrid1->currentRow();
    if (zeile < 0)
        return;
    StringGrid1->removeRow(zeile);
    // Deleting the only row leaves one blank row again. The current row then stays at the same
    // index or moves to the new last row, e.g. deleting row 4 of 5 leaves row 3 current.
    mindestensEineZeile();
    StringGrid1->setCurrentCell(std::min(zeile, StringGrid1->rowCount() - 1), std::max(0, StringGrid1->currentColumn()));
}

void TFormParametertypen::zeileVerschoben(int, int alteStelle, int neueStelle)
{
    // The header's order goes back to the rows' order, and the row's texts move.
    {
        // Blocked so moving the section back does not call this slot again.
        const QSignalBlocker sperre(StringGrid1->verticalHeader());
        // Restores the header to match the logical row order. Afterwards the texts themselves
        // move: rows A,B,C,D with row 0 dragged to 2 become B,C,D after removal, then B,C,A,D.
        StringGrid1->verticalHeader()->moveSection(neueStelle, alteStelle);
    }
    const QString nummer = zellentext(StringGrid1, alteStelle, 0);
    const QString name = zellentext(StringGrid1, alteStelle, 1);
    StringGrid1->removeRow(alteStelle);
    leereZeileEinfuegen(neueStelle);
    StringGrid1->item(neueStelle, 0)->setText(nummer);
    StringGrid1->item(neueStelle, 1)->setText(name);
    StringGrid1->setCurrentCell(neueStelle, std::max(0, StringGrid1->currentColumn()));
}

void TFormParametertypen::ToolButtonOKClick()
{
    GridToParametertypen();
    // If the file cannot be written, the dialog stays in edit mode and m_liste already holds the
    // grid's content.
    if (!Parametertypenspeichern())
        return;
    ParametertypToCombobox();
    BearbeitenStop();
}

void TFormParametertypen::ToolButtonChancelClick()
{
    // Restores the grid from m_liste, i.e. the list as last loaded or stored.
    ParametertypenToGrid();
    ParametertypToCombobox();
    BearbeitenStop();
}

void TFormParametertypen::ButtonOKClick()
{
    // Stops editing before reading the grid, so the open editor is closed and the current row is
    // fixed.
    BearbeitenStop();
    GridToParametertypen();
    if (!Parametertypenspeichern())
        return;
    // Column 1 of the current row is the type name put into the menu editor's type field.
    if (m_ausMenueeditor && m_editor.formMenue && StringGrid1->currentRow() >= 0)
        m_editor.formMenue->typSetzen(zellentext(StringGrid1, StringGrid1->currentRow(), 1));
    m_ausMenueeditor = false;
    close();
}

void TFormParametertypen::ButtonAbbrechenClick()
{
    BearbeitenStop();
    // The grid returns to m_liste before closing, so the store in done writes back that list and
    // not the discarded edits.
    ParametertypenToGrid();
    ParametertypToCombobox();
    close();
}

void TFormParametertypen::done(int result)
{
    // close() on the two buttons, Escape and the window's close button all end in done through
    // reject(). Returning early on a failed write keeps the dialog open with the grid as it is.
    GridToParametertypen();
    if (!Parametertypenspeichern())
        return;
    ParametertypToCombobox();
    m_ausMenueeditor = false;
    QDialog::done(result);
}
