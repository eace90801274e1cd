/*
 * Shows and edits the selected template of the palette's active page, writing each change through
 * the Palette. The template is held in a QPointer, so one destroyed elsewhere reads as null;
 * vorlageEntfernt also drops it when the palette reports its removal. FormShow replaces the held
 * template only when it finds a selected one on the active page, and otherwise keeps showing the
 * previous one. Writes set m_schreibt while they run, so a vorlageGeaendert signal for the
 * dialog's own edit does not refresh the fields.
 */
#include "gui/palette/tformpalettekomponenteneigenschaften.h"

#include "core/palette/palette.h"
#include "core/text/qzerror.h"
#include "gui/common/spinedit.h"

#include <QLineEdit>
#include <QScopedValueRollback>
#include <QToolButton>

TFormPaletteKomponentenEigenschaften::TFormPaletteKomponentenEigenschaften(const SettingsStore &settings, AskUser &ask,
                                                                           QWidget *parent)
    : KomponentenEigenschaftenBasis(settings, ask, Raster{100, 132, 192}, parent)
{
    setWindowTitle(QStringLiteral("Palette Komponenteneigenschaften"));
    resize(Beschriftungsbreite + 192 + 4, 132 + 8 * Zeilenhoehe + 4);
    QPalette farben = palette();
    farben.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0)); // silver
    setPalette(farben);
    // Without automatic fill, the palette's window colour would not be painted as the background.
    setAutoFillBackground(true);

    // The name is edited by clicking into it; the tab key passes it by.
    Edit2->setFocusPolicy(Qt::ClickFocus);

    connect(Edit2, &QLineEdit::textChanged, this, &TFormPaletteKomponentenEigenschaften::Edit2Change);
    connect(SpinEditIndex, &SpinEdit::textChanged, this, &TFormPaletteKomponentenEigenschaften::SpinEditIndexChange);

    // The dialog starts empty and disabled until a refresh finds a selected template.
    ohneVorlageZeigen();
}

void TFormPaletteKomponentenEigenschaften::setPaletteModell(Palette *palette)
{
    // Only the connections from the previous palette are dropped. With a null palette nothing is
    // connected and every write does nothing.
    if (m_palette)
        disconnect(m_palette, nullptr, this, nullptr);
    m_palette = palette;
    if (!palette)
        return;
    connect(palette, &Palette::vorlageEntfernt, this, &TFormPaletteKomponentenEigenschaften::vorlageEntfernt);
    connect(palette, &Palette::vorlageGeaendert, this, [this](TKomponente *vorlage) {
        // m_schreibt skips the refresh for a change written by this dialog itself.
        if (vorlage == m_paletteKomponente && !m_schreibt)
            FormShow();
    });
}

void TFormPaletteKomponentenEigenschaften::showEvent(QShowEvent *event)
{
    KomponentenEigenschaftenBasis::showEvent(event);
    FormShow();
}

void TFormPaletteKomponentenEigenschaften::zeigen(const QWidget &hauptfenster)
{
    move(hauptfenster.pos() + QPoint(180, 110));
    show();
    raise();
}

void TFormPaletteKomponentenEigenschaften::FormShow()
{
    const PaletteSeite *seite = m_palette ? m_palette->aktiveSeite() : nullptr;
    if (seite) {
        const QList<TKomponente *> &vorlagen = seite->vorlagen();
        // The loop runs from the last template to the first, and each selected one overwrites the
        // one before. With templates 1 and 3 of five selected, template 3 is shown first and then
        // template 1, which stays. obereFelderZeigen runs for every selected template.
        for (qsizetype i = vorlagen.size() - 1; i >= 0; --i) {
            if (!vorlagen[i]->ausgewaehlt())
                continue;
            m_paletteKomponente = vorlagen[i];
            felderFreigeben(true);
            obereFelderZeigen(*vorlagen[i]);
        }
    }
    // The input rows are built once, for the template finally held, and also when none was
    // selected but an earlier one is still held.
    if (m_paletteKomponente)
        eingangszeilenZeigen(*m_paletteKomponente);
    else
        ohneVorlageZeigen();
}

