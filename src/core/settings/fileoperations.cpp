#include "core/settings/fileoperations.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

class RealFileOperations : public FileOperations
{
public:
    bool copyFile(const QString &source, const QString &target) override
    {
        QFile in(source);
        if (!in.open(QIODevice::ReadOnly))
            return false;
        QSaveFile out(target);
        if (!out.open(QIODevice::WriteOnly))
            return false;
        char buffer[64 * 1024];
        for (;;) {
            const qint64 got = in.read(buffer, sizeof buffer);
            if (got < 0 || (got > 0 && out.write(buffer, got) != got)) {
                out.cancelWriting();
                return false;
            }
            if (got == 0)
                break;
        }
        if (!out.commit())
            return false;
        // A copy that keeps its date and rights is what a backup promises;
        // failing to set them does not make the content wrong.
        QFile copied(target);
        if (copied.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
            copied.setFileTime(in.fileTime(QFileDevice::FileModificationTime), QFileDevice::FileModificationTime);
        QFile::setPermissions(target, in.permissions());
        return true;
    }

    bool removeFile(const QString &path) override { return QFile::remove(path); }

    bool renameDirectory(const QString &from, const QString &to) override
    {
        // rename() would replace an empty directory of the new name.
        if (QFileInfo::exists(to) || QFileInfo(to).isSymLink())
            return false;
        return QDir().rename(from, to);
    }

    bool makeDirectory(const QString &path) override { return QDir().mkdir(path); }

    bool removeDirectory(const QString &path) override { return QDir().rmdir(path); }
};

} // namespace

FileOperations &FileOperations::real()
{
    static RealFileOperations operations;
    return operations;
}
