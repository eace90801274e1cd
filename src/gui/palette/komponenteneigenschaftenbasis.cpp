/*
 * Builds the shared part of the component property windows as fixed rows. Each row pairs a
 * disabled line edit used as a label with an editor: name, description, input count, function
 * call, index, picture, and one description per input up to MaxEingaenge. Edits are written to the
 * block returned by komponente() as they happen, through setzen, which hands them to
 * DiagrammDokument::direktSetzen. The input count and the two "..." buttons then call
 * nachAenderung. An event filter recolours each editor on focus and counts focus entries, which
 * bearbeitung returns. The "..." buttons do nothing until setAuswahlfenster has supplied the
 * pickers.
 */
#include "gui/palette/komponenteneigenschaftenbasis.h"

#include "core/settings/settingsstore.h"
#include "core/text/qzerror.h"
#include "gui/common/askuser.h"
#include "gui/common/spinedit.h"
#include "gui/palette/filepickerdialog.h"

#include <QEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>

namespace {
constexpr int kKnopfbreite = 20;
} // namespace

KomponentenEigenschaftenBasis::KomponentenEigenschaftenBasis(const SettingsStore &settings, AskUser &ask,
                                                             const Raster &raster, QWidget *parent)
    : QWidget(parent, Qt::Window), m_settings(settings), m_ask(ask), m_raster(raster)
{
    const int breite = raster.editorBreite;
    // Leaves room for the 20-pixel "..." button: with editorBreite 200 the field is 180 wide and
    // the button starts at Beschriftungsbreite + 180.
    const int feldbreite = breite - kKnopfbreite;

    Edit1 = beschriftung(QStringLiteral("Edit1"), QStringLiteral("Name"), 0);
    Edit2 = editorFeld(QStringLiteral("Edit2"), 0, breite);
    Edit3 = beschriftung(QStringLiteral("Edit3"), QStringLiteral("Beschreibung"), 20);
    Edit4 = editorFeld(QStringLiteral("Edit4"), 20, breite);
    Edit5 = beschriftung(QStringLiteral("Edit5"), QStringLiteral("Eingangszahl"), 40);
    SpinEditEingangszahl = new SpinEdit(this);
    SpinEditEingangszahl->setObjectName(QStringLiteral("SpinEditEingangszahl"));
    SpinEditEingangszahl->setGeometry(Beschriftungsbreite, 40, breite, Zeilenhoehe);
    // These limits, and the index limits below, are placeholders. obereFelderZeigen replaces them
    // with the limits of the shown block.
    SpinEditEingangszahl->setLimits(0, TKomponente::MaxEingaenge);
    Edit6 = beschriftung(QStringLiteral("Edit6"), QStringLiteral("Funktionsaufruf"), 60);
    Edit23 = editorFeld(QStringLiteral("Edit23"), 60, feldbreite);
    SpeedButton2 = new QToolButton(this);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setText(QStringLiteral("..."));
    SpeedButton2->setFocusPolicy(Qt::NoFocus);
    SpeedButton2->setGeometry(Beschriftungsbreite + feldbreite, 60, kKnopfbreite, Zeilenhoehe);
    EditIndexbezeichnung = beschriftung(QStringLiteral("EditIndexbezeichnung"), QStringLiteral("Index"), 80);
    SpinEditIndex = new SpinEdit(this);
    SpinEditIndex->setObjectName(QStringLiteral("SpinEditIndex"));
    SpinEditIndex->setGeometry(Beschriftungsbreite, 80, breite, Zeilenhoehe);
    SpinEditIndex->setLimits(-32000, 32000);
    EditBild = beschriftung(QStringLiteral("EditBild"), QStringLiteral("Bild"), raster.bildTop);
    EditBitmap = editorFeld(QStringLiteral("EditBitmap"), raster.bildTop, feldbreite);
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("..."));
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    SpeedButton1->setGeometry(Beschriftungsbreite + feldbreite, raster.bildTop, kKnopfbreite, Zeilenhoehe);

    for (int k = 1; k <= TKomponente::MaxEingaenge; ++k) {
        const int top = raster.eingangTop + Zeilenhoehe * (k - 1);
        // Object names continue the numbering after Edit6: input 1 gets Edit7 and Edit8, and input
        // 2 gets Edit9 and Edit10.
        m_eingangBeschriftung[k] = beschriftung(QStringLiteral("Edit%1").arg(2 * k + 5),
                                                QStringLiteral("Eingang %1").arg(k), top);
        m_eingangEditor[k] = editorFeld(QStringLiteral("Edit%1").arg(2 * k + 6), top, breite);
        // Capturing k lets one handler know which input's description changed.
        connect(m_eingangEditor[k], &QLineEdit::textChanged, this, [this, k] { EingangEditChange(k); });
    }

    // The spin edits get the same focus colouring that editorFeld gives the line edits.
    for (SpinEdit *spin : {SpinEditEingangszahl, SpinEditIndex})
        farbwechsel(spin);

    connect(Edit4, &QLineEdit::textChanged, this, &KomponentenEigenschaftenBasis::Edit4Change);
    connect(Edit23, &QLineEdit::textChanged, this, &KomponentenEigenschaftenBasis::Edit23Change);
    connect(SpinEditEingangszahl, &SpinEdit::textChanged, this, &KomponentenEigenschaftenBasis::SpinEditEingangszahlChange);
    connect(SpeedButton1, &QToolButton::clicked, this, &KomponentenEigenschaftenBasis::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &KomponentenEigenschaftenBasis::SpeedButton2Click);

    // Tab order: description, input count, function, index, picture, the
    // input descriptions 1 to 8; the windows append what follows.
    QList<QWidget *> kette{Edit4, SpinEditEingangszahl, Edit23, SpinEditIndex, EditBitmap};
    for (int k = 1; k <= TKomponente::MaxEingaenge; ++k)
        kette << m_eingangEditor[k];
    // Chains the widgets pairwise, so each one's Tab leads to the next in the list.
    for (qsizetype i = 1; i < kette.size(); ++i)
        setTabOrder(kette[i - 1], kette[i]);
}

