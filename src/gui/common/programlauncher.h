#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// Starts an external program as a separate process without a shell and without
// waiting for it; returns whether it started. Windows that start programs hold
// one of these so that tests can put a recorder in its place.
using ProgramLauncher = std::function<bool(const QString &program, const QStringList &arguments)>;

// The launcher of the editor: QProcess::startDetached(program, arguments).
ProgramLauncher detachedProgramLauncher();
