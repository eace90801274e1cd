#pragma once

// The application object the targets that paint need (fonts, the image
// plugins), on the offscreen platform so no display is needed. Call it from
// LLVMFuzzerInitialize.
#include <QGuiApplication>

inline void guiAnwendungStarten(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
}
