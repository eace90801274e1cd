/*
 * Finds the file and line in a line of compiler output by trying an ordered list of regular
 * expressions. The constructor puts the user's pattern first, and only when it is valid and has a
 * "zeile" group. The built-in forms follow, all case-insensitive. stelle() takes the first pattern
 * that matches.
 */
#include "core/translator/meldungsmuster.h"

namespace {

// The order matters: the specific forms come before the bare "Line N". For example, "aus.bas(12):
// ..." is taken by the second pattern, together with its file.
const char *const kUebliche[] = {
    // Error : 46 Line : 12 Unknown statement [FOO] , in File : C:\Pfad\ausgabe.bas
    R"(\b(?:Error|Warning|Fehler|Warnung)\s*:\s*\d+\s+(?:Line|Zeile)\s*:\s*(?<zeile>\d+)\b)"
    R"(.*,\s*in\s+(?:File|Datei)\s*:\s*(?<datei>.*\S))",
    R"(^\s*(?<datei>[^()]+?)\s*\(\s*(?<zeile>\d+)\s*(?:,\s*\d+\s*)?\))", // FILE(LINE) and FILE(LINE,COLUMN)
    R"(^\s*(?<datei>(?:[A-Za-z]:)?[^:]+):(?<zeile>\d+):)",               // FILE:LINE: (a drive letter allowed)
    R"(\b(?:Line|Zeile)\s+(?<zeile>\d+)\b)",                              // Line LINE, Zeile LINE
};

} // namespace

Meldungsmuster::Meldungsmuster(const QString &eigenesMuster)
{
    // A rejected user pattern is only recorded in m_musterFehler; the built-in patterns are still
    // added.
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

std::optional<Meldungsstelle> Meldungsmuster::stelle(const QString &meldung) const
{
    for (const QRegularExpression &muster : m_muster) {
        const QRegularExpressionMatch treffer = muster.match(meldung);
        if (!treffer.hasMatch())
            continue;
        bool ok = false;
        const int zeile = treffer.captured(QStringLiteral("zeile")).toInt(&ok);
        // The first pattern that matches decides even when its line is unusable: none is returned
        // and no later pattern is tried.
        if (!ok || zeile <= 0)
            return std::nullopt;
        // A pattern without a "datei" group captures an empty string, which ziel() treats as the
        // output file.
        return Meldungsstelle{treffer.captured(QStringLiteral("datei")).trimmed(), zeile};
    }
    return std::nullopt;
}
