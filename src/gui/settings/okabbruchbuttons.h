#pragma once

class QDialog;
class QPushButton;
class QVBoxLayout;

// The button row of the backup chooser and the restore window: "OK" (Button1,
// the default button) and "Abbruch" (Button2, closes the window), at the
// bottom right of the window's layout.
struct OkAbbruchButtons
{
    QPushButton *ok = nullptr;
    QPushButton *abbruch = nullptr;
};

OkAbbruchButtons addOkAbbruchButtons(QDialog *dialog, QVBoxLayout *layout);
