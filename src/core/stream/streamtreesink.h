#pragma once

#include "core/stream/streamsink.h"

// A sink that keeps every record as it is: reading into it gives the generic
// record tree of a stream (any class accepted). Used by qzc, the tests, and
// by mapping code that prefers to walk a finished tree.
class StreamTreeSink : public StreamSink
{
public:
    // Fills target (the root record); target must outlive the read.
    explicit StreamTreeSink(StreamObject &target) : m_target(&target) {}

    void beginRoot(const StreamObjectHeader &header) override;
    void setProperty(const QString &name, const StreamValue &value) override;
    std::unique_ptr<StreamSink> beginChild(const StreamObjectHeader &header) override;
    void endChild(std::unique_ptr<StreamSink> child) override;

private:
    StreamTreeSink() : m_target(&m_own) {}

    StreamObject m_own; // a child's record until the parent takes it
    StreamObject *m_target;
};
