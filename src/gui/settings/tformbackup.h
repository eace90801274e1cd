#pragma once

#include <QDialog>

class AskUser;
class FileOperations;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class SettingsStore;
class SpinEdit;

// "Backupeinstellungen": the three backup settings, "Jetzt sichern" and the way
// to the restore window. Its controls edit the settings store live; closing
// the window, whichever way, announces it so that all settings are written to
// the file. The directory chooser and the restore window are asked for by
// signals.
class TFormBackup : public QDialog
{
    Q_OBJECT
public:
    // dateien: the file system the backup copies in (tests inject failures).
    TFormBackup(SettingsStore &settings, AskUser &ask, FileOperations &dateien, QWidget *parent = nullptr);

    // "Jetzt sichern": makes a backup; a failure or an incomplete copy is shown.
    // Returns whether the backup is complete.
    bool Button2Click();

    QCheckBox *checkBox() const { return m_automatisch; }        // CheckBox1
    SpinEdit *backupzahlEdit() const { return m_backupzahl; }     // SpinEdit1
    QLineEdit *verzeichnisEdit() const { return m_verzeichnis; }  // Edit1
    QToolButton *browseButton() const { return m_browse; }        // SpeedButton1
    QPushButton *sichernButton() const { return m_sichern; }      // Button2
    QPushButton *wiederherstellenButton() const { return m_wiederherstellen; } // Button1

    // The chosen backup directory into the field (and so into the settings).
    void setVerzeichnis(const QString &verzeichnis);

signals:
    // The browse button: a directory chooser is to start on 'start' and show
    // at 'ort' (just below the field); its choice comes back to setVerzeichnis.
    void verzeichnisWaehlen(const QString &start, const QPoint &ort);
    // "Wiederherstellen": the restore window is to open.
    void wiederherstellenGewuenscht();
    // The window closed, whichever way: the settings are to be written.
    void geschlossen();

private:
    void buildControls();
    void bindSettings();
    void durchsuchen();

    SettingsStore &m_settings;
    AskUser &m_ask;
    FileOperations &m_dateien;
    QCheckBox *m_automatisch = nullptr;
    SpinEdit *m_backupzahl = nullptr;
    QLineEdit *m_verzeichnis = nullptr;
    QToolButton *m_browse = nullptr;
    QPushButton *m_sichern = nullptr;
    QPushButton *m_wiederherstellen = nullptr;
};
