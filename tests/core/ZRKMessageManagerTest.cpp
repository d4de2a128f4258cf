/*
 * Drives a message bus through small scenarios and compares the deliveries, in order, with a list
 * of "listener:MESSAGE" strings. A post made on the message thread reaches its listeners before
 * postMessage returns; one made on another thread is queued and arrives when the test pumps
 * messages. Scenarios that need a queued delivery therefore post from a std::thread and join it at
 * once, which leaves the delivery waiting while a listener or the bus is deleted.
 */
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/ZRKMessageListener.h"
#include "core/ZRKMessageManager.h"
#include "support/FakeProcessorInterface.h"
#include "support/MessagePump.h"

using vrex::test::pumpMessagesFor;
using vrex::test::pumpMessagesUntil;

namespace
{
    /** An instance with a bus of its own that the test may delete. */
    struct BusFixture
    {
        BusFixture() { processor.messageManager = bus.get(); }

        // The processor lets go of the bus first, so a listener that outlives the bus finds a null
        // pointer there rather than a deleted object.
        void deleteBus()
        {
            processor.messageManager = nullptr;
            bus.reset();
        }

        vrex::test::FakeProcessorInterface processor;
        std::unique_ptr<ZRKMessageManager> bus = std::make_unique<ZRKMessageManager> (&processor);
        std::vector<std::string> calls; // "listener:MESSAGE" per delivery, in order
    };

    /** Records every delivery into the fixture's call list, then runs its extra action. */
    struct RecordingListener : public ZRKMessageListener
    {
        RecordingListener (BusFixture& fixture, std::string listenerName)
            : ZRKMessageListener (&fixture.processor), name (std::move (listenerName))
        {
            // The handler keeps this and a reference to the fixture, so a listener must stay where
            // it was made and go before the fixture does.
            handler = [this, &fixture] (const ZRKMessage* message)
            {
                // Recorded before onMessage runs, so that a post made inside the action shows up
                // after the message that caused it.
                fixture.calls.push_back (name + ":" + message->name.toStdString());
                lastMessage = *message;
                onMessage (*message);
            };
        }

        using ZRKMessageListener::subscribe;

        std::string name;
        ZRKMessage lastMessage;
        std::function<void (const ZRKMessage&)> onMessage = [] (const ZRKMessage&) {};
    };
}

