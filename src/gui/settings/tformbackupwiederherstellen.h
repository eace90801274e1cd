#pragma once

#include <QDialog>

class AskUser;
class FileOperations;
class QLabel;
class QListWidget;
class QPushButton;
class SettingsStore;

// The restore window: the entries "Backup*" of the backup directory, of which
// "OK" brings the selected one back over the work and picture directories
// after asking. It opens at the backup window's top-left corner.
class TFormBackupWiederherstellen : public QDialog
{
    Q_OBJECT
public:
    // dateien: the file system the restore copies in (tests inject failures).
    TFormBackupWiederherstellen(const SettingsStore &settings, AskUser &ask, FileOperations &dateien,
                                const QWidget &backupfenster, QWidget *parent = nullptr);

    // Fills the list from the backup directory.
    void backupsAuflisten();

    QLabel *label() const { return m_label; }              // Label1
    QListWidget *list() const { return m_list; }           // ListBox1
    QPushButton *okButton() const { return m_ok; }         // Button1
    QPushButton *cancelButton() const { return m_cancel; } // Button2

signals:
    // The backup brought back held a palette: the palette in memory is to be
    // read again, or closing the editor would write it over the one restored.
    void paletteWiederhergestellt();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void OKClick();

    const SettingsStore &m_settings;
    AskUser &m_ask;
    FileOperations &m_dateien;
    const QWidget &m_backupfenster;
    QLabel *m_label = nullptr;
    QListWidget *m_list = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};
