#pragma once

#include <QString>

// A window title that holds a document's path with the changed mark: "[*]"
// at the end, where QWidget::setWindowModified shows its "*"; a "[*]" that
// stands in the path itself is doubled, so the frame shows it as text.
QString titelMitMarke(const QString &titel);
// The path back from such a title, without the mark.
QString titelOhneMarke(const QString &fenstertitel);
