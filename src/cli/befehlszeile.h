#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

// Reads the words after a command of qzc with 'parser', whose options are
// added already; an option is also taken with a single dash. A wrong call
// prints its German reason and "Aufruf: " + 'aufruf' on stderr and returns
// false: an unknown option ("Unbekannte Option »--bogus«."), an option
// without its value or with a value it does not take, an option given twice,
// or another number of other words than 'woerter'. Words from the command
// line are shown through lesbar(). Options named in 'wiederholbar' may be
// given more than once (their values add up).
bool befehlszeileLesen(QCommandLineParser &parser, const QString &befehl, const QStringList &argumente,
                       qsizetype woerter, const QString &aufruf, const QStringList &wiederholbar = {});