void KomponentenEigenschaftenBasis::setAuswahlfenster(FilePickerDialog *bildauswahl,
                                                      FilePickerDialog *funktionsauswahl)
{
    m_bildauswahl = bildauswahl;
    m_funktionsauswahl = funktionsauswahl;
}

QLineEdit *KomponentenEigenschaftenBasis::beschriftung(const QString &objectName, const QString &text, int top)
{
    auto *field = new QLineEdit(text, this);
    field->setObjectName(objectName);
    field->setEnabled(false);
    field->setFocusPolicy(Qt::NoFocus);
    // Labels stay readable although the field is disabled.
    QPalette colours = field->palette();
    // Sets a fixed grey for disabled text.
    colours.setColor(QPalette::Disabled, QPalette::Text, QColor(0x50, 0x50, 0x50));
    field->setPalette(colours);
    field->setGeometry(0, top, Beschriftungsbreite, Zeilenhoehe);
    return field;
}

QLineEdit *KomponentenEigenschaftenBasis::editorFeld(const QString &objectName, int top, int width)
{
    auto *field = new QLineEdit(this);
    field->setObjectName(objectName);
    field->setGeometry(Beschriftungsbreite, top, width, Zeilenhoehe);
    farbwechsel(field);
    return field;
}

QLineEdit *KomponentenEigenschaftenBasis::eingangBeschriftung(int k) const
{
    return k >= 1 && k <= TKomponente::MaxEingaenge ? m_eingangBeschriftung[k] : nullptr;
}

QLineEdit *KomponentenEigenschaftenBasis::eingangEditor(int k) const
{
    return k >= 1 && k <= TKomponente::MaxEingaenge ? m_eingangEditor[k] : nullptr;
}

void KomponentenEigenschaftenBasis::farbwechsel(QWidget *field)
{
    field->installEventFilter(this);
    // Starts the field in the unfocused colour before it ever receives focus.
    EditExit(field);
}

void KomponentenEigenschaftenBasis::EditEnter(QWidget *field)
{
    QPalette colours = field->palette();
    colours.setColor(QPalette::Base, QColor(Qt::white));
    field->setPalette(colours);
}

