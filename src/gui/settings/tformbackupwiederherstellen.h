#pragma once

#include <QDialog>

struct Editor;

// The window "FormBackupWiederherstellen". It exists from start to end; its commands are not
// available yet, so nothing opens it.
class TFormBackupWiederherstellen : public QDialog
{
    Q_OBJECT
public:
    explicit TFormBackupWiederherstellen(Editor &editor, QWidget *parent = nullptr);

private:
    Editor &m_editor;
};
