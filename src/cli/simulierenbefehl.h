#pragma once

#include <QStringList>

// qzc simulate PROJECT.QZP [--settings FILE] [--types FILE] [--simulation FILE]
// [--script SCENARIO] [--cycles N] [--trace EXPR[,EXPR...]] [--format
// text|csv|json]: translates the project in memory as qzc translate does and
// runs the program in the simulated controller, printing one row per
// Durchlauf (with --trace, or without a scenario). 'argumente' are the words
// after "simulate". Returns the exit status: 0 every erwarte held, 1 an
// erwarte failed or the program stopped with an error, 2 a wrong call or a
// scenario that cannot be read or run.
int simulierenBefehl(const QStringList &argumente);
