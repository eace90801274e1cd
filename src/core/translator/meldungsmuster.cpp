#include "core/translator/meldungsmuster.h"

#include <algorithm>

namespace {

// The file name of a path in either platform's spelling: a compiler for the
// controller may well print Windows paths.
QString dateiname(const QString &pfad)
{
    return pfad.mid(std::max(pfad.lastIndexOf(QLatin1Char('/')), pfad.lastIndexOf(QLatin1Char('\\'))) + 1);
}

const char *const kUebliche[] = {
    R"(^\s*(?<datei>[^()]+?)\s*\(\s*(?<zeile>\d+)\s*(?:,\s*\d+\s*)?\))", // FILE(LINE) and FILE(LINE,COLUMN)
    R"(^\s*(?<datei>(?:[A-Za-z]:)?[^:]+):(?<zeile>\d+):)",               // FILE:LINE: (a drive letter allowed)
    R"(\b(?:Line|Zeile)\s+(?<zeile>\d+)\b)",                              // Line LINE, Zeile LINE
};

} // namespace

Meldungsmuster::Meldungsmuster(const QString &ausgabedatei, const QString &eigenesMuster)
    : m_ausgabename(dateiname(ausgabedatei))
{
    if (!eigenesMuster.isEmpty()) {
        const QRegularExpression eigenes(eigenesMuster);
        if (!eigenes.isValid())
            m_musterFehler = QString::fromUtf8("Das Meldungsmuster '%1' ist ungültig: %2")
                                 .arg(eigenesMuster, eigenes.errorString());
        else if (!eigenes.namedCaptureGroups().contains(QStringLiteral("zeile")))
            m_musterFehler = QString::fromUtf8("Das Meldungsmuster '%1' hat keine Gruppe (?<zeile>...).")
                                 .arg(eigenesMuster);
        else
            m_muster << eigenes;
    }
    for (const char *muster : kUebliche)
        m_muster << QRegularExpression(QString::fromLatin1(muster), QRegularExpression::CaseInsensitiveOption);
}

std::optional<int> Meldungsmuster::ausgabezeile(const QString &meldung) const
{
    for (const QRegularExpression &muster : m_muster) {
        const QRegularExpressionMatch treffer = muster.match(meldung);
        if (!treffer.hasMatch())
            continue;
        const QString datei = treffer.captured(QStringLiteral("datei")).trimmed();
        if (!datei.isEmpty() && dateiname(datei).compare(m_ausgabename, Qt::CaseInsensitive) != 0)
            continue;
        bool ok = false;
        const int zeile = treffer.captured(QStringLiteral("zeile")).toInt(&ok);
        if (ok && zeile > 0)
            return zeile;
    }
    return std::nullopt;
}
