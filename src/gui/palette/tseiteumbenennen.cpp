/*
 * Asks modally for a new name for the palette's active page and passes it to the palette on OK.
 * Each show centres the dialog on its screen and fills the field with the active page's name, all
 * selected, so typing replaces it. The validator lets only letters and decimal digits into the
 * field. The palette's rename may still refuse a name by throwing QzError, which is shown as a
 * message.
 */
#include "gui/palette/tseiteumbenennen.h"

#include "core/palette/palette.h"
#include "core/text/qzerror.h"
#include "gui/common/askuser.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>

TSeiteumbenennen::TSeiteumbenennen(AskUser &ask, QWidget *parent) : QDialog(parent), m_ask(ask)
{
    setWindowTitle(QStringLiteral("Seite umbenennen"));
    setModal(true);
    setFixedSize(200, 120);

    Label1 = new QLabel(QStringLiteral("Bitte den Seitennahmen ohne  Leer- "), this);
    Label1->setGeometry(6, 4, 192, 16);
    Label2 = new QLabel(QStringLiteral("oder Sonderzeichen angeben."), this);
    Label2->setGeometry(6, 20, 192, 16);
    // The instructions keep their wording; a large system font is made smaller
    // so that they fit the narrow window.
    QFont hinweisschrift = Label1->font();
    // The font shrinks in steps of half a point until Label1's text fits its width. It stops at 6
    // points even if the text still overflows, and only Label1's text is measured.
    while (QFontMetrics(hinweisschrift).horizontalAdvance(Label1->text()) > Label1->width()
           && hinweisschrift.pointSizeF() > 6)
        hinweisschrift.setPointSizeF(hinweisschrift.pointSizeF() - 0.5);
    Label1->setFont(hinweisschrift);
    // Both instruction lines share the font that was fitted to the first line.
    Label2->setFont(hinweisschrift);
    Label3 = new QLabel(QStringLiteral("Seite"), this);
    Label3->setGeometry(8, 42, 100, 16);

    // Twenty optional letter-or-digit positions and nothing else.
    Seite = new QLineEdit(this);
    Seite->setObjectName(QStringLiteral("Seite"));
    Seite->setMaxLength(20);
    // The pattern also matches empty text, so the field can be cleared and OK pressed with nothing
    // in it.
    Seite->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[\\p{L}\\p{Nd}]{0,20}")), Seite));
    Seite->setGeometry(8, 58, 184, 22);
    Label3->setBuddy(Seite);

    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    // As the default button, OK is pressed by Return from the field.
    OKBtn->setDefault(true);
    OKBtn->setGeometry(24, 88, 75, 25);
    CancelBtn = new QPushButton(QStringLiteral("Abbrechen"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setAutoDefault(false);
    CancelBtn->setGeometry(104, 88, 75, 25);

    connect(OKBtn, &QPushButton::clicked, this, &TSeiteumbenennen::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TSeiteumbenennen::CancelBtnClick);
}

void TSeiteumbenennen::setPaletteModell(Palette *palette)
{
    m_palette = palette;
}

void TSeiteumbenennen::showEvent(QShowEvent *event)
{
    // The dialog is moved before the base show event; when there is no screen, it keeps its
    // position.
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
    FormShow();
}

void TSeiteumbenennen::FormShow()
{
    const PaletteSeite *seite = m_palette ? m_palette->aktiveSeite() : nullptr;
    Seite->setText(seite ? seite->name() : QString());
    activateWindow();
    Seite->setFocus();
    Seite->selectAll();
}

void TSeiteumbenennen::OKBtnClick()
{
    // The dialog is accepted before the rename, so the message for a refused name appears over the
    // parent after the dialog has closed.
    accept();
    PaletteSeite *seite = m_palette ? m_palette->aktiveSeite() : nullptr;
    if (!seite)
        return;
    try {
        // The field's text is passed as it stands, including empty text.
        m_palette->seiteUmbenennen(seite, Seite->text());
    } catch (const QzError &error) {
        m_ask.showMessage(parentWidget(), error.message());
    }
}

void TSeiteumbenennen::CancelBtnClick()
{
    reject();
}
