#pragma once

#include "gui/palette/filepickerdialog.h"

class AskUser;
class QPlainTextEdit;
class QPushButton;

// "Funktionsauswahl": chooses a component's function file ("F_*.bas") from the
// functions directory and shows its text; "Bearbeiten" opens it with the
// program `Kompiler`; "Funktion öffnen" under the preview opens it as a text
// document of the editor instead.
class TFormFunktionsauswahl : public FilePickerDialog
{
    Q_OBJECT
public:
    TFormFunktionsauswahl(const SettingsStore &settings, AskUser &ask, QWidget *parent = nullptr);

    QPlainTextEdit *Memo1 = nullptr; // the text of the selected file, read only, coloured as BASIC
    QPushButton *FunktionOeffnenButton = nullptr; // enabled while a file is previewed

    // "Funktion öffnen": asks for the previewed file as a document and closes
    // the picker without a choice.
    void FunktionOeffnenClick();

signals:
    void funktionOeffnenGewuenscht(const QString &pfad);

protected:
    QString programToStart() const override;
    void loadPreview(const QString &path) override;

private:
    AskUser &m_ask;
    QString m_vorschau; // the previewed file
};
