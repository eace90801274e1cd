#include "core/text/ersetzungsziel.h"

#include "core/text/fileerrors.h"
#include "core/text/qzerror.h"

#include <QFileInfo>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// More links in a row than the system itself follows make a loop.
constexpr int kHoechstensVerweise = 40;

} // namespace

QString ersetzungsziel(const QString &pfad)
{
    fs::path ziel = QFileInfo(pfad).filesystemFilePath();
    for (int verweise = 0; verweise <= kHoechstensVerweise; ++verweise) {
        std::error_code fehler;
        const fs::file_status status = fs::symlink_status(ziel, fehler);
        switch (status.type()) {
        case fs::file_type::not_found:
        case fs::file_type::regular:
            return QFileInfo(ziel).filePath();
        case fs::file_type::none:
            // Not to be examined (no access to the directory): the write
            // itself fails and says so.
            return QFileInfo(ziel).filePath();
        case fs::file_type::symlink: {
            const fs::path naechstes = fs::read_symlink(ziel, fehler);
            if (fehler)
                return QFileInfo(ziel).filePath();
            ziel = naechstes.is_absolute() ? naechstes : ziel.parent_path() / naechstes;
            continue;
        }
        default:
            throw QzError(notRegularFileMessage(pfad), QzError::Art::KeineRegulaereDatei);
        }
    }
    throw QzError(notRegularFileMessage(pfad), QzError::Art::KeineRegulaereDatei);
}
