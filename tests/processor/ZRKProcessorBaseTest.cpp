/*
 * Drives a VrexAudioProcessor from the host's side and checks audio, MIDI, latency, logging and
 * threading through its public interface. An instance is built, configured through its settings
 * tree and prepared, then deterministic signals go through it in blocks and the output is compared
 * with exact values, bounds or a second instance fed the same blocks. The order is settings,
 * prepareToPlay, processBlock; tests that change settings later raise a flag and pump messages so
 * that the message thread can prepare again. Expected values often rest on an instance's history,
 * since delay lines, fades and the last transport position carry over from block to block.
 */
#include <cmath>
#include <limits>
#include <thread>

#include <gtest/gtest.h>

#include "core/ZRKGlobalInfoInterface.h"
#include "core/ZRKProcessingSettings.h"
#include "core/ZRKThreadPoolManager.h"
#include "engine/samples/ZRKProcessorTestAudio.h"
#include "graph/ZRKAudioGraphManager.h"
#include "support/AllocationCounter.h"
#include "support/AudioFileFixtures.h"
#include "support/ImpulseDelay.h"
#include "support/LogFixtures.h"
#include "support/MessagePump.h"
#include "support/NodeFixtures.h"
#include "support/ProcessorFixtures.h"
#include "tables/ZRKParameterKind.h"

using vrex::test::FakePlayHead;
using vrex::test::makeConstant;
using vrex::test::makePreparedProcessor;

namespace
{
    /** A processor prepared with an oversampling exponent and internal block-size index. */
    std::unique_ptr<VrexAudioProcessor> makeProcessorWith (double sampleRate, int blockSize, int exponent, int blockSizeIndex = 5)
    {
        // The tree is written before prepareToPlay, so the first prepare already uses the wanted
        // factor and block size. A juce::ValueTree copy shares its data with the original, so
        // setting properties on the local `tree` changes the processor's own settings.
        auto processor = std::make_unique<VrexAudioProcessor>();
        auto tree = processor->getProcessingSettings()->getTree();
        tree.setProperty ("OversamplingFactor", exponent, nullptr);
        tree.setProperty ("InternalBlockSize", blockSizeIndex, nullptr);
        // A JUCE host stores rate and block size in the base class before it calls prepareToPlay;
        // the same order here keeps getSampleRate and getBlockSize in agreement with the
        // arguments.
        processor->setRateAndBufferSizeDetails (sampleRate, blockSize);
        processor->prepareToPlay (sampleRate, blockSize);
        return processor;
    }

    /** Deterministic test material: a sum of two sines at -12 dBFS and a little seeded noise. */
    juce::AudioBuffer<float> makeSignal (double sampleRate, int numSamples, float gain = 0.25f)
    {
        juce::AudioBuffer<float> signal (2, numSamples);
        // The fixed seed makes each call with the same arguments return the same samples, which
        // comparisons between instances depend on. One generator runs on through both channels, so
        // the tone is equal on left and right but the noise is not.
        juce::Random random (7);

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < numSamples; ++i)
            {
                const auto t = i / sampleRate;
                // The sum stays within 1.5 times the gain, noise aside: at most 0.375 for the
                // default 0.25, but over 2 for a gain of 1.5, which is how tests overdrive the
                // output.
                const auto tone = std::sin (juce::MathConstants<double>::twoPi * 220.0 * t) + 0.5 * std::sin (juce::MathConstants<double>::twoPi * 1760.0 * t);
                signal.setSample (ch, i, gain * static_cast<float> (tone) + 0.01f * (random.nextFloat() - 0.5f));
            }

        return signal;
    }

    /** Runs a signal through processBlock (or the bypassed path) in blocks; returns the output. */
    juce::AudioBuffer<float> render (juce::AudioProcessor& processor, const juce::AudioBuffer<float>& input, int blockSize, bool bypassed = false)
    {
        // Processing is in place, so the work is done on a copy and the caller can send the same
        // input through again.
        juce::AudioBuffer<float> output (input);
        juce::MidiBuffer midi;

        // blockSize must be positive or the loop would never advance. The last block may be short:
        // 44100 samples in blocks of 512 end with one of 68.
        for (int start = 0; start < input.getNumSamples(); start += blockSize)
        {
            const auto length = std::min (blockSize, input.getNumSamples() - start);
            // This buffer refers to a stretch of `output` and owns no samples, so what the
            // processor writes lands directly in the result.
            juce::AudioBuffer<float> block (output.getArrayOfWritePointers(), output.getNumChannels(), start, length);

            if (bypassed)
                processor.processBlockBypassed (block, midi);
            else
                processor.processBlock (block, midi);
        }

        return output;
    }

}

