/*
 * Builds a StreamObject tree. The root sink fills the caller's object, each child sink fills its
 * own m_own, and endChild moves that record into the parent's children.
 */
#include "core/stream/streamtreesink.h"

void StreamTreeSink::beginRoot(const StreamObjectHeader &header)
{
    static_cast<StreamObjectHeader &>(*m_target) = header;
}

void StreamTreeSink::setProperty(const QString &name, const StreamValue &value)
{
    m_target->properties.append(StreamProperty{name, value});
}

std::unique_ptr<StreamSink> StreamTreeSink::beginChild(const StreamObjectHeader &header)
{
    std::unique_ptr<StreamTreeSink> child(new StreamTreeSink);
    static_cast<StreamObjectHeader &>(child->m_own) = header;
    return child;
}

void StreamTreeSink::endChild(std::unique_ptr<StreamSink> child)
{
    auto &finished = static_cast<StreamTreeSink &>(*child);
    m_target->children.append(std::move(finished.m_own));
}