void TFormPaletteKomponentenEigenschaften::vorlageEntfernt(TKomponente *vorlage)
{
    if (vorlage != m_paletteKomponente)
        return;
    // The template is cleared before the fields are emptied, so the change handlers raised by
    // emptying them find no template.
    m_paletteKomponente = nullptr;
    ohneVorlageZeigen();
}

void TFormPaletteKomponentenEigenschaften::felderFreigeben(bool frei)
{
    for (QWidget *feld : std::initializer_list<QWidget *>{Edit2, Edit4, SpinEditEingangszahl, Edit23, SpeedButton2,
                                                          SpinEditIndex, EditBitmap, SpeedButton1})
        feld->setEnabled(frei);
}

void TFormPaletteKomponentenEigenschaften::ohneVorlageZeigen()
{
    // No template is held, so the change handlers raised here do nothing.
    for (QLineEdit *feld : {Edit2, Edit4, Edit23, EditBitmap})
        setzeText(feld, QString());
    SpinEditEingangszahl->setEditText(QString());
    SpinEditIndex->setEditText(QString());
    // The index label goes back to its default text, and it and the index field are made visible
    // again.
    setzeText(EditIndexbezeichnung, QStringLiteral("Index"));
    EditIndexbezeichnung->setVisible(true);
    SpinEditIndex->setVisible(true);
    for (int k = 1; k <= TKomponente::MaxEingaenge; ++k) {
        eingangBeschriftung(k)->setVisible(false);
        eingangEditor(k)->setVisible(false);
    }
    felderFreigeben(false);
}

void TFormPaletteKomponentenEigenschaften::Edit2Change()
{
    if (!m_paletteKomponente || !m_palette)
        return;
    try {
        const QScopedValueRollback schreibt(m_schreibt, true);
        m_palette->vorlageUmbenennen(m_paletteKomponente, Edit2->text(), bearbeitung());
    } catch (const QzError &error) {
        // A refused name is only reported; the field keeps the typed text.
        melden(error.message());
    }
}

void TFormPaletteKomponentenEigenschaften::SpinEditIndexChange()
{
    // An empty field, as while the user clears it, stores nothing.
    if (!m_paletteKomponente || SpinEditIndex->editText().isEmpty())
        return;
    // Not a whole number (a lone "-" while typing): the lower limit, unclamped
    // otherwise until the focus leaves the field.
    setzen(*m_paletteKomponente, Eigenschaft::Index, SpinEditIndex->value());
}

void TFormPaletteKomponentenEigenschaften::setzen(TKomponente &komponente, Eigenschaft eigenschaft,
                                                  const QVariant &wert, int slot)
{
    if (!m_palette)
        return;
    const QScopedValueRollback schreibt(m_schreibt, true);
    // Any vorlageGeaendert the palette emits during this write does not refresh the dialog,
    // because m_schreibt is set.
    m_palette->vorlageSetzen(&komponente, eigenschaft, wert, slot, bearbeitung());
}

void TFormPaletteKomponentenEigenschaften::bildSetzen(TKomponente &komponente, const QString &bitmapdatei,
                                                      const QImage &bild)
{
    if (!m_palette)
        return;
    const QScopedValueRollback schreibt(m_schreibt, true);
    m_palette->vorlagenbildSetzen(&komponente, bitmapdatei, bild);
}

QString TFormPaletteKomponentenEigenschaften::bildVorauswahl(const TKomponente &komponente) const
{
    // The template's stored bitmap file is offered, unlike the placed-component dialog, which
    // offers its field text.
    return komponente.bitmapdatei();
}

void TFormPaletteKomponentenEigenschaften::nachAenderung(TKomponente &komponente)
{
    // repaintRequested makes the template's widget repaint; the active page is told its templates
    // changed; then the fields are refreshed.
    emit komponente.repaintRequested();
    if (m_palette && m_palette->aktiveSeite())
        emit m_palette->aktiveSeite()->vorlagenGeaendert();
    FormShow();
}