// A jump is judged by how far the reported time lies from where the previous block should have
// ended, with one block of tolerance either way. The order of the calls matters, because each one
// sets the expectation for the next.
TEST (ZRKProcessorBase, TracksTheHostTempoAndTransportJumps)
{
    auto processor = makePreparedProcessor (48000.0, 256);
    EXPECT_EQ (processor->getHostBpm(), 120.0f) << "before any play head";

    FakePlayHead playHead;
    processor->setPlayHead (&playHead);
    juce::MidiBuffer midi;
    auto block = makeConstant (256);

    const auto runAt = [&] (juce::int64 time, bool playing, std::optional<double> bpm)
    {
        juce::AudioPlayHead::PositionInfo info;
        info.setTimeInSamples (time);
        info.setIsPlaying (playing);
        // An empty Optional stands for a host that reports a position but no tempo, which is not
        // the same as a tempo of zero.
        info.setBpm (bpm ? juce::Optional<double> (*bpm) : juce::Optional<double>());
        playHead.position = info;
        processor->processBlock (block, midi);
        return processor->hasTransportJumped();
    };

    EXPECT_FALSE (runAt (0, true, 97.5));
    EXPECT_EQ (processor->getHostBpm(), 97.5f);
    EXPECT_FALSE (runAt (256, true, {})) << "the next block follows on";
    EXPECT_EQ (processor->getHostBpm(), 97.5f) << "a position without tempo keeps the last one";
    // After the block at 256 the expected time is 512, so 768 is off by exactly one block of 256.
    // The next call repeats 768 where 1024 is due, which is one block the other way.
    EXPECT_FALSE (runAt (768, true, {})) << "one block ahead is not a jump";
    EXPECT_FALSE (runAt (768, true, {})) << "one block back is not a jump";
    // The expected time is again 1024, so this position is ten blocks too far and counts as a
    // jump.
    EXPECT_TRUE (runAt (10 * 256 + 1024, true, {}));
    EXPECT_FALSE (runAt (50000, false, {})) << "a stopped transport never jumps";
    // Playback resumes at 0, far from both the stopped position and the last one played, so the
    // first playing block reports a jump and the one after it, at 256, does not.
    EXPECT_TRUE (runAt (0, true, {}));
    EXPECT_FALSE (runAt (256, true, {}));

    // The play head is declared after the processor and so is destroyed first; detaching it keeps
    // the processor from holding a pointer to a dead object.
    processor->setPlayHead (nullptr);
}

TEST (ZRKProcessorBase, FadesOutAndInWithFortyMillisecondRampsAfterTheLatency)
{
    // Two identical instances get the same blocks (none while the faded one is suspended, as a
    // plug-in client does); the faded one's output over the other's is the gate's gain.
    constexpr double rate = 44100.0;
    // A block of 441 samples is 10 ms, so a ramp spans exactly four blocks and the whole run lasts
    // 400 ms.
    constexpr int block = 441, numBlocks = 40, rampLength = 1764; // 40 ms at 44.1 kHz
    auto reference = makeProcessorWith (rate, block, 1);
    auto faded = makeProcessorWith (rate, block, 1);
    const auto latency = faded->getLatencySamples();
    ASSERT_GT (latency, 0);

    const auto signal = makeSignal (rate, numBlocks * block);
    juce::AudioBuffer<float> expected (signal), actual (signal);
    juce::MidiBuffer midi;

    for (int b = 0; b < numBlocks; ++b)
    {
        // The fade-out is requested between blocks, so its ramp begins at the first sample of
        // block 4, which is sample 1764, and reaches zero at the start of block 8.
        if (b == 4)
            faded->startFadeOut(); // no block runs during its wait, so it times out

        if (b == 20)
        {
            EXPECT_TRUE (faded->isSuspended()) << "a completed fade-out suspends processing";
            faded->startFadeIn();
            EXPECT_FALSE (faded->isSuspended());
        }

        juce::AudioBuffer<float> referencePart (expected.getArrayOfWritePointers(), 2, b * block, block);
        juce::AudioBuffer<float> fadedPart (actual.getArrayOfWritePointers(), 2, b * block, block);

        // While the faded instance is suspended the reference must stand still too. If it ran on,
        // its filters and modulation would move ahead, and the ratio after the fade-in would no
        // longer be the pure gain.
        if (faded->isSuspended())
        {
            referencePart.clear();
            fadedPart.clear();
            continue;
        }

        reference->processBlock (referencePart, midi);
        faded->processBlock (fadedPart, midi);
    }

    // Both outputs carry the same latency, so samples at equal indices belong together and their
    // quotient is the gain. `delay` is the number of samples for which the gain holds its starting
    // value before the ramp moves.
    const auto checkRamp = [&] (int start, int delay, bool rising)
    {
        // The extra 50 samples check that the gain stays at its end value once the ramp is over.
        for (int p = 0; p < delay + rampLength + 50; ++p)
        {
            const auto i = start + p;

            // Near a zero crossing the quotient would be mostly rounding error, so such samples
            // are left out.
            if (std::abs (expected.getSample (0, i)) < 1e-3f)
                continue;

            // Halfway through a ramp, at p = delay + 882, the position is 0.5 in both directions.
            // The clamp covers the stretches before and after the ramp.
            const auto position = juce::jlimit (0.0, 1.0, static_cast<double> (p - delay) / rampLength);
            ASSERT_NEAR (actual.getSample (0, i) / expected.getSample (0, i), rising ? position : 1.0 - position, 1e-4)
                << "sample " << p << " of the " << (rising ? "fade-in" : "fade-out");
        }
    };

    checkRamp (4 * block, 0, false);
    // The range begins where the ramp ends, at sample 3528, and holds 5292 samples, so it stops at
    // sample 8820, the start of block 20 where the fade-in begins.
    EXPECT_EQ (actual.getMagnitude (4 * block + rampLength, 16 * block - rampLength), 0.0f) << "silent until the fade-in";

    // The fade-in keeps the first `latency` samples silent, then ramps over 40 ms.
    EXPECT_EQ (actual.getMagnitude (20 * block, latency), 0.0f);
    // The ramp waits for the latency because the first samples out of the delay belong to audio
    // from before the suspension.
    checkRamp (20 * block, latency, true);
}
TEST (ZRKProcessorBase, AFadeOutWaitsAtMost200MillisecondsOnTheMessageThread)
{
    auto processor = makePreparedProcessor();
    juce::MidiBuffer midi;
    auto block = makeConstant (512);
    // One block is processed first, so the fade-out is requested on an instance that has already
    // been running.
    processor->processBlock (block, midi);

    const auto started = juce::Time::getMillisecondCounterHiRes();
    processor->startFadeOut(); // no audio runs, so the wait times out
    const auto waited = juce::Time::getMillisecondCounterHiRes() - started;
    // The 20 ms of slack allow for timer granularity; the upper bound is wide so that a busy
    // machine does not fail the test.
    EXPECT_GE (waited, ZRKProcessorBase::fadeOutWaitMilliseconds - 20);
    EXPECT_LT (waited, 2000.0);

    double offThreadCall = 0.0;
    // The join comes before `offThreadCall` is read, so the plain double needs no synchronisation.
    std::thread ([&]
    {
        const auto startedOffThread = juce::Time::getMillisecondCounterHiRes();
        processor->startFadeOut();
        offThreadCall = juce::Time::getMillisecondCounterHiRes() - startedOffThread;
    }).join();
    EXPECT_LT (offThreadCall, ZRKProcessorBase::fadeOutWaitMilliseconds * 0.75) << "other threads never wait";
}

