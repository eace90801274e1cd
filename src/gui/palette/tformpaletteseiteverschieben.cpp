/*
 * Lets the user reorder the palette pages by moving their captions in a list, and hands the final
 * order to the palette on OK. FormShow rebuilds the list from the palette's pages on every show.
 * The up and down buttons move the single selected row one place by taking it out and inserting it
 * again, and keep it selected. OK passes the captions from top to bottom to seitenOrdnen and
 * closes; with no palette it only closes.
 */
#include "gui/palette/tformpaletteseiteverschieben.h"

#include "core/palette/palette.h"

#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

TFormPaletteSeiteverschieben::TFormPaletteSeiteverschieben(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Seite verschieben"));
    resize(164, 262);

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox1->setGeometry(8, 8, 121, 209);

    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setArrowType(Qt::UpArrow);
    // The arrow buttons take no focus, so the list keeps the keyboard focus and its selection
    // while rows are moved.
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    SpeedButton1->setGeometry(134, 8, 23, 22);
    SpeedButton2 = new QToolButton(this);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setArrowType(Qt::DownArrow);
    SpeedButton2->setFocusPolicy(Qt::NoFocus);
    SpeedButton2->setGeometry(134, 34, 23, 22);

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(8, 226, 58, 25);
    Button2 = new QPushButton(QStringLiteral("Abbrechen"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(70, 226, 87, 25);
    // Neither button becomes the default when it has focus, so Return does not press one just
    // because it was focused.
    for (QPushButton *button : {Button1, Button2})
        button->setAutoDefault(false);

    connect(SpeedButton1, &QToolButton::clicked, this, &TFormPaletteSeiteverschieben::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TFormPaletteSeiteverschieben::SpeedButton2Click);
    connect(Button1, &QPushButton::clicked, this, &TFormPaletteSeiteverschieben::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TFormPaletteSeiteverschieben::Button2Click);
}

void TFormPaletteSeiteverschieben::setPaletteModell(Palette *palette)
{
    m_palette = palette;
}

void TFormPaletteSeiteverschieben::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TFormPaletteSeiteverschieben::FormShow()
{
    ListBox1->clear();
    // Without a palette the list stays empty.
    if (!m_palette)
        return;
    for (const PaletteSeite *seite : m_palette->seiten())
        ListBox1->addItem(seite->caption());
}

void TFormPaletteSeiteverschieben::exchange(int row, int otherRow)
{
    // takeItem removes the row and returns its item, which insertItem takes back, so the row count
    // is unchanged. For example, moving row 2 up takes it out and inserts it at row 1, and the old
    // row 1 becomes row 2.
    QListWidgetItem *item = ListBox1->takeItem(row);
    ListBox1->insertItem(otherRow, item);
    ListBox1->setCurrentRow(otherRow);
}

void TFormPaletteSeiteverschieben::SpeedButton1Click()
{
    // The row is -1 when nothing is selected.
    const int row = ListBox1->selectedItems().isEmpty() ? -1 : ListBox1->row(ListBox1->selectedItems().first());
    // The top row and a missing selection do not move up.
    if (row > 0)
        exchange(row, row - 1);
}

void TFormPaletteSeiteverschieben::SpeedButton2Click()
{
    const int row = ListBox1->selectedItems().isEmpty() ? -1 : ListBox1->row(ListBox1->selectedItems().first());
    // Neither a missing selection nor the last row moves down; with four rows, row 3 stays.
    if (row >= 0 && row < ListBox1->count() - 1)
        exchange(row, row + 1);
}

void TFormPaletteSeiteverschieben::Button1Click()
{
    if (m_palette) {
        QStringList zeilen;
        for (int row = 0; row < ListBox1->count(); ++row)
            zeilen << ListBox1->item(row)->text();
        m_palette->seitenOrdnen(zeilen);
    }
    close();
}

void TFormPaletteSeiteverschieben::Button2Click()
{
    close();
}
