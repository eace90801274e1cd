#include "gui/translator/tformsortieren.h"

TFormsortieren::TFormsortieren(Editor &editor, QWidget *parent) : QDialog(parent), m_editor(editor)
{
    setObjectName(QStringLiteral("Formsortieren"));
    setWindowTitle(QStringLiteral("Formsortieren"));
    resize(564, 334);
}
