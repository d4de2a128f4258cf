/*
 * Runs ZRKMorphingLFONode block by block in a fixture with a play head, session settings and
 * parameter rows, then checks the rate and phase of its inner LFO and the samples it yields.
 * Expected phases share one formula: a block moves the phase by rate × block size / sample rate,
 * counted from zero, from the host position or from where the previous block ended. Parameter and
 * host changes are checked after a further block has run. getLfo gives access to the live object,
 * so a value needed for comparison must be copied before the next block.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "modulation/ZRKMorphingLFONode.h"
#include "support/ModulatorNodeFixtures.h"

namespace
{
    using MorphingLFONodeServices = vrex::test::ModulatorNodeServices<ZRKMorphingLFONode>;
    using Row = ZRKMorphingLFONode::Row;

    // Sine scaled to 0..1: 0.5 at phase 0, 1 at 0.25 and 0 at 0.75.
    double referenceSine (double p) { return 0.5 * std::sin (juce::MathConstants<double>::twoPi * p) + 0.5; }

    /** Rate in Hz (mapping 0) and a retrigger setting. */
    void morphingLFONodeSetHzRate (MorphingLFONodeServices& services, float hz, int retrigger)
    {
        // The mapping is chosen before the value is set, since the same plain number means
        // something else under another mapping.
        services.row (Row::rateRow).setCurrentMappingSkipModel (0);
        services.row (Row::rateRow).setPlainValueNotifyingHost (hz);
        services.row (Row::midiTriggerRow).setPlainValueNotifyingHost (static_cast<float> (retrigger));
    }

    juce::MidiBuffer noteOns (std::initializer_list<juce::uint8> velocities)
    {
        juce::MidiBuffer midi;
        // Notes go to samples 10, 11 and so on, so they stay in order and none falls on the
        // block's first sample.
        int position = 10;

        for (const auto velocity : velocities)
            midi.addEvent (juce::MidiMessage::noteOn (1, 60, velocity), position++);

        return midi;
    }
}

TEST (ZRKMorphingLFONode, SyncIndexNineAtOneHundredTwentyBpmRunsAtHalfAHertz)
{
    // No parameter is set here, so the test relies on the rate, sync and shape settings the node
    // starts with in the fixture.
    MorphingLFONodeServices services;
    services.prepare (44100.0, 512);

    const auto first = services.runBlock (512);
    // At 120 BPM a beat lasts 0.5 s, so 0.5 Hz is a cycle of four beats, or 2 s.
    EXPECT_NEAR (services.node->getLfo().rate, 0.5, 1e-9);

    for (int block = 2; block <= 3; ++block)
        services.runBlock (512);

    // Counted from phase 0, three blocks make 3 × 0.5 × 512 / 44100, about 0.0174 of a cycle.
    const auto expectedPhase = 3 * 0.5 * 512 / 44100.0;
    EXPECT_NEAR (services.node->getLfo().phase, expectedPhase, 1e-9);

    // The default shape is the sine, one constant value per block taken at the block's end.
    const auto firstPhase = 0.5 * 512 / 44100.0;
    for (const auto sample : first)
        EXPECT_NEAR (sample, referenceSine (firstPhase), 2e-6);
}

TEST (ZRKMorphingLFONode, TempoScalarAndHostTempoSetTheSyncedRate)
{
    MorphingLFONodeServices services;
    services.playHead.bpm = 90.0;
    // Doubles the host's 90 BPM to an effective 180.
    services.session.getTree().setProperty (ZRKSessionState::tempoScalarId, 2.0f, nullptr);
    services.prepare (48000.0, 256);
    services.runBlock (256);

    // Four beats at 180 BPM last 4/3 s.
    EXPECT_NEAR (services.node->getLfo().rate, 0.75, 1e-6);
}

TEST (ZRKMorphingLFONode, FreeRunningPhaseLocksToTheHostPosition)
{
    // The expected phase is the fraction of seconds × hz: 72000 / 48000 × 1 = 1.5 gives 0.5, and 5
    // s × 0.25 Hz = 1.25 gives 0.25. Position 88200 is exactly two cycles and must give 0.
    struct Case { double sampleRate; float hz; juce::int64 position; double expectedPhase; };
    const Case cases[] {
        { 48000.0, 1.0f, 72000, 0.5 },
        { 44100.0, 1.0f, 22050, 0.5 },
        { 44100.0, 1.0f, 88200, 0.0 },
        { 44100.0, 0.25f, 44100 * 5, 0.25 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.position);
        MorphingLFONodeServices services;
        morphingLFONodeSetHzRate (services, c.hz, ZRKMorphingLFONode::freeRunning);
        services.playHead.samplePosition = c.position;
        services.prepare (c.sampleRate, 64);

        // A refresh (pending after construction) snaps the phase; the block then moves it on.
        services.runBlock (64);
        // Uses the LFO's actual rate, because the parameter may miss hz by up to a thousandth and
        // that must not count as a phase error.
        const auto step = services.node->getLfo().rate * 64 / c.sampleRate;
        EXPECT_NEAR (services.node->getLfo().rate, c.hz, 1e-3 * c.hz);
        // The rate is a float, so a position of seconds matches the phase to float precision.
        EXPECT_NEAR (services.node->getLfo().phase, c.expectedPhase + step, 1e-6);
        // The published value belongs to the snapped phase, before the block's step. At phase 0.5
        // a step of 64 / 48000 would shift the sine by about 0.004, far beyond the tolerance.
        EXPECT_NEAR (services.node->publishedOutput.load(), referenceSine (c.expectedPhase), 2e-6);

        // A reset resynchronises to the position at the next block.
        services.playHead.samplePosition = 0;
        services.node->reset();
        services.runBlock (64);
        // Position 0 gives phase 0 whatever the rounding of the rate, hence a tighter tolerance
        // than above.
        EXPECT_NEAR (services.node->getLfo().phase, step, 1e-9);
    }
}

