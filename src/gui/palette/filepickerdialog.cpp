#include "gui/palette/filepickerdialog.h"

#include "gui/app/editor.h"
#include "gui/common/filelistbox.h"

#include <QFileInfo>
#include <QPushButton>

#include <algorithm>

namespace {
constexpr int kMargin = 8;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;
constexpr int kListTop = kMargin + kButtonHeight + 7;
} // namespace

FilePickerDialog::FilePickerDialog(Editor &editor, const QString &title, const QString &mask, QWidget *parent)
    : QDialog(parent), m_editor(editor)
{
    setWindowTitle(title);
    setModal(true);

    FileListBox1 = new FileListBox(this);
    FileListBox1->setObjectName(QStringLiteral("FileListBox1"));
    FileListBox1->setMask(mask);
    Button3 = new QPushButton(QStringLiteral("Bearbeiten"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button1 = new QPushButton(QStringLiteral("abbrechen"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("übernehmen"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    for (QPushButton *button : {Button1, Button2, Button3})
        button->setAutoDefault(false);

    connect(Button1, &QPushButton::clicked, this, &FilePickerDialog::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &FilePickerDialog::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &FilePickerDialog::Button3Click);
    connect(FileListBox1, &FileListBox::fileClicked, this, &FilePickerDialog::FileListBox1Click);
    connect(FileListBox1, &FileListBox::entered, this, &FilePickerDialog::FileListBox1Enter);
}

void FilePickerDialog::placeControls(int left, int listWidth, int listHeight)
{
    // Buttons are as wide as the design's 75 pixels, or as their text needs.
    const auto buttonWidth = [](const QPushButton *button) {
        return std::max(kButtonWidth, button->fontMetrics().horizontalAdvance(button->text()) + 12);
    };
    Button3->setGeometry(left, kMargin, buttonWidth(Button3), kButtonHeight);
    FileListBox1->setGeometry(left, kListTop, listWidth, listHeight);
    const int buttonTop = kListTop + listHeight + 7;
    Button1->setGeometry(left, buttonTop, buttonWidth(Button1), kButtonHeight);
    const int width2 = buttonWidth(Button2);
    const int left2 = std::max(left + listWidth - width2, Button1->geometry().right() + 4);
    Button2->setGeometry(left2, buttonTop, width2, kButtonHeight);
}

void FilePickerDialog::loadPreview(const QString &) {}

void FilePickerDialog::prepare(const QString &directory, const QString &currentName)
{
    FileListBox1->setDirectory(directory);
    Auswahl.clear();
    if (QFileInfo(directory + currentName).isFile() && FileListBox1->selectName(currentName)) {
        loadPreview(FileListBox1->fileName());
        Auswahl = FileListBox1->fileName();
    } else {
        FileListBox1->selectName(QString());
    }
}

QString FilePickerDialog::choose(QWidget *caller, const QString &directory, const QString &currentName)
{
    if (caller)
        move(caller->pos() + QPoint(10, 20));
    prepare(directory, currentName);
    exec();
    return Auswahl.isEmpty() ? QString() : QFileInfo(Auswahl).fileName();
}

void FilePickerDialog::Button1Click()
{
    Auswahl.clear();
    reject();
}

void FilePickerDialog::Button2Click()
{
    Auswahl = FileListBox1->fileName();
    accept();
}

void FilePickerDialog::Button3Click()
{
    Auswahl = FileListBox1->fileName();
    QStringList arguments;
    if (!Auswahl.isEmpty())
        arguments << Auswahl;
    if (launcher)
        launcher(programToStart(), arguments);
}

void FilePickerDialog::FileListBox1Click()
{
    const QString path = FileListBox1->fileName();
    if (!path.isEmpty())
        loadPreview(path);
}

void FilePickerDialog::FileListBox1Enter()
{
    const QString path = FileListBox1->fileName();
    if (!path.isEmpty() && QFileInfo(path).isFile())
        loadPreview(path);
}
