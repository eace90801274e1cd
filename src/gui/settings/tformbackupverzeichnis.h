#pragma once

#include <QDialog>

struct Editor;

// The window "FormBackupVerzeichnis". It exists from start to end; its commands are not
// available yet, so nothing opens it.
class TFormBackupVerzeichnis : public QDialog
{
    Q_OBJECT
public:
    explicit TFormBackupVerzeichnis(Editor &editor, QWidget *parent = nullptr);

private:
    Editor &m_editor;
};
