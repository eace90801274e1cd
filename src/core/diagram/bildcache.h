#pragma once

#include <QHash>
#include <QImage>
#include <QString>

#include <optional>

// What the picture load rule found for each path during one read of a file:
// many components name the same picture, and each would otherwise test and
// decode the same file again. Only successful outcomes are kept (a picture, or
// no file at that path); a failure ends the read anyway.
class Bildcache
{
public:
    // nullopt: the path was not looked at yet. A null QImage: no file there.
    std::optional<QImage> find(const QString &path) const;
    void insert(const QString &path, const QImage &picture) { m_bilder.insert(path, picture); }

private:
    QHash<QString, QImage> m_bilder;
};
