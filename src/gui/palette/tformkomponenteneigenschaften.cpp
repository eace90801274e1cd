/*
 * Keeps a non-modal properties window in step with the current component of the active document
 * window, and writes the user's edits back through that window's document. FormShow gets the
 * active window from DokumentBefehle and asks its interaction for the current component. binden
 * then ties the dialog to that window and component, replacing the previous document connections.
 * komponente() returns the bound component only while the bound window exists and its document
 * still contains it, so every handler and write checks it first. Writes set m_schreibt while they
 * run, so the document's change signal does not refresh the fields in the middle of a handler.
 */
#include "gui/palette/tformkomponenteneigenschaften.h"

#include "core/diagram/diagrammdokument.h"
#include "core/diagram/diagramminteraktion.h"
#include "core/text/qzerror.h"
#include "gui/common/spinedit.h"
#include "gui/diagram/dokumentbefehle.h"
#include "gui/diagram/tmdichild.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScopedValueRollback>
#include <QToolButton>

TFormKomponentenEigenschaften::TFormKomponentenEigenschaften(const SettingsStore &settings, AskUser &ask,
                                                             DokumentBefehle &dokumente, QWidget *parent)
    : KomponentenEigenschaftenBasis(settings, ask, Raster{101, 176, 190}, parent), m_dokumente(dokumente)
{
    setWindowTitle(QStringLiteral("Komponenteneigenschaften"));
    // The width is the label column plus the 190-pixel field column plus 6; the height is 176 plus
    // eight rows plus 4.
    resize(Beschriftungsbreite + 190 + 6, 176 + 8 * Zeilenhoehe + 4);

    CheckBox1 = new QCheckBox(QStringLiteral("Parameter"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setGeometry(4, 124, Beschriftungsbreite, 18);
    Edit24 = beschriftung(QStringLiteral("Edit24"), QStringLiteral("Parameternummer"), 143);
    Edit25 = new QLineEdit(this);
    Edit25->setObjectName(QStringLiteral("Edit25"));
    // Edit25 is not in felderFreigeben's list, so it stays disabled even while a component is
    // shown.
    Edit25->setEnabled(false);
    Edit25->setGeometry(Beschriftungsbreite, 143, 190, Zeilenhoehe);

    // The name and the check box close the tab order.
    setTabOrder(eingangEditor(TKomponente::MaxEingaenge), Edit2);
    setTabOrder(Edit2, CheckBox1);

    connect(Edit2, &QLineEdit::textChanged, this, &TFormKomponentenEigenschaften::Edit2Change);
    connect(SpinEditIndex, &SpinEdit::textChanged, this, &TFormKomponentenEigenschaften::SpinEditIndexChange);
    connect(CheckBox1, &QCheckBox::clicked, this, &TFormKomponentenEigenschaften::CheckBox1Click);
    // The dialog starts empty and disabled until a FormShow finds a component.
    ohneKomponenteZeigen();

    // Every press on a block refreshes the window and brings it to the front
    // (a hidden window stays hidden); so does another active document window.
    connect(&dokumente, &DokumentBefehle::eigenschaftenAktualisieren, this, [this] {
        FormShow();
        if (isVisible())
            raise();
    });
    connect(&dokumente, &DokumentBefehle::eigenschaftenZeigen, this, [this] {
        show();
        raise();
        activateWindow();
    });
    // Without an MDI area, only the two DokumentBefehle signals and the show event refresh the
    // dialog.
    if (QMdiArea *area = dokumente.mdiArea())
        connect(area, &QMdiArea::subWindowActivated, this, &TFormKomponentenEigenschaften::FormShow);
}

TMDIChild *TFormKomponentenEigenschaften::aktivesFenster() const
{
    return m_dokumente.aktivesDokument();
}

TKomponente *TFormKomponentenEigenschaften::komponente() const
{
    // The QPointer fields turn null when the window or component is destroyed; the document check
    // also rejects a component that still exists but has left this window's document.
    if (!m_fenster || !m_komponente || !m_fenster->dokument().enthaelt(m_komponente))
        return nullptr;
    return m_komponente;
}

void TFormKomponentenEigenschaften::showEvent(QShowEvent *event)
{
    KomponentenEigenschaftenBasis::showEvent(event);
    FormShow();
}

void TFormKomponentenEigenschaften::binden(TMDIChild *fenster, TKomponente *k)
{
    // Binding the same pair again keeps the existing connections, so repeated FormShow calls do
    // not pile up duplicate handlers.
    if (fenster == m_fenster && k == m_komponente)
        return;
    if (m_fenster) {
        // Connections to both the old document and the old window are dropped, so signals from a
        // window no longer shown cannot refresh this dialog.
        disconnect(&m_fenster->dokument(), nullptr, this, nullptr);
        disconnect(m_fenster, nullptr, this, nullptr);
    }
    m_fenster = fenster;
    m_komponente = k;
    // After binding to no window, nothing is connected and komponente() returns null.
    if (!fenster)
        return;
    DiagrammDokument &dok = fenster->dokument();
    // Deleted (also by an undo), changed (also by an undo), window gone: show
    // what is there now.
    connect(&dok, &DiagrammDokument::komponenteEntfernt, this, [this](TKomponente *weg) {
        // The refresh is queued, so it runs after the removal has finished rather than inside the
        // document's signal.
        if (weg == m_komponente)
            QMetaObject::invokeMethod(this, &TFormKomponentenEigenschaften::FormShow, Qt::QueuedConnection);
    });
    connect(&dok, &DiagrammDokument::komponenteGeaendert, this, [this](TKomponente *geaendert) {
        // m_schreibt skips the refresh caused by the dialog's own write, which would otherwise
        // rewrite the fields while a handler is still running.
        if (geaendert == m_komponente && !m_schreibt)
            FormShow();
    });
    // The refresh is queued, so it runs once the window is gone and FormShow then binds to
    // whichever window is active.
    connect(fenster, &QObject::destroyed, this,
            [this] { QMetaObject::invokeMethod(this, &TFormKomponentenEigenschaften::FormShow, Qt::QueuedConnection); });
}

void TFormKomponentenEigenschaften::FormShow()
{
    TMDIChild *fenster = aktivesFenster();
    TKomponente *k = fenster ? fenster->interaktion().aktuelle() : nullptr;
    // When there is no current component, both arguments are null, which also drops the old
    // connections.
    binden(k ? fenster : nullptr, k);
    if (!komponente()) {
        ohneKomponenteZeigen();
        return;
    }
    felderFreigeben(true);
    setzeText(Edit24, QStringLiteral("Parameternummer"));
    setzeText(Edit25, QString::number(k->parameternummer()));
    CheckBox1->setChecked(k->parameter());
    obereFelderZeigen(*k);
    // A handler raised above may have changed the component.
    if ((k = komponente()))
        eingangszeilenZeigen(*k);
}

void TFormKomponentenEigenschaften::ohneKomponenteZeigen()
{
    // The dialog unbinds first, so the change handlers raised by emptying the fields find no
    // component and write nothing.
    binden(nullptr, nullptr);
    for (QLineEdit *feld : {Edit2, Edit4, Edit23, EditBitmap, Edit25})
        setzeText(feld, QString());
    CheckBox1->setChecked(false);
    // Input rows are numbered from 1 to MaxEingaenge; all of them are hidden here.
    for (int k = 1; k <= TKomponente::MaxEingaenge; ++k) {
        eingangBeschriftung(k)->setVisible(false);
        eingangEditor(k)->setVisible(false);
    }
    felderFreigeben(false);
}

void TFormKomponentenEigenschaften::felderFreigeben(bool frei)
{
    for (QWidget *feld : std::initializer_list<QWidget *>{Edit2, Edit4, SpinEditEingangszahl, Edit23, SpeedButton2,
                                                          SpinEditIndex, EditBitmap, SpeedButton1, CheckBox1})
        feld->setEnabled(frei);
}

void TFormKomponentenEigenschaften::setzen(TKomponente &k, Eigenschaft eigenschaft, const QVariant &wert, int slot)
{
    // The write is skipped when no component is bound or the bound one has left its document.
    if (!komponente())
        return;
    // The rollback restores m_schreibt when the scope ends, also when eigenschaftSetzen throws.
    const QScopedValueRollback schreibt(m_schreibt, true);
    m_fenster->dokument().eigenschaftSetzen(&k, eigenschaft, wert, slot, bearbeitung());
}

void TFormKomponentenEigenschaften::bildSetzen(TKomponente &k, const QString &bitmapdatei, const QImage &bild)
{
    if (!komponente())
        return;
    const QScopedValueRollback schreibt(m_schreibt, true);
    m_fenster->dokument().bildSetzen(&k, bitmapdatei, bild);
}

void TFormKomponentenEigenschaften::Edit2Change()
{
    TKomponente *k = komponente();
    // Equal text, as when FormShow fills the field, writes nothing.
    if (!k || k->name() == Edit2->text())
        return;
    try {
        const QScopedValueRollback schreibt(m_schreibt, true);
        m_fenster->dokument().umbenennen(k, Edit2->text());
    } catch (const QzError &error) {
        // A refused name is only reported: the field keeps the typed text and the redraw is
        // skipped.
        melden(error.message());
        return;
    }
    // Wires to inputs that named the old name are no longer drawn.
    m_fenster->neuZeichnen();
}

void TFormKomponentenEigenschaften::SpinEditIndexChange()
{
    TKomponente *k = komponente();
    const QString text = SpinEditIndex->editText();
    // An empty field, as while the user clears it before typing, stores nothing.
    if (!k || text.isEmpty())
        return;
    int zahl = 0;
    // Text that is not a whole number is reported and not stored.
    if (!SpinEdit::toWholeNumber(text, &zahl)) {
        keineZahlMelden(text);
        return;
    }
    setzen(*k, Eigenschaft::Index, zahl);
    m_fenster->neuZeichnen();
    // Shows the index within its limits; the text changed to a limit comes
    // back here and stores the limit.
    FormShow();
}

void TFormKomponentenEigenschaften::CheckBox1Click()
{
    TKomponente *k = komponente();
    if (!k)
        return;
    setzen(*k, Eigenschaft::Parameter, CheckBox1->isChecked());
    // nachAenderung redraws the window and refreshes the fields.
    nachAenderung(*k);
}

QString TFormKomponentenEigenschaften::bildVorauswahl(const TKomponente &) const
{
    // The bitmap field's current text is offered as the preselection, not a file stored in the
    // component.
    return EditBitmap->text();
}

void TFormKomponentenEigenschaften::nachAenderung(TKomponente &)
{
    // The window may already be gone; FormShow then shows no component.
    if (m_fenster)
        m_fenster->neuZeichnen();
    FormShow();
}
