#pragma once

#include <QStringList>

// qzc translate PROJECT.QZP [--settings FILE] [--types FILE] [--output FILE]
// [--map FILE]: translates a project as the editor's "Übersetzen" does and
// writes the same bytes; --map writes the origin of every output line as JSON. 'argumente' are the words after "translate". Returns the exit status:
// 0 done, 1 a German message on stderr and no output file changed, 2 a wrong
// call.
int uebersetzenBefehl(const QStringList &argumente);
