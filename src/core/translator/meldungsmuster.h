#pragma once

#include <QList>
#include <QRegularExpression>
#include <QString>

#include <optional>

// Finds the line of the output file that a line of the compiler's output
// names. The usual forms: "FILE(LINE)" and "FILE:LINE:" at the start of the
// line, where FILE must be the output file (its file name, letter case
// ignored, so messages about included files are not taken for it), and
// "Line LINE" or "Zeile LINE" anywhere (letter case ignored). A pattern of the
// user's, with a named group "zeile" for the line (and optionally "datei"),
// is tried first.
class Meldungsmuster
{
public:
    explicit Meldungsmuster(const QString &ausgabedatei, const QString &eigenesMuster = QString());

    // Why the user's pattern is not used: not a valid expression, or no group
    // "zeile". Empty when it is used or there is none.
    const QString &musterFehler() const { return m_musterFehler; }

    // The 1-based line the message names, if any.
    std::optional<int> ausgabezeile(const QString &meldung) const;

private:
    QString m_ausgabename;
    QList<QRegularExpression> m_muster;
    QString m_musterFehler;
};
