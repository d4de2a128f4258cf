/*
 * Runs the distortion node by itself inside a small graph and checks its stage chain, gate, band
 * split, tuned delay, preset locks and display stages. A test sets parameter rows and state
 * properties on a fixture, prepares the node and then sends vectors through it in blocks of a
 * chosen size. The node keeps its state between runs, so a first run often serves to settle ramps
 * before the measured one. Results are compared with reference stages, with worked numbers, or
 * with the same signal run in other block sizes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/nodes/ZRKVrexFilterNode.h"
#include "engine/nodes/ZRKVrexInputNode.h"
#include "engine/nodes/ZRKVrexProcessorNode.h"
#include "graph/ZRKNodeStateLoader.h"
#include "support/AllocationCounter.h"
#include "support/MessagePump.h"
#include "support/NodeFixtures.h"
#include "tables/ZRKParameterKind.h"
#include "tables/ZRKVrexProcessorNodeNames.h"

namespace
{
    constexpr double testRate = 44100.0;
    constexpr int firstNodeKind = ZRKParameterKind::trim;  // Trim, the node's row 0

    /** The services around a graph whose node 10 is the distortion node. */
    struct NodeFixture : public vrex::test::NodeTestServices
    {
        // The input node is built on request only, for the one test that needs its drive value;
        // otherwise the graph has no node at that id. The filter node is present in each fixture
        // because the distortion node's routing depends on one of its properties.
        explicit NodeFixture (bool withInputNode = false)
            : NodeTestServices ([withInputNode] (int id, ZRKProcessorInterface* owner) -> std::unique_ptr<ZRKProcessorNodeBase>
                                {
                                    if (id == ZRKVrexNodeId::input && withInputNode)
                                        return std::make_unique<ZRKVrexInputNode> (owner);

                                    if (id == ZRKVrexNodeId::processor)
                                        return std::make_unique<ZRKVrexProcessorNode> (owner);

                                    if (id == ZRKVrexNodeId::filter)
                                        return std::make_unique<ZRKVrexFilterNode> (owner);

                                    return nullptr;
                                })
        {
        }

        ZRKVrexProcessorNode& node() { return *dynamic_cast<ZRKVrexProcessorNode*> (graph.getNodeForId (ZRKVrexNodeId::processor)); }

        // The node's parameters have consecutive kinds, so a row number is an offset from the
        // first. The value is in plain units, such as decibels or an option index, not scaled to
        // 0..1.
        void setRow (int row, float plainValue) { parameter (firstNodeKind + row).setPlainValueNotifyingHost (plainValue); }

        void setState (const juce::Identifier& key, const juce::var& value) { node().getNodeState().setProperty (key, value, nullptr); }

        /** Prepares the node on its own at testRate; oversampling off keeps references at the host rate. */
        void prepareNode (int maxBlockSize, bool oversample)
        {
            // The exponent has to be in place before prepareToPlay, which sets the node up for it.
            node().oversampler.factorExponent = oversample ? 1 : 0;
            node().prepareToPlay (testRate, maxBlockSize);
        }

        /** Runs a stereo signal through the node in blocks of blockSize; returns both channels. */
        std::pair<std::vector<float>, std::vector<float>> run (std::vector<float> left, std::vector<float> right, int blockSize)
        {
            const auto channels = node().getTotalNumInputChannels();
            // The node may use more channels than the stereo pair. The extra ones are cleared for
            // each block, and only channels 0 and 1 are filled and read back.
            juce::AudioBuffer<float> buffer (std::max (channels, 2), blockSize);
            juce::MidiBuffer midi;

            for (size_t start = 0; start < left.size(); start += static_cast<size_t> (blockSize))
            {
                const auto count = static_cast<int> (std::min (left.size() - start, static_cast<size_t> (blockSize)));
                // The last block may be shorter: 44100 samples in blocks of 512 end with one of
                // 68. The size changes without a new allocation, and old samples can remain in the
                // memory, hence the clear that follows.
                buffer.setSize (buffer.getNumChannels(), count, false, false, true);
                buffer.clear();
                buffer.copyFrom (0, 0, left.data() + start, count);
                buffer.copyFrom (1, 0, right.data() + start, count);
                node().processBlock (buffer, midi);
                std::copy_n (buffer.getReadPointer (0), count, left.data() + start);
                std::copy_n (buffer.getReadPointer (1), count, right.data() + start);
            }

            return { left, right };
        }
    };

    std::vector<float> sine (double hz, float amplitude, int numSamples)
    {
        std::vector<float> samples (static_cast<size_t> (numSamples));

        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = amplitude * static_cast<float> (std::sin (juce::MathConstants<double>::twoPi * hz * static_cast<double> (i) / testRate));

        return samples;
    }

    // The start index skips the part where ramps and filters settle. It must be below the length,
    // since an empty range would divide zero by zero.
    double rms (const std::vector<float>& samples, size_t from)
    {
        double sum = 0.0;

        for (size_t i = from; i < samples.size(); ++i)
            sum += static_cast<double> (samples[i]) * samples[i];

        return std::sqrt (sum / static_cast<double> (samples.size() - from));
    }
}

