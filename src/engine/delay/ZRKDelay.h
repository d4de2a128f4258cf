#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include "dsp/ZRKDSPBase.h"
#include "dsp/ZRKSmoothedValue.h"
#include "filters/ZRKMultiFilter.h"

class ZRKVrexProcessor;

/**
    The distortion node's stereo feedback delay: a line of up to 24 seconds per channel with a
    smoothed time, feedback and stereo spread, a lowpass and a highpass, a stereo and a ping-pong
    routing, a soft saturation on what is fed back and, optionally, a distortion stage inside the
    loop. With a note lock the filters leave the loop for the wet output, so they do not detune
    the pitch the loop resonates at.

    Owners set the block's values once per block (setRampSeconds, setMixTarget, setTargets,
    setFilters, mode), then run processBlock; it allocates nothing. Read positions are worked out
    in double precision.
*/
class ZRKDelay : public ZRKDSPBase<3>
{
public:
    /** Indices of the smoothed values. */
    enum ValueIndex
    {
        timeValue = 0,
        feedbackValue = 1,
        spreadValue = 2
    };

    /** Routing of the loop. */
    enum Mode
    {
        stereoMode = 0,
        pingPongMode = 1
    };

    /** The longest delay time in seconds; the line holds this much. */
    static constexpr float maxSeconds = 24.0f;

    /** The ramp length of the dry/wet mix. */
    static constexpr double mixRampSeconds = 0.01;

    ZRKDelay() = default;

    /** Sizes the line (allocates), clears it and the filters; the three values rest at 1. */
    void prepare (float newSampleRate, float newBlockSize) override;

    /** Zeroes the line and the filters' state; the write position, values and last outputs stay. */
    void clear() noexcept;

    /**
        The time and spread ramp length of a value type of the delay time: 0.01 s for the note
        types (0, 1), 0.05 s for Hz (2), 0.1 s for seconds and tempo-synchronised rates.
    */
    static float rampSecondsForValueType (int valueTypeIndex) noexcept;

    /**
        Gives time and spread a ramp of floor (rate x seconds) samples, ending their ramps at the
        targets, when the length differs from the last one or the line was prepared since.
    */
    void setRampSeconds (float seconds) noexcept;

    /** The dry/wet amount; a changed target ramps over 10 ms. */
    void setMixTarget (float mix) noexcept;

    /** Feedback gain (-1.25 ... 1.25), spread (-1 ... 1) and time in seconds, clamped to 0 ... 24. */
    void setTargets (float feedbackGain, float spreadAmount, float seconds) noexcept;

    /** Lowpass and highpass frequencies in Hz, Butterworth. */
    void setFilters (float lowpassHz, float highpassHz) noexcept;

    /**
        The loop's distortion: the stage run on the fed-back samples (null or off: none), and the
        factor that scales them before it.
    */
    void setFeedbackDistortion (ZRKVrexProcessor* stage, float driveScale) noexcept;

    /** The longest tail reported: a feedback that does not fall reports this. */
    static constexpr double maxTailSeconds = 60.0;

    /**
        How long the line rings after its input stops until its echoes are 60 dB down: the first
        echo after the longer tap's period, then one period per fall by the feedback gain (and
        one more period for the ping-pong's right line); at most maxTailSeconds.
    */
    static double tailSecondsFor (float seconds, float spreadAmount, float feedbackGain, bool pingPong) noexcept;

    /** tailSecondsFor the targets last set and the present mode. */
    double getTailSeconds() const noexcept;

    /** Runs the line over numSamples stereo samples in place, ending with the dry/wet mix. */
    void processBlock (float* left, float* right, int numSamples) noexcept;

    /** The saturation of the fed-back signal: x (x^2 + 27) / (9 x^2 + 27), limited to +-1 beyond +-3. */
    static float saturate (float x) noexcept
    {
        // Written as selects, so that loops over blocks vectorise; the curve is computed either way.
        constexpr float limit = 3.0f;
        const auto squared = x * x;
        const auto curve = x * (squared + 27.0f) / (9.0f * squared + 27.0f);
        const auto limited = x < -limit ? -1.0f : curve;
        return x > limit ? 1.0f : limited;
    }

    int getLength() const noexcept { return length; }
    int getWritePosition() const noexcept { return writePosition; }
    float getMixValue() const noexcept { return delayMix.getCurrentValue(); }
    float getRampSeconds() const noexcept { return rampSeconds; }

    /** 0 stereo, 1 ping-pong. */
    int mode = stereoMode;

    /** Tunes the loop to a note: the filters move from the loop onto the wet output. */
    bool noteLockActive = false;

    /** The last values read from the line: what the next sample feeds back. */
    float outputLeft = 0.0f;
    float outputRight = 0.0f;

    ZRKSingleStageFilter lowpass;
    ZRKSingleStageFilter highpass;

    /** Samples whose smoothed values and read positions are worked out together. */
    static constexpr int chunkSize = 64;

private:
    /** The per-sample values of one chunk, in the order the smoothers produced them. */
    struct ChunkValues
    {
        float mix[chunkSize], gain[chunkSize];
        double positionLeft[chunkSize], positionRight[chunkSize];

        /** How far behind the write position the nearer read tap lies, in samples (0 ... length). */
        double distance[chunkSize];
    };

    void _processChunk (float* left, float* right, int numSamples) noexcept;
    void _computeChunkValues (ChunkValues& values, int numSamples) noexcept;

    /** Wraps the taps that computeTapPositions left beyond two line lengths, and their distances. */
    void _wrapStrayTaps (ChunkValues& values, int numSamples) const noexcept;
    void _processRun (const ChunkValues& values, int first, float* left, float* right, int numSamples) noexcept;
    static double _wrap (double position, double lineLength) noexcept;
    void _clearLoopState() noexcept;

    juce::AudioBuffer<float> buffer;
    int writePosition = 0;
    int length = 0;

    float rampSeconds = 0.1f;
    bool rampPending = true;

    ZRKSmoothedValue<juce::ValueSmoothingTypes::Linear> delayMix { 0.0f };

    ZRKVrexProcessor* feedbackStage = nullptr;
    float feedbackDriveScale = 1.0f;

    /** Set when a non-finite sample reached the loop in this block. */
    bool loopFaulted = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKDelay)
};
