#include "gui/menu/tformmenue.h"

TFormMenue::TFormMenue(Editor &editor, QWidget *parent) : QDialog(parent), m_editor(editor)
{
    setObjectName(QStringLiteral("FormMenue"));
    setWindowTitle(QStringLiteral("FormMenue"));
    resize(620, 500);
}
