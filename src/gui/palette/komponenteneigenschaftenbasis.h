#pragma once

#include "core/diagram/diagrammdokument.h"
#include "core/diagram/tkomponente.h"

#include <QPointer>
#include <QWidget>

#include <array>

class AskUser;
class FilePickerDialog;
class QLineEdit;
class QToolButton;
class SettingsStore;
class SpinEdit;

// The common part of the two block properties windows (placed component and
// palette template): a grid of 20-pixel rows with disabled edit fields as row
// labels on the left and the editors on the right, the editors' focus colours,
// the refresh of the shown values, and the change handlers that are the same
// in both. Every change is written into the edited block at once; there is no
// OK or cancel. Which block is edited, how it is renamed and what is redrawn
// after a change is decided by the window built on this class.
class KomponentenEigenschaftenBasis : public QWidget
{
    Q_OBJECT
public:
    static constexpr int Zeilenhoehe = 20;
    static constexpr int Beschriftungsbreite = 121;

    // Label column (disabled edit fields) and editors, named as in the window.
    QLineEdit *Edit1 = nullptr; // "Name"
    QLineEdit *Edit2 = nullptr;
    QLineEdit *Edit3 = nullptr; // "Beschreibung"
    QLineEdit *Edit4 = nullptr;
    QLineEdit *Edit5 = nullptr; // "Eingangszahl"
    SpinEdit *SpinEditEingangszahl = nullptr;
    QLineEdit *Edit6 = nullptr; // "Funktionsaufruf"
    QLineEdit *Edit23 = nullptr;
    QToolButton *SpeedButton2 = nullptr; // function picker
    QLineEdit *EditIndexbezeichnung = nullptr;
    SpinEdit *SpinEditIndex = nullptr;
    QLineEdit *EditBild = nullptr; // "Bild"
    QLineEdit *EditBitmap = nullptr;
    QToolButton *SpeedButton1 = nullptr; // picture picker

    // Input row k (1 to 8): the label "Edit" 2k+5 and the editor "Edit" 2k+6.
    QLineEdit *eingangBeschriftung(int k) const;
    QLineEdit *eingangEditor(int k) const;

    // Change handlers shared by both windows, each acting on the edited block.
    void Edit4Change();
    void EingangEditChange(int k);
    void Edit23Change();
    void SpinEditEingangszahlChange();
    void SpeedButton1Click();
    void SpeedButton2Click();

    // The pickers of the picture and the function file ("..." buttons); they
    // are created after the properties windows, so they come in here. Without
    // them the buttons do nothing.
    void setAuswahlfenster(FilePickerDialog *bildauswahl, FilePickerDialog *funktionsauswahl);

    // Focus colours: an editor has the button-face colour and turns white
    // while it has the keyboard focus.
    void EditEnter(QWidget *editor);
    void EditExit(QWidget *editor);

protected:
    struct Raster
    {
        int bildTop;       // top of the picture row
        int eingangTop;    // top of input row 1
        int editorBreite;  // width of the editor column
    };
    // settings: the picture and function directories the pickers show.
    KomponentenEigenschaftenBasis(const SettingsStore &settings, AskUser &ask, const Raster &raster, QWidget *parent);

    // The block the handlers act on, looked up anew for every change; null
    // when there is none, and the handlers do nothing.
    virtual TKomponente *komponente() const = 0;
    // What the picture picker preselects for the block.
    virtual QString bildVorauswahl(const TKomponente &komponente) const = 0;
    using Eigenschaft = DiagrammDokument::Eigenschaft;
    // Writes a field of the edited block: directly for a template, through
    // the document's operations for a placed component.
    virtual void setzen(TKomponente &komponente, Eigenschaft eigenschaft, const QVariant &wert, int slot = 0);
    virtual void bildSetzen(TKomponente &komponente, const QString &bitmapdatei, const QImage &bild);
    // The edit a change belongs to: a new one whenever a field takes the
    // focus, so typing into one field is one undo step.
    QString bearbeitung() const;

    // After a change of the input count, the picture or the function file:
    // redraw what shows the block and refresh the window.
    virtual void nachAenderung(TKomponente &komponente) = 0;

    // Shows the block's upper fields: name, description, input count (limits
    // first), function, index label and value (limits first; the row is hidden
    // when the label is empty), picture file.
    void obereFelderZeigen(const TKomponente &komponente);
    // Shows input rows 1 to _Eingangszahl with "Eingang " k and the input's
    // description, and hides the rows above.
    void eingangszeilenZeigen(const TKomponente &komponente);

    // A line edit as a row label: disabled, showing a fixed text.
    QLineEdit *beschriftung(const QString &objectName, const QString &text, int top);
    // A line edit as an editor of the right column.
    QLineEdit *editorFeld(const QString &objectName, int top, int width);
    // Sets a field's text only when it differs, so a refresh neither raises
    // change handlers nor moves the cursor of an unchanged field.
    static void setzeText(QLineEdit *field, const QString &text);
    void setzeSpinText(SpinEdit *field, int value);
    // Reports a text that is not a whole number.
    void keineZahlMelden(const QString &text);
    // Reports a refused change (QzError text) through the AskUser.
    void melden(const QString &text);

    // Connects the focus colours of an editor.
    void farbwechsel(QWidget *editor);

    const SettingsStore &m_settings;
    AskUser &m_ask;
    QPointer<FilePickerDialog> m_bildauswahl;
    QPointer<FilePickerDialog> m_funktionsauswahl;
    Raster m_raster;
    int m_sitzung = 0;
    std::array<QLineEdit *, TKomponente::MaxEingaenge + 1> m_eingangBeschriftung{};
    std::array<QLineEdit *, TKomponente::MaxEingaenge + 1> m_eingangEditor{};

    bool eventFilter(QObject *watched, QEvent *event) override;
};
