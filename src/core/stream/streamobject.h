#pragma once

#include "core/stream/streamvalue.h"

#include <QList>
#include <QString>

// Flags of the optional prefix byte (0xF0 | flags) in front of an object record.
enum StreamPrefixFlag : quint8 {
    StreamInherited = 1,
    StreamChildPosition = 2, // an integer child position follows the prefix
    StreamInline = 4,
};

// The head of an object record: prefix flags, class name and object name.
struct StreamObjectHeader
{
    quint8 flags = 0;       // 0: no prefix (the editor never writes one)
    qint32 childPosition = 0; // meaningful with StreamChildPosition
    QString className;
    QString name; // empty for an object without name
    friend bool operator==(const StreamObjectHeader &, const StreamObjectHeader &) = default;
};

// A whole object record as a tree: what the generic reader returns and the
// writer takes.
struct StreamObject : StreamObjectHeader
{
    QList<StreamProperty> properties; // in stream order
    QList<StreamObject> children;     // in stream order

    // The value of the first property with this name, or nullptr.
    const StreamValue *property(const QString &propertyName) const;
    // Appends a property record.
    void add(const QString &propertyName, StreamValue value);

    friend bool operator==(const StreamObject &, const StreamObject &) = default;
};
Q_DECLARE_TYPEINFO(StreamObject, Q_RELOCATABLE_TYPE);