TEST (ZRKVrexProcessorNode, StageCountAndTrimsShapeTheChain)
{
    // Algorithm 0 is odd and both banks run it, so a chain of n stages with its inversions is the
    // law applied n times: the reference runs n plain stages one after another.
    struct Case { float stageCountRow; int stages; float trimDb; };
    // The row holds an option index, so the stage count is one more than its value: row 5 means
    // six stages.
    const Case cases[] { { 0.0f, 1, 0.0f }, { 1.0f, 2, 0.0f }, { 5.0f, 6, 0.0f }, { 2.0f, 3, 12.0f } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.stageCountRow);
        NodeFixture fixture;
        fixture.setRow (ZRKVrexProcessorNode::stageCountRow, c.stageCountRow);
        fixture.setRow (ZRKVrexProcessorNode::trimRow, c.trimDb);
        fixture.setRow (ZRKVrexProcessorNode::positiveShapeRow, 0.7f);
        fixture.setRow (ZRKVrexProcessorNode::negativeShapeRow, 0.7f);
        fixture.prepareNode (512, false);

        // Settle the parameter rows and the trims on silence-free input first.
        const auto warm = sine (220.0, 0.3f, 8192);
        fixture.run (warm, warm, 512);
        const auto input = sine (330.0, 0.4f, 2048);
        const auto [left, right] = fixture.run (input, input, 512);
        EXPECT_EQ (fixture.node().getActiveStageCount(), c.stages);

        std::array<ZRKVrexProcessor, 6> reference;
        auto expected = input;
        // The output takes back half of the input trim. At 12 dB the input is multiplied by
        // 10^0.6, about 3.98, and the output by 10^-0.3, about 0.50, which leaves 6 dB in total.
        const auto inGain = std::pow (10.0f, 0.05f * c.trimDb);
        const auto outGain = std::pow (10.0f, -0.025f * c.trimDb);

        for (auto& x : expected)
            x *= inGain;

        for (int s = 0; s < c.stages; ++s)
        {
            auto& stage = reference[static_cast<size_t> (s)];
            stage.prepare (static_cast<float> (testRate), 512.0f);
            stage.summerLeft.setSmoothedTarget (0, 0.0f);
            stage.summerRight.setSmoothedTarget (0, 0.0f);
            // Both banks get the same law and shape as the node's rows, so it does not matter
            // which bank handles a sample.
            stage.positiveBank.setAlgorithm (0.7f, 0);
            stage.negativeBank.setAlgorithm (0.7f, 0);

            // Let the amount and threshold ramps settle as the node's did during its warm-up.
            std::vector<float> settle (8192, 0.1f);
            stage.processBlock (settle.data(), static_cast<int> (settle.size()));

            // Sending the whole signal through one stage before the next gives the same result as
            // taking each sample down the chain, because each stage has its own state.
            for (auto& x : expected)
                stage.processSample (x);
        }

        for (size_t i = 0; i < input.size(); ++i)
        {
            ASSERT_NEAR (left[i], expected[i] * outGain, 2e-5f) << i;
            // Equal inputs must give equal bits on both sides, so any difference means that the
            // channels were treated differently.
            ASSERT_EQ (left[i], right[i]);
        }
    }
}

TEST (ZRKVrexProcessorNode, AlgorithmNineteenOnEitherSideGatesTheInput)
{
    // With the blend at 1 every sample takes the negative bank, so the positive option changes
    // nothing but the gate.
    struct Case { float positive; float negative; float amplitude; bool gated; };
    const Case cases[] {
        { 19.0f, 0.0f, 0.0003f, true },   // about -70 dB: well under the -54 dB threshold
        { 18.0f, 0.0f, 0.0003f, false },
        { 20.0f, 0.0f, 0.0003f, false },
        { 19.0f, 0.0f, 0.1f, false },     // -20 dB passes the gate
        { 0.0f, 19.0f, 0.0003f, true },
    };

    // Each measurement builds a new node, so no gate or ramp state carries over from the last one.
    // Of the 22050 samples only the second half is measured, after the gate has had a quarter of a
    // second to close.
    auto outputLevel = [] (float positive, float negative, float amplitude)
    {
        NodeFixture fixture;
        fixture.setRow (ZRKVrexProcessorNode::positiveAlgorithmRow, positive);
        fixture.setRow (ZRKVrexProcessorNode::negativeAlgorithmRow, negative);
        fixture.setRow (ZRKVrexProcessorNode::blendRow, 1.0f);
        fixture.prepareNode (512, false);
        const auto input = sine (440.0, amplitude, 22050);
        return rms (fixture.run (input, input, 512).first, 11025);
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.positive) + " " + juce::String (c.negative) + " " + juce::String (c.amplitude));
        const auto level = outputLevel (c.positive, c.negative, c.amplitude);
        // The reference is the same signal without option 19: 18 takes its place on the positive
        // side, or 0 on both sides when 19 was the negative choice.
        const auto ungated = outputLevel (c.negative == 19.0f ? 0.0f : 18.0f, 0.0f, c.amplitude);

        // A closed gate must lower the level by at least 20 dB. Where option 19 is chosen but the
        // input is loud enough, the level must stay within 2 percent of the reference. The cases
        // with 18 and 20 need only show some output, as for 18 the reference is the very same
        // setup.
        if (c.gated)
            EXPECT_LT (level, 0.1 * ungated);
        else if (c.positive != 18.0f && c.positive != 20.0f)
            EXPECT_NEAR (level, ungated, 0.02 * ungated);
        else
            EXPECT_GT (level, 0.0);
    }
}

