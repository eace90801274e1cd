#pragma once

#include "core/settings/fileoperations.h"

#include <QFileInfo>
#include <QSet>

// The real file system, except that the operations fail for the file or
// directory names the test chooses: failRead for the source of a copy,
// failWrite for the target of a copy or a file written, failMove for the
// target of a move. Works the same for root, unlike directory permissions.
class FailingFileOperations : public FileOperations
{
public:
    QSet<QString> failRead, failWrite, failMove, failRemove, failRename, failMakeDirectory;

    FileResult copyFile(const QString &source, const QString &target) override
    {
        if (failRead.contains(name(source)))
            return FileResult::readFailed(QStringLiteral("Eingabe-/Ausgabefehler"));
        if (failWrite.contains(name(target)))
            return FileResult::writeFailed(QStringLiteral("Auf dem Gerät ist kein Speicherplatz mehr verfügbar"));
        return real().copyFile(source, target);
    }
    FileResult writeFile(const QString &path, const QByteArray &bytes) override
    {
        if (failWrite.contains(name(path)))
            return FileResult::writeFailed(QStringLiteral("Auf dem Gerät ist kein Speicherplatz mehr verfügbar"));
        return real().writeFile(path, bytes);
    }
    bool moveFile(const QString &source, const QString &target) override
    {
        return !failMove.contains(name(target)) && real().moveFile(source, target);
    }
    bool removeFile(const QString &path) override
    {
        return !failRemove.contains(name(path)) && real().removeFile(path);
    }
    bool renameDirectory(const QString &from, const QString &to) override
    {
        return !failRename.contains(name(from)) && real().renameDirectory(from, to);
    }
    bool makeDirectory(const QString &path) override
    {
        return !failMakeDirectory.contains(name(path)) && real().makeDirectory(path);
    }
    bool removeDirectory(const QString &path) override { return real().removeDirectory(path); }

private:
    static QString name(const QString &path) { return QFileInfo(path).fileName(); }
};
