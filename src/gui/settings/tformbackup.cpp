#include "gui/settings/tformbackup.h"

TFormBackup::TFormBackup(Editor &editor, QWidget *parent) : QDialog(parent), m_editor(editor)
{
    setObjectName(QStringLiteral("FormBackup"));
    setWindowTitle(QStringLiteral("Backupeinstellungen"));
    resize(439, 214);
}
