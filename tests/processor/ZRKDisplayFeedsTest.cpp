/*
 * Checks what displays read through ZRKDisplayFeeds: levels, stages, scope and spectrum data,
 * modulator state. A processor plays blocks, its nodes publish, and the feeds hand the results to
 * a reader on another thread. The concurrent tests hold a node's callback lock or run a second
 * thread to show that a read neither waits for a block nor disturbs one. The remaining tests cover
 * a processor without a graph and the reset of a modulator, which has to suspend its node while
 * its tree changes.
 */
#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/ZRKAudioThread.h"

#include "core/ZRKAudioGraphManagerInterface.h"
#include "core/ZRKProcessorInterface.h"
#include "engine/nodes/ZRKEnvelopeFollowerNode.h"
#include "engine/nodes/ZRKVrexProcessorNode.h"
#include "modulation/ZRKMorphingLFONode.h"
#include "processor/ZRKDisplayFeeds.h"
#include "support/FakeProcessorInterface.h"
#include "parameters/ZRKParameter.h"
#include "parameters/ZRKParameterManagerInterface.h"
#include "support/ProcessorFixtures.h"
#include "tables/ZRKParameterKind.h"
#include "tables/ZRKVrexNodeId.h"

using namespace vrex::test;

TEST (ZRKDisplayFeeds, ProcessorWithoutGraphReadsAsSilenceAndNothing)
{
    FakeProcessorInterface processor;
    ZRKDisplayFeeds feeds (processor);

    EXPECT_EQ (feeds.getInputLevelDb(), -60.0f);
    EXPECT_EQ (feeds.getOutputLevelDb(), -60.0f);
    EXPECT_FALSE (feeds.getMultibandSnapshot().active);
    EXPECT_FALSE (feeds.updateDisplayStages());
    EXPECT_EQ (feeds.getDisplayStageCount(), 0);
    EXPECT_EQ (feeds.getDisplayStage (0), nullptr);
    EXPECT_EQ (feeds.getOscilloscope(), nullptr);
    EXPECT_EQ (feeds.getAnalyser(), nullptr);

    std::complex<float> left, right;
    // Without a graph the filter response state still has to be usable: both channels answer with
    // unity gain, so a curve drawn from it is flat.
    ZRKDisplayFeeds::getMorphFilterResponseAt (feeds.getFilterResponseState().morph, 1000.0f, left, right);
    EXPECT_EQ (left, 1.0f);
    EXPECT_EQ (right, 1.0f);
}

TEST (ZRKDisplayFeeds, ReadsWhatTheNodesPublishAfterABlock)
{
    auto processor = makePreparedProcessor();
    ZRKDisplayFeeds feeds (*processor);

    auto buffer = makeConstant (512, 0.5f);
    juce::MidiBuffer midi;
    processor->processBlock (buffer, midi);

    // Half scale is about -6 dB, so the tolerance of 6 accepts roughly -12 to 0 dB and leaves room
    // for the drive.
    EXPECT_NEAR (feeds.getInputLevelDb(), juce::Decibels::gainToDecibels (0.5f), 6.0); // the input drive starts at +3 dB
    EXPECT_GT (feeds.getOutputLevelDb(), -60.0f);
    EXPECT_NE (feeds.getOscilloscope(), nullptr);
    EXPECT_TRUE (feeds.updateDisplayStages());
    EXPECT_GE (feeds.getDisplayStageCount(), 1);
    EXPECT_NE (feeds.getDisplayStage (feeds.getDisplayStageCount() - 1), nullptr);
    // An index past the stages answers null, just as index 0 does when there is no graph.
    EXPECT_EQ (feeds.getDisplayStage (6), nullptr);
}

