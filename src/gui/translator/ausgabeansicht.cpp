/*
 * Shows a file read-only in a dialog that is reused. zeigen reads the file as lines, puts them
 * into an unwrapped text view with a fixed font, and selects one line, centred. A read error
 * leaves the title and text as they were.
 */
#include "gui/translator/ausgabeansicht.h"

#include "core/text/qzerror.h"
#include "core/text/textfile.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QVBoxLayout>

Ausgabeansicht::Ausgabeansicht(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Ausgabeansicht"));
    resize(640, 420);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_text = new QPlainTextEdit(this);
    m_text->setReadOnly(true);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    layout->addWidget(m_text);
}

bool Ausgabeansicht::zeigen(const QString &datei, int zeile, QString *fehler)
{
    QStringList zeilen;
    // fehler must not be null, because a read error is written into it.
    try {
        zeilen = readTextLines(datei);
    } catch (const QzError &e) {
        *fehler = e.message();
        return false;
    }
    setWindowTitle(QString::fromUtf8("%1 (schreibgeschützt)").arg(datei));
    m_text->setPlainText(zeilen.join(QLatin1Char('\n')));
    // zeile counts from 1, and 0 or less selects the first line; for example, zeile 12 is block
    // 11.
    const QTextBlock block = m_text->document()->findBlockByNumber(std::max(0, zeile - 1));
    QTextCursor cursor(block);
    // The anchor stays at the start of the block, so the whole line ends up selected.
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    m_text->setTextCursor(cursor);
    show();
    raise();
    activateWindow();
    m_text->centerCursor();
    return true;
}
