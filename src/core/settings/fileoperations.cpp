#include "core/settings/fileoperations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <system_error>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

QString systemText(int number)
{
    return QString::fromStdString(std::generic_category().message(number));
}

// Writes all bytes. A write that stops short (a file-size limit, a full disk)
// is tried again for the rest, which then fails with the system's reason.
FileResult allesSchreiben(QFile &out, const char *daten, qint64 laenge)
{
    while (laenge > 0) {
        const qint64 geschrieben = out.write(daten, laenge);
        if (geschrieben <= 0)
            return FileResult::writeFailed(out.errorString());
        daten += geschrieben;
        laenge -= geschrieben;
    }
    return {};
}

// Fills a new temporary file beside target and renames it over the entry
// target. rename() replaces the entry itself: a link named target is replaced
// by the new file and what it pointed to stays untouched. fill answers for
// what it reads; everything else that fails is a failure to write.
FileResult ersetzen(const QString &target, const std::function<FileResult(QFile &)> &fill)
{
    const QFileInfo ziel(target);
    QTemporaryFile temp(ziel.absolutePath() + QStringLiteral("/.qz-XXXXXX"));
    if (!temp.open())
        return FileResult::writeFailed(temp.errorString());
    const FileResult filled = fill(temp);
    if (!filled.ok())
        return filled;
    if (!temp.flush())
        return FileResult::writeFailed(temp.errorString());
#ifdef Q_OS_UNIX
    // The content is on the disk before the name points to it.
    if (::fsync(temp.handle()) != 0)
        return FileResult::writeFailed(systemText(errno));
#endif
    temp.close();
    std::error_code fehler;
    std::filesystem::rename(QFileInfo(temp.fileName()).filesystemFilePath(), ziel.filesystemFilePath(), fehler);
    if (fehler)
        return FileResult::writeFailed(QString::fromStdString(fehler.message()));
    temp.setAutoRemove(false);
    return {};
}

class RealFileOperations : public FileOperations
{
public:
    FileResult copyFile(const QString &source, const QString &target) override
    {
        // Checked before opening: a pipe or a device would block or never end.
        if (!QFileInfo(source).isFile())
            return FileResult::readFailed(QStringLiteral("keine reguläre Datei"));
        QFile in(source);
        if (!in.open(QIODevice::ReadOnly))
            return FileResult::readFailed(in.errorString());
        return ersetzen(target, [&in](QFile &out) {
            char buffer[64 * 1024];
            for (;;) {
                const qint64 got = in.read(buffer, sizeof buffer);
                if (got < 0)
                    return FileResult::readFailed(in.errorString());
                if (got == 0)
                    break;
                if (const FileResult geschrieben = allesSchreiben(out, buffer, got); !geschrieben.ok())
                    return geschrieben;
            }
            if (!out.flush())
                return FileResult::writeFailed(out.errorString());
            // A copy that keeps its date and rights is what a backup
            // promises; failing to set them does not make the content wrong.
            out.setFileTime(in.fileTime(QFileDevice::FileModificationTime), QFileDevice::FileModificationTime);
            out.setPermissions(in.permissions());
            return FileResult{};
        });
    }

    FileResult writeFile(const QString &path, const QByteArray &bytes) override
    {
        return ersetzen(path, [&bytes](QFile &out) { return allesSchreiben(out, bytes.constData(), bytes.size()); });
    }

    bool moveFile(const QString &source, const QString &target) override
    {
        std::error_code fehler;
        std::filesystem::rename(QFileInfo(source).filesystemFilePath(), QFileInfo(target).filesystemFilePath(),
                                fehler);
        return !fehler;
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