TEST (ZRKVrexProcessorNode, HighCrossoverKeptAnOctaveAboveTheLowAndBelow22050Hz)
{
    struct Case { float low; float high; float expected; };
    // A low crossover of 160 Hz puts the lower limit at 320 Hz, so 200 Hz is raised to that while
    // 2000 Hz passes unchanged. At the other end 30000 Hz is cut to 22050 Hz.
    const Case cases[] { { 160.0f, 2000.0f, 2000.0f }, { 160.0f, 200.0f, 320.0f }, { 1000.0f, 30000.0f, 22050.0f } };
    const auto& names = ZRKVrexProcessorNodeNames::get();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.high);
        NodeFixture fixture;
        fixture.setState (names.multibandActive, true);
        fixture.setState (names.multibandCrossover1, c.low);
        fixture.setState (names.multibandCrossover2, c.high);
        fixture.prepareNode (512, true);
        fixture.run (std::vector<float> (512, 0.1f), std::vector<float> (512, 0.1f), 512);
        // The value is read after a block has been processed, not straight after the properties
        // were set.
        EXPECT_EQ (fixture.node().getHighCrossover(), c.expected);
    }
}

TEST (ZRKVrexProcessorNode, OuterBandsGiveBackThePositiveInputDrive)
{
    struct Case { float driveDb; float bandGainDb; float expectedFloor; float expectedTarget; };
    // A drive of 12 dB is subtracted from the gain and from the floor of the outer bands: 0
    // becomes -12 and -24 becomes -36. A drive of -6 dB is not made up for, so a gain of 3 dB and
    // the floor of -24 stay as they are.
    const Case cases[] { { 12.0f, 0.0f, -36.0f, -12.0f }, { -6.0f, 3.0f, -24.0f, 3.0f }, { 0.0f, -6.0f, -24.0f, -6.0f } };
    const auto& names = ZRKVrexProcessorNodeNames::get();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.driveDb);
        NodeFixture fixture (true);
        // The value is written by hand because this fixture runs only the distortion node, so the
        // input node never applies a drive of its own.
        dynamic_cast<ZRKVrexInputNode&> (*fixture.graph.getNodeForId (ZRKVrexNodeId::input)).driveGain.lastDecibels = c.driveDb; // the drive the input node applied last
        fixture.setState (names.multibandActive, true);
        fixture.setState (names.multibandBand1Gain, c.bandGainDb);
        fixture.setState (names.multibandBand3Gain, c.bandGainDb);
        fixture.setState (names.multibandBand2Gain, c.bandGainDb);
        fixture.prepareNode (512, true);
        fixture.run (std::vector<float> (512, 0.1f), std::vector<float> (512, 0.1f), 512);

        for (const auto band : { 0, 2 })
        {
            const auto& gain = fixture.node().bandGains[static_cast<size_t> (band)];
            EXPECT_NEAR (gain.minDecibels, c.expectedFloor, 1e-3f);
            // The start of the fade moves with the floor and stays 12 dB above it: for 12 dB of
            // drive that is -24 dB.
            EXPECT_NEAR (gain.fadeStartDecibels, c.expectedFloor + 12.0f, 1e-3f);
            EXPECT_NEAR (gain.smoothedValues[0].getTargetValue(), c.expectedTarget, 1e-3f);
        }

        // The middle band is outside this rule: its target is the plain band gain and its floor
        // stays at -24 dB whatever the drive.
        EXPECT_EQ (fixture.node().bandGains[1].smoothedValues[0].getTargetValue(), c.bandGainDb);
        EXPECT_EQ (fixture.node().bandGains[1].minDecibels, -24.0f);
    }
}

