#pragma once

#include <QDialog>

struct Editor;

// The window "Formsortieren". It exists from start to end; its commands are not
// available yet, so nothing opens it.
class TFormsortieren : public QDialog
{
    Q_OBJECT
public:
    explicit TFormsortieren(Editor &editor, QWidget *parent = nullptr);

private:
    Editor &m_editor;
};
