/*
 * Checks whom ZRKSafeListenerList calls, in what order and on which thread. Recorders share one
 * log and each adds its tag when called, so the log's contents are the order of the calls; an
 * action hung on a recorder then changes, destroys or breaks out of the list in the middle of a
 * walk. Calls queued for the message thread are delivered only when the test pumps messages, so
 * the tests look at the log before and after pumping. The counter of calls after deletion is
 * shared by the lists, so it is compared with an earlier reading.
 */
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/ZRKSafeListenerList.h"
#include "support/LogFixtures.h"
#include "support/MessagePump.h"

namespace
{
    struct Listener
    {
        virtual ~Listener() = default;
        virtual void hear (int value) = 0;
    };

    /** Records what it hears, and runs an optional action when it hears something. */
    struct Recorder : public Listener
    {
        explicit Recorder (std::vector<int>& sharedLog, int listenerTag) : log (sharedLog), tag (listenerTag) {}

        // The tag is logged before the action runs, so a listener that throws or destroys the list
        // is still on record.
        void hear (int) override
        {
            log.push_back (tag);

            if (onHear != nullptr)
                onHear();
        }

        std::vector<int>& log;
        int tag;
        // Empty by default and tested before use, as calling an empty std::function throws.
        std::function<void()> onHear;
    };

    using List = ZRKSafeListenerList<Listener>;

    void callAll (List& list) { list.call ([] (Listener& l) { l.hear (0); }); }
}

TEST (ZRKSafeListenerList, CallsFirstToLastOnceEachAndSkipsNullAndDuplicates)
{
    std::vector<int> log;
    Recorder a (log, 1), b (log, 2), c (log, 3);
    List list;
    callAll (list); // before any add: nothing, and no storage needed
    list.remove (&a);

    list.add (&a);
    list.add (&b);
    // The second add of a is ignored and a keeps its first place, so five adds, one of them null,
    // leave three listeners.
    list.add (&a);
    list.add (nullptr);
    list.add (&c);
    EXPECT_EQ (list.size(), 3);

    callAll (list);
    EXPECT_EQ (log, (std::vector<int> { 1, 2, 3 }));

    log.clear();
    list.callExcluding (&b, [] (Listener& l) { l.hear (0); });
    EXPECT_EQ (log, (std::vector<int> { 1, 3 }));
}