TEST (ZRKVrexProcessorNode, RoutingsAndSoloDecideWhetherTheLowBandIsHeard)
{
    // A 50 Hz tone lies in the low band (crossover 160 Hz): solo drops it wherever this node
    // recombines the bands, and never when it does no band work.
    struct Case { const char* name; bool active, distortion, feedback, filterTakesBands, solo, lowHeard; };
    // The low band is lost when multiband and solo are both on, whichever routing is used. The
    // last row is the exception: with neither distortion nor feedback per band, the filter node
    // takes over the bands, and this node passes its signal on whole.
    const Case cases[] {
        { "off, solo ignored", false, true, true, false, true, true },
        { "distortion per band", true, true, false, false, false, true },
        { "distortion per band, solo", true, true, false, false, true, false },
        { "both per band, solo", true, true, true, false, true, false },
        { "feedback per band, solo", true, false, true, false, true, false },
        { "neither, split at end", true, false, false, false, false, true },
        { "neither, split at end, solo", true, false, false, false, true, false },
        { "neither, filter takes the bands, solo", true, false, false, true, true, true },
    };
    const auto& names = ZRKVrexProcessorNodeNames::get();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        NodeFixture fixture;
        fixture.setState (names.multibandActive, c.active);
        fixture.setState (names.multibandDistortion, c.distortion);
        fixture.setState (names.multibandFeedback, c.feedback);
        fixture.setState (names.multibandSolo, c.solo);
        // This switch belongs to the filter node's state, not to the distortion node's. The filter
        // node itself is never run here, so the result shows just the distortion node's decision.
        fixture.graph.getNodeForId (ZRKVrexNodeId::filter)->getNodeState().setProperty (ZRKVrexProcessorNode::filterMultibandId, c.filterTakesBands, nullptr);
        fixture.prepareNode (512, true);

        const auto input = sine (50.0, 0.05f, 44100);
        const auto [left, right] = fixture.run (input, input, 512);
        // A ratio of the last half second avoids the start of the crossovers. The limits are far
        // apart, about -10 dB for heard and -26 dB for dropped, because the distortion changes the
        // level of what does pass.
        const auto ratio = rms (left, 22050) / rms (input, 22050);

        if (c.lowHeard)
            EXPECT_GT (ratio, 0.3);
        else
            EXPECT_LT (ratio, 0.05);
    }
}

TEST (ZRKVrexProcessorNode, LocksKeepNotesAndMultibandThroughAPresetLoadUnlessIgnored)
{
    struct Case { bool noteLock, multibandLock, ignoreLocks, notesKept, multibandKept; };
    // Each lock protects its own group of settings and leaves the other to the preset. In the last
    // row the loader is told to ignore the locks, so the preset wins in both groups although both
    // are set.
    const Case cases[] {
        { false, false, false, false, false },
        { true, false, false, true, false },
        { false, true, false, false, true },
        { true, true, false, true, true },
        { true, true, true, false, false },
    };
    const auto& names = ZRKVrexProcessorNodeNames::get();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.noteLock << c.multibandLock << c.ignoreLocks);
        NodeFixture fixture;
        auto& node = fixture.node();

        // The live state: note E (4) on, multiband on at 300 Hz.
        fixture.setState (juce::Identifier ("NOTE_4"), true);
        fixture.setState (names.multibandActive, true);
        fixture.setState (names.multibandCrossover1, 300.0);
        // The node takes in the properties and writes them back, so its members and its state
        // agree before the preset arrives.
        node.readNodeState (true);
        node.writeNodeState();

        // The locks are stored in the session tree, outside the node state that the preset
        // replaces.
        fixture.session.getTree().setProperty (ZRKVrexProcessorNode::noteLockDelayId, c.noteLock, nullptr);
        fixture.session.getTree().setProperty (ZRKVrexProcessorNode::multibandLockId, c.multibandLock, nullptr);

        // The preset: note A (9) only, multiband off at 100 Hz.
        juce::ValueTree preset (node.getNodeState().getType());
        // The preset does not mention NOTE_4 at all. Without the note lock that note must still
        // end up off, so a missing note counts as off and does not keep its live value.
        preset.setProperty ("NOTE_9", true, nullptr);
        preset.setProperty (names.multibandActive, false, nullptr);
        preset.setProperty (names.multibandCrossover1, 100.0, nullptr);
        juce::ValueTree nodeProperties ("NODES");
        nodeProperties.appendChild (preset, nullptr);
        ZRKNodeStateLoader::applyToNodes (fixture.graph, nodeProperties, c.ignoreLocks);

        const auto& state = node.getNodeState();
        EXPECT_EQ (static_cast<bool> (state.getProperty ("NOTE_4")), c.notesKept);
        EXPECT_EQ (static_cast<bool> (state.getProperty ("NOTE_9")), ! c.notesKept);
        EXPECT_EQ (static_cast<bool> (state.getProperty (names.multibandActive)), c.multibandKept);
        EXPECT_EQ (static_cast<double> (state.getProperty (names.multibandCrossover1)), c.multibandKept ? 300.0 : 100.0);
        // The cast above would also accept a number stored as text or as an integer, so the type
        // is checked separately.
        EXPECT_TRUE (state.getProperty (names.multibandCrossover1).isDouble());
    }
}

