/*
 * Specialises FilePickerDialog for files of any name ("*:*") with no preview; programToStart names
 * the compiler from the settings, and every showing runs FormShow to select the preset Auswahl.
 */
#include "gui/palette/tformdateiauswahl.h"

#include "core/settings/settingsstore.h"
#include "gui/common/filelistbox.h"

#include <QFileInfo>
#include <QPushButton>


TFormDateiauswahl::TFormDateiauswahl(const SettingsStore &settings, QWidget *parent)
    : FilePickerDialog(settings, QStringLiteral("Dateiauswahl"), QStringLiteral("*:*"), parent)
{
    constexpr int listWidth = 153;
    constexpr int listHeight = 201;
    layOut(listWidth, listHeight, nullptr);
    resize(165, 278);
}

QString TFormDateiauswahl::programToStart() const
{
    return m_settings.kompiler();
}

void TFormDateiauswahl::showEvent(QShowEvent *event)
{
    FilePickerDialog::showEvent(event);
    // Runs after the base class's show handling, so the list is re-read and the preset selected
    // each time the picker opens.
    FormShow();
}

void TFormDateiauswahl::FormShow()
{
    FileListBox1->reread();
    if (Auswahl.isEmpty()) {
        // With no preset nothing is selected and the list's directory stays.
        FileListBox1->selectName(QString());
        return;
    }
    const QFileInfo preset(Auswahl);
    FileListBox1->setDirectory(preset.path());
    FileListBox1->selectName(preset.fileName());
}
