/*
 * A modal directory chooser: a tree over a file-system model that lists only directories and
 * drives, with OK and cancel buttons. waehlen sets the start, moves the dialog and runs it, and on
 * OK emits gewaehlt with directory(). setDirectory stores the requested path in m_start and
 * selects the nearest existing directory. showEvent applies m_start again, so each opening starts
 * on the last requested path.
 */
#include "gui/settings/tformbackupverzeichnis.h"

#include "gui/settings/okabbruchbuttons.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// The directory itself when it exists, else its nearest existing parent, else
// the user's home directory.
QString existingDirectory(const QString &path)
{
    if (path.trimmed().isEmpty())
        return QDir::homePath();
    QString candidate = QDir::cleanPath(QDir::fromNativeSeparators(path));
    // Walks up one level at a time. For example, "/home/u/daten/neu/x", where only "/home/u/daten"
    // exists, tries x, then neu, then returns /home/u/daten.
    while (!candidate.isEmpty()) {
        if (QFileInfo(candidate).isDir())
            return candidate;
        const QString parent = QFileInfo(candidate).path();
        // At a root, QFileInfo::path returns the path itself, so this ends the walk when no level
        // exists.
        if (parent == candidate)
            break;
        candidate = parent;
    }
    return QDir::homePath();
}

} // namespace

TFormBackupVerzeichnis::TFormBackupVerzeichnis(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormBackupVerzeichnis"));
    setWindowTitle(QStringLiteral("FormBackupVerzeichnis"));
    setModal(true);
    resize(383, 333);

    m_model = new QFileSystemModel(this);
    m_model->setFilter(QDir::AllDirs | QDir::Drives | QDir::NoDotAndDotDot);
    m_model->setRootPath(QString());
    m_tree = new QTreeView(this);
    m_tree->setObjectName(QStringLiteral("DirectoryListBox1"));
    m_tree->setModel(m_model);
    m_tree->setHeaderHidden(true);
    // Only the name column stays; the model's further columns are hidden.
    for (int column = 1; column < m_model->columnCount(); ++column)
        m_tree->hideColumn(column);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tree);
    const OkAbbruchButtons buttons = addOkAbbruchButtons(this, layout);
    m_ok = buttons.ok;
    m_cancel = buttons.abbruch;
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
}

void TFormBackupVerzeichnis::waehlen(const QString &start, const QPoint &ort)
{
    setDirectory(start);
    move(ort);
    if (exec() == QDialog::Accepted)
        emit gewaehlt(directory());
}

void TFormBackupVerzeichnis::setDirectory(const QString &path)
{
    m_start = path;
    const QModelIndex index = m_model->index(existingDirectory(path));
    // Collapsing first leaves open only the chain of parents above the new current directory.
    m_tree->collapseAll();
    for (QModelIndex up = index.parent(); up.isValid(); up = up.parent())
        m_tree->expand(up);
    m_tree->setCurrentIndex(index);
    m_tree->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

QString TFormBackupVerzeichnis::directory() const
{
    QString path = m_model->filePath(m_tree->currentIndex());
    // With no current item the model gives an empty path, and the root directory is returned
    // instead.
    if (path.isEmpty())
        path = QDir::rootPath();
    return QDir::toNativeSeparators(QDir::cleanPath(path));
}

void TFormBackupVerzeichnis::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Shown, it starts again where it was asked to start (the tree may have
    // moved since).
    setDirectory(m_start);
}
