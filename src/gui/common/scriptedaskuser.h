#pragma once

#include "gui/common/askuser.h"

#include <QList>

// AskUser for tests: answers come from queues filled by the test, and every
// question and message is recorded. An unexpected question is recorded in
// `unexpected` and answered with Cancel / an empty file name, never blocking.
class ScriptedAskUser : public AskUser
{
public:
    struct Asked
    {
        QString kind; // "message", "warning", "yesNoCancel", "yesNo", "open", "save"
        QString title;
        QString text;
        FileRequest request;
    };

    QList<Answer> answers;   // for askYesNoCancel / askYesNo, taken from the front
    QStringList fileNames;   // for openFileName / saveFileName, taken from the front
    QList<Asked> asked;      // everything asked, in order
    QStringList unexpected;  // questions asked with an empty queue

    QStringList messages() const; // texts of message and warning boxes, in order

    void showMessage(QWidget *parent, const QString &text, const QString &title) override;
    void showWarning(QWidget *parent, const QString &text, const QString &title) override;
    Answer askYesNoCancel(QWidget *parent, const QString &title, const QString &text) override;
    Answer askYesNo(QWidget *parent, const QString &title, const QString &text) override;
    QString openFileName(QWidget *parent, const FileRequest &request) override;
    QString saveFileName(QWidget *parent, const FileRequest &request) override;

private:
    Answer nextAnswer(const QString &kind, const QString &title, const QString &text);
    QString nextFile(const QString &kind, const FileRequest &request);
};
