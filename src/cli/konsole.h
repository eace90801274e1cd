#pragma once

#include <QByteArray>
#include <QString>

#include <cstdio>

// What qzc's commands print: bytes as they are (output files written to
// standard output), and German messages on standard error, one a line.
void ausgeben(std::FILE *ziel, const QByteArray &bytes);
void melden(const QString &text);
