#pragma once

#include <QDialog>

struct Editor;

// The window "FormMenue". It exists from start to end; its commands are not
// available yet, so nothing opens it.
class TFormMenue : public QDialog
{
    Q_OBJECT
public:
    explicit TFormMenue(Editor &editor, QWidget *parent = nullptr);

private:
    Editor &m_editor;
};
