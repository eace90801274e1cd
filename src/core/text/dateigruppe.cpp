/*
 * Replaces a group of files as one unit. First, each target is resolved through ersetzungsziel and
 * checked against the earlier targets. Next, the new bytes for every file are written and synced
 * to a temporary file beside its target. Then every old file is kept aside under a free name, and
 * the temporary files are renamed over the targets. One Ersetzung record carries each file through
 * these phases. Its ersetzt flag and alt name tell zurueck which targets to restore and which kept
 * copies to delete when a QzError stops the work. Each phase finishes for all files before the
 * next one starts.
 */
#include "core/text/dateigruppe.h"

#include "core/text/dateiidentitaet.h"
#include "core/text/ersetzungsziel.h"
#include "core/text/fileerrors.h"
#include "core/text/qzerror.h"

#include <QFileInfo>
#include <QTemporaryFile>

#include <filesystem>
#include <memory>
#include <vector>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

// Read and write for the owner, read for group and others (0644 on Unix). ReadUser and WriteUser
// are Qt's names for the current user's rights.
constexpr QFileDevice::Permissions kNeueDateiRechte = QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                     | QFileDevice::ReadUser | QFileDevice::WriteUser
                                                     | QFileDevice::ReadGroup | QFileDevice::ReadOther;

fs::path fsPfad(const QString &pfad)
{
    return QFileInfo(pfad).filesystemFilePath();
}

// A new, unused name beside 'pfad'.
QString freierNameBeside(const QString &pfad)
{
    // Opening the QTemporaryFile replaces XXXXXX with random characters and creates the file,
    // which shows the name was free at that moment.
    QTemporaryFile platzhalter(pfad + QStringLiteral(".alt.XXXXXX"));
    if (!platzhalter.open())
        throw QzError(fileErrorMessage(QFileDevice::RenameError, pfad));
    return platzhalter.fileName(); // removed again when platzhalter goes
}

struct Ersetzung
{
    QString name;      // as the caller named the file, for messages
    QString ziel;      // the file replaced: the name, or where its links lead
    // Owned temporary file beside ziel. It deletes itself when destroyed until the rename succeeds
    // and autoRemove is turned off.
    std::unique_ptr<QTemporaryFile> neu;
    QString alt;       // the old file kept aside; empty when there was none
    // Set only after neu has taken ziel's name; zurueck restores only the entries where it is set.
    bool ersetzt = false;
};

void neuSchreiben(Ersetzung &e, const QByteArray &bytes)
{
    e.neu = std::make_unique<QTemporaryFile>(e.ziel + QStringLiteral(".neu.XXXXXX"));
    if (!e.neu->open())
        throw QzError(cannotCreateMessage(e.name));
    // A short write count or a failed flush counts as a write error. On Unix, fsync puts the bytes
    // on disk before any rename can expose them.
    bool ok = e.neu->write(bytes) == bytes.size() && e.neu->flush();
#ifdef Q_OS_UNIX
    ok = ok && ::fsync(e.neu->handle()) == 0;
#endif
    if (!ok)
        throw QzError(fileErrorMessage(QFileDevice::WriteError, e.name));
    e.neu->close();
    // A temporary file is private to its owner; the replacement gets the old
    // file's permissions, or those of a newly created file.
    const QFileInfo alt(e.ziel);
    e.neu->setPermissions(alt.exists() ? alt.permissions() : kNeueDateiRechte);
}

void altBeiseite(Ersetzung &e)
{
    const fs::path ziel = fsPfad(e.ziel);
    std::error_code fehler;
    // With no existing target there is nothing to keep, so alt stays empty and zurueck removes the
    // new file instead of restoring one.
    if (!fs::exists(ziel, fehler))
        return;
    const QString alt = freierNameBeside(e.ziel);
    // A hard link keeps the old contents under the second name without copying. Where linking
    // fails, a copy is tried with the same error_code.
    fs::create_hard_link(ziel, fsPfad(alt), fehler);
    if (fehler)
        fs::copy_file(ziel, fsPfad(alt), fs::copy_options::overwrite_existing, fehler);
    if (fehler) {
        // A partial copy is removed before the error is raised, so no stray file is left.
        fs::remove(fsPfad(alt), fehler);
        throw QzError(fileErrorMessage(QFileDevice::RenameError, e.name));
    }
    e.alt = alt;
}

void zurueck(std::vector<Ersetzung> &ersetzungen)
{
    std::error_code fehler;
    for (Ersetzung &e : ersetzungen) {
        // For a replaced target, zurueck removes the new file when there was no old one, and
        // otherwise renames the kept file back. Errors are ignored so that every entry is still
        // tried.
        if (e.ersetzt) {
            if (e.alt.isEmpty())
                fs::remove(fsPfad(e.ziel), fehler);
            else
                fs::rename(fsPfad(e.alt), fsPfad(e.ziel), fehler);
        }
        // Kept copies of targets that were never replaced are deleted. After a rename back this
        // removal fails quietly.
        if (!e.alt.isEmpty())
            fs::remove(fsPfad(e.alt), fehler);
    }
}

} // namespace

void dateienGemeinsamErsetzen(const QList<Dateiinhalt> &dateien)
{
    // The default rename uses std::filesystem::rename and succeeds when no error_code is set.
    dateienGemeinsamErsetzen(dateien, [](const QString &von, const QString &nach) {
        std::error_code fehler;
        fs::rename(fsPfad(von), fsPfad(nach), fehler);
        return !fehler;
    });
}

void dateienGemeinsamErsetzen(const QList<Dateiinhalt> &dateien, const Umbenenner &umbenennen)
{
    std::vector<Ersetzung> ersetzungen(size_t(dateien.size()));
    // Every target is checked before anything is written. Two names that
    // reach one file would leave it with only the last contents.
    for (qsizetype i = 0; i < dateien.size(); ++i) {
        Ersetzung &e = ersetzungen[size_t(i)];
        e.name = dateien[i].pfad;
        e.ziel = ersetzungsziel(e.name);
        // gleicheEingabe compares by device and inode, so two names clash when both already exist
        // and reach one file.
        for (qsizetype j = 0; j < i; ++j) {
            const Ersetzung &frueher = ersetzungen[size_t(j)];
            if (!gleicheEingabe(e.ziel, {frueher.ziel}).isEmpty())
                throw QzError(QString::fromUtf8("%1 und %2 sind dieselbe Datei; es wird nichts geschrieben.")
                                  .arg(frueher.name, e.name));
        }
    }
    // Any QzError in the three phases restores the targets and is then rethrown unchanged.
    try {
        for (qsizetype i = 0; i < dateien.size(); ++i)
            neuSchreiben(ersetzungen[size_t(i)], dateien[i].bytes);
        for (Ersetzung &e : ersetzungen)
            altBeiseite(e);
        for (Ersetzung &e : ersetzungen) {
            if (!umbenennen(e.neu->fileName(), e.ziel))
                throw QzError(fileErrorMessage(QFileDevice::RenameError, e.name));
            // The renamed file is now the target, so the temporary object must not delete it.
            e.neu->setAutoRemove(false);
            e.ersetzt = true;
        }
    } catch (const QzError &) {
        zurueck(ersetzungen);
        throw;
    }
    // After success the kept old files are deleted. A failed delete is ignored, because the
    // targets already hold the new contents.
    std::error_code fehler;
    for (const Ersetzung &e : ersetzungen) {
        if (!e.alt.isEmpty())
            fs::remove(fsPfad(e.alt), fehler);
    }
}
