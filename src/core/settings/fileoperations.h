#pragma once

#include <QString>

// The file-system steps of backup and restore, each answering whether it
// worked. The editor uses the real file system (real()); tests wrap it to make
// chosen names fail, which works the same when the tests run as root.
class FileOperations
{
public:
    virtual ~FileOperations() = default;

    // Copies a file's content, modification time and permissions to target,
    // replacing a file of that name through a temporary file and a rename, so a
    // failed copy leaves the old target whole.
    virtual bool copyFile(const QString &source, const QString &target) = 0;
    virtual bool removeFile(const QString &path) = 0;
    // Renames a directory; fails when the new name exists already.
    virtual bool renameDirectory(const QString &from, const QString &to) = 0;
    // Creates one directory; its parent must exist.
    virtual bool makeDirectory(const QString &path) = 0;
    // Removes a directory; succeeds only when it is empty.
    virtual bool removeDirectory(const QString &path) = 0;

    static FileOperations &real();
};
