#pragma once

#include <memory>

class ZRKRequestBase;
struct ZRKRequestResponse;

/**
    The queue of web requests of one instance and its view of the connection to the maker's
    services. Every operation may be called from any thread.
*/
class ZRKRequestManagerInterface
{
public:
    virtual ~ZRKRequestManagerInterface() = default;

    /**
        Queues the request and starts it on its thread pool, and returns it; when a request with
        the same data string is already queued, returns that one and starts nothing.
    */
    virtual std::shared_ptr<ZRKRequestBase> addRequest (std::shared_ptr<ZRKRequestBase> request) = 0;

    /** The last derived connection state; false until known. */
    virtual bool isConnected() = 0;

    /** Whether any outcome has yet counted as evidence of the connection state. */
    virtual bool isConnectionStateKnown() = 0;

    /** Called by every request after its callbacks, on its thread, unless its job was asked to stop. */
    virtual void onRequestCompleted (ZRKRequestBase& request, const ZRKRequestResponse& response) = 0;
};
