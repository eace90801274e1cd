#pragma once

#include "gui/common/askuser.h"

// AskUser with Qt's message boxes and file dialogs.
class QtAskUser : public AskUser
{
public:
    void showMessage(QWidget *parent, const QString &text, const QString &title) override;
    void showWarning(QWidget *parent, const QString &text, const QString &title) override;
    Answer askYesNoCancel(QWidget *parent, const QString &title, const QString &text) override;
    Answer askYesNo(QWidget *parent, const QString &title, const QString &text) override;
    QString openFileName(QWidget *parent, const FileRequest &request) override;
    QString saveFileName(QWidget *parent, const FileRequest &request) override;
};
