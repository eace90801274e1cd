#include "gui/palette/tformbildauswahl.h"

#include "core/settings/settingsstore.h"
#include "gui/app/editor.h"
#include "gui/common/askuser.h"
#include "gui/common/filelistbox.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>

TFormBildauswahl::TFormBildauswahl(Editor &editor, QWidget *parent)
    : FilePickerDialog(editor, QStringLiteral("Bildauswahl"), QStringLiteral("*.bmp"), parent)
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
    return m_editor.settings ? m_editor.settings->bildeditor() : QString();
}

void TFormBildauswahl::loadPreview(const QString &path)
{
    QImage picture;
    if (!picture.load(path)) {
        if (m_editor.ask)
            m_editor.ask->showMessage(this, QStringLiteral("Bitmap ist ungültig"));
        return;
    }
    Image1->setPixmap(QPixmap::fromImage(picture));
}
