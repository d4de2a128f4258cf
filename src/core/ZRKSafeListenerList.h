#pragma once

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include <juce_events/juce_events.h>

#include "core/ZRKLogger.h"

/**
    The listener list of processor-side state objects. Listeners are called first to last, may add
    or remove themselves (or others) during a call without anyone being skipped or called twice,
    and a list destroyed during a call ends that call at once.

    Calls made off the message thread are posted to it with a weak reference to the list: a call
    that arrives after the list is gone calls nobody and reports the attempt.

    The storage is created on the first add; simultaneous first adders wait until it is ready.
    Adding, removing and calling belong to the message thread; size() may be asked from any thread
    (a parameter changed by the host's automation thread asks whether anyone listens), so it reads
    a count kept beside the vector, never the vector itself.
*/
template <typename ListenerClass>
class ZRKSafeListenerList
{
public:
    ZRKSafeListenerList()
    {
        // The weak-reference master exists before any thread may post a call through it.
        masterReference.getSharedPointer (this);
    }

    ~ZRKSafeListenerList()
    {
        cancelPostedCalls();
        clear();
    }

    /** Makes every call still posted to the message thread find the list gone; an owner calls it first when it goes. */
    void cancelPostedCalls() { masterReference.clear(); }

    /** Appends a listener unless it is null or already present. */
    void add (ListenerClass* listener)
    {
        _createStorage();

        if (listener == nullptr)
            return;

        if (std::find (listeners->begin(), listeners->end(), listener) == listeners->end())
        {
            listeners->push_back (listener);
            count.store (static_cast<int> (listeners->size()), std::memory_order_release);
        }
    }

    /** Removes the first entry equal to the listener; running calls neither skip nor repeat anyone. */
    void remove (ListenerClass* listener)
    {
        if (state.load (std::memory_order_acquire) != ready)
            return;

        const auto found = std::find (listeners->begin(), listeners->end(), listener);

        if (found == listeners->end())
            return;

        const auto index = static_cast<int> (std::distance (listeners->begin(), found));
        listeners->erase (found);
        count.store (static_cast<int> (listeners->size()), std::memory_order_release);

        for (auto* iteration : *iterations)
        {
            if (index < iteration->end)
                --iteration->end;

            if (index <= iteration->index)
                --iteration->index;
        }
    }

    /** Empties the list and ends every running call. */
    void clear()
    {
        if (state.load (std::memory_order_acquire) != ready)
            return;

        listeners->clear();
        count.store (0, std::memory_order_release);

        for (auto* iteration : *iterations)
            iteration->end = 0;
    }

    /** Number of listeners; any thread. */
    int size() const noexcept
    {
        return count.load (std::memory_order_acquire);
    }

    /** Calls every listener now, on the calling thread. */
    void call (const std::function<void (ListenerClass&)>& callback)
    {
        callExcluding (nullptr, callback);
    }

    /** Calls every listener but the one to skip, now, on the calling thread. */
    void callExcluding (ListenerClass* listenerToSkip, const std::function<void (ListenerClass&)>& callback)
    {
        if (state.load (std::memory_order_acquire) != ready)
            return;

        // Local owners keep the storage alive should the list be destroyed by a callback.
        const auto localListeners = listeners;
        const auto localIterations = iterations;

        Iteration iteration { 0, static_cast<int> (localListeners->size()) };
        localIterations->push_back (&iteration);

        // The walk leaves the register also when a callback throws.
        const struct Unregister
        {
            ~Unregister() { walks.erase (std::find (walks.begin(), walks.end(), walk)); }
            std::vector<Iteration*>& walks;
            Iteration* walk;
        } unregister { *localIterations, &iteration };

        for (; iteration.index < iteration.end; ++iteration.index)
        {
            auto* listener = (*localListeners)[static_cast<size_t> (iteration.index)];

            if (listener != listenerToSkip)
                callback (*listener);
        }
    }

    /**
        Calls every listener but the one to skip on the message thread: at once when called there,
        otherwise (or always with forceAsync) posted to a later turn of the message loop. The
        callback must capture what it needs by value.
    */
    void callExcludingOnMessageThread (ListenerClass* listenerToSkip, std::function<void (ListenerClass&)> callback, bool forceAsync = false)
    {
        if (! forceAsync && juce::MessageManager::existsAndIsCurrentThread())
        {
            callExcluding (listenerToSkip, callback);
            return;
        }

        juce::MessageManager::callAsync ([weakList = juce::WeakReference<ZRKSafeListenerList> (this),
                                          listenerToSkip,
                                          callback = std::move (callback)]
        {
            if (auto* list = weakList.get())
                list->callExcluding (listenerToSkip, callback);
            else
                reportCallAfterDeletion();
        });
    }

    /** The line written when a posted call finds its list gone. */
    static constexpr const char* callAfterDeletionMessage = "ZRKSafeListenerList reports an attempted list call after deletion.";

    /** Writes the call-after-deletion line as an error; a test may count the reports. */
    static void reportCallAfterDeletion()
    {
        callsAfterDeletion.fetch_add (1);
        ZRKLogger::writeUnfiltered (callAfterDeletionMessage, ZRKLogger::error);
    }

    /** Posted calls that found their list gone, since the process started. */
    static inline std::atomic<int> callsAfterDeletion { 0 };

private:
    struct Iteration
    {
        int index;
        int end;
    };

    static constexpr int notCreated = 0;
    static constexpr int beingCreated = 1;
    static constexpr int ready = 2;

    void _createStorage()
    {
        if (state.load (std::memory_order_acquire) == ready)
            return;

        auto expected = notCreated;

        if (state.compare_exchange_strong (expected, beingCreated))
        {
            listeners = std::make_shared<std::vector<ListenerClass*>>();
            iterations = std::make_shared<std::vector<Iteration*>>();
            state.store (ready, std::memory_order_release);
            return;
        }

        while (state.load (std::memory_order_acquire) != ready)
            std::this_thread::yield();
    }

    std::shared_ptr<std::vector<ListenerClass*>> listeners;
    std::shared_ptr<std::vector<Iteration*>> iterations;
    std::atomic<int> state { notCreated };
    std::atomic<int> count { 0 };

    JUCE_DECLARE_WEAK_REFERENCEABLE (ZRKSafeListenerList)
    JUCE_DECLARE_NON_COPYABLE (ZRKSafeListenerList)
};
