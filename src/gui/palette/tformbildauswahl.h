#pragma once

#include "gui/palette/filepickerdialog.h"

class AskUser;
class QLabel;

// "Bildauswahl": chooses a component's picture ("*.bmp") from the picture
// directory; "Bearbeiten" opens it in the picture editor `Bildeditor`.
class TFormBildauswahl : public FilePickerDialog
{
    Q_OBJECT
public:
    TFormBildauswahl(const SettingsStore &settings, AskUser &ask, QWidget *parent = nullptr);

    QLabel *Image1 = nullptr; // 49 x 49, the picture centred at its own size

protected:
    QString programToStart() const override;
    void loadPreview(const QString &path) override;

private:
    AskUser &m_ask;
};
