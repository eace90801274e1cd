#include "core/text/ersetzungsziel.h"

#include "core/text/fileerrors.h"
#include "core/text/qzerror.h"

#include <QDir>
#include <QFileInfo>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// More links in a row than the system itself follows make a loop.
constexpr int kHoechstensVerweise = 40;

} // namespace

QString haengenderVerweisMeldung(const QString &verweis, const QString &ziel)
{
    return QString::fromUtf8("%1 zeigt auf eine Datei, die es nicht gibt (%2); es wird nichts geschrieben.")
        .arg(verweis, ziel);
}

QString ersetzungsziel(const QString &pfad)
{
    fs::path ziel = QFileInfo(pfad).filesystemFilePath();
    for (int verweise = 0; verweise <= kHoechstensVerweise; ++verweise) {
        std::error_code fehler;
        const fs::file_status status = fs::symlink_status(ziel, fehler);
        switch (status.type()) {
        case fs::file_type::not_found:
            // A link whose target is gone would make a file wherever it
            // points; as careful copy tools do, it is refused.
            if (verweise > 0)
                throw QzError(haengenderVerweisMeldung(pfad, QDir::cleanPath(QFileInfo(ziel).absoluteFilePath())),
                              QzError::Art::KeineRegulaereDatei);
            return QFileInfo(ziel).filePath();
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
