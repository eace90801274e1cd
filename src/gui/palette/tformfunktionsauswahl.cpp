/*
 * Specialises FilePickerDialog for function files "F_*.bas": beside the list it shows a read-only
 * CodeEditor with the file's text and a "Funktion öffnen" button below. loadPreview fills the
 * editor and records the path in m_vorschau, and that path alone decides whether the button is
 * enabled. FunktionOeffnenClick closes the picker and hands the path on through
 * funktionOeffnenGewuenscht.
 */
#include "gui/palette/tformfunktionsauswahl.h"

#include "core/settings/settingsstore.h"
#include "core/text/qzerror.h"
#include "core/text/textfile.h"
#include "gui/common/askuser.h"
#include "gui/common/filelistbox.h"
#include "gui/text/codeeditor.h"

#include <QPushButton>
#include <QVBoxLayout>

TFormFunktionsauswahl::TFormFunktionsauswahl(const SettingsStore &settings, AskUser &ask, QWidget *parent)
    : FilePickerDialog(settings, QStringLiteral("Funktionsauswahl"), QStringLiteral("F_*.bas"), parent), m_ask(ask)
{
    constexpr int listWidth = 153;
    constexpr int listHeight = 241;
    auto *vorschau = new QWidget(this);
    auto *spalte = new QVBoxLayout(vorschau);
    spalte->setContentsMargins(0, 0, 0, 0);
    Memo1 = new CodeEditor(vorschau);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setMinimumSize(200, 120);
    FunktionOeffnenButton = new QPushButton(QStringLiteral("Funktion öffnen"), vorschau);
    FunktionOeffnenButton->setToolTip(QStringLiteral("Die Funktionsdatei im Editor als Text öffnen"));
    FunktionOeffnenButton->setAutoDefault(false);
    // Stays disabled until a preview has loaded.
    FunktionOeffnenButton->setEnabled(false);
    connect(FunktionOeffnenButton, &QPushButton::clicked, this, &TFormFunktionsauswahl::FunktionOeffnenClick);
    spalte->addWidget(Memo1, 1);
    spalte->addWidget(FunktionOeffnenButton, 0, Qt::AlignRight);
    layOut(listWidth, listHeight, vorschau);
    resize(577, 329);
}

QString TFormFunktionsauswahl::programToStart() const
{
    return m_settings.kompiler();
}

void TFormFunktionsauswahl::loadPreview(const QString &path)
{
    try {
        // The lines are joined with newlines; m_vorschau is set only once the text is in the
        // editor.
        Memo1->setPlainText(readTextLines(path).join(u'\n'));
        m_vorschau = path;
    } catch (const QzError &error) {
        // On a read error the old text stays in the editor but the path is cleared, so the button
        // is disabled and cannot open the file that failed.
        m_vorschau.clear();
        m_ask.showMessage(this, error.message());
    }
    FunktionOeffnenButton->setEnabled(!m_vorschau.isEmpty());
}

void TFormFunktionsauswahl::FunktionOeffnenClick()
{
    if (m_vorschau.isEmpty())
        return;
    // The path is taken before the picker closes and is then emitted.
    const QString pfad = m_vorschau;
    // The new document window can take the focus only once the modal
    // picker is gone.
    reject();
    emit funktionOeffnenGewuenscht(pfad);
}
