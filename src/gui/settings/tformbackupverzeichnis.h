#pragma once

#include <QDialog>

class QFileSystemModel;
class QPushButton;
class QTreeView;

// The chooser of the backup directory: a tree of directories, "OK" and
// "Abbruch". It starts on the text of the backup window's directory field;
// when that directory does not exist, on its nearest existing parent.
class TFormBackupVerzeichnis : public QDialog
{
    Q_OBJECT
public:
    explicit TFormBackupVerzeichnis(QWidget *parent = nullptr);

    // Shows the chooser modally at 'ort', starting on 'start'; "OK" announces
    // the directory chosen.
    void waehlen(const QString &start, const QPoint &ort);

    // Makes the directory (or its nearest existing parent) the current one;
    // the chooser starts there again whenever it is shown.
    void setDirectory(const QString &path);
    // The current directory, native separators, no trailing separator.
    QString directory() const;

    QTreeView *tree() const { return m_tree; }               // DirectoryListBox1
    QFileSystemModel *model() const { return m_model; }
    QPushButton *okButton() const { return m_ok; }            // Button1
    QPushButton *cancelButton() const { return m_cancel; }    // Button2

signals:
    void gewaehlt(const QString &verzeichnis);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString m_start;
    QFileSystemModel *m_model = nullptr;
    QTreeView *m_tree = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};
