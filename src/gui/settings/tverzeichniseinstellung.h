#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
struct Editor;

// "Verzeichnisse": the directory and program settings. Its fields edit the
// settings store live, so a typed text is in effect at once, also after
// "Abbrechen". Creating it reads verzeichnisse.txt; OK writes it.
class TVerzeichniseinstellung : public QDialog
{
    Q_OBJECT
public:
    explicit TVerzeichniseinstellung(Editor &editor, QWidget *parent = nullptr);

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
    QString settingsPath() const;

private:
    void buildPages();
    void bindFields();
    void browse(int button);
    void OKBtnClick();

    Editor &m_editor;
    QTabWidget *m_pages = nullptr;
    QLineEdit *m_edits[8] = {};
    QToolButton *m_browse[7] = {};
    QCheckBox *m_reserveflag = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_help = nullptr;
};
