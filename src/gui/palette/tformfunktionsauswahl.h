#pragma once

#include "gui/palette/filepickerdialog.h"

class AskUser;
class QPlainTextEdit;

// "Funktionsauswahl": chooses a component's function file ("F_*.bas") from the
// functions directory and shows its text; "Bearbeiten" opens it with the
// program `Kompiler`.
class TFormFunktionsauswahl : public FilePickerDialog
{
    Q_OBJECT
public:
    TFormFunktionsauswahl(const SettingsStore &settings, AskUser &ask, QWidget *parent = nullptr);

    QPlainTextEdit *Memo1 = nullptr; // the text of the selected file, read only

protected:
    QString programToStart() const override;
    void loadPreview(const QString &path) override;

private:
    AskUser &m_ask;
};
