#include <atomic>
#include <cmath>
#include <thread>

#include <gtest/gtest.h>

#include "services/ZRKAnalyticsManager.h"
#include "services/ZRKNewSessionFunnel.h"
#include "support/AllocationCounter.h"
#include "support/MessagePump.h"
#include "support/ProcessorFixtures.h"
#include "support/ProcessorStates.h"

namespace
{
    constexpr double realTimeSafetySampleRate = 48000.0;
    constexpr int maximumBlockSize = 128; // blocks of 1 to 128 samples: many blocks, and quick in sanitiser builds
    constexpr int numBlocks = 10000;
    constexpr int numHostParameters = 41;

    /** Far beyond what the run needs, and below the test's own time limit. */
    constexpr int maximumRunMilliseconds = 240000;

    /** How often the transport jumps, and how far ahead it lands. */
    constexpr int blocksBetweenJumps = 97;
    constexpr juce::int64 jumpDistance = 7 * 48000; // seven seconds ahead

    /** A host's stress run: random automation of every parameter, random notes, transport jumps. */
    class HostStress
    {
    public:
        explicit HostStress (VrexAudioProcessor& processorToDrive)
            : processor (processorToDrive)
        {
            playHead.position = juce::AudioPlayHead::PositionInfo();
            playHead.position->setIsPlaying (true);
            playHead.position->setBpm (128.0);
            processor.setPlayHead (&playHead);
            midi.ensureSize (1024); // a host hands over a buffer it has sized beforehand
        }

        ~HostStress() { processor.setPlayHead (nullptr); }

        /** Runs one block of random length; returns whether every output sample is finite. */
        bool runBlock (int blockIndex)
        {
            for (auto* parameter : processor.getParameters())
                parameter->setValue (random.nextFloat());

            const auto numSamples = 1 + random.nextInt (maximumBlockSize);
            _fillMidi (numSamples);

            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < numSamples; ++i)
                    buffer.setSample (ch, i, loudness * (random.nextFloat() * 2.0f - 1.0f));

            if (blockIndex % blocksBetweenJumps == 0)
                position += jumpDistance;

            playHead.position->setTimeInSamples (position);
            position += numSamples;

            juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), 2, numSamples);

            {
                // As the plug-in wrappers call it: under the processor's callback lock.
                const juce::ScopedLock callback (processor.getCallbackLock());
                processor.processBlock (block, midi);
            }

            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < numSamples; ++i)
                    if (! std::isfinite (block.getSample (ch, i)))
                        return false;

            return true;
        }

    private:
        void _fillMidi (int numSamples)
        {
            midi.clear();

            for (int event = random.nextInt (4); --event >= 0;)
            {
                const auto note = 24 + random.nextInt (96); // C1 to B8
                const auto at = random.nextInt (numSamples);

                if (random.nextBool())
                    midi.addEvent (juce::MidiMessage::noteOn (1, note, random.nextFloat()), at);
                else
                    midi.addEvent (juce::MidiMessage::noteOff (1, note), at);
            }
        }

        VrexAudioProcessor& processor;
        vrex::test::FakePlayHead playHead;
        juce::Random random { 20261216 };
        juce::AudioBuffer<float> buffer { 2, maximumBlockSize };
        juce::MidiBuffer midi;
        juce::int64 position = 0;
        float loudness = 2.0f; // +6 dBFS: hosts do send overs
    };
}

struct RealTimeCase
{
    const char* name;
    int oversamplingExponent;
    bool heavy;
};

void PrintTo (const RealTimeCase& realTimeCase, std::ostream* stream) { *stream << realTimeCase.name; }

const RealTimeCase realTimeCases[] {
    { "StateAfterCreation", 0, false },
    { "HeavyStateAt2x", 1, true },
    { "HeavyStateAt4x", 2, true },
};

class RealTimeSafety : public ::testing::TestWithParam<RealTimeCase> {};

TEST_P (RealTimeSafety, AutomationNotesAndJumpsOnTheAudioThreadAllocateNothingAfterTheFirstBlockAndStayFinite)
{
    const auto& testCase = GetParam();
    auto processor = std::make_unique<VrexAudioProcessor>();
    ASSERT_EQ (processor->getParameters().size(), numHostParameters);

    vrex::test::setOversamplingExponent (*processor, testCase.oversamplingExponent);

    if (testCase.heavy)
        vrex::test::applyHeavyState (*processor, 0);

    processor->setRateAndBufferSizeDetails (realTimeSafetySampleRate, maximumBlockSize);
    processor->prepareToPlay (realTimeSafetySampleRate, maximumBlockSize);

    // The host's audio thread runs the blocks while this thread, the message thread, keeps
    // delivering whatever the audio thread posts, as in a running host.
    std::atomic<bool> finished { false };
    bool firstBlockFinite = false;
    int allocationCount = -1, nonFiniteBlocks = 0;

    std::thread audioThread ([&]
    {
        HostStress host (*processor);
        firstBlockFinite = host.runBlock (0);

        {
            const vrex::test::AllocationCounter allocations;

            for (int block = 1; block < numBlocks; ++block)
                if (! host.runBlock (block))
                    ++nonFiniteBlocks;

            allocationCount = allocations.getCount();
        }

        finished = true;
    });

    vrex::test::pumpMessagesUntil ([&finished] { return finished.load(); }, maximumRunMilliseconds);
    audioThread.join();

    EXPECT_TRUE (firstBlockFinite);
    EXPECT_EQ (allocationCount, 0);
    EXPECT_EQ (nonFiniteBlocks, 0);

    // Usage reporting ran all along: the audible blocks started its session on this thread.
    auto& analytics = dynamic_cast<ZRKAnalyticsManager&> (*processor->getAnalyticsManager());
    analytics.collectAudioReports();
    const auto funnel = analytics.getRunningFunnel();
    ASSERT_NE (funnel, nullptr);
    EXPECT_GT (funnel->getActivity().audioClosedSeconds, 0.0f);
}

INSTANTIATE_TEST_SUITE_P (Configurations, RealTimeSafety, ::testing::ValuesIn (realTimeCases),
                          [] (const ::testing::TestParamInfo<RealTimeCase>& caseInfo) { return std::string (caseInfo.param.name); });
