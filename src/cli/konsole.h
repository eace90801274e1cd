#pragma once

#include <QByteArray>
#include <QString>

// What qzc's commands print: bytes as they are on standard output (output
// files, dumps, the help), and German messages on standard error, one a line.

// Every write to standard output is checked: a full disk, a file-size limit,
// a reader that went away or a closed output throw QzError with a German
// message. ausgabeAbschliessen() flushes what is buffered; a command calls it
// before it reports success.
void ausgeben(const QByteArray &bytes);
void ausgabeAbschliessen();

// Standard error is not checked: there is nowhere left to report its failure.
void melden(const QString &text);
