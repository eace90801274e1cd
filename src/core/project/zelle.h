#pragma once

#include <QString>

// One cell of a project: its name (the text of its list entry), its
// description and the name of its file in the work directory (no directory).
struct Zelle
{
    QString name;
    QString beschreibung;
    QString datei;

    bool operator==(const Zelle &) const = default;
};
