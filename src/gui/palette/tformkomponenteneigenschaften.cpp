#include "gui/palette/tformkomponenteneigenschaften.h"

#include "core/diagram/diagramdocument.h"
#include "core/text/qzerror.h"
#include "gui/app/editor.h"
#include "gui/common/spinedit.h"
#include "gui/diagram/documentcommands.h"
#include "gui/diagram/tmdichild.h"

#include <QCheckBox>
#include <QLineEdit>

TFormKomponentenEigenschaften::TFormKomponentenEigenschaften(Editor &editor, QWidget *parent)
    : KomponentenEigenschaftenBasis(editor, Raster{101, 176, 190}, parent)
{
    setWindowTitle(QStringLiteral("Komponenteneigenschaften"));
    resize(Beschriftungsbreite + 190 + 6, 176 + 8 * Zeilenhoehe + 4);

    CheckBox1 = new QCheckBox(QStringLiteral("Parameter"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setGeometry(4, 124, Beschriftungsbreite, 18);
    Edit24 = beschriftung(QStringLiteral("Edit24"), QStringLiteral("Parameternummer"), 143);
    Edit25 = new QLineEdit(this);
    Edit25->setObjectName(QStringLiteral("Edit25"));
    Edit25->setEnabled(false);
    Edit25->setGeometry(Beschriftungsbreite, 143, 190, Zeilenhoehe);

    // The name and the check box close the tab order.
    setTabOrder(eingangEditor(TKomponente::MaxEingaenge), Edit2);
    setTabOrder(Edit2, CheckBox1);

    connect(Edit2, &QLineEdit::textChanged, this, &TFormKomponentenEigenschaften::Edit2Change);
    connect(SpinEditIndex, &SpinEdit::textChanged, this, &TFormKomponentenEigenschaften::SpinEditIndexChange);
    connect(CheckBox1, &QCheckBox::clicked, this, &TFormKomponentenEigenschaften::CheckBox1Click);
}

TMDIChild *TFormKomponentenEigenschaften::aktivesFenster() const
{
    return m_editor.documents ? m_editor.documents->activeDocument() : nullptr;
}

TKomponente *TFormKomponentenEigenschaften::komponente() const
{
    TMDIChild *fenster = aktivesFenster();
    return fenster ? fenster->dokument().aktuelle() : nullptr;
}

void TFormKomponentenEigenschaften::showEvent(QShowEvent *event)
{
    KomponentenEigenschaftenBasis::showEvent(event);
    FormShow();
}

void TFormKomponentenEigenschaften::FormShow()
{
    TKomponente *k = komponente();
    if (!k)
        return;
    setzeText(Edit24, QStringLiteral("Parameternummer"));
    setzeText(Edit25, QString::number(k->parameternummer()));
    CheckBox1->setChecked(k->parameter());
    obereFelderZeigen(*k);
    // A handler raised above may have renamed or replaced the component.
    if ((k = komponente()))
        eingangszeilenZeigen(*k);
}

void TFormKomponentenEigenschaften::Edit2Change()
{
    TMDIChild *fenster = aktivesFenster();
    TKomponente *k = komponente();
    if (!k)
        return;
    if (k->name() == Edit2->text())
        return;
    try {
        fenster->dokument().umbenennen(k, Edit2->text());
    } catch (const QzError &error) {
        melden(error.message());
        return;
    }
    // Wires to inputs that named the old name are no longer drawn.
    fenster->neuZeichnen();
}

void TFormKomponentenEigenschaften::SpinEditIndexChange()
{
    TMDIChild *fenster = aktivesFenster();
    TKomponente *k = komponente();
    const QString text = SpinEditIndex->editText();
    if (!k || text.isEmpty())
        return;
    int zahl = 0;
    if (!SpinEdit::toWholeNumber(text, &zahl)) {
        keineZahlMelden(text);
        return;
    }
    k->setIndex(zahl);
    fenster->neuZeichnen();
    // Shows the index within its limits; the text changed to a limit comes
    // back here and stores the limit.
    FormShow();
}

void TFormKomponentenEigenschaften::CheckBox1Click()
{
    TKomponente *k = komponente();
    if (!k)
        return;
    k->setParameter(CheckBox1->isChecked());
    nachAenderung(*k);
}

QString TFormKomponentenEigenschaften::bildVorauswahl(const TKomponente &) const
{
    return EditBitmap->text();
}

void TFormKomponentenEigenschaften::nachAenderung(TKomponente &)
{
    if (TMDIChild *fenster = aktivesFenster())
        fenster->neuZeichnen();
    FormShow();
}

void installKomponentenEigenschaften(Editor &editor)
{
    TFormKomponentenEigenschaften *dialog = editor.formKomponentenEigenschaften;
    if (!editor.documents || !dialog)
        return;
    editor.documents->eigenschaftenAktualisierenHook = [dialog] {
        dialog->FormShow();
        if (dialog->isVisible())
            dialog->raise();
    };
    editor.documents->eigenschaftenZeigenHook = [dialog] {
        dialog->show();
        dialog->raise();
        dialog->activateWindow();
    };
}
