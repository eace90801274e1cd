#pragma once

#include "gui/diagram/dokumentbefehle.h"
#include "gui/diagram/tmdichild.h"
#include "projektfixture.h"

#include <QDir>
#include <QFile>

// An editor fixture on a copy of the example workspace (QZ_SOURCE_DIR); the
// test starts it (starten) once it has set what it needs.
struct BeispielFixture : ProjektFixture
{
    BeispielFixture()
    {
        const QString beispiel = QStringLiteral(QZ_SOURCE_DIR "/examples/workspace/");
        for (const QString &datei : QDir(beispiel).entryList(QDir::Files))
            QFile::copy(beispiel + datei, ws + datei);
    }
    DokumentBefehle &dokumente() const { return *editor->dokumente(); }
    // The document window titled with this path, or null.
    TMDIChild *fenster(const QString &pfad) const
    {
        for (TMDIChild *w : dokumente().dokumente()) {
            if (w->titel() == pfad)
                return w;
        }
        return nullptr;
    }
};
