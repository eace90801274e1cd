#pragma once

#include <QDialog>

struct Editor;

// The window "Backupeinstellungen". It exists from start to end; its commands are not
// available yet, so nothing opens it.
class TFormBackup : public QDialog
{
    Q_OBJECT
public:
    explicit TFormBackup(Editor &editor, QWidget *parent = nullptr);

private:
    Editor &m_editor;
};
