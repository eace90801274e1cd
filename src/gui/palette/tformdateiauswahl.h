#pragma once

#include "gui/palette/filepickerdialog.h"

// "Dateiauswahl": chooses the file of a project cell. The caller sets the
// list's mask and directory and presets `Auswahl` with the cell's full path;
// showing the picker selects that file. "Bearbeiten" opens the selected file
// with the program `Kompiler`.
class TFormDateiauswahl : public FilePickerDialog
{
    Q_OBJECT
public:
    explicit TFormDateiauswahl(const SettingsStore &settings, QWidget *parent = nullptr);

    // Re-reads the list, then takes `Auswahl` as a path: its directory becomes
    // the list's directory and its file is selected. A preset that names no
    // file of the list leaves nothing selected; an empty preset keeps the
    // list's directory.
    void FormShow();

protected:
    QString programToStart() const override;
    void showEvent(QShowEvent *event) override;
};