TEST (ZRKProcessorBase, TheLoadMeterReadsZeroWhileOffAndAProportionWhileOn)
{
    auto processor = makePreparedProcessor (48000.0, 64);
    juce::MidiBuffer midi;
    auto block = makeConstant (64);

    processor->processBlock (block, midi);
    EXPECT_EQ (processor->getProcessingLoad(), 0.0f);

    // The meter is off by default, as the zero above shows. Only bounds are checked while it is
    // on, because the real load depends on the machine.
    processor->setLoadMeterEnabled (true);
    for (int i = 0; i < 50; ++i)
        processor->processBlock (block, midi);

    EXPECT_GE (processor->getProcessingLoad(), 0.0f);
    EXPECT_LE (processor->getProcessingLoad(), 1.0f);

    processor->setLoadMeterEnabled (false);
    // No block runs after the switch-off, so the reading has to drop to zero at once and not with
    // the next block.
    EXPECT_EQ (processor->getProcessingLoad(), 0.0f);
}

TEST (ZRKProcessorBase, CreationQueuesOneUpdateCheckOnPoolZero)
{
    VrexAudioProcessor processor;
    auto& pools = dynamic_cast<ZRKThreadPoolManager&> (*processor.getThreadPoolManager());
    // The list is taken before any message is pumped, while both jobs from the constructor are
    // still pending and in the order they were queued.
    const auto jobs = pools.getPendingJobs();

    // The managers' health ping comes first.
    ASSERT_EQ (jobs.size(), 2u);
    EXPECT_EQ (jobs.front()->getJobName(), "Ping Test");
    EXPECT_EQ (jobs.back()->getJobName(), "Update Job");
    EXPECT_EQ (jobs.back()->getPoolType(), ZRKThreadPoolType::general);

    // It runs on pool 0 like any job and leaves no work behind.
    EXPECT_TRUE (vrex::test::pumpMessagesUntil ([&] { return ! pools.isReaperRunning(); }));
    EXPECT_TRUE (pools.getPendingJobs().empty());
    EXPECT_EQ (pools.getNumPoolThreads (ZRKThreadPoolType::general), 0);
}

TEST (ZRKProcessorBase, PreparingLogsTheStreamSettingsWhileProcessingLogsNothing)
{
    // The tail is opened before the processor exists, so that lines written during construction
    // and preparation fall within it.
    const vrex::test::LogFileTail whilePreparing;
    auto processor = makePreparedProcessor (48000.0, 256);

    const auto lines = whilePreparing.linesOf (processor->getLogger()->getInstanceTag());
    // rfind with position 0 tests for a prefix: it can match only at the start of the line, so
    // text after the block size is free to change.
    EXPECT_TRUE (std::any_of (lines.begin(), lines.end(), [] (const std::string& line)
                              { return line.rfind ("[INFO ] prepareToPlay: sampleRate=48000.00 blockSize=256", 0) == 0; }));

    const vrex::test::LogFileTail whileProcessing;
    auto buffer = makeConstant (256, 0.5f);
    juce::MidiBuffer midi;

    for (int block = 0; block < 20; ++block)
        processor->processBlock (buffer, midi);

    // The whole text is compared, not just this instance's lines, so a line logged under another
    // tag fails as well.
    EXPECT_EQ (whileProcessing.text(), "");
}


TEST (ZRKProcessorBase, ADefaultInstanceRendersFiniteAudioWithinTheLimiterCeiling)
{
    // The output limiter is on by default; its saturator tops out at -0.5 dBFS.
    const auto ceiling = std::pow (10.0f, -0.5f / 20.0f);

    for (const auto rate : { 44100.0, 48000.0 })
    {
        SCOPED_TRACE (rate);
        auto processor = makePreparedProcessor (rate, 512);
        auto loud = makeSignal (rate, static_cast<int> (rate), 1.5f);
        // The silence runs through the same instance after the loud part, so the filters decay
        // from a high level. Such decays are where subnormal numbers arise, and those can slow
        // processing badly.
        juce::AudioBuffer<float> silence (2, 8192);
        silence.clear();

        const auto output = render (*processor, loud, 512);
        const auto tail = render (*processor, silence, 512);

        for (const auto* buffer : { &output, &tail })
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < buffer->getNumSamples(); ++i)
                {
                    const auto x = buffer->getSample (ch, i);
                    ASSERT_TRUE (std::isfinite (x)) << "sample " << i;
                    ASSERT_NE (std::fpclassify (x), FP_SUBNORMAL) << "sample " << i;
                    ASSERT_LE (std::abs (x), ceiling) << "sample " << i;
                }

        // Without this lower bound an output of pure silence would pass the checks above.
        EXPECT_GT (output.getMagnitude (0, output.getNumSamples()), 0.5f) << "the signal is heard";
    }
}