TEST (ZRKMessageManager, DeliversTheEdgeCasesOfSubscriptionAndLifetime)
{
    struct Case
    {
        const char* description;
        std::function<void (BusFixture&)> run;
        std::vector<std::string> expectedCalls;
    };

    const Case cases[] {
        { "a listener registered twice hears a message once; listeners hear it in registration order",
          [] (BusFixture& f)
          {
              RecordingListener a (f, "a"), b (f, "b");
              a.subscribe ("PING");
              b.subscribe ("PING");
              // subscribe() has already registered a for PING; this second registration must not
              // add a delivery.
              f.bus->addListener ("PING", &a);
              f.bus->postMessage ("PING");
          },
          { "a:PING", "b:PING" } },

        { "a name nobody registered, and removing a listener that was never added, do nothing",
          [] (BusFixture& f)
          {
              RecordingListener a (f, "a");
              a.subscribe ("PING");
              f.bus->removeListener ("OTHER", &a);
              f.bus->postMessage ("OTHER");
              f.bus->postMessage ("PING");
          },
          { "a:PING" } },

        { "a listener added from a handler of the same name hears only the next message",
          [] (BusFixture& f)
          {
              RecordingListener a (f, "a"), late (f, "late");
              a.subscribe ("PING");
              // Runs for both messages, so late is subscribed again during the second PING and
              // still hears it once.
              a.onMessage = [&] (const ZRKMessage&) { late.subscribe ("PING"); };
              f.bus->postMessage ("PING");
              f.bus->postMessage ("PING");
          },
          { "a:PING", "a:PING", "late:PING" } },

        { "posting while ignoring a listener calls every other subscriber",
          [] (BusFixture& f)
          {
              RecordingListener sender (f, "sender"), a (f, "a"), b (f, "b");
              sender.subscribe ("PING");
              a.subscribe ("PING");
              b.subscribe ("PING");
              f.bus->postMessageIgnoringListener (&sender, "PING");
          },
          { "a:PING", "b:PING" } },

        { "a deleted listener is never called, also when a queued delivery arrives later",
          [] (BusFixture& f)
          {
              auto a = std::make_unique<RecordingListener> (f, "a");
              RecordingListener b (f, "b");
              a->subscribe ("PING");
              b.subscribe ("PING");
              // Queued while a is still registered. The direct post further down gives the first
              // "b:PING"; the pump then brings the queued one, which reaches b alone.
              std::thread ([&] { f.bus->postMessage ("PING"); }).join();
              a.reset();
              f.bus->postMessage ("PING");
              pumpMessagesUntil ([&] { return f.calls.size() >= 2; });
          },
          { "b:PING", "b:PING" } },

        { "a listener deleted by an earlier handler of the same delivery is skipped",
          [] (BusFixture& f)
          {
              RecordingListener a (f, "a");
              auto b = std::make_unique<RecordingListener> (f, "b");
              a.subscribe ("PING");
              b->subscribe ("PING");
              // a registered first, so its handler runs before b's turn and deletes b while the
              // delivery is under way.
              a.onMessage = [&] (const ZRKMessage&) { b.reset(); };
              f.bus->postMessage ("PING");
          },
          { "a:PING" } },

        { "a handler may remove itself and post again without deadlock",
          [] (BusFixture& f)
          {
              RecordingListener a (f, "a");
              a.subscribe ("PING");
              a.subscribe ("PONG");
              a.onMessage = [&] (const ZRKMessage& message)
              {
                  if (message.name == "PING")
                  {
                      // The first PING records "a:PING", and the nested post records "a:PONG"
                      // before it returns; the second PING finds no listener. A non-recursive lock
                      // held while handlers run would hang here.
                      f.bus->removeListener ("PING", &a);
                      f.bus->postMessage ("PONG");
                  }
              };
              f.bus->postMessage ("PING");
              f.bus->postMessage ("PING");
          },
          { "a:PING", "a:PONG" } },

        { "deliveries still queued when the bus is deleted are dropped",
          [] (BusFixture& f)
          {
              RecordingListener a (f, "a");
              a.subscribe ("PING");
              std::thread ([&] { f.bus->postMessage ("PING"); }).join();
              f.deleteBus();
              // Nothing is expected, so there is no condition to wait for: pumping for a while
              // gives a delivery that was not dropped the chance to show itself.
              pumpMessagesFor (50);
          },
          {} },
    };

    for (const auto& testCase : cases)
    {
        SCOPED_TRACE (testCase.description);
        // A new fixture for each case keeps calls and registrations apart. The listeners made in
        // run are gone when it returns, while the calls remain to be compared.
        BusFixture fixture;
        testCase.run (fixture);
        EXPECT_EQ (fixture.calls, testCase.expectedCalls);
    }
}

TEST (ZRKMessageManager, APostFromABackgroundThreadArrivesLaterOnTheMessageThreadWithIdenticalValues)
{
    BusFixture fixture;
    RecordingListener listener (fixture, "a");
    listener.subscribe ("VALUES");

    bool ranOnMessageThread = false;
    listener.onMessage = [&] (const ZRKMessage&)
    { ranOnMessageThread = juce::MessageManager::getInstance()->isThisTheMessageThread(); };

    juce::Array<juce::var> list { 1, "two", 3.5 };
    const juce::var values[] { 42, juce::String ("text"), 0.25, juce::var (list) };

    std::thread ([&] { fixture.bus->postMessage ("VALUES", values[0], values[1], values[2], values[3]); }).join();
    // The test itself is on the message thread and has not pumped yet, so the delivery cannot have
    // run.
    EXPECT_TRUE (fixture.calls.empty());

    ASSERT_TRUE (pumpMessagesUntil ([&] { return ! fixture.calls.empty(); }));
    EXPECT_TRUE (ranOnMessageThread);

    const auto& received = listener.lastMessage;
    const juce::var* receivedValues[] { &received.value1, &received.value2, &received.value3, &received.value4 };

    for (size_t i = 0; i < 4; ++i)
    {
        SCOPED_TRACE (i);
        // The type counts as well as the value: 42 arriving as "42" or 42.0 would fail.
        EXPECT_TRUE (receivedValues[i]->equalsWithSameType (values[i]));
    }

    EXPECT_EQ (fixture.calls, std::vector<std::string> { "a:VALUES" });
}
