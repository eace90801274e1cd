/*
 * Builds a modal, read-only view of a text file: a CodeEditor with a Suchleiste beneath it, whose
 * find and go-to-line slots are reached through the dialog's shortcuts. zeigen reads the file as
 * lines and replaces the editor's text. When the file cannot be read, the error is reported and
 * the view stays as it was.
 */
#include "gui/text/textansicht.h"

#include "core/text/qzerror.h"
#include "core/text/textfile.h"
#include "gui/common/askuser.h"
#include "gui/text/codeeditor.h"
#include "gui/text/suchleiste.h"

#include <QShortcut>
#include <QVBoxLayout>

Textansicht::Textansicht(AskUser &ask, QWidget *parent) : QDialog(parent), m_ask(ask)
{
    setObjectName(QStringLiteral("Textansicht"));
    // ApplicationModal: while the dialog is shown, input to every other window of the application
    // is blocked.
    setWindowModality(Qt::ApplicationModal);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_editor = new CodeEditor(this);
    m_editor->setReadOnly(true);
    // A read-only text still shows its cursor, for find and go to line.
    m_editor->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_suchleiste = new Suchleiste(*m_editor, this);
    layout->addWidget(m_editor, 1);
    layout->addWidget(m_suchleiste);
    // Each shortcut belongs to the dialog and calls a slot of the bar, with the bar as the
    // connection's context; the bool that the find slots return is dropped.
    const auto kurz = [this](const QKeySequence &taste, auto handler) {
        connect(new QShortcut(taste, this), &QShortcut::activated, m_suchleiste, handler);
    };
    kurz(QKeySequence(Qt::CTRL | Qt::Key_F), &Suchleiste::suchenZeigen);
    kurz(QKeySequence(Qt::Key_F3), &Suchleiste::weiterSuchen);
    kurz(QKeySequence(Qt::SHIFT | Qt::Key_F3), &Suchleiste::rueckwaertsSuchen);
    kurz(QKeySequence(Qt::CTRL | Qt::Key_G), &Suchleiste::zeileZeigen);
    resize(760, 560);
}

bool Textansicht::zeigen(const QString &pfad)
{
    QStringList zeilen;
    try {
        zeilen = readTextLines(pfad);
    } catch (const QzError &error) {
        // The dialog may not be shown yet, so the message goes over the parent widget; the editor
        // keeps its earlier text and title.
        m_ask.showMessage(parentWidget(), error.message());
        return false;
    }
    m_editor->setPlainText(zeilen.join(u'\n'));
    setWindowTitle(QStringLiteral("%1 (schreibgeschützt)").arg(pfad));
    show();
    raise();
    activateWindow();
    return true;
}