TEST (ZRKProcessorBase, TheReportedLatencyIsTheMeasuredDelayOfAnImpulseAndTheBypassDelaysByIt)
{
    for (const auto rate : { 44100.0, 48000.0 })
        for (int exponent = 0; exponent <= 4; ++exponent)
        {
            SCOPED_TRACE (juce::String (rate) + " Hz, F " + juce::String (exponent));
            // The length is 4096 samples, which leaves 1096 after the impulse for the delay and
            // for the filters to ring out. That room also lets the impulse leave the instance
            // before the bypassed run starts.
            constexpr int block = 512, impulseAt = 3000, length = 8 * block;
            auto processor = makeProcessorWith (rate, block, exponent);
            const auto latency = processor->getLatencySamples();
            EXPECT_GE (latency, static_cast<int> (processor->getOversampling().getOversamplerLatency()));

            juce::AudioBuffer<float> impulse (2, length);
            impulse.clear();
            impulse.setSample (0, impulseAt, 0.25f);
            impulse.setSample (1, impulseAt, 0.25f);

            // The delay is fractional in general; the reported latency is the nearest whole sample.
            const auto processed = render (*processor, impulse, block);
            // Rounding to the nearest whole sample is off by at most half a sample; the extra
            // 0.001 covers the measurement itself.
            EXPECT_NEAR (vrex::test::measuredDelay (processed, 0, impulseAt), latency, 0.5 + 1e-3);
            EXPECT_NEAR (vrex::test::measuredDelay (processed, 1, impulseAt), latency, 0.5 + 1e-3);

            // The bypass delays by whole samples without filtering, so its result can be compared
            // exactly, unlike the processed one.
            const auto bypassed = render (*processor, impulse, block, true);
            for (int ch = 0; ch < 2; ++ch)
            {
                EXPECT_EQ (bypassed.getSample (ch, impulseAt + latency), 0.25f);
                EXPECT_EQ (bypassed.getMagnitude (ch, 0, length), 0.25f);
                // With a peak of 0.25, an RMS of sqrt(0.25² / 4096), or 0.25 / 64 = 0.00390625, is
                // possible only if a single sample differs from zero. A second echo or a smeared
                // impulse would raise it.
                EXPECT_EQ (bypassed.getRMSLevel (ch, 0, length), std::sqrt (0.25f * 0.25f / length)) << "a single sample";
            }
        }
}

TEST (ZRKProcessorBase, TheGraphRunsInInternalBlocksScaledToTheOversampledRate)
{
    struct Case { double rate; int block; int exponent; int index; int expected; };
    // Index 5 stands for 256 samples at 44.1 kHz: at 48 kHz with factor 2 that gives 256 * 48000 /
    // 44100 * 2 = 557.28, cut to 557. Index 3 gives 64 * 96000 / 44100 = 139.3, so 139. The host
    // block times the factor is the upper limit: 64 * 4 = 256 and 32 * 4 = 128 although index 5
    // would ask for 1024.
    const Case cases[] {
        { 48000.0, 512, 1, 5, 557 }, { 44100.0, 512, 0, 0, 8 }, { 44100.0, 512, 0, 6, 256 },
        { 44100.0, 64, 2, 5, 256 }, { 44100.0, 32, 2, 5, 128 }, { 96000.0, 512, 0, 3, 139 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.rate) + " Hz, F " + juce::String (c.exponent) + ", index " + juce::String (c.index));
        auto processor = makeProcessorWith (c.rate, c.block, c.exponent, c.index);
        EXPECT_EQ (processor->getInternalBlockSize(), c.expected);
        // The graph must have been prepared with the same size as the processor reports. A missing
        // manager counts as 0, which matches none of the expected sizes.
        EXPECT_EQ (processor->getGraphManager() != nullptr
                       ? dynamic_cast<ZRKAudioGraphManager&> (*processor->getGraphManager()).getBlockSize() : 0, c.expected);
    }
}

TEST (ZRKProcessorBase, MidiPassesThroughDelayedOnlyByTheOversamplingFilters)
{
    for (int exponent = 0; exponent <= 2; ++exponent)
    {
        SCOPED_TRACE (exponent);
        constexpr int block = 256;
        auto processor = makeProcessorWith (44100.0, block, exponent);
        const auto& stage = processor->getOversampling();
        std::vector<std::pair<int, int>> seen;

        for (int b = 0; b < 8; ++b)
        {
            auto audio = makeConstant (block, 0.0f);
            // Each block gets a new MIDI buffer, so whatever is found in it after processing came
            // from the processor and is not left over from an earlier block.
            juce::MidiBuffer midi;

            if (b == 0)
            {
                midi.addEvent (juce::MidiMessage::noteOn (1, 64, 0.5f), 100);
                // Position 255 is the last sample of the block, so even the smallest delay pushes
                // this event into a later block. It would be lost if delayed events were not
                // carried over.
                midi.addEvent (juce::MidiMessage::noteOff (1, 64), 255);
            }

            processor->processBlock (audio, midi);

            for (const auto event : midi)
                seen.emplace_back (b * block + event.samplePosition, event.getMessage().isNoteOn() ? 1 : 0);
        }

        const auto delay = stage.getMidiInLatency() + stage.getMidiOutLatency();
        EXPECT_EQ (seen, (std::vector<std::pair<int, int>> { { 100 + delay, 1 }, { 255 + delay, 0 } }));

        if (exponent == 0)
        {
            EXPECT_EQ (delay, 0);
        }
    }

    // Without MIDI output the host's buffer is left as it came in.
    auto processor = makeProcessorWith (44100.0, 256, 1);
    processor->setPassMidiOutput (false);
    auto audio = makeConstant (256, 0.0f);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 64, 0.5f), 100);
    processor->processBlock (audio, midi);
    ASSERT_EQ (midi.getNumEvents(), 1);
    // With a factor of 2 the processor's own MIDI output would come out later than 100, so the
    // unchanged position shows that the host's events were not replaced.
    EXPECT_EQ ((*midi.begin()).samplePosition, 100);
}