TEST (ZRKSafeListenerList, ListenersThatChangeTheListDuringACallSkipAndRepeatNobody)
{
    // Removing moves the later entries down, and the walk has to follow: when b, at index 1,
    // removes a, the third listener moves from index 2 to 1 and must still be called, and b not
    // again. A listener added during the walk waits for the next one, and a cleared list ends it.
    const struct
    {
        const char* name;
        std::function<void (List&, Recorder&, Recorder&, Recorder&, Recorder&)> arrange;
        std::vector<int> expected;
    } cases[] {
        { "the caller removes itself", [] (List& l, Recorder& a, Recorder&, Recorder&, Recorder&) { a.onHear = [&] { l.remove (&a); }; }, { 1, 2, 3 } },
        { "the caller removes a later one", [] (List& l, Recorder& a, Recorder&, Recorder& c, Recorder&) { a.onHear = [&] { l.remove (&c); }; }, { 1, 2 } },
        { "the caller removes an earlier one", [] (List& l, Recorder& a, Recorder& b, Recorder&, Recorder&) { b.onHear = [&] { l.remove (&a); }; }, { 1, 2, 3 } },
        { "the caller adds one", [] (List& l, Recorder& a, Recorder&, Recorder&, Recorder& d) { a.onHear = [&] { l.add (&d); }; }, { 1, 2, 3 } },
        { "the caller clears the list", [] (List& l, Recorder&, Recorder& b, Recorder&, Recorder&) { b.onHear = [&] { l.clear(); }; }, { 1, 2 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        std::vector<int> log;
        Recorder a (log, 1), b (log, 2), r3 (log, 3), d (log, 4);
        List list;
        list.add (&a);
        list.add (&b);
        list.add (&r3);
        c.arrange (list, a, b, r3, d);

        callAll (list);
        EXPECT_EQ (log, c.expected);
    }
}

TEST (ZRKSafeListenerList, AListDestroyedDuringACallEndsTheCall)
{
    std::vector<int> log;
    Recorder a (log, 1), b (log, 2);
    auto list = std::make_unique<List>();
    list->add (&a);
    list->add (&b);
    // The list goes away while its own call is still on the stack, so the walk may not touch it
    // after the listener returns.
    a.onHear = [&] { list.reset(); };

    list->call ([] (Listener& l) { l.hear (0); });
    EXPECT_EQ (log, (std::vector<int> { 1 }));
}

TEST (ZRKSafeListenerList, CallsFromOtherThreadsArriveOnTheMessageThreadOrAreReportedWhenTheListIsGone)
{
    std::vector<int> log;
    Recorder a (log, 1);
    auto list = std::make_unique<List>();
    list->add (&a);
    bool onMessageThread = false;

    // The join makes sure the call is queued before the log is checked; as this thread runs no
    // messages meanwhile, an entry would mean the listener was called on the other thread.
    std::thread ([&] { list->callExcludingOnMessageThread (nullptr, [&] (Listener& l)
                                                          {
                                                              onMessageThread = juce::MessageManager::existsAndIsCurrentThread();
                                                              l.hear (0);
                                                          }); }).join();
    EXPECT_TRUE (log.empty());
    ASSERT_TRUE (vrex::test::pumpMessagesUntil ([&] { return ! log.empty(); }));
    EXPECT_TRUE (onMessageThread);

    const vrex::test::LogFileTail sessionLog;
    const auto reportsBefore = List::callsAfterDeletion.load();
    std::thread ([&] { list->callExcludingOnMessageThread (nullptr, [] (Listener& l) { l.hear (0); }); }).join();
    // Deleted after the call is queued but before messages are pumped, so delivery finds no list
    // and reports this instead of calling a.
    list.reset();
    ASSERT_TRUE (vrex::test::pumpMessagesUntil ([&] { return List::callsAfterDeletion.load() > reportsBefore; }));
    EXPECT_EQ (log.size(), 1u);
    EXPECT_EQ (sessionLog.linesOf ({}), (std::vector<std::string> { "[ERROR] ZRKSafeListenerList reports an attempted list call after deletion." }));
}

TEST (ZRKSafeListenerList, OnTheMessageThreadCallsAreMadeAtOnceUnlessForcedAsynchronous)
{
    std::vector<int> log;
    Recorder a (log, 1), b (log, 2);
    List list;
    list.add (&a);
    list.add (&b);

    list.callExcludingOnMessageThread (&a, [] (Listener& l) { l.hear (0); });
    EXPECT_EQ (log, (std::vector<int> { 2 }));

    log.clear();
    list.callExcludingOnMessageThread (nullptr, [] (Listener& l) { l.hear (0); }, true);
    EXPECT_TRUE (log.empty());
    ASSERT_TRUE (vrex::test::pumpMessagesUntil ([&] { return log.size() == 2; }));
    EXPECT_EQ (log, (std::vector<int> { 1, 2 }));

    // A list that never had a listener is notified without a report.
    const vrex::test::LogFileTail sessionLog;
    List empty;
    empty.callExcludingOnMessageThread (nullptr, [] (Listener& l) { l.hear (0); }, true);
    // Nothing marks the absence of a report, so the test pumps for a set time instead of waiting
    // for a condition.
    vrex::test::pumpMessagesFor (20);
    EXPECT_TRUE (sessionLog.lines().empty());
}

TEST (ZRKSafeListenerList, AThrowingListenerLeavesNoWalkBehind)
{
    std::vector<int> log;
    Recorder a (log, 1), b (log, 2), c (log, 3);
    List list;
    list.add (&a);
    list.add (&b);
    list.add (&c);
    a.onHear = [] { throw std::runtime_error ("listener failed"); };

    EXPECT_THROW (callAll (list), std::runtime_error);

    // A walk left registered would be adjusted here through a dead pointer.
    a.onHear = nullptr;
    list.remove (&a);
    // Drops the 1 that a logged before it threw.
    log.clear();
    callAll (list);
    EXPECT_EQ (log, (std::vector<int> { 2, 3 }));
}

TEST (ZRKSafeListenerList, SimultaneousFirstAddersAllGetIn)
{
    std::vector<int> log;
    std::vector<std::unique_ptr<Recorder>> recorders;
    for (int i = 0; i < 8; ++i)
        recorders.push_back (std::make_unique<Recorder> (log, i));

    List list;
    std::vector<std::thread> adders;
    std::atomic<bool> go { false };

    for (auto& recorder : recorders)
        adders.emplace_back ([&list, &go, r = recorder.get()]
        {
            while (! go)
                std::this_thread::yield();
            // Only the storage creation is safe across threads; the appends take turns below.
            list.add (nullptr);
            (void) r;
        });

    // Released together only once the threads exist, so that their first adds, which create the
    // storage, are likely to coincide.
    go = true;
    for (auto& adder : adders)
        adder.join();

    for (auto& recorder : recorders)
        list.add (recorder.get());

    EXPECT_EQ (list.size(), 8);
}
