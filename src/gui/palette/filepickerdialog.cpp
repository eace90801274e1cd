/*
 * Builds the shared body of the file pickers: a list of one directory's files filtered by a mask,
 * plus three buttons. Clicking or entering a list entry previews it. "abbrechen" clears the result
 * and rejects, "übernehmen" takes the list's current file and accepts, and "Bearbeiten" passes the
 * current file to the external launcher without closing. Subclasses arrange the controls with
 * layOut and supply loadPreview and programToStart. Callers go through choose, which places the
 * window, runs prepare, shows it modally and reduces Auswahl to a bare file name.
 */
#include "gui/palette/filepickerdialog.h"

#include "gui/common/filelistbox.h"

#include <QBoxLayout>
#include <QFileInfo>
#include <QPushButton>

#include <algorithm>


namespace {
constexpr int kMargin = 8;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;
} // namespace

FilePickerDialog::FilePickerDialog(const SettingsStore &settings, const QString &title, const QString &mask,
                                   QWidget *parent)
    : QDialog(parent), m_settings(settings)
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
    // With auto-default off, no button becomes the default when it takes focus, so Return does not
    // click one of them.
    for (QPushButton *button : {Button1, Button2, Button3})
        button->setAutoDefault(false);

    connect(Button1, &QPushButton::clicked, this, &FilePickerDialog::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &FilePickerDialog::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &FilePickerDialog::Button3Click);
    connect(FileListBox1, &FileListBox::fileClicked, this, &FilePickerDialog::FileListBox1Click);
    connect(FileListBox1, &FileListBox::entered, this, &FilePickerDialog::FileListBox1Enter);
}

void FilePickerDialog::layOut(int listWidth, int listHeight, QWidget *preview)
{
    // Layouts, so that every control stays whole however the window is sized:
    // "Bearbeiten" above the list, "abbrechen" and "übernehmen" below it, the
    // preview (when there is one) taking the rest of the width.
    for (QPushButton *button : {Button1, Button2, Button3}) {
        // The design's width, or what the text needs.
        button->setMinimumSize(std::max(kButtonWidth, button->sizeHint().width()), kButtonHeight);
        button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    }
    FileListBox1->setMinimumWidth(listWidth);
    // The list may shrink to half its design height, for example 300 gives a minimum of 150.
    FileListBox1->setMinimumHeight(listHeight / 2);
    FileListBox1->resize(listWidth, listHeight);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    // The stretch pushes "übernehmen" to the right edge and keeps "abbrechen" at the left.
    buttons->addStretch(1);
    buttons->addWidget(Button2);
    auto *column = new QVBoxLayout;
    column->addWidget(Button3, 0, Qt::AlignLeft);
    column->addWidget(FileListBox1, 1);
    column->addLayout(buttons);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->setSpacing(kMargin);
    // With stretch 0 the column keeps its width, so a stretching preview gets all extra width.
    layout->addLayout(column, 0);
    // A preview of fixed size sits at the top; any other takes the rest.
    if (preview && preview->minimumSize() == preview->maximumSize())
        layout->addWidget(preview, 0, Qt::AlignTop);
    else if (preview)
        layout->addWidget(preview, 1);
}

void FilePickerDialog::loadPreview(const QString &) {}

void FilePickerDialog::prepare(const QString &directory, const QString &currentName)
{
    FileListBox1->setDirectory(directory);
    Auswahl.clear();
    // The path is built by plain concatenation, so directory must end with a separator: "bilder/"
    // + "a.bmp" checks "bilder/a.bmp". The list is searched only if the file exists, and an empty
    // currentName fails at isFile.
    if (QFileInfo(directory + currentName).isFile() && FileListBox1->selectName(currentName)) {
        loadPreview(FileListBox1->fileName());
        Auswahl = FileListBox1->fileName();
    } else {
        // Clears the list's selection, so a stale entry from the last use is not shown as chosen.
        FileListBox1->selectName(QString());
    }
}

QString FilePickerDialog::choose(QWidget *caller, const QString &directory, const QString &currentName)
{
    if (caller)
        move(caller->pos() + QPoint(10, 20));
    prepare(directory, currentName);
    exec();
    // If the window is closed by its close box, Auswahl keeps the path preset by prepare, so the
    // preselected name comes back. An empty result stays empty, and "/p/a.bmp" returns "a.bmp".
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
    // Storing the selection here means a later close by the close box returns the file that was
    // edited.
    Auswahl = FileListBox1->fileName();
    QStringList arguments;
    if (!Auswahl.isEmpty())
        arguments << Auswahl;
    // With no launcher set, nothing starts. With no selection, the program starts without
    // arguments.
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
    // Unlike a click, entering also requires that the path is an existing file before previewing.
    if (!path.isEmpty() && QFileInfo(path).isFile())
        loadPreview(path);
}
