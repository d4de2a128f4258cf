/*
 * Holds the one observer behind a mutex and calls it from report with that mutex still held, so an
 * observer must not itself call setObserver or report.
 */
#include "core/ZRKLifecycleTrace.h"

#include <mutex>

namespace
{
    std::mutex observerMutex;

    ZRKLifecycleTrace::Observer& observer()
    {
        static ZRKLifecycleTrace::Observer instance;
        return instance;
    }
}

void ZRKLifecycleTrace::setObserver (Observer newObserver)
{
    const std::lock_guard<std::mutex> guard (observerMutex);
    observer() = std::move (newObserver);
}

void ZRKLifecycleTrace::report (const char* serviceName, bool created)
{
    const std::lock_guard<std::mutex> guard (observerMutex);

    if (observer())
        observer() (serviceName, created);
}
