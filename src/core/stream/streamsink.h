#pragma once

#include "core/stream/streamobject.h"

#include <memory>

// Receives the contents of one object record while a stream is read (see
// readComponentStream in streamreader.h). The mapping layer implements one
// sink per kind of object; the reader calls, for the root and each child:
//   setProperty for each property record, in stream order;
//   beginChild for each child record, then the child sink's own calls, then
//   endChild on the parent with the finished child.
// Any QzError a sink throws ends the read.
class StreamSink
{
public:
    StreamSink() = default;
    StreamSink(const StreamSink &) = delete;
    StreamSink &operator=(const StreamSink &) = delete;
    virtual ~StreamSink() = default;

    // Root only, before everything else: the root record's header. The class
    // name is for information; the given root object is used whatever it says.
    virtual void beginRoot(const StreamObjectHeader &header) { (void)header; }

    // Applies one property record. Throw QzError with the inner message
    // (propertyDoesNotExistMessage(), invalidPropertyValueMessage(), or any
    // other); the reader reports it as "Fehler beim Lesen von <object>.<name>: <inner>".
    virtual void setProperty(const QString &name, const StreamValue &value) = 0;

    // Creates the object of a child record and returns its sink, or nullptr
    // when the class is not known here (the reader then fails with
    // "Klasse %s nicht gefunden"). The reader has already checked that the
    // name is not used by an object read before in the same stream.
    virtual std::unique_ptr<StreamSink> beginChild(const StreamObjectHeader &header) = 0;

    // The child's record was read completely: keep it. If the read fails
    // while the child is being read, endChild is not called and the child
    // sink is destroyed instead: its destructor must drop the half-read
    // object.
    virtual void endChild(std::unique_ptr<StreamSink> child) = 0;

    // Root only, after the whole stream was read without failure: resolve the
    // references collected by setProperty and tell the objects that loading
    // has finished. Not called when the read fails.
    virtual void finishRead() {}
};