TEST (ZRKDisplayFeeds, ConcurrentReadersTickWhileTheAudioThreadPlays)
{
    constexpr int blockSize = 256;
    constexpr int numBlocks = 400;
    constexpr int columns = 188;

    auto processor = makePreparedProcessor (48000.0, blockSize);
    ZRKDisplayFeeds feeds (*processor);
    // The counter is read through a static call and may already hold breaches from earlier tests,
    // so the end of this test compares with the starting count instead of zero.
    const auto breachesBefore = ZRKAudioThread::getNumBreaches();

    // Every display's own part: the consumer keys of the scope and the analyser, the cycle buffer, the preview stage.
    juce::Component scopeView, spectrumView;
    std::vector<float> cycle (columns);
    ZRKDisplayFeeds::StagePreview preview;
    juce::Path spectrum;

    // Stages that hold state (a noise law) and several of them, so the display stages have work.
    auto* parameters = processor->getParameterManager();
    parameters->getParameter (ZRKParameterKind::positiveAlgorithm)->setPlainValueNotifyingHost (12.0f);
    parameters->getParameter (ZRKParameterKind::stageCount)->setPlainValueNotifyingHost (3.0f);

    std::atomic<bool> audioDone { false };
    std::thread audio ([&]
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;

        for (int block = 0; block < numBlocks; ++block)
        {
            // The sample index runs on across blocks: block 1 starts at sample 256, so the sine
            // has no jump at a block border.
            for (int i = 0; i < blockSize; ++i)
                for (int ch = 0; ch < 2; ++ch)
                    buffer.setSample (ch, i, 0.8f * std::sin (0.03f * static_cast<float> (block * blockSize + i)));

            processor->processBlock (buffer, midi);

            // The checks in this lambda are EXPECTs on purpose of control flow: a fatal ASSERT
            // would return before audioDone is set, and the reading loop below would never end.
            for (int ch = 0; ch < 2; ++ch)
                EXPECT_TRUE (std::isfinite (buffer.getMagnitude (ch, 0, blockSize)));

            std::this_thread::yield();
        }

        audioDone = true;
    });

    // The message thread: what the meters, the single-cycle displays and the multiband widget read each frame.
    int frames = 0;
    while (! audioDone)
    {
        // Frames 0 to 49 show the views, 50 to 99 hide them, 100 to 149 show them again, so
        // consumers come and go while blocks are running.
        const auto showing = (frames / 50) % 2 == 0;  // the views hide and show now and then
        feeds.setScopeConsumerActive (&scopeView, showing);
        feeds.setSpectrumDisplayBounds (&spectrumView, { 0, 0, 402, 206 }, showing);

        EXPECT_LE (feeds.getLevelDb (0), 24.0f);
        EXPECT_LE (feeds.getLevelDb (1), 24.0f);
        EXPECT_FALSE (feeds.getMultibandSnapshot().active);

        // One full sine over 188 columns, with its peak at column 47. It is built anew every frame
        // because the gain and the stages below rewrite the buffer in place.
        for (int i = 0; i < columns; ++i)
            cycle[static_cast<size_t> (i)] = std::sin (2.0f / columns * static_cast<float> (i) * juce::MathConstants<float>::pi);

        // Drive and trim are added in decibels before the conversion; a sum at or below -100 dB
        // becomes a gain of exactly 0.
        const auto gain = juce::Decibels::decibelsToGain (feeds.getDriveDb() + feeds.getDistortionTrimDb(), -100.0f);
        juce::FloatVectorOperations::multiply (cycle.data(), gain, columns);

        // The stages run only after an update that returned true; it returns false when there is
        // no graph to take them from.
        if (feeds.updateDisplayStages())
            feeds.runDisplayStages (cycle.data(), columns);

        for (auto value : cycle)
            ASSERT_TRUE (std::isfinite (value));

        // The scope frame is dereferenced only after readScopeFrame has reported one.
        if (feeds.readScopeFrame())
        {
            EXPECT_LE (feeds.getScopeFrame()->getMagnitude (0, 0, feeds.getScopeFrame()->getNumSamples()), 4.0f);
        }

        feeds.copySpectrumPathIfNew (spectrum);
        preview.process (cycle.data(), columns, frames % 30, 1.0f);
        ++frames;
        std::this_thread::yield();
    }

    audio.join();
    // The components act as keys by their addresses and are destroyed before feeds, so both
    // consumers are switched off while the keys still exist.
    feeds.setScopeConsumerActive (&scopeView, false);
    feeds.setSpectrumDisplayBounds (&spectrumView, {}, false);

    EXPECT_GT (frames, 0);
    EXPECT_EQ (ZRKAudioThread::getNumBreaches(), breachesBefore) << "the readers made the audio thread do something it must not";
}

TEST (ZRKDisplayFeeds, ConcurrentFollowerReadingDoesNotWaitForABlockUnderWay)
{
    auto processor = makePreparedProcessor();
    ZRKDisplayFeeds feeds (*processor);
    auto* follower = dynamic_cast<ZRKEnvelopeFollowerNode*> (processor->getGraphManager()->getNodeForId (ZRKVrexNodeId::follower));
    ASSERT_NE (follower, nullptr);

    auto buffer = makeConstant (512, 0.5f);
    juce::MidiBuffer midi;
    processor->processBlock (buffer, midi);

    // A positive envelope gives the comparison below its meaning: a reading that was never filled
    // in could otherwise match at zero.
    ASSERT_GT (follower->envelope, 0.0f);
    const auto reading = feeds.getFollowerReading();
    EXPECT_EQ (reading.level, follower->envelope);
    EXPECT_EQ (reading.gainDecibels, follower->gainDecibels);

    // A block under way holds the node's callback lock throughout; the display's read must not wait for it.
    std::future<ZRKDisplayFeeds::FollowerReading> duringBlock;
    {
        const juce::ScopedLock blockUnderWay (follower->getCallbackLock());
        duringBlock = std::async (std::launch::async, [&feeds] { return feeds.getFollowerReading(); });
        // The wait has to happen while the lock is held. If the read needs the lock, this times
        // out after five seconds, and leaving the scope lets the read finish so that get()
        // returns.
        EXPECT_EQ (duringBlock.wait_for (std::chrono::seconds (5)), std::future_status::ready)
            << "the follower display waited for the audio thread";
    }

    // No block has run since the first reading, so the level must be identical.
    EXPECT_EQ (duringBlock.get().level, reading.level);
}

