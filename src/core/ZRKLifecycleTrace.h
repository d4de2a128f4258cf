#pragma once

#include <functional>

/**
    Reports the creation and deletion of an instance's services to one process-wide observer.
    Nothing observes in the product; tests install an observer to check the order in which the
    managers object builds and tears down its services.
*/
class ZRKLifecycleTrace
{
public:
    using Observer = std::function<void (const char* serviceName, bool created)>;

    /** Installs the observer (an empty function removes it). Call on the message thread. */
    static void setObserver (Observer newObserver);

    static void report (const char* serviceName, bool created);
};

/** A member that reports its owner's creation and deletion under the given name. */
class ZRKLifecycleMark
{
public:
    explicit ZRKLifecycleMark (const char* serviceName) : name (serviceName) { ZRKLifecycleTrace::report (name, true); }
    ~ZRKLifecycleMark() { ZRKLifecycleTrace::report (name, false); }

    ZRKLifecycleMark (const ZRKLifecycleMark&) = delete;
    ZRKLifecycleMark& operator= (const ZRKLifecycleMark&) = delete;

private:
    const char* name;
};
