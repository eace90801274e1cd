/*
 * A find, replace and go-to-line bar working on one QPlainTextEdit. zeigen picks the rows to show
 * and takes a single-line selection as the find text. finden, ersetzen and alleErsetzen pass the
 * editor's document, cursor and the two option boxes to search helpers and report the outcome in
 * the message label. anordnen moves the option boxes between the find row and a row of their own,
 * depending on the bar's width. Hiding hands focus back to the editor, and showing or hiding emits
 * sichtbarkeitGeaendert.
 */
#include "gui/text/suchleiste.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTextBlock>
#include <QVBoxLayout>

namespace {

// Not auto-default and focusable only by Tab, so clicking a button leaves the focus in the field
// being typed in.
QPushButton *knopf(const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

// Builds a margin-free row widget and hands its layout back through the reference for the caller
// to fill.
QWidget *leistenzeile(QWidget *parent, QHBoxLayout *&layout)
{
    auto *widget = new QWidget(parent);
    layout = new QHBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    return widget;
}

} // namespace

Suchleiste::Suchleiste(QPlainTextEdit &editor, QWidget *parent) : QWidget(parent), m_editor(editor)
{
    setObjectName(QStringLiteral("Suchleiste"));
    setAutoFillBackground(true);
    auto *spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(4, 2, 4, 2);
    spalte->setSpacing(2);

    // Reused for each row; each leistenzeile call overwrites it.
    QHBoxLayout *layout = nullptr;
    m_suchzeile = leistenzeile(this, layout);
    layout->addWidget(new QLabel(QStringLiteral("Suchen:"), m_suchzeile));
    m_suchtext = new QLineEdit(m_suchzeile);
    m_suchtext->setObjectName(QStringLiteral("Suchtext"));
    m_suchtext->setClearButtonEnabled(true);
    layout->addWidget(m_suchtext, 1);
    QPushButton *weiter = knopf(QStringLiteral("Weiter"), m_suchzeile);
    weiter->setToolTip(QStringLiteral("Nächste Fundstelle (F3)"));
    QPushButton *zurueck = knopf(QStringLiteral("Zurück"), m_suchzeile);
    zurueck->setToolTip(QStringLiteral("Vorige Fundstelle (Umschalt+F3)"));
    layout->addWidget(weiter);
    layout->addWidget(zurueck);
    // Kept for anordnen, which moves the option boxes into this layout.
    m_suchLayout = layout;
    spalte->addWidget(m_suchzeile);

    // The options stand in the find row where it is wide enough, else in a
    // row of their own under it (anordnen()).
    m_optionenzeile = leistenzeile(this, m_optionenLayout);
    m_grossKlein = new QCheckBox(QStringLiteral("Groß-/Kleinschreibung"), m_optionenzeile);
    m_ganzesWort = new QCheckBox(QStringLiteral("Ganze Wörter"), m_optionenzeile);
    m_optionenLayout->addWidget(m_grossKlein);
    m_optionenLayout->addWidget(m_ganzesWort);
    // The stretch stays last in this row; anordnen inserts returning boxes before it.
    m_optionenLayout->addStretch(1);
    spalte->addWidget(m_optionenzeile);

    m_ersetzzeile = leistenzeile(this, layout);
    layout->addWidget(new QLabel(QStringLiteral("Ersetzen durch:"), m_ersetzzeile));
    m_ersatztext = new QLineEdit(m_ersetzzeile);
    m_ersatztext->setObjectName(QStringLiteral("Ersatztext"));
    layout->addWidget(m_ersatztext, 1);
    m_ersetzen = knopf(QStringLiteral("Ersetzen"), m_ersetzzeile);
    m_alleErsetzen = knopf(QStringLiteral("Alle ersetzen"), m_ersetzzeile);
    layout->addWidget(m_ersetzen);
    layout->addWidget(m_alleErsetzen);
    spalte->addWidget(m_ersetzzeile);

    m_zeilenzeile = leistenzeile(this, layout);
    layout->addWidget(new QLabel(QStringLiteral("Gehe zu Zeile:"), m_zeilenzeile));
    m_zeile = new QSpinBox(m_zeilenzeile);
    m_zeile->setObjectName(QStringLiteral("Zeile"));
    m_zeile->setMinimum(1);
    layout->addWidget(m_zeile);
    QPushButton *gehe = knopf(QStringLiteral("Gehe zu"), m_zeilenzeile);
    layout->addWidget(gehe);
    layout->addStretch(1);
    spalte->addWidget(m_zeilenzeile);

    auto *unten = new QHBoxLayout;
    m_meldung = new QLabel(this);
    m_meldung->setObjectName(QStringLiteral("Meldung"));
    unten->addWidget(m_meldung, 1);
    QPushButton *schliessen = knopf(QStringLiteral("Schließen"), this);
    schliessen->setToolTip(QStringLiteral("Leiste schließen (Esc)"));
    unten->addWidget(schliessen);
    spalte->addLayout(unten);

    connect(m_suchtext, &QLineEdit::returnPressed, this, &Suchleiste::weiterSuchen);
    // Typing in the find field clears an old outcome message.
    connect(m_suchtext, &QLineEdit::textEdited, this, [this] { melden(QString()); });
    connect(weiter, &QPushButton::clicked, this, &Suchleiste::weiterSuchen);
    connect(zurueck, &QPushButton::clicked, this, &Suchleiste::rueckwaertsSuchen);
    connect(m_ersatztext, &QLineEdit::returnPressed, this, &Suchleiste::ersetzen);
    connect(m_ersetzen, &QPushButton::clicked, this, &Suchleiste::ersetzen);
    connect(m_alleErsetzen, &QPushButton::clicked, this, &Suchleiste::alleErsetzen);
    // editingFinished also fires when the box loses focus; only a Return, while it still has
    // focus, jumps.
    connect(m_zeile, &QSpinBox::editingFinished, this, [this] {
        if (m_zeile->hasFocus())
            geheZuZeile();
    });
    connect(gehe, &QPushButton::clicked, this, &Suchleiste::geheZuZeile);
    connect(schliessen, &QPushButton::clicked, this, &QWidget::hide);
    hide();
}

QString Suchleiste::meldung() const
{
    return m_meldung->text();
}

Suchoptionen Suchleiste::optionen() const
{
    return {m_grossKlein->isChecked(), m_ganzesWort->isChecked()};
}

void Suchleiste::suchenZeigen()
{
    zeigen(false, false);
}

void Suchleiste::ersetzenZeigen()
{
    zeigen(true, false);
}

void Suchleiste::zeileZeigen()
{
    zeigen(false, true);
}

void Suchleiste::zeigen(bool ersetzenZeile, bool zeilenZeile)
{
    // The line view hides the find row; m_zeilenZeigen tells anordnen to keep the options row
    // hidden as well.
    m_suchzeile->setVisible(!zeilenZeile);
    m_zeilenZeigen = zeilenZeile;
    anordnen();
    m_ersetzzeile->setVisible(ersetzenZeile);
    m_zeilenzeile->setVisible(zeilenZeile);
    // A read-only editor disables all replace controls.
    const bool schreibbar = !m_editor.isReadOnly();
    m_ersetzen->setEnabled(schreibbar);
    m_alleErsetzen->setEnabled(schreibbar);
    m_ersatztext->setEnabled(schreibbar);
    melden(QString());
    show();
    if (zeilenZeile) {
        // The range is 1 to blockCount, preset to the cursor's line counted from 1.
        m_zeile->setMaximum(m_editor.document()->blockCount());
        m_zeile->setValue(m_editor.textCursor().blockNumber() + 1);
        m_zeile->setFocus();
        m_zeile->selectAll();
        return;
    }
    // A selection within one line is what the user wants to find.
    const QString auswahl = m_editor.textCursor().selectedText();
    // selectedText marks line breaks with U+2029, the ParagraphSeparator, so a selection
    // containing one spans lines and is not taken.
    if (!auswahl.isEmpty() && !auswahl.contains(QChar::ParagraphSeparator))
        m_suchtext->setText(auswahl);
    m_suchtext->setFocus();
    m_suchtext->selectAll();
}

bool Suchleiste::weiterSuchen()
{
    return finden(false);
}

bool Suchleiste::rueckwaertsSuchen()
{
    return finden(true);
}

bool Suchleiste::finden(bool rueckwaerts)
{
    // An empty find text reopens the find view instead of searching.
    if (m_suchtext->text().isEmpty()) {
        suchenZeigen();
        return false;
    }
    const Suchtreffer treffer =
        suchen(*m_editor.document(), m_suchtext->text(), m_editor.textCursor(), optionen(), rueckwaerts);
    // A null cursor means no hit.
    if (treffer.cursor.isNull()) {
        melden(QStringLiteral("„%1“ nicht gefunden").arg(m_suchtext->text()));
        return false;
    }
    m_editor.setTextCursor(treffer.cursor);
    m_editor.ensureCursorVisible();
    // A hit reached by wrapping around says where the search went on: at the start going forward,
    // at the end going backward.
    melden(treffer.umgebrochen ? (rueckwaerts ? QStringLiteral("Am Ende fortgesetzt")
                                              : QStringLiteral("Am Anfang fortgesetzt"))
                               : QString());
    return true;
}

bool Suchleiste::ersetzen()
{
    if (m_editor.isReadOnly())
        return false;
    QTextCursor cursor = m_editor.textCursor();
    // The selection is replaced only when istTreffer accepts the current cursor; either way a
    // forward search follows, so a first click without a hit just finds one.
    if (istTreffer(cursor, m_suchtext->text(), optionen())) {
        cursor.insertText(m_ersatztext->text());
        // After insertText the cursor sits behind the new text, so the following search starts
        // there.
        m_editor.setTextCursor(cursor);
    }
    return finden(false);
}

int Suchleiste::alleErsetzen()
{
    if (m_editor.isReadOnly() || m_suchtext->text().isEmpty())
        return 0;
    // The current cursor position goes to the helper too; the result is the count, or 0 early for
    // a read-only editor or an empty find text.
    const int anzahl = ::alleErsetzen(*m_editor.document(), m_suchtext->text(), m_ersatztext->text(), optionen(),
                                      m_editor.textCursor().position());
    if (anzahl == 0)
        melden(QStringLiteral("„%1“ nicht gefunden").arg(m_suchtext->text()));
    else
        melden(anzahl == 1 ? QStringLiteral("1 Stelle ersetzt") : QStringLiteral("%1 Stellen ersetzt").arg(anzahl));
    return anzahl;
}

void Suchleiste::geheZuZeile()
{
    m_editor.setTextCursor(zeilenanfang(*m_editor.document(), m_zeile->value()));
    m_editor.centerCursor();
    hide();
}

void Suchleiste::melden(const QString &text)
{
    m_meldung->setText(text);
}

void Suchleiste::keyPressEvent(QKeyEvent *event)
{
    // Esc closes the bar; other keys go on to QWidget.
    if (event->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Suchleiste::anordnen()
{
    // Where the boxes stand now is read from their parent widget.
    const bool inSuchzeile = m_grossKlein->parentWidget() == m_suchzeile;
    // What the find row needs with the options in it.
    const int abstand = m_suchLayout->spacing();
    int breite = m_suchLayout->sizeHint().width();
    if (!inSuchzeile)
        breite += m_grossKlein->sizeHint().width() + m_ganzesWort->sizeHint().width() + 2 * abstand;
    const QMargins rand = layout()->contentsMargins();
    const bool passt = width() >= breite + rand.left() + rand.right();
    // Boxes move only when the fit changes, so repeated resizes without a change do nothing.
    if (passt != inSuchzeile) {
        QHBoxLayout *ziel = passt ? m_suchLayout : m_optionenLayout;
        for (QCheckBox *option : {m_grossKlein, m_ganzesWort}) {
            option->setParent(passt ? m_suchzeile : m_optionenzeile);
            // Into the find row they go at the end; into the options row before its trailing
            // stretch.
            ziel->insertWidget(passt ? ziel->count() : ziel->count() - 1, option);
            // setParent hides a widget, so each box is shown again.
            option->show();
        }
    }
    // The options row shows only while the boxes are in it and the line view is off.
    m_optionenzeile->setVisible(!passt && !m_zeilenZeigen);
}

void Suchleiste::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    anordnen();
}

void Suchleiste::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    emit sichtbarkeitGeaendert();
}

void Suchleiste::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Focus goes back to the editor only if it was inside the bar, so hiding takes no focus from
    // other widgets.
    if (isAncestorOf(QApplication::focusWidget()))
        m_editor.setFocus();
    emit sichtbarkeitGeaendert();
}