TEST (ZRKProcessorBase, AMonoInputFeedsBothProcessingChannels)
{
    auto mono = std::make_unique<VrexAudioProcessor>();
    auto layout = mono->getBusesLayout();
    // The layout is changed before prepareToPlay, because JUCE does not allow bus changes on an
    // instance that is already running.
    layout.inputBuses.getReference (0) = juce::AudioChannelSet::mono();
    ASSERT_TRUE (mono->setBusesLayout (layout));
    mono->setRateAndBufferSizeDetails (48000.0, 256);
    mono->prepareToPlay (48000.0, 256);
    auto stereo = makePreparedProcessor (48000.0, 256);

    auto signal = makeSignal (48000.0, 4096);
    // makeSignal puts different noise on the two channels, so the first is copied over the second;
    // only then is the stereo instance fed what the mono instance should produce internally.
    signal.copyFrom (1, 0, signal, 0, 0, signal.getNumSamples()); // the same on both channels

    auto monoInput = signal;
    // Clearing the second channel proves that its output comes from channel 0 and not from
    // whatever the host left in the buffer.
    monoInput.clear (1, 0, monoInput.getNumSamples()); // channel 1 is an output only
    const auto fromMono = render (*mono, monoInput, 256);
    const auto fromStereo = render (*stereo, signal, 256);

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < signal.getNumSamples(); ++i)
            ASSERT_EQ (fromMono.getSample (ch, i), fromStereo.getSample (ch, i)) << "channel " << ch << ", sample " << i;

    // Bypassed, the mono channel is delayed and copied to the second.
    juce::AudioBuffer<float> impulse (2, 256);
    impulse.clear();
    impulse.setSample (0, 10, 0.5f);
    const auto bypassed = render (*mono, impulse, 256, true);
    const auto latency = mono->getLatencySamples();
    // The impulse is short of the block's end by 245 samples, so the latency must stay below 246
    // for the delayed sample to fall within this one block.
    EXPECT_EQ (bypassed.getSample (0, 10 + latency), 0.5f);
    EXPECT_EQ (bypassed.getSample (1, 10 + latency), 0.5f);
}

TEST (ZRKProcessorBase, AHostBlockLongerThanPreparedRunsInPartsOfThePreparedSize)
{
    // Host blocks of 1000 against a prepare of 256 give what blocks of 256, 256, 256 and 232 give.
    constexpr int prepared = 256, hostBlock = 1000;
    auto oversized = makeProcessorWith (44100.0, prepared, 1);
    auto split = makeProcessorWith (44100.0, prepared, 1);
    const auto signal = makeSignal (44100.0, 4 * hostBlock);

    // The oversized instance gets four blocks of 1000, while the other is handed the parts one by
    // one, with the short part of 232 closing each host block. Equality must be exact, so the cuts
    // have to fall in the same places.
    auto fromOversized = render (*oversized, signal, hostBlock);
    juce::AudioBuffer<float> fromSplit (signal);
    juce::MidiBuffer midi;

    for (int start = 0; start < signal.getNumSamples(); start += hostBlock)
        for (int part = 0; part < hostBlock; part += prepared)
        {
            juce::AudioBuffer<float> block (fromSplit.getArrayOfWritePointers(), 2, start + part, std::min (prepared, hostBlock - part));
            split->processBlock (block, midi);
        }

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < signal.getNumSamples(); ++i)
            ASSERT_EQ (fromOversized.getSample (ch, i), fromSplit.getSample (ch, i)) << "channel " << ch << ", sample " << i;

    // MIDI of the long block comes out at its own positions, each part's events in its stretch.
    auto audio = makeConstant (hostBlock, 0.0f);
    juce::MidiBuffer events;
    events.addEvent (juce::MidiMessage::noteOn (1, 60, 0.5f), 10);
    events.addEvent (juce::MidiMessage::noteOn (1, 61, 0.5f), 600);
    // Without oversampling MIDI has no delay, so the positions must be unchanged. Position 600
    // lies in the third part, at 600 - 512 = 88, and the part's offset has to be added back on the
    // way out.
    auto plain = makeProcessorWith (44100.0, prepared, 0);
    plain->processBlock (audio, events);

    std::vector<int> positions;
    for (const auto event : events)
        positions.push_back (event.samplePosition);

    EXPECT_EQ (positions, (std::vector<int> { 10, 600 }));
}

TEST (ZRKProcessorBase, ProcessingAPreparedInstanceAllocatesNothingAfterTheFirstBlock)
{
    for (const auto exponent : { 0, 2 })
    {
        SCOPED_TRACE (exponent);
        auto processor = makeProcessorWith (48000.0, 512, exponent);
        auto signal = makeSignal (48000.0, 512);
        juce::MidiBuffer midi;
        midi.ensureSize (256); // the test's own events must not count
        auto block = signal;
        processor->setLoadMeterEnabled (true);
        // The first block may still allocate, so it runs before the counter is created. The load
        // meter is already on, so its cost is counted too.
        processor->processBlock (block, midi);

        const vrex::test::AllocationCounter counter;

        for (int b = 0; b < 200; ++b)
        {
            // Both buffers have the same size, so the assignment copies samples into existing
            // storage and adds nothing to the count.
            block = signal;
            midi.clear();

            if (b % 10 == 0)
                midi.addEvent (juce::MidiMessage::noteOn (1, 60 + b % 12, 0.5f), b % 512);

            processor->processBlock (block, midi);

            // The bypassed path is mixed in, so moving between the two paths is held to the same
            // rule.
            if (b % 50 == 0)
                processor->processBlockBypassed (block, midi);
        }

        // The count is read after the loop and before gtest formats any message, so the test's own
        // reporting does not show up in it.
        EXPECT_EQ (counter.getCount(), 0);
    }
}

