/*
 * Sorts command-line arguments by extension into one project, a list of documents, and a list of
 * rejected names. It also formats the message naming the rejected ones.
 */
#include "gui/app/startdateien.h"

#include "gui/diagram/dokumentbefehle.h"

#include <QFileInfo>

namespace {

// Replaces the last four characters, the menu extension, with ".QZP". For example, "/p/Spiel.QZ3"
// gives "/p/Spiel.QZP".
QString projektZumMenue(const QString &menuePfad)
{
    return menuePfad.left(menuePfad.size() - 4) + QStringLiteral(".QZP");
}

} // namespace

Startdateien startdateienOrdnen(const QStringList &arguments)
{
    Startdateien dateien;
    for (const QString &argument : arguments) {
        // Relative arguments are resolved against the current working directory.
        const QString path = QFileInfo(argument).absoluteFilePath();
        const QString extension = dokumentErweiterung(path);
        // Only the first project counts. A later .qzp or .qz3 is rejected, and so is a .qz3 whose
        // project file does not exist.
        if (extension == QLatin1String(".qz1") || extension == QLatin1String(".bas"))
            dateien.dokumente << path;
        else if (extension == QLatin1String(".qzp") && dateien.projekt.isEmpty())
            dateien.projekt = path;
        else if (extension == QLatin1String(".qz3") && dateien.projekt.isEmpty() && QFileInfo::exists(projektZumMenue(path)))
            dateien.projekt = projektZumMenue(path); // the menu belongs to the project of its name
        else
            dateien.abgelehnt << path;
    }
    return dateien;
}

QString abgelehnteStartdateienText(const Startdateien &dateien)
{
    if (dateien.abgelehnt.isEmpty())
        return QString();
    return QStringLiteral("Diese Dateien wurden nicht geöffnet (nur Programmzellen *.QZ1, Basic-Dateien *.bas "
                          "und ein Projekt *.QZP oder sein Menü *.QZ3):\n%1")
        .arg(dateien.abgelehnt.join(QLatin1Char('\n')));
}
