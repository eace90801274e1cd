#pragma once

#include <QByteArray>
#include <QString>

// What a copy or a write came to. A backup tells the two failures apart: a
// file that cannot be read leaves the backup without it, a target that
// cannot be written (a full disk, a file-size limit, an I/O error) leaves no
// backup at all.
struct FileResult
{
    enum class Failure { None, Read, Write };

    Failure failure = Failure::None;
    QString message; // the system's text when it failed

    bool ok() const { return failure == Failure::None; }
    static FileResult readFailed(const QString &message) { return {Failure::Read, message}; }
    static FileResult writeFailed(const QString &message) { return {Failure::Write, message}; }
};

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
    virtual FileResult copyFile(const QString &source, const QString &target) = 0;
    // Writes a new file with the bytes, replacing an existing one the same way.
    virtual FileResult writeFile(const QString &path, const QByteArray &bytes) = 0;
    // Renames a file over the entry target in the same file system, replacing
    // a file or a link there (never what a link points to); fails on a
    // directory.
    virtual bool moveFile(const QString &source, const QString &target) = 0;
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
