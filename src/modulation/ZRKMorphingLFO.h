#pragma once

#include <array>

#include <juce_core/juce_core.h>

#include "dsp/ZRKDSPBase.h"

/**
    The LFO modulator's oscillator: a unipolar (0..1) wave that morphs through sine, triangle,
    ramp and square, or plays one of them, with a randomize amount that bends each cycle toward
    random levels. Evaluated once per block by its owner; allocates nothing after construction.
*/
class ZRKMorphingLFO : public ZRKDSPBase<0>
{
public:
    static constexpr int sineTableSize = 2048;
    static constexpr int numShapes = 4;
    enum Shape { sine = 0, triangle = 1, ramp = 2, square = 3 };
    enum Mode { loop = 0, oneShot = 1 };

    /** The largest phase a loop keeps: the double just below 1. */
    static constexpr double maxLoopPhase = 0.9999999999999998;

    ZRKMorphingLFO();
    ~ZRKMorphingLFO() override = default;

    /** Stores the rate and block size and refills the random levels; the phase keeps its value. */
    void prepare (float newSampleRate, float newBlockSize) override;

    /** Advances the phase by numSamples samples and returns the wave there; 0 evaluates in place. */
    float getNextValue (double numSamples) noexcept;

    /** One shape (0 sine, 1 triangle, 2 ramp, 3 square; 0 for others) at a phase, as the display draws it. */
    float getShapeValue (float phase, int shape, float randomizeAmount) const noexcept;
    float getSineValue (float phase, float randomizeAmount) const noexcept;
    float getTriangleValue (float phase, float randomizeAmount) const noexcept;

    /** Everything the wave at a moment depends on: settings, phase and random levels. */
    struct ShapeState
    {
        double phase = 0.0;
        double rate = 1.0;
        float morph = 0.0f;
        float randomize = 0.0f;
        int shapeIndex = 0;
        int mode = loop;
        bool singleShape = false;
        std::array<std::array<float, 3>, 4> randomQueues {};
    };

    ShapeState getShapeState() const noexcept;
    void setShapeState (const ShapeState& state) noexcept;

    /**
        Takes over another oscillator's settings, phase and random levels, so that this one gives
        the values that one gives at the same moment (a display's copy of the audio thread's LFO).
    */
    void copyShapeStateFrom (const ZRKMorphingLFO& other) noexcept;

    /** Moves the random levels on by one cycle: this cycle's levels become the previous ones. */
    void advanceRandomLevels() noexcept;

    /** The rational approximation of sin over [-pi, pi] that the randomized shapes use. */
    static float sinB (float angle) noexcept;

    /** The shared table of 0.5 sin + 0.5 over one cycle. */
    static const std::array<float, sineTableSize>& getSineTable();

    /** The middle (current) level of a random queue: 0 this cycle's A, 1 B, 2 previous A, 3 previous B. */
    float getRandomLevel (int queue) const noexcept { return randomQueues[static_cast<size_t> (queue)][1]; }

    double phase = 0.0;
    double rate = 1.0;
    float morph = 0.0f;
    float randomize = 0.0f;
    bool singleShape = false;
    int shapeIndex = 0;
    int mode = loop;
    juce::Random random;

private:
    float _wrapPhase (float x) const noexcept;
    float _rampValue (float p, float r) const noexcept;
    float _squareValue (float p, float r) const noexcept;
    static void _push (std::array<float, 3>& queue, float value) noexcept;

    /** Four queues of three levels each; the newest is last. */
    std::array<std::array<float, 3>, 4> randomQueues {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKMorphingLFO)
};