void KomponentenEigenschaftenBasis::EditExit(QWidget *field)
{
    QPalette colours = field->palette();
    // When unfocused, an editor uses the window's button colour. It turns white while focused.
    colours.setColor(QPalette::Base, palette().color(QPalette::Button));
    field->setPalette(colours);
}

bool KomponentenEigenschaftenBasis::eventFilter(QObject *watched, QEvent *event)
{
    if (auto *field = qobject_cast<QWidget *>(watched)) {
        if (event->type() == QEvent::FocusIn) {
            // Typing into a field from here on is one edit.
            ++m_sitzung;
            EditEnter(field);
        }
        else if (event->type() == QEvent::FocusOut)
            EditExit(field);
    }
    // The filter only observes and never consumes, so fields still receive their focus events.
    return QWidget::eventFilter(watched, event);
}

void KomponentenEigenschaftenBasis::setzeText(QLineEdit *field, const QString &text)
{
    // A field that already shows the text is left alone when the view is redisplayed.
    if (field->text() != text)
        field->setText(text);
}

void KomponentenEigenschaftenBasis::setzeSpinText(SpinEdit *field, int value)
{
    // The value passes through the field's checkValue before it is compared and shown.
    const QString text = QString::number(field->checkValue(value));
    if (field->editText() != text)
        field->setEditText(text);
}

void KomponentenEigenschaftenBasis::obereFelderZeigen(const TKomponente &komponente)
{
    setzeText(Edit1, QStringLiteral("Name"));
    setzeText(Edit3, QStringLiteral("Beschreibung"));
    setzeText(Edit5, QStringLiteral("Eingangszahl"));
    setzeText(Edit6, QStringLiteral("Funktionsaufruf"));
    // The index label comes from the block. An empty label hides the whole index row below.
    setzeText(EditIndexbezeichnung, komponente.indexbezeichnung());

    setzeText(Edit2, komponente.name());
    setzeText(Edit4, komponente.beschreibung());
    setzeText(EditBitmap, komponente.bitmapdatei());
    setzeText(Edit23, komponente.funktionsaufruf());
    // Limits are set before the value, so the value is checked against this block's range.
    SpinEditIndex->setLimits(komponente.indexMin(), komponente.indexMax());
    setzeSpinText(SpinEditIndex, komponente.index());
    SpinEditEingangszahl->setLimits(komponente.eingangszahlMin(), komponente.eingangszahlMax());
    setzeSpinText(SpinEditEingangszahl, komponente.eingangszahl());

    const bool mitIndex = !komponente.indexbezeichnung().isEmpty();
    EditIndexbezeichnung->setVisible(mitIndex);
    SpinEditIndex->setVisible(mitIndex);
}

void KomponentenEigenschaftenBasis::eingangszeilenZeigen(const TKomponente &komponente)
{
    for (int k = 1; k <= TKomponente::MaxEingaenge; ++k) {
        // With an input count of 3, rows 1 to 3 are filled and shown. Later rows are hidden
        // without touching their text.
        const bool sichtbar = k <= komponente.eingangszahl();
        if (sichtbar) {
            setzeText(m_eingangBeschriftung[k], QStringLiteral("Eingang %1").arg(k));
            setzeText(m_eingangEditor[k], komponente.eingangBeschreibung(k));
        }
        m_eingangBeschriftung[k]->setVisible(sichtbar);
        m_eingangEditor[k]->setVisible(sichtbar);
    }
}

void KomponentenEigenschaftenBasis::keineZahlMelden(const QString &text)
{
    melden(QStringLiteral("'%1' ist keine gültige ganze Zahl").arg(text));
}

void KomponentenEigenschaftenBasis::melden(const QString &text)
{
    m_ask.showMessage(this, text);
}

void KomponentenEigenschaftenBasis::setzen(TKomponente &komponente, Eigenschaft eigenschaft, const QVariant &wert,
                                          int slot)
{
    // Every edit from these fields passes through direktSetzen. slot carries the input number for
    // input descriptions.
    DiagrammDokument::direktSetzen(komponente, eigenschaft, wert, slot);
}

void KomponentenEigenschaftenBasis::bildSetzen(TKomponente &komponente, const QString &bitmapdatei, const QImage &bild)
{
    komponente.setBitmapdatei(bitmapdatei);
    komponente.setBild(bild);
}

