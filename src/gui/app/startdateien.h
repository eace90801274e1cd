#pragma once

#include <QString>
#include <QStringList>

// The files named on the editor's command line, sorted by what they open: one
// project (a .QZP, or the .QZP beside a menu file .QZ3 of the same name, since
// the menu files take their name from the project), documents (.QZ1 and .bas)
// and names the editor cannot open.
// Paths are made absolute, since a document window's title is its file name.
struct Startdateien
{
    QString projekt;
    QStringList dokumente;
    QStringList abgelehnt; // neither document nor project, or a second project

    bool leer() const { return projekt.isEmpty() && dokumente.isEmpty() && abgelehnt.isEmpty(); }
};

Startdateien startdateienOrdnen(const QStringList &arguments);

// The message for the files in `abgelehnt`, empty when there are none.
QString abgelehnteStartdateienText(const Startdateien &dateien);
