/*
 * Runs whole processors over blocks made in memory and checks the audio, the state and the log
 * afterwards. Most tests prepare a processor, change something between blocks, such as the
 * transport, a fade or a tree property, and look at the effect once processBlock has run again.
 * Since processBlock works in place, a buffer is copied or refilled wherever its earlier content
 * matters. The test's own thread acts as the message thread, which is why fading out can block it
 * and why waiting for pool jobs pumps messages.
 */
#include <thread>

#include <gtest/gtest.h>

#include "core/ZRKThreadPoolManager.h"
#include "graph/ZRKAudioGraphManager.h"
#include "support/NodeFixtures.h"
#include "support/LogFixtures.h"
#include "support/MessagePump.h"
#include "support/ProcessorFixtures.h"

using vrex::test::FakePlayHead;
using vrex::test::makeConstant;
using vrex::test::makePreparedProcessor;

TEST (ZRKProcessorBase, PassesAudioAndMidiThroughUnchanged)
{
    auto processor = makePreparedProcessor();
    // A fixed seed gives the same samples on every run, so a failure can be repeated.
    juce::Random random (42);
    juce::AudioBuffer<float> buffer (2, 512);

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 512; ++i)
            buffer.setSample (ch, i, random.nextFloat() * 2.0f - 1.0f);

    const auto input = buffer;
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 64, 0.5f), 100);

    processor->processBlock (buffer, midi);

    // The comparison is exact, so even a rounding error in the path would fail. ASSERT stops at
    // the first wrong sample instead of reporting up to 1024 of them.
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 512; ++i)
            ASSERT_EQ (buffer.getSample (ch, i), input.getSample (ch, i));

    ASSERT_EQ (midi.getNumEvents(), 1);
    EXPECT_EQ ((*midi.begin()).samplePosition, 100);
}

TEST (ZRKProcessorBase, AMonoInputFeedsBothOutputChannels)
{
    // Built by hand because the bus layout has to be changed before prepareToPlay.
    auto processor = std::make_unique<VrexAudioProcessor>();
    auto layout = processor->getBusesLayout();
    layout.inputBuses.getReference (0) = juce::AudioChannelSet::mono();
    ASSERT_TRUE (processor->setBusesLayout (layout));
    processor->prepareToPlay (48000.0, 64);

    juce::AudioBuffer<float> buffer (2, 64); // channel 0: the mono input, channel 1: output only
    // Each sample has its own value, so a shifted or repeated sample would show. Multiples of 1/64
    // are exact in a float, which allows comparing for equality.
    for (int i = 0; i < 64; ++i)
        buffer.setSample (0, i, static_cast<float> (i) / 64.0f);
    // With this channel silent, the ramp found there later can only have come from channel 0.
    buffer.clear (1, 0, 64);

    juce::MidiBuffer midi;
    processor->processBlock (buffer, midi);

    for (int i = 0; i < 64; ++i)
    {
        EXPECT_EQ (buffer.getSample (0, i), static_cast<float> (i) / 64.0f);
        EXPECT_EQ (buffer.getSample (1, i), static_cast<float> (i) / 64.0f);
    }
}

TEST (ZRKProcessorBase, TracksTheHostTempoAndTransportJumps)
{
    auto processor = makePreparedProcessor (48000.0, 256);
    EXPECT_EQ (processor->getHostBpm(), 120.0f) << "before any play head";

    FakePlayHead playHead;
    processor->setPlayHead (&playHead);
    juce::MidiBuffer midi;
    auto block = makeConstant (256);

    // Processes one block of 256 samples at the given host time and returns whether that block
    // counted as a jump. An empty bpm stands for a host that reports no tempo.
    const auto runAt = [&] (juce::int64 time, bool playing, std::optional<double> bpm)
    {
        juce::AudioPlayHead::PositionInfo info;
        info.setTimeInSamples (time);
        info.setIsPlaying (playing);
        info.setBpm (bpm ? juce::Optional<double> (*bpm) : juce::Optional<double>());
        playHead.position = info;
        processor->processBlock (block, midi);
        return processor->hasTransportJumped();
    };

    EXPECT_FALSE (runAt (0, true, 97.5));
    EXPECT_EQ (processor->getHostBpm(), 97.5f);
    EXPECT_FALSE (runAt (256, true, {})) << "the next block follows on";
    EXPECT_EQ (processor->getHostBpm(), 97.5f) << "a position without tempo keeps the last one";
    // The block at 256 ends at 512, so 768 is 256 samples further than expected, which is still
    // tolerated.
    EXPECT_FALSE (runAt (768, true, {})) << "one block ahead is not a jump";
    // Now 1024 is expected, and 768 is 256 samples short of it: the tolerance holds in both
    // directions.
    EXPECT_FALSE (runAt (768, true, {})) << "one block back is not a jump";
    // The time is 3584 where 1024 would follow on, a difference of ten blocks.
    EXPECT_TRUE (runAt (10 * 256 + 1024, true, {}));
    EXPECT_FALSE (runAt (50000, false, {})) << "a stopped transport never jumps";
    EXPECT_TRUE (runAt (0, true, {}));
    EXPECT_FALSE (runAt (256, true, {}));

    // The play head was declared after the processor and is destroyed first, so the processor must
    // let go of it here.
    processor->setPlayHead (nullptr);
}

