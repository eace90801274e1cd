#pragma once

#include <QList>
#include <QRegularExpression>
#include <QString>

#include <optional>

// The file and line a line of the compiler's output names.
struct Meldungsstelle
{
    QString datei; // as the message writes it (either platform's spelling); empty: it names none
    int zeile = 0; // 1-based
};

// Finds the place a line of the compiler's output names. The usual forms:
// "Error : 46 Line : 12 TEXT , in File : FILE" (and "Warning : ..."),
// "FILE(LINE)" and "FILE:LINE:" at the start of the line, and "Line LINE" or
// "Zeile LINE" anywhere, which names no file (letter case ignored
// throughout). A pattern of the user's, with a named group "zeile" for the
// line and optionally "datei" for the file, is tried first. The first
// pattern that matches decides: a message about another file is never taken
// for a line of the output.
class Meldungsmuster
{
public:
    explicit Meldungsmuster(const QString &eigenesMuster = QString());

    // Why the user's pattern is not used: not a valid expression, or no group
    // "zeile". Empty when it is used or there is none.
    const QString &musterFehler() const { return m_musterFehler; }

    // The place the message names, if any (a line of 0 is none).
    std::optional<Meldungsstelle> stelle(const QString &meldung) const;

private:
    QList<QRegularExpression> m_muster;
    QString m_musterFehler;
};
