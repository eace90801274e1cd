#pragma once

#include <QString>
#include <QStringView>

// A name or word from a file or a command line as a message shows it: control
// characters written as escapes (\n, \r, \t, \0, \x1b, \u0085), and a long one
// cut after 'hoechstens' characters with "…" and the full length, so that a
// message stays one readable line whatever the name holds.
QString lesbar(QStringView text, qsizetype hoechstens = 80);
