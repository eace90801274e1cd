#include "gui/palette/tformfunktionsauswahl.h"

#include "core/settings/settingsstore.h"
#include "core/text/qzerror.h"
#include "core/text/textfile.h"
#include "gui/common/askuser.h"
#include "gui/common/filelistbox.h"

#include <QFontDatabase>
#include <QPlainTextEdit>

TFormFunktionsauswahl::TFormFunktionsauswahl(const SettingsStore &settings, AskUser &ask, QWidget *parent)
    : FilePickerDialog(settings, QStringLiteral("Funktionsauswahl"), QStringLiteral("F_*.bas"), parent), m_ask(ask)
{
    constexpr int listWidth = 153;
    constexpr int listHeight = 241;
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    Memo1->setMinimumSize(200, 120);
    layOut(listWidth, listHeight, Memo1);
    resize(577, 329);
}

QString TFormFunktionsauswahl::programToStart() const
{
    return m_settings.kompiler();
}

void TFormFunktionsauswahl::loadPreview(const QString &path)
{
    try {
        Memo1->setPlainText(readTextLines(path).join(u'\n'));
    } catch (const QzError &error) {
        m_ask.showMessage(this, error.message());
    }
}