TEST (ZRKMorphingLFONode, NoteOnsRestartTheCycleOnlyWhenRetriggering)
{
    // levelAdvances counts how often the random levels must move. Two notes in one block move them
    // twice, though the phase looks like one restart. In MIDI a note-on with velocity 0 means
    // note-off, so it must not restart anything.
    struct Case { const char* name; int retrigger; std::initializer_list<juce::uint8> velocities; bool restarts; int levelAdvances; };
    const Case cases[] {
        { "loop, one note", ZRKMorphingLFONode::retriggerLoop, { 100 }, true, 1 },
        { "loop, two notes in a block", ZRKMorphingLFONode::retriggerLoop, { 100, 90 }, true, 2 },
        { "one-shot", ZRKMorphingLFONode::retriggerOneShot, { 100 }, true, 1 },
        { "velocity 0", ZRKMorphingLFONode::retriggerLoop, { 0 }, false, 0 },
        { "free-running", ZRKMorphingLFONode::freeRunning, { 100 }, false, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        MorphingLFONodeServices services;
        morphingLFONodeSetHzRate (services, 2.0f, c.retrigger);
        auto& lfo = services.node->getLfo();
        // Seeded before prepare, which draws the starting levels; the twin below repeats this
        // order to draw the same numbers.
        lfo.random.setSeed (77);
        services.prepare (44100.0, 512);
        // Two blocks carry a looping phase to about 0.046, so a restart and a plain advance give
        // different results, and no wrap moves the levels as well.
        services.runBlock (512);
        services.runBlock (512);

        const auto phaseBefore = lfo.phase;
        services.runBlock (512, noteOns (c.velocities));

        const auto step = lfo.rate * 512 / 44100.0;
        // After a restart the phase is a whole block's step although the note sits at sample 10:
        // its offset within the block is not subtracted.
        EXPECT_NEAR (lfo.phase, c.restarts ? step : phaseBefore + step, 1e-9);

        // The levels moved once per restart: a twin with the same seed, advanced as often, holds the same.
        ZRKMorphingLFO twin;
        twin.random.setSeed (77);
        twin.prepare (44100.0f, 512.0f);

        for (int advance = 0; advance < c.levelAdvances; ++advance)
            twin.advanceRandomLevels();

        for (int queue = 0; queue < 4; ++queue)
            EXPECT_EQ (lfo.getRandomLevel (queue), twin.getRandomLevel (queue)) << queue;
    }
}

TEST (ZRKMorphingLFONode, OneShotHoldsUntilTheNextNoteOn)
{
    MorphingLFONodeServices services;
    morphingLFONodeSetHzRate (services, 10.0f, ZRKMorphingLFONode::retriggerOneShot);
    services.prepare (44100.0, 512);
    services.runBlock (512, noteOns ({ 100 }));

    // A tenth of a second is one cycle; run well past it.
    for (int block = 0; block < 20; ++block)
        services.runBlock (512);

    // 0.5 is the value of the sine at the end of its cycle.
    for (const auto sample : services.runBlock (512))
        EXPECT_FLOAT_EQ (sample, 0.5f);

    // Held at exactly 1 and not wrapped to 0; the next note must bring it down to a single block's
    // step.
    EXPECT_EQ (services.node->getLfo().phase, 1.0);

    services.runBlock (512, noteOns ({ 100 }));
    EXPECT_NEAR (services.node->getLfo().phase, services.node->getLfo().rate * 512 / 44100.0, 1e-9);
}

TEST (ZRKMorphingLFONode, ShapeParameterChoosesMorphOrSingleShape)
{
    MorphingLFONodeServices services;
    morphingLFONodeSetHzRate (services, 1.0f, ZRKMorphingLFONode::retriggerLoop);
    // Under the mapping the row starts with, the value is a shape index, and 3 picks the square.
    services.row (Row::typeRow).setPlainValueNotifyingHost (3.0f);
    services.prepare (44100.0, 441);
    services.runBlock (441);

    auto& lfo = services.node->getLfo();
    EXPECT_TRUE (lfo.singleShape);
    EXPECT_EQ (lfo.shapeIndex, ZRKMorphingLFO::square);
    // At 1 Hz a block of 441 samples is 0.01 of a cycle, so the second block still lies in the
    // square's high half.
    EXPECT_EQ (services.runBlock (441).front(), 1.0f);

    // Mapping 0 turns the same row into the morph position, where 0.5 is a point between shapes
    // and no longer an index.
    services.row (Row::typeRow).setCurrentMappingSkipModel (0);
    services.row (Row::typeRow).setPlainValueNotifyingHost (0.5f);
    services.runBlock (441);
    EXPECT_FALSE (lfo.singleShape);
    EXPECT_FLOAT_EQ (lfo.morph, 0.5f);
}
