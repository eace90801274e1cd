/*
 * A stored null image is returned as such, unlike a missing path.
 */
#include "core/diagram/bildcache.h"

std::optional<QImage> Bildcache::find(const QString &path) const
{
    const auto it = m_bilder.constFind(path);
    if (it == m_bilder.constEnd())
        return std::nullopt;
    return *it;
}
