#pragma once

#include "core/text/qzerror.h"

#include <QString>

#include <functional>

// The German message of the QzError an action throws; empty when it throws
// none.
inline QString errorText(const std::function<void()> &action)
{
    try {
        action();
    } catch (const QzError &e) {
        return e.message();
    }
    return QString();
}
