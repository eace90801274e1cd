/*
 * Fills a QListWidget with the names of one directory's files that match the mask, and reports
 * picks through signals. setDirectory and setMask each rebuild the list at once, so it always
 * mirrors the last values set. Selection works by name, and full paths are rebuilt from the
 * directory plus the name.
 */
#include "gui/common/filelistbox.h"

#include <QDir>
#include <QFocusEvent>
#include <QKeyEvent>

FileListBox::FileListBox(QWidget *parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemClicked, this, &FileListBox::fileClicked);
}

void FileListBox::setDirectory(const QString &directory)
{
    m_directory = directory;
    reread();
}

void FileListBox::setMask(const QString &mask)
{
    m_mask = mask;
    reread();
}

void FileListBox::reread()
{
    clear();
    // Without a directory the list stays empty rather than showing the working directory.
    if (m_directory.isEmpty())
        return;
    // For example, "*.qz1;;*.txt" gives two patterns, because empty pieces are dropped.
    const QStringList patterns = m_mask.split(u';', Qt::SkipEmptyParts);
    QDir dir(m_directory);
    dir.setNameFilters(patterns);
    // Hidden and system files are listed; directories, including "." and "..", are not.
    dir.setFilter(QDir::Files | QDir::Hidden | QDir::System);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    addItems(dir.entryList());
}

QString FileListBox::selectedName() const
{
    const QList<QListWidgetItem *> items = selectedItems();
    return items.isEmpty() ? QString() : items.first()->text();
}

QString FileListBox::fileName() const
{
    const QString name = selectedName();
    return name.isEmpty() ? QString() : fullPath(name);
}

QString FileListBox::fullPath(const QString &name) const
{
    // Native separators, so the path carries backslashes on Windows.
    return QDir::toNativeSeparators(QDir(m_directory).filePath(name));
}

bool FileListBox::selectName(const QString &name)
{
    QListWidgetItem *found = nullptr;
    if (!name.isEmpty()) {
        // An exact, case-sensitive match wins; only when there is none is a case-insensitive one
        // taken, e.g. "TEST.QZ1" selects "test.qz1".
        QList<QListWidgetItem *> items = findItems(name, Qt::MatchFixedString | Qt::MatchCaseSensitive);
        if (items.isEmpty())
            items = findItems(name, Qt::MatchFixedString);
        if (!items.isEmpty())
            found = items.first();
    }
    clearSelection();
    if (found) {
        setCurrentItem(found);
        scrollToItem(found);
    } else {
        // Row -1 also clears the current item, so no stale row stays marked.
        setCurrentRow(-1);
    }
    return found != nullptr;
}

void FileListBox::focusInEvent(QFocusEvent *event)
{
    QListWidget::focusInEvent(event);
    emit entered();
}

void FileListBox::keyPressEvent(QKeyEvent *event)
{
    const int before = currentRow();
    QListWidget::keyPressEvent(event);
    // A key counts as a pick only when it moved the current row and something is selected; keys
    // that leave the row alone emit nothing.
    if (currentRow() != before && !selectedItems().isEmpty())
        emit fileClicked();
}
