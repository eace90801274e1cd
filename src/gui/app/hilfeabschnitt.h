#pragma once

#include <QString>

class QWidget;

// The manual's section (an anchor of its page) for the window or panel that
// holds the given widget: F1 opens the manual there. The widget and its
// parents are asked in turn; the start section serves when none matches.
QString hilfeAbschnitt(const QWidget *widget);

// Every section hilfeAbschnitt can give.
QStringList hilfeAbschnitte();

// Where the manual is looked for, in order: beside the installed editor, then
// in the source tree it was built from.
QStringList handbuchOrte(const QString &programDirectory);