TEST (ZRKProcessorBase, ANewOversamplingFactorIsPreparedOffTheAudioThreadWhileTheOutputIsSilent)
{
    auto processor = makeProcessorWith (44100.0, 256, 0);
    auto* settings = processor->getProcessingSettings();
    const auto signal = makeSignal (44100.0, 256);
    const auto latencyBefore = processor->getLatencySamples();

    // Blocks run on a thread of their own, as a host's audio thread does.
    const auto runAudioBlock = [&]
    {
        auto block = signal;
        // Joining straight away keeps the two threads from overlapping. It also means no message
        // is handled while a block runs, so the message thread prepares only where the test pumps.
        std::thread ([&] { juce::MidiBuffer midi; processor->processBlock (block, midi); }).join();
        return block;
    };

    EXPECT_GT (runAudioBlock().getMagnitude (0, 256), 0.0f);

    settings->getTree().setProperty ("OversamplingFactor", 2, nullptr);
    // Writing the property alone only stores the value; the flag is what tells the next audio
    // block that a new preparation is due.
    settings->oversamplingChanged = true;

    for (int b = 0; b < 3; ++b)
        EXPECT_EQ (runAudioBlock().getMagnitude (0, 256), 0.0f) << "silent until the message thread has prepared";

    EXPECT_EQ (processor->getOversampling().getFactor(), 1) << "the audio thread did not prepare";
    EXPECT_EQ (processor->getLatencySamples(), latencyBefore);

    // The exponent 2 means a factor of 2² = 4. The factor changes only once the message loop runs,
    // which shows where the preparation takes place.
    ASSERT_TRUE (vrex::test::pumpMessagesUntil ([&] { return processor->getOversampling().getFactor() == 4; }));
    EXPECT_FALSE (settings->oversamplingChanged.load());
    EXPECT_GT (processor->getLatencySamples(), latencyBefore);

    // The output comes back with a fade-in from silence once the new latency has passed.
    auto first = runAudioBlock();
    EXPECT_EQ (first.getSample (0, 0), 0.0f);
    float peak = 0.0f;

    // Twenty blocks of 256 are about 116 ms, enough for the latency and a 40 ms ramp to pass, so
    // the peak is that of the restored signal.
    for (int b = 0; b < 20; ++b)
        peak = std::max (peak, runAudioBlock().getMagnitude (0, 256));

    EXPECT_GT (peak, 0.1f);

    // A new internal block size the same way.
    settings->getTree().setProperty ("InternalBlockSize", 1, nullptr);
    settings->blockSizeChanged = true;
    EXPECT_EQ (runAudioBlock().getMagnitude (0, 256), 0.0f);
    // Index 1 stands for 16 samples at 44.1 kHz, times the factor of 4 set earlier, so 64. That is
    // below the limit of 256 * 4, so no clamping takes place.
    ASSERT_TRUE (vrex::test::pumpMessagesUntil ([&] { return processor->getInternalBlockSize() == 16 * 4; }));
}

TEST (ZRKProcessorBase, ABlockBeforeAnyPrepareIsSilentAndAnEmptyBlockIsHarmless)
{
    VrexAudioProcessor processor;
    auto buffer = makeConstant (64, 0.5f);
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);
    // The buffer held 0.5 throughout, so an unprepared processor has to clear it; returning early
    // would pass the input on to the host.
    EXPECT_EQ (buffer.getMagnitude (0, 64), 0.0f);

    processor.setRateAndBufferSizeDetails (44100.0, 64);
    processor.prepareToPlay (44100.0, 64);
    juce::AudioBuffer<float> empty (2, 0);
    processor.processBlock (empty, midi);
    processor.processBlockBypassed (empty, midi);

    // A full block after the empty ones shows that they left the processor in a state it can
    // continue from.
    buffer = makeConstant (64, 0.5f);
    processor.processBlock (buffer, midi);
    EXPECT_TRUE (std::isfinite (buffer.getSample (0, 63)));
}

TEST (ZRKProcessorBase, APrepareAtAnUnsupportedRateSilencesTheOutputUntilAValidPrepareAndLogsOnce)
{
    constexpr int blockSize = 256;
    const auto reference = makeSignal (48000.0, 8 * blockSize);
    // The temporary processor lives until the end of this statement, and render returns a buffer
    // of its own, so nothing refers to the processor afterwards.
    const auto expected = render (*makePreparedProcessor (48000.0, blockSize), reference, blockSize);

    for (const auto badRate : { std::nan (""), HUGE_VAL, -HUGE_VAL, 0.0, -1.0, 1.0e12 })
    {
        SCOPED_TRACE (badRate);

        for (const auto preparedBefore : { false, true })
        {
            SCOPED_TRACE (preparedBefore ? "after a valid prepare" : "as the first prepare");
            const vrex::test::LogFileTail log;
            // The log tail above is opened first, so it covers the construction. Starting from a
            // valid 44.1 kHz prepare checks that a failed one also stops an instance that was
            // already able to play.
            auto processor = preparedBefore ? makePreparedProcessor (44100.0, blockSize) : std::make_unique<VrexAudioProcessor>();

            // The failing prepare is repeated because hosts may retry; the two attempts together
            // may log one line only.
            for (int attempt = 0; attempt < 2; ++attempt)
            {
                processor->setRateAndBufferSizeDetails (badRate, blockSize);
                processor->prepareToPlay (badRate, blockSize);
            }

            const auto silent = render (*processor, reference, blockSize);
            EXPECT_EQ (silent.getMagnitude (0, silent.getNumSamples()), 0.0f);

            const auto lines = log.linesOf (processor->getLogger()->getInstanceTag());
            EXPECT_EQ (std::count_if (lines.begin(), lines.end(), [] (const std::string& line)
                                      { return line.find ("unsupported stream") != std::string::npos; }), 1);

            // The next valid prepare plays as a fresh instance does.
            processor->setRateAndBufferSizeDetails (48000.0, blockSize);
            processor->prepareToPlay (48000.0, blockSize);
            const auto output = render (*processor, reference, blockSize);

            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < output.getNumSamples(); ++i)
                    ASSERT_NEAR (output.getSample (ch, i), expected.getSample (ch, i), 1.0e-5f) << "channel " << ch << ", sample " << i;

            EXPECT_GT (output.getMagnitude (0, output.getNumSamples()), 0.1f);
        }
    }
}

