#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// Everything that asks the user goes through this interface: message boxes,
// questions and file dialogs. The editor uses Qt's dialogs (QtAskUser); tests
// answer from a script (ScriptedAskUser), so no test blocks on a modal dialog.
class AskUser
{
public:
    enum class Answer { Ok, Yes, No, Cancel };

    // A file dialog: filters are "Name|pattern;pattern" pairs as shown, the first
    // preselected unless selectedFilter says otherwise.
    struct FileRequest
    {
        QString caption;
        QString directory;
        QString fileName;
        QStringList filters; // each "Programmzellen (*.QZ1,*.BAS)|*.QZ1;*.BAS"
        QString defaultSuffix;
        bool confirmOverwrite = true;
    };

    virtual ~AskUser() = default;

    // A message box with an OK button.
    virtual void showMessage(QWidget *parent, const QString &text, const QString &title = QString()) = 0;
    // A warning box with an OK button.
    virtual void showWarning(QWidget *parent, const QString &text, const QString &title = QString()) = 0;
    // "&Ja" / "&Nein" / "Abbrechen".
    virtual Answer askYesNoCancel(QWidget *parent, const QString &title, const QString &text) = 0;
    // "&Ja" / "&Nein".
    virtual Answer askYesNo(QWidget *parent, const QString &title, const QString &text) = 0;
    // Empty when cancelled.
    virtual QString openFileName(QWidget *parent, const FileRequest &request) = 0;
    virtual QString saveFileName(QWidget *parent, const FileRequest &request) = 0;
};