TEST (ZRKProcessorBase, AFadeOutSilencesAndSuspendsUntilAFadeIn)
{
    auto processor = makePreparedProcessor (44100.0, 512);
    juce::MidiBuffer midi;
    auto block = makeConstant (512);
    processor->processBlock (block, midi);

    processor->startFadeOut(); // no block runs during its wait, so it times out
    for (int i = 0; i < 4; ++i)
    {
        // Refilled for each block, as the last output would otherwise be the next input and
        // silence would prove nothing about the gate.
        block = makeConstant (512);
        processor->processBlock (block, midi);
    }

    // The 40 ms ramp (1764 samples) ends 228 samples into the fourth block.
    EXPECT_TRUE (processor->isSuspended());
    // Three blocks cover 1536 samples, so index 227 is sample 1763, the last of the ramp, and is
    // not yet silent.
    EXPECT_GT (block.getSample (0, 227), 0.0f);
    EXPECT_EQ (block.getMagnitude (228, 512 - 228), 0.0f);

    block = makeConstant (512);
    processor->processBlock (block, midi);
    EXPECT_EQ (block.getMagnitude (0, 512), 0.0f) << "the closed gate stays silent";

    processor->startFadeIn();
    // The suspension ends with the call itself, before any block has run.
    EXPECT_FALSE (processor->isSuspended());

    block = makeConstant (512);
    processor->processBlock (block, midi);
    // The ramp starts from silence and is still short of full level when the block ends, so there
    // is no sudden step.
    EXPECT_EQ (block.getSample (0, 0), 0.0f);
    EXPECT_GT (block.getSample (0, 511), 0.0f);
    EXPECT_LT (block.getSample (0, 511), 1.0f);
}

TEST (ZRKProcessorBase, AFadeOutWaitsAtMost200MillisecondsOnTheMessageThread)
{
    auto processor = makePreparedProcessor();
    juce::MidiBuffer midi;
    auto block = makeConstant (512);
    processor->processBlock (block, midi);

    const auto started = juce::Time::getMillisecondCounterHiRes();
    processor->startFadeOut(); // no audio runs, so the wait times out
    const auto waited = juce::Time::getMillisecondCounterHiRes() - started;
    // The margin of 20 ms allows for a wait that ends slightly early. The upper limit is generous,
    // so that a busy machine does not fail the test.
    EXPECT_GE (waited, ZRKProcessorBase::fadeOutWaitMilliseconds - 20);
    EXPECT_LT (waited, 2000.0);

    double offThreadCall = 0.0;
    std::thread ([&]
    {
        const auto startedOffThread = juce::Time::getMillisecondCounterHiRes();
        processor->startFadeOut();
        offThreadCall = juce::Time::getMillisecondCounterHiRes() - startedOffThread;
    }).join();
    // Three quarters of the limit is less than a full wait, so a call that waited to the end would
    // be caught. The time is read after join, when the other thread has finished writing it.
    EXPECT_LT (offThreadCall, ZRKProcessorBase::fadeOutWaitMilliseconds * 0.75) << "other threads never wait";
}

TEST (ZRKProcessorBase, TheLoadMeterReadsZeroWhileOffAndAProportionWhileOn)
{
    auto processor = makePreparedProcessor (48000.0, 64);
    juce::MidiBuffer midi;
    auto block = makeConstant (64);

    processor->processBlock (block, midi);
    EXPECT_EQ (processor->getProcessingLoad(), 0.0f);

    processor->setLoadMeterEnabled (true);
    for (int i = 0; i < 50; ++i)
        processor->processBlock (block, midi);

    // The real load depends on the machine, so only its range can be checked.
    EXPECT_GE (processor->getProcessingLoad(), 0.0f);
    EXPECT_LE (processor->getProcessingLoad(), 1.0f);

    processor->setLoadMeterEnabled (false);
    // Reads zero at once, without another block to clear the last measurement.
    EXPECT_EQ (processor->getProcessingLoad(), 0.0f);
}