TEST (ZRKVrexProcessorNode, OutputDoesNotDependOnTheBlockSize)
{
    const auto& names = ZRKVrexProcessorNodeNames::get();
    const int numSamples = static_cast<int> (testRate * 1.5);
    std::vector<float> inputLeft (static_cast<size_t> (numSamples)), inputRight (inputLeft.size());
    // A fixed seed is not strictly needed for one pass, as the same input vectors serve all block
    // sizes, but it keeps a failure repeatable from run to run.
    juce::Random random (7);

    for (size_t i = 0; i < inputLeft.size(); ++i)
    {
        const auto t = static_cast<double> (i) / testRate;
        inputLeft[i] = 0.4f * static_cast<float> (std::sin (juce::MathConstants<double>::twoPi * 110.0 * t)) + 0.05f * (random.nextFloat() - 0.5f);
        inputRight[i] = 0.3f * static_cast<float> (std::sin (juce::MathConstants<double>::twoPi * 1750.0 * t));
    }

    std::vector<std::vector<float>> outputs;

    // Single samples are the reference for the others. 37 does not divide the signal evenly and
    // moves the block edges about, while 4096 is the full size the node is prepared for.
    for (const auto blockSize : { 1, 37, 512, 4096 })
    {
        NodeFixture fixture;
        fixture.setRow (ZRKVrexProcessorNode::stageCountRow, 3.0f);
        fixture.setRow (ZRKVrexProcessorNode::positiveAlgorithmRow, 7.0f);
        fixture.setRow (ZRKVrexProcessorNode::positiveShapeRow, 0.6f);
        fixture.setRow (ZRKVrexProcessorNode::negativeAlgorithmRow, 2.0f);
        fixture.setRow (ZRKVrexProcessorNode::trimRow, 6.0f);
        fixture.setRow (ZRKVrexProcessorNode::delayFeedbackRow, 0.6f);
        fixture.setRow (ZRKVrexProcessorNode::delaySpreadRow, 0.3f);
        fixture.setRow (ZRKVrexProcessorNode::distortFeedbackRow, 1.0f);
        fixture.setState (names.delayBypassed, 0.0);
        fixture.setState (names.multibandActive, true);
        fixture.setState (names.multibandRefilter, true);
        fixture.setState (names.multibandDistortion, false);
        // The maximum is the same in each run, so only the size of the calls differs and not the
        // setup.
        fixture.prepareNode (4096, true);

        auto [left, right] = fixture.run (inputLeft, inputRight, blockSize);
        // The right channel is appended to the left, so index numSamples is its first sample.
        left.insert (left.end(), right.begin(), right.end());
        outputs.push_back (std::move (left));
    }

    // Half a second at the start of each channel is left out of the comparison. In the joined
    // vector that means indices 0 to 22049 and again 66150 to 88199, which the loop skips.
    const auto settled = static_cast<size_t> (testRate * 0.5);

    for (size_t k = 1; k < outputs.size(); ++k)
    {
        SCOPED_TRACE (k);

        for (size_t i = settled; i < outputs[0].size(); ++i)
        {
            if (i >= static_cast<size_t> (numSamples) && i < static_cast<size_t> (numSamples) + settled)
                continue;

            ASSERT_NEAR (outputs[k][i], outputs[0][i], 1e-6f) << i;
        }
    }
}

