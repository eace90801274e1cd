#pragma once

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;
struct Editor;

// The restore window: the entries "Backup*" of the backup directory, of which
// "OK" brings the selected one back over the work and picture directories
// after asking.
class TFormBackupWiederherstellen : public QDialog
{
    Q_OBJECT
public:
    explicit TFormBackupWiederherstellen(Editor &editor, QWidget *parent = nullptr);

    // Fills the list from the backup directory.
    void backupsAuflisten();

    QLabel *label() const { return m_label; }              // Label1
    QListWidget *list() const { return m_list; }           // ListBox1
    QPushButton *okButton() const { return m_ok; }         // Button1
    QPushButton *cancelButton() const { return m_cancel; } // Button2

protected:
    void showEvent(QShowEvent *event) override;

private:
    void OKClick();

    Editor &m_editor;
    QLabel *m_label = nullptr;
    QListWidget *m_list = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};
