// Time per host state call (getStateInformation, setStateInformation) of a VrexAudioProcessor in
// the heavy state, from the three places a host makes them:
//  - onTheMessageThread: the host's thread is the plug-in's message thread (an editor open, the
//    host driving the loop);
//  - fromAHostThread: the plug-in's own message thread serves its queue beside the host's thread,
//    as JUCE's plug-in clients run one on Linux;
//  - whileTheMessageThreadIsHeld: the same, with the plug-in's message thread held inside a host
//    callback that waits for a lock the calling host thread holds for the call, as a host does that
//    takes one lock around every call into the plug-in and in its callbacks.
// Each row reports the wall time of the call alone. A design that hands the call to the message
// thread and waits pays its turn of the queue in the second row and its whole give-up time in the
// third; one that never waits costs the same in both, whatever the message thread does.
//
// Measured on the build machine (Release, heavy state; wall time per call in microseconds, the
// median of five repetitions; the earlier design handed every call made off the message thread to
// it and waited, up to 2 s before it ran the call on the host's thread):
//                                   save: hand over and wait   never wait | restore: hand over and wait   never wait
//   onTheMessageThread                          298                270    |               452                  744
//   fromAHostThread                             589                141    |               874                  569
//   whileTheMessageThreadIsHeld             2000900                254    |           2001411                  459
// A restore from a host thread now costs that thread the reading, the check and the parameters;
// the message thread applies the rest after the call. On the message thread a restore also builds
// the copy that later saves from other threads are answered from.

#include <atomic>
#include <mutex>

#include <benchmark/benchmark.h>

#include "ProcessorRig.h"
#include "support/PluginMessageThread.h"

namespace
{
    using vrex::bench::Configuration;
    using vrex::bench::ProcessorRig;

    enum class Caller { messageThread, hostThread, hostThreadWithTheMessageThreadHeld };

    /** The heavy state on the first family's costly algorithm: the largest state the product writes in these benchmarks. */
    const Configuration hostStateConfiguration { 1, 0, 512, 48000.0 };

    /** Rows that pay a give-up time per call run a few calls only. */
    constexpr int heldMessageThreadIterations = 3;

    /**
        Holds the plug-in's message thread inside a "host callback" for as long as the host's lock
        is taken: a message that enters the callback and waits there for the lock.
    */
    class HeldInHostCallback
    {
    public:
        /** Takes the host's lock and returns once the message thread waits for it inside the callback. */
        void hold()
        {
            hostLock.lock();
            inside = false;
            left = false;

            juce::MessageManager::callAsync ([this]
            {
                inside = true;
                { const std::lock_guard<std::mutex> waitsForTheHost (hostLock); }
                left = true;
            });

            while (! inside.load())
                juce::Thread::yield();
        }

        /** Lets the lock go and returns once the message thread has left the callback. */
        void release()
        {
            hostLock.unlock();

            while (! left.load())
                juce::Thread::yield();
        }

    private:
        std::mutex hostLock;
        std::atomic<bool> inside { false }, left { false };
    };

    juce::MemoryBlock hostStateSaved (juce::AudioProcessor& processor)
    {
        juce::MemoryBlock state;
        processor.getStateInformation (state);
        return state;
    }

    template <typename Call>
    void timeHostStateCalls (benchmark::State& state, Caller caller, Call&& call)
    {
        auto& rig = ProcessorRig::get (hostStateConfiguration);
        auto& processor = rig.getProcessor();
        const auto saved = hostStateSaved (processor);

        std::unique_ptr<vrex::test::PluginMessageThread> messageThread;

        if (caller != Caller::messageThread)
            messageThread = std::make_unique<vrex::test::PluginMessageThread>();

        HeldInHostCallback held;

        for (auto _ : state)
        {
            if (caller == Caller::hostThreadWithTheMessageThreadHeld)
                held.hold();

            const auto start = juce::Time::getHighResolutionTicks();
            call (processor, saved);
            const auto end = juce::Time::getHighResolutionTicks();

            if (caller == Caller::hostThreadWithTheMessageThreadHeld)
                held.release();

            state.SetIterationTime (juce::Time::highResolutionTicksToSeconds (end - start));
        }

        // What the calls handed over is served before the next row.
        messageThread.reset();
        vrex::test::pumpWaitingMessages();
    }

    void hostStateSave (benchmark::State& state)
    {
        timeHostStateCalls (state, static_cast<Caller> (state.range (0)), [] (juce::AudioProcessor& processor, const juce::MemoryBlock&)
        {
            juce::MemoryBlock destination;
            processor.getStateInformation (destination);
            benchmark::DoNotOptimize (destination.getData());
        });
    }

    void hostStateRestore (benchmark::State& state)
    {
        timeHostStateCalls (state, static_cast<Caller> (state.range (0)), [] (juce::AudioProcessor& processor, const juce::MemoryBlock& saved)
        {
            processor.setStateInformation (saved.getData(), static_cast<int> (saved.getSize()));
        });
    }

    void everyHostStateCaller (benchmark::internal::Benchmark* benchmark)
    {
        benchmark->ArgName ("caller");

        for (const auto caller : { Caller::messageThread, Caller::hostThread })
            benchmark->Arg (static_cast<int> (caller));
    }
}

BENCHMARK (hostStateSave)->Apply (everyHostStateCaller)->UseManualTime()->Unit (benchmark::kMicrosecond);
BENCHMARK (hostStateRestore)->Apply (everyHostStateCaller)->UseManualTime()->Unit (benchmark::kMicrosecond);
BENCHMARK (hostStateSave)->Name ("hostStateSave/whileTheMessageThreadIsHeld")
    ->Arg (static_cast<int> (Caller::hostThreadWithTheMessageThreadHeld))->Iterations (heldMessageThreadIterations)
    ->UseManualTime()->Unit (benchmark::kMicrosecond);
BENCHMARK (hostStateRestore)->Name ("hostStateRestore/whileTheMessageThreadIsHeld")
    ->Arg (static_cast<int> (Caller::hostThreadWithTheMessageThreadHeld))->Iterations (heldMessageThreadIterations)
    ->UseManualTime()->Unit (benchmark::kMicrosecond);
