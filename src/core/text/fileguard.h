#pragma once

#include "core/text/fileerrors.h"
#include "core/text/qzerror.h"

#include <new>
#include <stdexcept>

// Runs the reading or writing of one file and turns what it may throw besides
// QzError into a QzError with a German text naming the file: running out of
// memory gives "Nicht genügend Arbeitsspeicher zum Lesen von %s" (or "zum
// Schreiben"), any other exception "Datei %s kann nicht gelesen werden" (or
// "geschrieben"). So no command ends the program on a file it cannot handle.
template <typename Work>
decltype(auto) guardRead(const QString &path, Work &&work)
{
    try {
        return work();
    } catch (const QzError &) {
        throw;
    } catch (const std::bad_alloc &) {
        throw QzError(outOfMemoryReadingMessage(path));
    } catch (const std::exception &) {
        throw QzError(readFailedMessage(path));
    }
}

template <typename Work>
decltype(auto) guardWrite(const QString &path, Work &&work)
{
    try {
        return work();
    } catch (const QzError &) {
        throw;
    } catch (const std::bad_alloc &) {
        throw QzError(outOfMemoryWritingMessage(path));
    } catch (const std::exception &) {
        throw QzError(writeFailedMessage(path));
    }
}
