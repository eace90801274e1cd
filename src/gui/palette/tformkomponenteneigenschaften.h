#pragma once

#include "gui/palette/komponenteneigenschaftenbasis.h"

#include <QPointer>

class DokumentBefehle;
class QCheckBox;
class TMDIChild;

// "Komponenteneigenschaften": shows and edits one placed component, the
// current component of the active document window when the dialog was last
// refreshed. Not modal; it follows the user's presses on blocks and the active
// window through FormShow(), and shows through "Komponenten-Eigenschaften". It holds the component by reference together with
// its window, and writes only through that window's document operations: when
// the component leaves its document or the window closes, the dialog shows
// nothing and changes nothing, so a field is never written into another
// window's component.
class TFormKomponentenEigenschaften : public KomponentenEigenschaftenBasis
{
    Q_OBJECT
public:
    // dokumente: the document windows, whose active one's current component
    // the window shows.
    TFormKomponentenEigenschaften(const SettingsStore &settings, AskUser &ask, DokumentBefehle &dokumente,
                                  QWidget *parent = nullptr);

    QCheckBox *CheckBox1 = nullptr; // "Parameter"
    QLineEdit *Edit24 = nullptr;    // "Parameternummer"
    QLineEdit *Edit25 = nullptr;    // the parameter number, shown only

    // Refresh from the current component of the active document window; called
    // by the window's show, after every press on a block, when the active
    // window changes or closes, when the component is deleted or changed.
    void FormShow();

    void Edit2Change();
    void SpinEditIndexChange();
    void CheckBox1Click();

    // The component shown, null when none.
    TKomponente *gezeigteKomponente() const { return komponente(); }

protected:
    TKomponente *komponente() const override;
    QString bildVorauswahl(const TKomponente &komponente) const override;
    void nachAenderung(TKomponente &komponente) override;
    void setzen(TKomponente &komponente, Eigenschaft eigenschaft, const QVariant &wert, int slot = 0) override;
    void bildSetzen(TKomponente &komponente, const QString &bitmapdatei, const QImage &bild) override;
    void showEvent(QShowEvent *event) override;

private:
    TMDIChild *aktivesFenster() const;
    void binden(TMDIChild *fenster, TKomponente *komponente);
    void ohneKomponenteZeigen();
    void felderFreigeben(bool frei);

    DokumentBefehle &m_dokumente;
    QPointer<TMDIChild> m_fenster;
    QPointer<TKomponente> m_komponente;
    bool m_schreibt = false; // a handler is writing: no refresh from the document
};
