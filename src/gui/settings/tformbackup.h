#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class SpinEdit;
struct Editor;

// "Backupeinstellungen": the three backup settings, "Jetzt sichern" and the way
// to the restore window. Its controls edit the settings store live; closing
// the window, whichever way, writes all settings to the file.
class TFormBackup : public QDialog
{
    Q_OBJECT
public:
    explicit TFormBackup(Editor &editor, QWidget *parent = nullptr);

    // "Jetzt sichern": makes a backup; a failure or an incomplete copy is shown.
    // Returns whether the backup is complete.
    bool Button2Click();

    QCheckBox *checkBox() const { return m_automatisch; }        // CheckBox1
    SpinEdit *backupzahlEdit() const { return m_backupzahl; }     // SpinEdit1
    QLineEdit *verzeichnisEdit() const { return m_verzeichnis; }  // Edit1
    QToolButton *browseButton() const { return m_browse; }        // SpeedButton1
    QPushButton *sichernButton() const { return m_sichern; }      // Button2
    QPushButton *wiederherstellenButton() const { return m_wiederherstellen; } // Button1

private:
    void buildControls();
    void bindSettings();
    void verzeichnisWaehlen();
    void wiederherstellen();
    void FormClose();

    Editor &m_editor;
    QCheckBox *m_automatisch = nullptr;
    SpinEdit *m_backupzahl = nullptr;
    QLineEdit *m_verzeichnis = nullptr;
    QToolButton *m_browse = nullptr;
    QPushButton *m_sichern = nullptr;
    QPushButton *m_wiederherstellen = nullptr;
};
