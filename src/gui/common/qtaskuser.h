#pragma once

#include "gui/common/askuser.h"

#include <QFileDialog>

// Qt's name filters for "Name|pattern;pattern" pairs: "Name (patterns)", every
// upper-case pattern joined by its lower-case twin, "*.*" as "*".
QStringList qtNameFilters(const QStringList &filters);

// Sets up a file dialog for a request: Qt's own dialog with sizes, dates and
// the editor's file types in German; the names of the filters are shown once,
// as written, without Qt's pattern list behind them.
void prepareFileDialog(QFileDialog &dialog, const AskUser::FileRequest &request, QFileDialog::AcceptMode mode);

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
