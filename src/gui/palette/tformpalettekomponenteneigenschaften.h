#pragma once

#include "gui/palette/komponenteneigenschaftenbasis.h"

#include <QPointer>

class Palette;

// "Palette Komponenteneigenschaften": edits one palette template, the defaults
// of every block placed from it. Not modal; every change goes into the template
// at once. The window holds the template it shows (`PaletteKomponente`); a
// refresh turns to the selected template of the active page. Before any
// template was shown, and after the template shown was deleted or the palette
// reloaded, every field is empty and disabled and the input rows are hidden.
class TFormPaletteKomponentenEigenschaften : public KomponentenEigenschaftenBasis
{
    Q_OBJECT
public:
    TFormPaletteKomponentenEigenschaften(const SettingsStore &settings, AskUser &ask, QWidget *parent = nullptr);

    // The palette whose templates the window edits.
    void setPaletteModell(Palette *palette);

    TKomponente *PaletteKomponente() const { return m_paletteKomponente; }

    // Refresh: the selected template of the active page becomes the template
    // shown (the first in drawing order if several are selected); without one
    // the window keeps its template. The input rows follow the template's input
    // count.
    void FormShow();
    // "Komponente Eigenschaften": places the window 180 pixels right of and 110
    // below the main window's top left corner and shows it.
    void zeigen(const QWidget &hauptfenster);

    void Edit2Change();
    void SpinEditIndexChange();

protected:
    TKomponente *komponente() const override { return m_paletteKomponente; }
    QString bildVorauswahl(const TKomponente &komponente) const override;
    // Through the palette: each change is an undo step of the palette.
    void setzen(TKomponente &komponente, Eigenschaft eigenschaft, const QVariant &wert, int slot = 0) override;
    void bildSetzen(TKomponente &komponente, const QString &bitmapdatei, const QImage &bild) override;
    void nachAenderung(TKomponente &komponente) override;
    void showEvent(QShowEvent *event) override;

private:
    void vorlageEntfernt(TKomponente *vorlage);
    // Empties and disables the fields when no template is held.
    void ohneVorlageZeigen();
    void felderFreigeben(bool frei);

    QPointer<Palette> m_palette;
    QPointer<TKomponente> m_paletteKomponente;
    bool m_schreibt = false; // a handler is writing: no refresh from the palette
};