TEST (ZRKProcessorBase, AnAbsurdBlockSizeIsLimitedAndTheInstancePlays)
{
    // Zero and negative sizes give no usable block, and the largest int would ask for buffers of
    // over two billion samples, so the size has to be brought into range before anything is
    // allocated.
    for (const auto blockSize : { 0, -1, std::numeric_limits<int>::max() })
    {
        SCOPED_TRACE (blockSize);
        auto processor = std::make_unique<VrexAudioProcessor>();
        processor->prepareToPlay (48000.0, blockSize);

        // Blocks of 1024 are sent whatever size was announced, so the processor also has to cope
        // with a host that does not keep to its prepared size.
        const auto output = render (*processor, makeSignal (48000.0, 4096), 1024);
        EXPECT_TRUE (std::isfinite (output.getMagnitude (0, output.getNumSamples())));
        EXPECT_GT (output.getMagnitude (0, output.getNumSamples()), 0.1f);
    }
}

TEST (ZRKProcessorBase, ARebuildANodeRequestedRunsBeforeTheNextBlockAndItsLatencyIsReported)
{
    auto processor = makePreparedProcessor (48000.0, 256);
    auto& graph = dynamic_cast<ZRKAudioGraphManager&> (*processor->getGraphManager());
    // The count is taken after preparation, which may itself have rebuilt the graph; only the
    // difference is checked.
    const auto rebuilds = graph.getNumRebuilds();

    EXPECT_FALSE (graph.requestRebuild());
    auto buffer = makeConstant (256, 0.5f);
    juce::MidiBuffer midi;
    processor->processBlock (buffer, midi);

    EXPECT_FALSE (graph.isRebuildRequested());
    EXPECT_EQ (graph.getNumRebuilds(), rebuilds + 1) << "on the message thread the rebuild runs at once";

    // The latency is picked up by a further block: once it has run, the flag is down and the
    // reported value combines the graph's latency with that of the oversampling stage.
    processor->processBlock (buffer, midi);
    EXPECT_FALSE (graph.latencyChanged.load());
    EXPECT_EQ (processor->getLatencySamples(), processor->getOversampling().getReportedLatency (graph.getLatencySamples()));
}

TEST (ZRKProcessorBase, TransportJumpsResetTheGraphAndTempoScalarChangesFlagEachNodeOnce)
{
    // The product graph's nodes replaced by counting stand-ins with the same ids and types.
    auto processor = std::make_unique<VrexAudioProcessor>();
    auto& graph = dynamic_cast<ZRKAudioGraphManager&> (*processor->getGraphManager());
    using IOProcessor = HalvornAudio::AudioProcessorGraph::AudioGraphIOProcessor;
    // Entry n is the type for the id lfo + n, so the order must follow the node ids and the ids
    // must be consecutive from lfo to output.
    constexpr int types[] { ZRKNodeType::morphingLFO, ZRKNodeType::curve, ZRKNodeType::curve, ZRKNodeType::envelopeFollower,
                            ZRKNodeType::macro, ZRKNodeType::macro, ZRKNodeType::input, ZRKNodeType::distortion,
                            ZRKNodeType::filter, ZRKNodeType::output };
    graph.clear();
    // The qualified name calls the base graph's addNode directly, so the counting nodes go in
    // without the manager's own way of adding nodes.
    graph.AudioProcessorGraph::addNode (std::make_unique<IOProcessor> (IOProcessor::audioInputNode));
    graph.AudioProcessorGraph::addNode (std::make_unique<IOProcessor> (IOProcessor::midiInputNode));

    for (int id = ZRKVrexNodeId::lfo; id <= ZRKVrexNodeId::output; ++id)
        graph.AudioProcessorGraph::addNode (std::make_unique<vrex::test::TestNode> (id, types[id - ZRKVrexNodeId::lfo], processor.get()));

    graph.AudioProcessorGraph::addNode (std::make_unique<IOProcessor> (IOProcessor::audioOutputNode));
    graph.AudioProcessorGraph::addNode (std::make_unique<IOProcessor> (IOProcessor::midiOutputNode));
    // The parameters were tied to the nodes that clear() removed, so they are attached again to
    // the new ones, before the graph is prepared.
    ZRKNodeHandler_Parameters::attachAllParameters (graph, *processor->getParameterManager());

    processor->setRateAndBufferSizeDetails (48000.0, 256);
    processor->prepareToPlay (48000.0, 256);

    FakePlayHead playHead;
    // The position is present but empty: not playing and without tempo. It has to hold a value
    // because later steps change its fields in place.
    playHead.position = juce::AudioPlayHead::PositionInfo();
    processor->setPlayHead (&playHead);
    auto buffer = makeConstant (256);
    juce::MidiBuffer midi;
    const auto runBlock = [&] { processor->processBlock (buffer, midi); };
    const auto refreshCounts = [&]
    {
        std::vector<int> counts;
        for (int id = ZRKVrexNodeId::lfo; id <= ZRKVrexNodeId::output; ++id)
            counts.push_back (dynamic_cast<vrex::test::TestNode&> (*graph.getNodeForId (id)).refreshCount);
        return counts;
    };
    const auto allAre = [] (int n) { return std::vector<int> (10, n); };

    runBlock();
    // The second block must add nothing, so a flag that is not cleared after use would show here
    // as a count of 2.
    runBlock();
    ASSERT_EQ (refreshCounts(), allAre (1)) << "the first block's refresh, the first tempo scalar included";

    processor->getSessionState()->getTree().setProperty (ZRKSessionState::tempoScalarId, 2.0, nullptr);
    runBlock();
    runBlock();
    EXPECT_EQ (refreshCounts(), allAre (2));

    processor->getSessionState()->getTree().setProperty (ZRKSessionState::tempoScalarId, 2.0, nullptr);
    runBlock();
    EXPECT_EQ (refreshCounts(), allAre (2)) << "the same scalar again is no change";

    // Starting playback refreshes once; a jump makes every node re-synchronise as after a jump.
    playHead.position->setIsPlaying (true);
    playHead.position->setTimeInSamples (0);
    runBlock();
    EXPECT_EQ (refreshCounts(), allAre (3));

    // After the block at 0 the expected time is 256, so 2560 is nine blocks too far.
    playHead.position->setTimeInSamples (10 * 256);
    runBlock();
    EXPECT_TRUE (processor->hasTransportJumped());

    for (int id = ZRKVrexNodeId::lfo; id <= ZRKVrexNodeId::output; ++id)
    {
        const auto& calls = dynamic_cast<vrex::test::TestNode&> (*graph.getNodeForId (id)).syncCalls;
        // Calling back() on an empty vector is undefined, so the test stops here if a node was
        // never synchronised.
        ASSERT_FALSE (calls.empty());
        EXPECT_TRUE (calls.back()) << "node " << id;
    }

    playHead.position->setIsPlaying (false);
    runBlock();
    // The second stopped block shows that the stop is reported on the change from playing to
    // stopped and not for each block that finds the transport at rest.
    runBlock();
    EXPECT_EQ (dynamic_cast<vrex::test::TestNode&> (*graph.getNodeForId (ZRKVrexNodeId::lfo)).stopCount, 1);
}

