#pragma once

#include <QByteArray>
#include <QString>

// The file-system steps of backup and restore, each answering whether it
// worked. The editor uses the real file system (real()); tests wrap it to make
// chosen names fail, which works the same when the tests run as root.
class FileOperations
{
public:
    virtual ~FileOperations() = default;

    // Copies the content, modification time and permissions of source, which
    // must be a regular file or a link to one, to target. Whatever entry
    // target names is replaced as a whole by a new file through a temporary
    // file and a rename: a link there is replaced, never written through, and
    // a failed copy leaves the old entry as it was.
    virtual bool copyFile(const QString &source, const QString &target) = 0;
    // Writes a new file with the bytes, replacing an existing one the same way.
    virtual bool writeFile(const QString &path, const QByteArray &bytes) = 0;
    // Removes a file, or a link itself (never what it points to).
    virtual bool removeFile(const QString &path) = 0;
    // Renames a directory; fails when the new name exists already.
    virtual bool renameDirectory(const QString &from, const QString &to) = 0;
    // Creates one directory; its parent must exist.
    virtual bool makeDirectory(const QString &path) = 0;
    // Removes a directory; succeeds only when it is empty.
    virtual bool removeDirectory(const QString &path) = 0;

    static FileOperations &real();
};
