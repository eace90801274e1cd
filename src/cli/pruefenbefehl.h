#pragma once

#include <QStringList>

// qzc check PROJECT.QZP [--settings FILE] [--types FILE] [--format text|json]:
// lists every problem of the project at once on standard output, as text (one
// finding a line) or as a JSON array. 'argumente' are the words after
// "check". Returns 0 without errors (warnings allowed), 1 with errors or when
// the project cannot be read (a German message on stderr), 2 for a wrong call.
int pruefenBefehl(const QStringList &argumente);
