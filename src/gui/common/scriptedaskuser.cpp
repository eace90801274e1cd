/*
 * Stands in for AskUser in tests. Every call appends an Asked record, and questions take their
 * answers from the front of answers or fileNames. When a queue is empty, the question is recorded
 * in unexpected and answered with Cancel or an empty name. A test therefore never blocks and can
 * check afterwards what went unanswered.
 */
#include "gui/common/scriptedaskuser.h"

QStringList ScriptedAskUser::messages() const
{
    QStringList texts;
    for (const Asked &a : asked) {
        // Only message and warning entries count; questions and file requests are skipped.
        if (a.kind == QLatin1String("message") || a.kind == QLatin1String("warning"))
            texts << a.text;
    }
    return texts;
}

void ScriptedAskUser::showMessage(QWidget *, const QString &text, const QString &title)
{
    // Message boxes carry no request, so an empty FileRequest fills the last field.
    asked.append({QStringLiteral("message"), title, text, {}});
}

void ScriptedAskUser::showWarning(QWidget *, const QString &text, const QString &title)
{
    asked.append({QStringLiteral("warning"), title, text, {}});
}

AskUser::Answer ScriptedAskUser::nextAnswer(const QString &kind, const QString &title, const QString &text)
{
    asked.append({kind, title, text, {}});
    if (answers.isEmpty()) {
        // The question's text is recorded; nextFile records the kind instead, because a file
        // request has no text.
        unexpected << text;
        return Answer::Cancel;
    }
    return answers.takeFirst();
}

AskUser::Answer ScriptedAskUser::askYesNoCancel(QWidget *, const QString &title, const QString &text)
{
    return nextAnswer(QStringLiteral("yesNoCancel"), title, text);
}

AskUser::Answer ScriptedAskUser::askYesNo(QWidget *, const QString &title, const QString &text)
{
    return nextAnswer(QStringLiteral("yesNo"), title, text);
}

QString ScriptedAskUser::nextFile(const QString &kind, const FileRequest &request)
{
    // The caption serves as the title, and the whole request is kept so tests can check its
    // filters and directory.
    asked.append({kind, request.caption, QString(), request});
    if (fileNames.isEmpty()) {
        unexpected << kind;
        return QString();
    }
    return fileNames.takeFirst();
}

QString ScriptedAskUser::openFileName(QWidget *, const FileRequest &request)
{
    return nextFile(QStringLiteral("open"), request);
}

QString ScriptedAskUser::saveFileName(QWidget *, const FileRequest &request)
{
    return nextFile(QStringLiteral("save"), request);
}
