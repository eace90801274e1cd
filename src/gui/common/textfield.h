#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

// Calls fn with the widget as its own type of text field (line edit, plain or
// rich text edit); false when it is none of them. The edit commands of the
// main window act on a focused text field this way.
template <typename Fn>
bool withTextField(QWidget *widget, Fn fn)
{
    if (auto *line = qobject_cast<QLineEdit *>(widget))
        fn(line);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(widget))
        fn(plain);
    else if (auto *rich = qobject_cast<QTextEdit *>(widget))
        fn(rich);
    else
        return false;
    return true;
}
