/*
 * Supplies the editor's real launcher, which refuses an empty program name before QProcess is
 * asked.
 */
#include "gui/common/programlauncher.h"

#include <QProcess>

ProgramLauncher detachedProgramLauncher()
{
    return [](const QString &program, const QStringList &arguments) {
        if (program.isEmpty())
            return false;
        return QProcess::startDetached(program, arguments);
    };
}