QString KomponentenEigenschaftenBasis::bearbeitung() const
{
    // Edits made between two focus entries get the same number, so they count as one edit.
    return QString::number(m_sitzung);
}

void KomponentenEigenschaftenBasis::Edit4Change()
{
    // With no block present, typing changes nothing.
    if (TKomponente *k = komponente())
        setzen(*k, Eigenschaft::Beschreibung, Edit4->text());
}

void KomponentenEigenschaftenBasis::EingangEditChange(int eingang)
{
    if (TKomponente *k = komponente())
        setzen(*k, Eigenschaft::EingangBeschreibung, m_eingangEditor[eingang]->text(), eingang);
}

void KomponentenEigenschaftenBasis::Edit23Change()
{
    if (TKomponente *k = komponente())
        setzen(*k, Eigenschaft::Funktionsaufruf, Edit23->text());
}

void KomponentenEigenschaftenBasis::SpinEditEingangszahlChange()
{
    TKomponente *k = komponente();
    if (!k)
        return;
    // The handler's own change notification is off while it runs.
    const QSignalBlocker eigeneMeldungenAus(SpinEditEingangszahl);
    const QString text = SpinEditEingangszahl->editText();
    // An emptied field sets nothing, so the user can clear it and type a new number.
    if (text.isEmpty())
        return;
    int zahl = 0;
    if (!SpinEdit::toWholeNumber(text, &zahl)) {
        keineZahlMelden(text);
        return;
    }
    // If checkValue yields another number, the field shows that number and it is the one set. The
    // blocker keeps this rewrite from re-entering the handler.
    if (zahl != SpinEditEingangszahl->checkValue(zahl)) {
        zahl = SpinEditEingangszahl->checkValue(zahl);
        SpinEditEingangszahl->setEditText(QString::number(zahl));
    }
    // A QzError from setzen is shown, and nachAenderung is skipped because nothing changed.
    try {
        setzen(*k, Eigenschaft::Eingangszahl, zahl);
    } catch (const QzError &error) {
        melden(error.message());
        return;
    }
    nachAenderung(*k);
}

void KomponentenEigenschaftenBasis::SpeedButton1Click()
{
    TKomponente *k = komponente();
    if (!k || !m_bildauswahl)
        return;
    // Moving focus first starts a new edit session and colours the picture field as active.
    EditBitmap->setFocus();
    const QString bildverzeichnis = m_settings.bildverzeichnis();
    // Preselects the name from bildVorauswahl in the picture directory.
    const QString name = m_bildauswahl->choose(this, bildverzeichnis, bildVorauswahl(*k));
    // The picker is modal; the block may be gone when it returns.
    k = komponente();
    if (name.isEmpty() || !k)
        return;
    // The picture is loaded beside the block; a picture that cannot be loaded
    // leaves the block's picture and takes only the name.
    TKomponente probe;
    // The probe starts from the block's own picture and is given the chosen name, so loading
    // happens beside the block.
    probe.setBild(k->bild());
    probe.setBitmapdatei(name);
    try {
        probe.bildLaden(m_settings.bildverzeichnis());
    } catch (const QzError &error) {
        // Only the name goes through setzen. The message may be modal, so the block is looked up
        // again before nachAenderung.
        setzen(*k, Eigenschaft::Bitmapdatei, name);
        melden(error.message());
        if ((k = komponente()))
            nachAenderung(*k);
        return;
    }
    // After a successful load, name and picture are written directly, bypassing setzen.
    bildSetzen(*k, name, probe.bild());
    nachAenderung(*k);
}

void KomponentenEigenschaftenBasis::SpeedButton2Click()
{
    TKomponente *k = komponente();
    if (!k || !m_funktionsauswahl)
        return;
    Edit23->setFocus();
    // The field's current text is the preselection within the function directory.
    const QString name = m_funktionsauswahl->choose(this, m_settings.funktionsverzeichnis(), Edit23->text());
    k = komponente();
    if (name.isEmpty() || !k)
        return;
    setzen(*k, Eigenschaft::Funktionsaufruf, name);
    nachAenderung(*k);
}
