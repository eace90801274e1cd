#pragma once

#include <QDialog>

class AskUser;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class SettingsStore;

// "Verzeichnisse": the directory and program settings. Its fields edit the
// settings store live, so a typed text is in effect at once, also after
// "Abbrechen". Creating it reads verzeichnisse.txt (in programDirectory); OK
// writes it.
class TVerzeichniseinstellung : public QDialog
{
    Q_OBJECT
public:
    TVerzeichniseinstellung(SettingsStore &settings, AskUser &ask, const QString &programDirectory,
                            QWidget *parent = nullptr);

    void EinstellungenLaden();
    // Writes the settings file; a failure is reported to the user. Returns
    // whether the file was written.
    bool EinstellungenSpeichern();

    QLineEdit *edit(int number) const { return m_edits[number - 1]; } // Edit1..Edit8
    QToolButton *browseButton(int number) const { return m_browse[number - 1]; } // SpeedButton1..7
    QTabWidget *pageControl() const { return m_pages; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *helpButton() const { return m_help; }
    QCheckBox *reserveflag() const { return m_reserveflag; }
    QLineEdit *meldungsmusterEdit() const { return m_meldungsmuster; } // the compiler messages' pattern
    QString settingsPath() const;

signals:
    // "&Hilfe": the manual is to open at a section.
    void hilfeGewuenscht(const QString &abschnitt);

private:
    void buildPages();
    void bindFields();
    void browse(int button);
    void OKBtnClick();

    SettingsStore &m_settings;
    AskUser &m_ask;
    QString m_programDirectory;
    QTabWidget *m_pages = nullptr;
    QLineEdit *m_edits[8] = {};
    QToolButton *m_browse[7] = {};
    QCheckBox *m_reserveflag = nullptr;
    QLineEdit *m_meldungsmuster = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_help = nullptr;
};
