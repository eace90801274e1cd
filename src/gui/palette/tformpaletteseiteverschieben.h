#pragma once

#include <QDialog>
#include <QPointer>

class Palette;
class QListWidget;
class QPushButton;
class QToolButton;

// "Seite verschieben": the titles of the palette pages in tab order, moved up
// and down in the list; "OK" puts the pages into the list's order. Not modal;
// the list is rebuilt every time the dialog is shown, so unconfirmed moves are
// dropped.
class TFormPaletteSeiteverschieben : public QDialog
{
    Q_OBJECT
public:
    explicit TFormPaletteSeiteverschieben(QWidget *parent = nullptr);

    // The palette whose pages the dialog orders.
    void setPaletteModell(Palette *palette);

    QListWidget *ListBox1 = nullptr;
    QToolButton *SpeedButton1 = nullptr; // up
    QToolButton *SpeedButton2 = nullptr; // down
    QPushButton *Button1 = nullptr;      // "OK"
    QPushButton *Button2 = nullptr;      // "Abbrechen"

    void FormShow();
    void SpeedButton1Click();
    void SpeedButton2Click();
    // Each line from the top, at position v, moves the pages whose name equals
    // it exactly to tab position v; then the dialog closes.
    void Button1Click();
    void Button2Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void exchange(int row, int otherRow);

    QPointer<Palette> m_palette;
};
