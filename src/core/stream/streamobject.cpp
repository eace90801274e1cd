/*
 * Looks up and appends the property records of a StreamObject, which are kept in stream order.
 */
#include "core/stream/streamobject.h"

const StreamValue *StreamObject::property(const QString &propertyName) const
{
    // A linear search; with duplicate names, the first one wins.
    for (const StreamProperty &record : properties) {
        if (record.name == propertyName)
            return &record.value;
    }
    return nullptr;
}

void StreamObject::add(const QString &propertyName, StreamValue value)
{
    // Appends without checking for duplicates; a name that is already there stays ahead of the new
    // record in lookups.
    properties.append(StreamProperty{propertyName, std::move(value)});
}
