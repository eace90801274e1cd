/*
 * Wraps a QFileSystemModel so that the file dialog shows sizes and modification dates in the
 * default QLocale's format, and names the editor's own file types from a Dateitypen table. Every
 * other role and column passes through unchanged. editorDateitypen loads that table once from the
 * built-in MIME resource and falls back to an empty table when the resource cannot be opened or
 * parsed. The model keeps only a reference to the table, so the table must outlive the model; the
 * function-local static does.
 */
#include "gui/common/dateidialogmodell.h"

#include "core/settings/dateitypen.h"
#include "core/text/qzerror.h"

#include <QFile>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QLocale>

// The resource lives in the static library qzgui and must be registered by hand.
static void initDateitypenResource()
{
    Q_INIT_RESOURCE(qzgui);
}

DateiDialogModell::DateiDialogModell(const Dateitypen &typen, QObject *parent)
    : QIdentityProxyModel(parent), m_typen(typen)
{
}

QVariant DateiDialogModell::data(const QModelIndex &index, int role) const
{
    const auto *dateisystem = qobject_cast<const QFileSystemModel *>(sourceModel());
    // Only display and decoration roles are rewritten, and only when the source really is a file
    // system model; anything else goes straight through.
    if (!dateisystem || !index.isValid() || (role != Qt::DisplayRole && role != Qt::DecorationRole))
        return QIdentityProxyModel::data(index, role);
    const QFileInfo info = dateisystem->fileInfo(mapToSource(index));
    // Dates are formatted for directories too, because this comes before the files-only check
    // below.
    if (index.column() == Geaendert && role == Qt::DisplayRole && info.exists())
        return QLocale().toString(info.lastModified(), QLocale::ShortFormat);
    if (!info.isFile())
        return QIdentityProxyModel::data(index, role);
    const Dateitypen::Typ *typ = m_typen.fuerDatei(info.fileName());
    if (role == Qt::DecorationRole) {
        // Only the name column's icon of a file the table recognises is replaced, with the generic
        // file icon; other files keep the desktop's icon.
        if (typ && index.column() == Name)
            return QFileIconProvider().icon(QFileIconProvider::File);
        return QIdentityProxyModel::data(index, role);
    }
    switch (index.column()) {
    case Groesse:
        return QLocale().formattedDataSize(info.size());
    case Typ:
        return typ ? typ->name : QIdentityProxyModel::data(index, role);
    default:
        return QIdentityProxyModel::data(index, role);
    }
}

const Dateitypen &editorDateitypen()
{
    // The resource is read on the first call only, and the lambda's result is kept for the rest of
    // the program.
    static const Dateitypen typen = [] {
        initDateitypenResource();
        QFile datei(QStringLiteral(":/qzedit-mime.xml"));
        if (!datei.open(QIODevice::ReadOnly))
            return Dateitypen();
        try {
            return Dateitypen::ausMimeXml(datei.readAll());
        } catch (const QzError &) {
            return Dateitypen();
        }
    }();
    return typen;
}