TEST (ZRKProcessorBase, CreationQueuesOneUpdateCheckOnPoolZero)
{
    VrexAudioProcessor processor;
    // Casting to a reference throws if the manager is of another type, so no null pointer can slip
    // through.
    auto& pools = dynamic_cast<ZRKThreadPoolManager&> (*processor.getThreadPoolManager());
    const auto jobs = pools.getPendingJobs();

    // Must be an ASSERT: calling front() on an empty list is undefined.
    ASSERT_EQ (jobs.size(), 1u);
    EXPECT_EQ (jobs.front()->getJobName(), "Update Job");
    EXPECT_EQ (jobs.front()->getPoolType(), ZRKThreadPoolType::general);

    // It runs on pool 0 like any job and leaves no work behind.
    EXPECT_TRUE (vrex::test::pumpMessagesUntil ([&] { return ! pools.isReaperRunning(); }));
    EXPECT_TRUE (pools.getPendingJobs().empty());
    EXPECT_EQ (pools.getNumPoolThreads (ZRKThreadPoolType::general), 0);
}

TEST (ZRKProcessorBase, PreparingLogsTheStreamSettingsWhileProcessingLogsNothing)
{
    // Created before the processor, so that the lines logged while preparing are covered.
    const vrex::test::LogFileTail whilePreparing;
    auto processor = makePreparedProcessor (48000.0, 256);

    const auto lines = whilePreparing.linesOf (processor->getLogger()->getInstanceTag());
    // rfind with position 0 finds the text only at the start of the line, so more fields may
    // follow the block size.
    EXPECT_TRUE (std::any_of (lines.begin(), lines.end(), [] (const std::string& line)
                              { return line.rfind ("[INFO ] prepareToPlay: sampleRate=48000.00 blockSize=256", 0) == 0; }));

    // A second tail keeps the lines from preparing out of the check for silence.
    const vrex::test::LogFileTail whileProcessing;
    auto buffer = makeConstant (256, 0.5f);
    juce::MidiBuffer midi;

    for (int block = 0; block < 20; ++block)
        processor->processBlock (buffer, midi);

    EXPECT_EQ (whileProcessing.text(), "");
}

TEST (ZRKProcessorBase, ARebuildANodeRequestedRunsBeforeTheNextBlock)
{
    auto processor = makePreparedProcessor (48000.0, 256);
    auto* graph = processor->getGraphManager();
    ASSERT_TRUE (graph->hasBeenPrepared());

    // The call returns false here. The request is no longer pending once the next block has been
    // processed, and that same block must still pass its audio through.
    EXPECT_FALSE (graph->requestRebuild());
    auto buffer = makeConstant (256, 0.5f);
    juce::MidiBuffer midi;
    processor->processBlock (buffer, midi);

    EXPECT_FALSE (graph->isRebuildRequested());
    EXPECT_EQ (processor->getLatencySamples(), 0);
    EXPECT_EQ (buffer.getSample (1, 255), 0.5f);
}

TEST (ZRKProcessorBase, TransportAndTempoScalarChangesReachEveryPreparedNodeAtTheNextBlock)
{
    // Not prepared yet: the test node has to be in the graph, with its parameters attached, before
    // prepareToPlay reaches the nodes.
    auto processor = std::make_unique<VrexAudioProcessor>();
    auto& graph = dynamic_cast<ZRKAudioGraphManager&> (*processor->getGraphManager());
    constexpr int nodeId = ZRKVrexNodeId::curve2; // the next position after the four input and output nodes
    // Calls the base class's addNode by name. The graph takes ownership, so the raw pointer is
    // valid only while the graph keeps the node.
    auto* node = dynamic_cast<vrex::test::TestNode*> (graph.AudioProcessorGraph::addNode (
        std::make_unique<vrex::test::TestNode> (nodeId, ZRKNodeType::curve, processor.get()))->getProcessor());
    ASSERT_EQ (graph.getNodeForId (nodeId), node);
    ZRKNodeHandler_Parameters::attachAllParameters (graph, *processor->getParameterManager());

    processor->setRateAndBufferSizeDetails (48000.0, 256);
    processor->prepareToPlay (48000.0, 256);

    FakePlayHead playHead;
    playHead.position = juce::AudioPlayHead::PositionInfo();
    processor->setPlayHead (&playHead);
    auto buffer = makeConstant (256);
    juce::MidiBuffer midi;
    const auto runBlock = [&] { processor->processBlock (buffer, midi); };

    // The second block shows that nothing is refreshed while neither transport nor tempo scalar
    // changes.
    runBlock();
    runBlock();
    ASSERT_EQ (node->refreshCount, 1) << "the first block's own refresh";

    playHead.position->setIsPlaying (true);
    runBlock();
    EXPECT_EQ (node->refreshCount, 2);

    processor->getSessionState()->getTree().setProperty (ZRKSessionState::tempoScalarId, 2.0, nullptr);
    // Two blocks but one more refresh: a change is passed on once, not with every block after it.
    runBlock();
    runBlock();
    EXPECT_EQ (node->refreshCount, 3);

    // Stopping is counted as a stop and not as a refresh, and the second block does not repeat it.
    playHead.position->setIsPlaying (false);
    runBlock();
    runBlock();
    EXPECT_EQ (node->stopCount, 1);
    EXPECT_EQ (node->refreshCount, 3);
}
