#include "core/settings/fileoperations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <filesystem>
#include <functional>
#include <system_error>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

// Fills a new temporary file beside target and renames it over the entry
// target. rename() replaces the entry itself: a link named target is replaced
// by the new file and what it pointed to stays untouched.
bool ersetzen(const QString &target, const std::function<bool(QFile &)> &fill)
{
    const QFileInfo ziel(target);
    QTemporaryFile temp(ziel.absolutePath() + QStringLiteral("/.qz-XXXXXX"));
    if (!temp.open() || !fill(temp) || !temp.flush())
        return false;
#ifdef Q_OS_UNIX
    // The content is on the disk before the name points to it.
    if (::fsync(temp.handle()) != 0)
        return false;
#endif
    temp.close();
    std::error_code fehler;
    std::filesystem::rename(QFileInfo(temp.fileName()).filesystemFilePath(), ziel.filesystemFilePath(), fehler);
    if (fehler)
        return false;
    temp.setAutoRemove(false);
    return true;
}

class RealFileOperations : public FileOperations
{
public:
    bool copyFile(const QString &source, const QString &target) override
    {
        // Checked before opening: a pipe or a device would block or never end.
        if (!QFileInfo(source).isFile())
            return false;
        QFile in(source);
        if (!in.open(QIODevice::ReadOnly))
            return false;
        return ersetzen(target, [&in](QFile &out) {
            char buffer[64 * 1024];
            for (;;) {
                const qint64 got = in.read(buffer, sizeof buffer);
                if (got < 0 || (got > 0 && out.write(buffer, got) != got))
                    return false;
                if (got == 0)
                    break;
            }
            if (!out.flush())
                return false;
            // A copy that keeps its date and rights is what a backup
            // promises; failing to set them does not make the content wrong.
            out.setFileTime(in.fileTime(QFileDevice::FileModificationTime), QFileDevice::FileModificationTime);
            out.setPermissions(in.permissions());
            return true;
        });
    }

    bool writeFile(const QString &path, const QByteArray &bytes) override
    {
        return ersetzen(path, [&bytes](QFile &out) { return out.write(bytes) == bytes.size(); });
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