TEST (ZRKVrexProcessorNode, ShapeLinkCopiesOnTheMessageThread)
{
    struct Case { const char* name; float positive; float negative; float expected; };
    const Case cases[] {
        { "positive moved", 0.8f, 0.2f, 0.8f },
        { "negative moved", 0.2f, 0.6f, 0.6f },
        { "both moved: positive wins", 0.9f, 0.1f, 0.9f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        NodeFixture fixture;
        fixture.setRow (ZRKVrexProcessorNode::shapeLinkRow, 1.0f);
        fixture.setRow (ZRKVrexProcessorNode::positiveShapeRow, 0.2f);
        fixture.setRow (ZRKVrexProcessorNode::negativeShapeRow, 0.2f);
        fixture.prepareNode (512, false);
        const std::vector<float> block (512, 0.1f);
        // This block shows the node both shapes at 0.2, so that in the next one it can tell which
        // of them has moved.
        fixture.run (block, block, 512);

        fixture.setRow (ZRKVrexProcessorNode::positiveShapeRow, c.positive);
        fixture.setRow (ZRKVrexProcessorNode::negativeShapeRow, c.negative);
        fixture.run (block, block, 512);

        // Nothing is written on the audio thread; the copy lands once the message thread runs.
        auto& positive = fixture.parameter (14 + ZRKVrexProcessorNode::positiveShapeRow);
        auto& negative = fixture.parameter (14 + ZRKVrexProcessorNode::negativeShapeRow);
        // The wait ends as soon as the two values agree and does not depend on a fixed delay.
        // Agreement alone would not show which side was copied, so both are then compared with the
        // expected shape.
        EXPECT_TRUE (vrex::test::pumpMessagesUntil ([&] { return std::abs (positive.getPlainValue() - negative.getPlainValue()) < 1e-6f; }));
        EXPECT_NEAR (positive.getPlainValue(), c.expected, 1e-5f);
        EXPECT_NEAR (negative.getPlainValue(), c.expected, 1e-5f);
    }
}

TEST (ZRKVrexProcessorNode, DelayTunesToTheLastNoteSnappedToTheLockedNotes)
{
    const auto& names = ZRKVrexProcessorNodeNames::get();
    struct Case { const char* name; int note; int velocity; bool lockC; int expected; };
    // Note 69 gives a delay of 1/440 s, about 2.27 ms. A note-on with velocity 0 counts as a
    // note-off in MIDI, so the tuning stays at note 60, about 3.82 ms. With only C allowed, 69
    // goes up three semitones to 72 and not down nine to 60, which gives about 1.91 ms.
    const Case cases[] {
        { "note 69", 69, 100, false, 69 },
        { "velocity 0 ignored", 69, 0, false, 60 },
        { "snapped to C", 69, 100, true, 72 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        NodeFixture fixture;
        fixture.setState (names.delayBypassed, 0.0);
        fixture.setState (juce::Identifier ("NOTE_0"), c.lockC);
        // The allowed notes come from the state, so the node has to read it again after NOTE_0 was
        // set.
        fixture.node().readNodeState (true);
        fixture.parameter (14 + ZRKVrexProcessorNode::delayTimeRow).setCurrentMappingSkipModel (0);
        fixture.setRow (ZRKVrexProcessorNode::delayTimeRow, 0.0f);
        fixture.prepareNode (512, true);

        juce::AudioBuffer<float> buffer (fixture.node().getTotalNumInputChannels(), 256);
        buffer.clear();
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::noteOn (1, c.note, static_cast<juce::uint8> (c.velocity)), 3);
        fixture.node().processBlock (buffer, midi);

        EXPECT_EQ (fixture.node().getTunedDelayNote(), c.expected);
        // The target is checked because the smoothed value itself may still be on its way after a
        // single block of 256 samples.
        EXPECT_NEAR (fixture.node().delay.smoothedValues[ZRKDelay::timeValue].getTargetValue(),
                     1.0 / (440.0 * std::pow (2.0, (c.expected - 69) / 12.0)), 1e-7);
    }
}

TEST (ZRKVrexProcessorNode, BypassedDelayKeepsItsStateAndSettings)
{
    const auto& names = ZRKVrexProcessorNodeNames::get();
    NodeFixture fixture;
    fixture.setState (names.delayBypassed, 0.0);
    fixture.prepareNode (512, true);
    const auto input = sine (200.0, 0.3f, 4096);
    fixture.run (input, input, 512);

    auto& delay = fixture.node().delay;
    // These are copies, while delay refers to the live object, so the checks below compare the
    // values before and after the bypassed run.
    const auto writePosition = delay.getWritePosition();
    const auto lastLeft = delay.outputLeft;
    const auto time = delay.smoothedValues[ZRKDelay::timeValue].getTargetValue();

    fixture.setState (names.delayBypassed, 2.0);
    // The new time must not reach the delay while it is bypassed, which is why the old target is
    // expected at the end.
    fixture.setRow (ZRKVrexProcessorNode::delayTimeRow, 0.7f * time);
    fixture.run (input, input, 512);

    EXPECT_EQ (delay.getWritePosition(), writePosition);
    EXPECT_EQ (delay.outputLeft, lastLeft);
    EXPECT_EQ (delay.smoothedValues[ZRKDelay::timeValue].getTargetValue(), time);
}

TEST (ZRKVrexProcessorNode, SilentSamplesLeaveTheChainAfterTheTrim)
{
    // Algorithm 12 (noise) would turn silence into sound if a stage ran on it.
    NodeFixture fixture;
    fixture.setRow (ZRKVrexProcessorNode::stageCountRow, 5.0f);
    fixture.setRow (ZRKVrexProcessorNode::positiveAlgorithmRow, 12.0f);
    fixture.setRow (ZRKVrexProcessorNode::negativeAlgorithmRow, 12.0f);
    fixture.setRow (ZRKVrexProcessorNode::positiveShapeRow, 1.0f);
    fixture.setRow (ZRKVrexProcessorNode::negativeShapeRow, 1.0f);
    fixture.prepareNode (512, false);

    auto input = sine (300.0, 0.3f, 4096);
    // The gap covers both channels, since the same vector is used for left and right.
    std::fill (input.begin() + 1000, input.begin() + 3000, 0.0f);
    const auto [left, right] = fixture.run (input, input, 512);

    // Exact zeros can be expected because oversampling is off; its filters would ring on into the
    // gap.
    for (size_t i = 1000; i < 3000; ++i)
        ASSERT_EQ (left[i], 0.0f) << i;

    // Sound after the gap shows that the zeros came from the silent input and not from a chain
    // that had stopped.
    EXPECT_GT (rms (left, 3000), 0.0);
}

TEST (ZRKVrexProcessorNode, DisplayStagesFollowTheChainWithoutRampsFromBeforeTheFirstBlock)
{
    NodeFixture fixture;
    auto& node = fixture.node();
    fixture.setRow (ZRKVrexProcessorNode::stageCountRow, 2.0f);
    fixture.setRow (ZRKVrexProcessorNode::positiveAlgorithmRow, 7.0f);
    fixture.setRow (ZRKVrexProcessorNode::positiveShapeRow, 0.4f);
    fixture.setRow (ZRKVrexProcessorNode::stereoModeRow, 2.0f);

    // Before the node is prepared or has run, the rows' own values stand in for a block's.
    ASSERT_TRUE (node.updateDisplayStages());
    EXPECT_EQ (node.getDisplayStageCount(), 3);
    const std::array<float, 4> inputs { -0.8f, -0.1f, 0.3f, 0.9f };
    // The results from before the first block are kept, to be compared with the running chain once
    // it has settled.
    auto early = inputs;

    for (auto& x : early)
        node.displayStages[0].processSample (x);

    fixture.prepareNode (512, false);
    // Four blocks let the chain's ramps end, as its stages glide to the row values that a display
    // stage takes at once.
    const std::vector<float> block (2048, 0.2f);
    fixture.run (block, block, 512);

    ASSERT_TRUE (node.updateDisplayStages());
    EXPECT_EQ (node.getDisplayStageCount(), 3);

    // A display stage gives the settled law at once: the same as a chain stage after its ramps.
    for (size_t i = 0; i < inputs.size(); ++i)
    {
        SCOPED_TRACE (inputs[i]);
        auto fromDisplay = inputs[i], fromChain = inputs[i];
        node.displayStages[0].processSample (fromDisplay);
        node.stages[0].processSample (fromChain);
        EXPECT_FLOAT_EQ (fromDisplay, fromChain);
        // This ties the early display to the chain: what was drawn before any audio ran must
        // already have been the final curve.
        EXPECT_FLOAT_EQ (early[i], fromChain);
        EXPECT_EQ (node.displayStages[0].stereoMode, ZRKVrexProcessor::stereo);
    }
}

TEST (ZRKVrexProcessorNode, BlocksAllocateNothing)
{
    // Every path at once: gate, six stages, the delay tuned to a played note and snapped, its
    // distorted feedback, and the bands with the refilter.
    const auto& names = ZRKVrexProcessorNodeNames::get();
    NodeFixture fixture;
    fixture.setRow (ZRKVrexProcessorNode::stageCountRow, 5.0f);
    fixture.setRow (ZRKVrexProcessorNode::positiveAlgorithmRow, 19.0f);
    fixture.setRow (ZRKVrexProcessorNode::distortFeedbackRow, 1.0f);
    fixture.setRow (ZRKVrexProcessorNode::delayFeedbackRow, 0.9f);
    fixture.setRow (ZRKVrexProcessorNode::shapeLinkRow, 1.0f);
    fixture.parameter (14 + ZRKVrexProcessorNode::delayTimeRow).setCurrentMappingSkipModel (0);
    fixture.setState (names.delayBypassed, 0.0);
    fixture.setState (names.multibandActive, true);
    fixture.setState (names.multibandRefilter, true);
    fixture.setState (juce::Identifier ("NOTE_2"), true);
    fixture.node().readNodeState (true);
    fixture.prepareNode (512, true);

    juce::AudioBuffer<float> buffer (fixture.node().getTotalNumInputChannels(), 512);
    juce::MidiBuffer midi;
    midi.ensureSize (64);

    for (int block = 0; block < 8; ++block)
    {
        for (int i = 0; i < 512; ++i)
            buffer.setSample (0, i, 0.3f * std::sin (0.05f * static_cast<float> (block * 512 + i)));

        // The input is written again for each block, since processBlock leaves its output in the
        // buffer.
        buffer.copyFrom (1, 0, buffer, 0, 0, 512);
        midi.clear();
        // The note changes with each block, from 40 to 47, so the delay is tuned anew each time
        // and not just once.
        midi.addEvent (juce::MidiMessage::noteOn (1, 40 + block, static_cast<juce::uint8> (100)), block);

        // Counting starts after the buffer and the MIDI event are ready, and begins again for each
        // block. The first block after preparing must therefore be as free of allocations as the
        // later ones.
        const vrex::test::AllocationCounter allocations;
        fixture.node().processBlock (buffer, midi);
        EXPECT_EQ (allocations.getCount(), 0) << block;
    }
}

TEST (ZRKVrexProcessorNode, ANonFiniteSampleDoesNotStayInTheBandFiltersOrTheDelay)
{
    const auto& names = ZRKVrexProcessorNodeNames::get();

    for (const auto bad : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() })
    {
        SCOPED_TRACE (bad);
        NodeFixture fixture;
        // Full feedback is the hardest case: a bad value that got into the delay line would keep
        // coming round and never die away.
        fixture.setRow (ZRKVrexProcessorNode::delayFeedbackRow, 1.0f);
        fixture.setState (names.delayBypassed, 0.0);
        fixture.setState (names.multibandActive, true);
        fixture.setState (names.multibandRefilter, true);
        fixture.prepareNode (512, true);

        auto input = sine (200.0, 0.3f, 512);
        input[100] = bad;
        fixture.run (input, input, 512);

        // The oversampler's filters are finite in length: after them, everything is finite again.
        const auto later = sine (200.0, 0.3f, 8192);
        // The same fixture continues, so whatever the bad sample left in the filters and the delay
        // is still there when the good signal starts.
        const auto [left, right] = fixture.run (later, later, 512);

        for (size_t i = 1024; i < left.size(); ++i)
            ASSERT_TRUE (std::isfinite (left[i]) && std::isfinite (right[i])) << i;

        // Silence is finite too, so the level check makes sure that the node still passes sound
        // after the bad sample.
        EXPECT_GT (rms (left, 4096), 0.01);
    }
}

