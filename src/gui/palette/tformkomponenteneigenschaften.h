#pragma once

#include "gui/palette/komponenteneigenschaftenbasis.h"

class QCheckBox;
class TMDIChild;

// "Komponenteneigenschaften": shows and edits the current component of the
// active document window, the component named by the window's
// AktuelleKomponente. Not modal; it follows the user's presses on blocks
// through FormShow(). It holds no copy: every handler looks the component up
// again and does nothing when there is no active document window or no
// component of that name.
class TFormKomponentenEigenschaften : public KomponentenEigenschaftenBasis
{
    Q_OBJECT
public:
    explicit TFormKomponentenEigenschaften(Editor &editor, QWidget *parent = nullptr);

    QCheckBox *CheckBox1 = nullptr; // "Parameter"
    QLineEdit *Edit24 = nullptr;    // "Parameternummer"
    QLineEdit *Edit25 = nullptr;    // the parameter number, shown only

    // Refresh from the current component; called by the window's show, after
    // every press on a block, and by the handlers after a change.
    void FormShow();

    void Edit2Change();
    void SpinEditIndexChange();
    void CheckBox1Click();

protected:
    TKomponente *komponente() const override;
    QString bildVorauswahl(const TKomponente &komponente) const override;
    void nachAenderung(TKomponente &komponente) override;
    void showEvent(QShowEvent *event) override;

private:
    TMDIChild *aktivesFenster() const;
};

// Lets the document windows refresh the window after every press on a block
// (bringing it to the front; a hidden window stays hidden) and show it through
// "Komponenten-Eigenschaften". Needs editor.documents and the window.
void installKomponentenEigenschaften(Editor &editor);
