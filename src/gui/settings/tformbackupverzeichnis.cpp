#include "gui/settings/tformbackupverzeichnis.h"

TFormBackupVerzeichnis::TFormBackupVerzeichnis(Editor &editor, QWidget *parent) : QDialog(parent), m_editor(editor)
{
    setObjectName(QStringLiteral("FormBackupVerzeichnis"));
    setWindowTitle(QStringLiteral("FormBackupVerzeichnis"));
    resize(383, 333);
}
