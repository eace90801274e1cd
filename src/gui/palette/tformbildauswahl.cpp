/*
 * Specialises FilePickerDialog for "*.bmp" pictures: the constructor puts a 49-by-49 preview label
 * beside the 145-by-241 list, programToStart names the picture editor from the settings, and
 * loadPreview shows a picture in that label.
 */
#include "gui/palette/tformbildauswahl.h"

#include "core/settings/settingsstore.h"
#include "gui/common/askuser.h"
#include "gui/common/filelistbox.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>

TFormBildauswahl::TFormBildauswahl(const SettingsStore &settings, AskUser &ask, QWidget *parent)
    : FilePickerDialog(settings, QStringLiteral("Bildauswahl"), QStringLiteral("*.bmp"), parent), m_ask(ask)
{
    constexpr int listWidth = 145;
    constexpr int listHeight = 241;
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(49, 49);
    Image1->setAlignment(Qt::AlignCenter);
    layOut(listWidth, listHeight, Image1);
    resize(215, 316);
}

QString TFormBildauswahl::programToStart() const
{
    return m_settings.bildeditor();
}

void TFormBildauswahl::loadPreview(const QString &path)
{
    QImage picture;
    // A file that does not load as an image reports "Bitmap ist ungültig" and keeps the previous
    // preview.
    if (!picture.load(path)) {
        m_ask.showMessage(this, QStringLiteral("Bitmap ist ungültig"));
        return;
    }
    Image1->setPixmap(QPixmap::fromImage(picture));
}
