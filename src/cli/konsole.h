#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

class QIODevice;

// What qzc's commands print: bytes as they are on standard output (output
// files, dumps, the help), and German messages on standard error, one a line.

// Every write to standard output is checked: a full disk, a file-size limit,
// a reader that went away or a closed output throw QzError with a German
// message. ausgabeAbschliessen() flushes what is buffered; a command calls it
// before it reports success.
void ausgeben(const QByteArray &bytes);
void ausgabeAbschliessen();
// The same for a writer that streams into a device (a map of millions of
// lines goes out piece by piece instead of standing in memory first).
void ausgebenDurch(const std::function<bool(QIODevice &)> &schreiben);

// Refuses (QzError, nothing written) a standard output that is the same file
// as one of 'eingaben': "qzc dump Tor.QZ1 >> Tor.QZ1" would append to the
// file being read.
void standardausgabeSchuetzen(const QStringList &eingaben);

// Standard error is not checked: there is nowhere left to report its failure.
void melden(const QString &text);
