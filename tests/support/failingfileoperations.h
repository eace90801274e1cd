#pragma once

#include "core/settings/fileoperations.h"

#include <QFileInfo>
#include <QSet>

// The real file system, except that the operations fail for the file or
// directory names the test chooses (for a copy: the source's name). Works the
// same for root, unlike directory permissions.
class FailingFileOperations : public FileOperations
{
public:
    QSet<QString> failCopy, failWrite, failRemove, failRename, failMakeDirectory;

    bool copyFile(const QString &source, const QString &target) override
    {
        return !failCopy.contains(name(source)) && real().copyFile(source, target);
    }
    bool writeFile(const QString &path, const QByteArray &bytes) override
    {
        return !failWrite.contains(name(path)) && real().writeFile(path, bytes);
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
