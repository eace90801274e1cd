#pragma once

#include "gui/palette/filepickerdialog.h"

class QPlainTextEdit;

// "Funktionsauswahl": chooses a component's function file ("F_*.bas") from the
// functions directory and shows its text; "Bearbeiten" opens it with the
// program `Kompiler`.
class TFormFunktionsauswahl : public FilePickerDialog
{
    Q_OBJECT
public:
    explicit TFormFunktionsauswahl(Editor &editor, QWidget *parent = nullptr);

    QPlainTextEdit *Memo1 = nullptr; // the text of the selected file, read only

protected:
    QString programToStart() const override;
    void loadPreview(const QString &path) override;
};