TEST (ZRKDisplayFeeds, ConcurrentLfoShapeCopyDoesNotWaitForABlockUnderWay)
{
    auto processor = makePreparedProcessor();
    ZRKDisplayFeeds feeds (*processor);
    auto* lfo = dynamic_cast<ZRKMorphingLFONode*> (processor->getGraphManager()->getNodeForId (ZRKVrexNodeId::lfo));
    ASSERT_NE (lfo, nullptr);

    auto buffer = makeConstant (512, 0.5f);
    juce::MidiBuffer midi;
    processor->processBlock (buffer, midi);
    processor->processBlock (buffer, midi);

    // The copy is the state the latest block left: the same phase, rate and shape.
    ZRKMorphingLFO copy;
    ASSERT_TRUE (feeds.copyLfoState (copy));
    EXPECT_EQ (copy.phase, lfo->getLfo().phase);
    EXPECT_EQ (copy.rate, lfo->getLfo().rate);
    EXPECT_EQ (copy.morph, lfo->getLfo().morph);

    // A block under way holds the node's callback lock throughout; the display's copy must not wait for it.
    std::future<double> duringBlock;
    {
        const juce::ScopedLock blockUnderWay (lfo->getCallbackLock());
        // The task returns just the phase, which is compared below with the copy taken while the
        // lock was free.
        duringBlock = std::async (std::launch::async, [&feeds]
        {
            ZRKMorphingLFO displayCopy;
            feeds.copyLfoState (displayCopy);
            return displayCopy.phase;
        });
        EXPECT_EQ (duringBlock.wait_for (std::chrono::seconds (5)), std::future_status::ready)
            << "the LFO display waited for the audio thread";
    }

    EXPECT_EQ (duringBlock.get(), copy.phase);
}

TEST (ZRKDisplayFeeds, ConcurrentDisplayStagesTakeTheirSizesFromTheBlockNotFromAPrepare)
{
    constexpr int columns = 188;
    auto processor = makePreparedProcessor();
    ZRKDisplayFeeds feeds (*processor);
    auto* distortion = dynamic_cast<ZRKVrexProcessorNode*> (processor->getGraphManager()->getNodeForId (ZRKVrexNodeId::processor));
    ASSERT_NE (distortion, nullptr);

    auto buffer = makeConstant (512, 0.5f);
    juce::MidiBuffer midi;
    processor->processBlock (buffer, midi);

    // A host may prepare on a thread of its own while the editor paints; the display stages read
    // only what the last block published, never the sizes a prepare is writing.
    std::atomic<bool> hostDone { false };
    std::thread host ([&]
    {
        for (int i = 0; i < 2000; ++i)
            distortion->setRateAndBufferSizeDetails (48000.0, 256 << (i % 3));

        hostDone = true;
    });

    std::vector<float> cycle (columns);
    int frames = 0;

    // The second condition guarantees one frame even when the host thread finishes before this
    // loop starts.
    while (! hostDone || frames == 0)
    {
        for (int i = 0; i < columns; ++i)
            cycle[static_cast<size_t> (i)] = std::sin (2.0f / columns * static_cast<float> (i) * juce::MathConstants<float>::pi);

        ASSERT_TRUE (feeds.updateDisplayStages());
        feeds.runDisplayStages (cycle.data(), columns);

        for (auto value : cycle)
            ASSERT_TRUE (std::isfinite (value));

        ++frames;
        std::this_thread::yield();
    }

    host.join();
}

TEST (ZRKDisplayFeeds, ModulatorResetRunsWithTheNodeSuspended)
{
    auto processor = makePreparedProcessor();
    ZRKDisplayFeeds feeds (*processor);
    auto* lfo = processor->getGraphManager()->getNodeForId (ZRKVrexNodeId::lfo);
    ASSERT_NE (lfo, nullptr);

    // Every change to the node's tree during the reset must find the node's blocks held off.
    struct SuspensionWatch : juce::ValueTree::Listener
    {
        explicit SuspensionWatch (juce::AudioProcessor& n) : node (n) {}
        void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override { _note(); }
        void valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int) override { _note(); }
        // JUCE calls listeners synchronously, so isSuspended is sampled at the moment of each
        // change. A change with the node running adds one to unsuspended.
        void _note() { ++changes; unsuspended += node.isSuspended() ? 0 : 1; }

        juce::AudioProcessor& node;
        int changes = 0, unsuspended = 0;
    } watch (*lfo);

    // JUCE keeps listeners on the ValueTree object and not on the data it shares, so this local
    // must live until the reset is over.
    auto state = lfo->getNodeState();
    state.addListener (&watch);
    feeds.resetModulatorState (ZRKVrexNodeId::lfo);
    state.removeListener (&watch);

    // Without at least one change the zero below would prove nothing.
    EXPECT_GT (watch.changes, 0);
    EXPECT_EQ (watch.unsuspended, 0) << "the node's tree changed while its blocks could run";
    // The reset must also lift the suspension again, or the node would stay silent afterwards.
    EXPECT_FALSE (lfo->isSuspended());
}
