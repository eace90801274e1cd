#pragma once

#include <QDialog>

struct Editor;

// The window "Parametertypen". It exists from start to end; its commands are not
// available yet, so nothing opens it.
class TFormParametertypen : public QDialog
{
    Q_OBJECT
public:
    explicit TFormParametertypen(Editor &editor, QWidget *parent = nullptr);

private:
    Editor &m_editor;
};
