#include "gui/menu/tformparametertypen.h"

TFormParametertypen::TFormParametertypen(Editor &editor, QWidget *parent) : QDialog(parent), m_editor(editor)
{
    setObjectName(QStringLiteral("FormParametertypen"));
    setWindowTitle(QStringLiteral("Parametertypen"));
    resize(400, 300);
}
