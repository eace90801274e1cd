#pragma once

#include <QDialog>
#include <QPointer>

class AskUser;
class Palette;
class QLabel;
class QLineEdit;
class QPushButton;

// "Seite umbenennen": gives the active palette page a new name, which becomes
// its title too. Shown modally from the page strip menu.
class TSeiteumbenennen : public QDialog
{
    Q_OBJECT
public:
    explicit TSeiteumbenennen(AskUser &ask, QWidget *parent = nullptr);

    // The palette whose pages the dialog renames.
    void setPaletteModell(Palette *palette);

    QLabel *Label1 = nullptr;      // the two lines of instructions
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;      // "Seite"
    QLineEdit *Seite = nullptr;    // up to 20 letters or digits
    QPushButton *OKBtn = nullptr;
    QPushButton *CancelBtn = nullptr;

    // The field shows the active page's name (not its title), all selected.
    void FormShow();
    // Renames the active page to the field's text; a refused name is reported
    // and the page keeps its name and title. The dialog closes either way.
    void OKBtnClick();
    void CancelBtnClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    AskUser &m_ask;
    QPointer<Palette> m_palette;
};
