#include "gui/settings/tformbackupwiederherstellen.h"

TFormBackupWiederherstellen::TFormBackupWiederherstellen(Editor &editor, QWidget *parent) : QDialog(parent), m_editor(editor)
{
    setObjectName(QStringLiteral("FormBackupWiederherstellen"));
    setWindowTitle(QStringLiteral("FormBackupWiederherstellen"));
    resize(256, 324);
}
