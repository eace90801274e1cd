#pragma once

#include <QByteArray>
#include <QString>

// 8-bit Windows-1252 text, the encoding of every user file. Characters that the
// code page cannot hold are written as '?'.
QString fromAnsi(const QByteArray &bytes);
QString fromAnsi(const char *data, qsizetype size);
QByteArray toAnsi(const QString &text);
// The character of one byte.
char16_t fromAnsiByte(unsigned char byte);