TEST (ZRKProcessorBase, ClipsTheOutputOnlyWhenAskedAndOversampling)
{
    // Limiter off and +24 dB of output gain drive the output far past full scale.
    for (const auto exponent : { 0, 1 })
        for (const auto clip : { false, true })
        {
            SCOPED_TRACE (juce::String ("F ") + juce::String (exponent) + (clip ? ", clipping" : ""));
            auto processor = makeProcessorWith (44100.0, 512, exponent);
            auto& parameters = *processor->getParameterManager();
            // setValue takes JUCE's normalised range from 0 to 1, so 1.0 is the top of the gain
            // range. At +24 dB the signal grows by a factor of about 15.8.
            parameters.getParameter (ZRKParameterKind::outputGain)->setValue (1.0f); // output gain +24 dB
            parameters.getParameter (ZRKParameterKind::limitingOption)->setValue (0.0f); // no limiting
            // Clipping is switched on after the prepare and has to work without another one.
            processor->setClipOversampledOutput (clip);

            const auto output = render (*processor, makeSignal (44100.0, 8192, 0.9f), 512);
            const auto peak = output.getMagnitude (0, output.getNumSamples());

            // Of the four combinations only factor 2 with clipping on is limited. At exponent 0
            // the option has no effect, so the peak must stay high there even when clipping was
            // asked for.
            if (clip && exponent > 0)
                EXPECT_LE (peak, 0.999f);
            else
                EXPECT_GT (peak, 1.5f);
        }
}

TEST (ZRKProcessorBase, InTheStandaloneWrapperTheTestSampleTakesThePlaceOfTheInput)
{
    // JUCE gives this type to processors built afterwards, so it is set just before construction
    // and put back right after it; otherwise later instances in the same run would count as
    // standalone too.
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Standalone);
    auto processor = std::make_unique<VrexAudioProcessor>();
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);

    const juce::TemporaryFile file (".wav");
    vrex::test::writeWavFile (file.getFile(), makeSignal (48000.0, 4800, 0.5f), 48000.0, false, 32);

    auto settings = processor->getGlobalInfo()->getTree();
    juce::ValueTree devFeatures (ZRKProcessorTestAudio::devFeaturesTreeId);
    devFeatures.setProperty (ZRKProcessorTestAudio::playTestSampleId, true, nullptr);
    settings.setProperty (ZRKProcessorTestAudio::testSamplePathId, file.getFile().getFullPathName(), nullptr);
    settings.setProperty (ZRKProcessorTestAudio::devFeaturesModeId, true, nullptr);
    // The child is appended with its property already set, and everything is in place before
    // prepareToPlay, so the sample is known when the instance is prepared.
    settings.appendChild (devFeatures, nullptr);

    processor->setRateAndBufferSizeDetails (48000.0, 512);
    processor->prepareToPlay (48000.0, 512);

    juce::AudioBuffer<float> silence (2, 8 * 512);
    silence.clear();
    EXPECT_GT (render (*processor, silence, 512).getMagnitude (0, silence.getNumSamples()), 0.05f)
        << "the looping sample is heard although the input is silent";

    // getChildWithName returns a handle on the shared data, so this reaches the processor's own
    // tree and takes effect without a new prepare.
    settings.getChildWithName (ZRKProcessorTestAudio::devFeaturesTreeId).setProperty (ZRKProcessorTestAudio::playTestSampleId, false, nullptr);
    const auto stopped = render (*processor, silence, 512);
    // Only the second half of the 4096 samples is measured; the first half is left for the latency
    // and the filters to ring out.
    EXPECT_LT (stopped.getMagnitude (0, 4 * 512, 4 * 512), 0.005f) << "stopped, only the tail of the sample rings out";
}