TEST (ZRKVrexProcessorNode, SamplesLeaveTheChainAtTheStageWhereTheyFallSilentInAnyBlockSize)
{
    // A bit-depth law at full reduction (positive side) rounds small samples to exact zeros, which
    // then leave the chain at the next stage: a chunk holds samples that ran different numbers of
    // stages, and runs of one sample at its edges. The negative side's sample-rate law would turn
    // a silent sample into its held value if a stage ran on it. Blocks of one sample take each
    // sample alone through the chain.
    const int numSamples = 3000;
    std::vector<float> inputLeft (static_cast<size_t> (numSamples)), inputRight (inputLeft.size());

    for (size_t i = 0; i < inputLeft.size(); ++i)
    {
        const auto t = static_cast<double> (i) / testRate;
        inputLeft[i] = 0.5f * static_cast<float> (std::sin (juce::MathConstants<double>::twoPi * 180.0 * t));
        // Every seventh right sample is zero while the left one usually is not, so the chain also
        // meets frames that are silent on one side only.
        inputRight[i] = (i % 7 == 0) ? 0.0f : 0.4f * static_cast<float> (std::sin (juce::MathConstants<double>::twoPi * 410.0 * t));
    }

    // The zeros sit at the start, on both sides of index 256, and at the last sample of 512-sample
    // blocks. 600, 601 and 603 leave sample 602 standing alone on the left, as a run of one.
    for (const auto i : { 0, 255, 256, 511, 600, 601, 603, 1023 })
        inputLeft[static_cast<size_t> (i)] = inputRight[static_cast<size_t> (i)] = 0.0f;

    std::fill (inputLeft.begin() + 1500, inputLeft.begin() + 1700, 0.0f);
    std::fill (inputRight.begin() + 1500, inputRight.begin() + 1700, 0.0f);

    // These rows give three and four stages, so both an odd and an even chain length are covered.
    for (const auto stageCountRow : { 2.0f, 3.0f })
    {
        SCOPED_TRACE (stageCountRow);
        std::vector<std::vector<float>> outputs;

        for (const auto blockSize : { 1, 512, 300 })
        {
            NodeFixture fixture;
            fixture.setRow (ZRKVrexProcessorNode::stageCountRow, stageCountRow);
            fixture.setRow (ZRKVrexProcessorNode::positiveAlgorithmRow, 18.0f);
            fixture.setRow (ZRKVrexProcessorNode::negativeAlgorithmRow, 24.0f);
            fixture.setRow (ZRKVrexProcessorNode::positiveShapeRow, 1.0f);
            fixture.setRow (ZRKVrexProcessorNode::negativeShapeRow, 1.0f);
            fixture.prepareNode (512, false);

            auto [left, right] = fixture.run (inputLeft, inputRight, blockSize);
            left.insert (left.end(), right.begin(), right.end());
            outputs.push_back (std::move (left));
        }

        // The inputs hold 815 exact zeros: 400 in the long gap, 16 at the listed positions and 399
        // more among the right channel's seventh samples. A count above 816 shows that the chain
        // made silent samples of its own, without which the test would not reach the case it is
        // for.
        ASSERT_GT (std::count (outputs[0].begin(), outputs[0].end(), 0.0f), 2 * 400 + 16);

        for (size_t k = 1; k < outputs.size(); ++k)
            for (size_t i = 0; i < outputs[0].size(); ++i)
                ASSERT_EQ (outputs[k][i], outputs[0][i]) << "block size run " << k << ", sample " << i;
    }
}
