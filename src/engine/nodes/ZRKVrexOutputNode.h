#pragma once

#include <array>
#include <atomic>
#include <memory>

#include "core/ZRKAtomicCachedValue.h"
#include "dsp/ZRKVectorClones.h"
#include "engine/analysis/ZRKFrequencyAnalyzer.h"
#include "engine/analysis/ZRKOscilloscope.h"
#include "engine/dynamics/ZRKDryWet.h"
#include "engine/dynamics/ZRKDynamicsProcessor.h"
#include "engine/dynamics/ZRKGain.h"
#include "filters/ZRKDCFilter.h"
#include "graph/ZRKProcessorNodeBase.h"

/**
    The output node (node 12): output gain, DC filter and an optional limiter with saturation on
    the wet signal, then the mix with the dry copy from the input node. It keeps a display copy of
    the wet signal for the oscilloscope, feeds the final output to the spectrum analyser and
    meters the output level.
*/
class ZRKVrexOutputNode : public ZRKProcessorNodeBase
{
public:
    explicit ZRKVrexOutputNode (ZRKProcessorInterface* processorInterface);
    ~ZRKVrexOutputNode() override;

    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    using ZRKProcessorNodeBase::processBlock;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;


    /** Normalises DCFilterActive (true when absent), then restores the rows' mappings. */
    void readNodeState (bool restoringHostState) override;
    void resetProcessingState() override;
    void readRows (const ZRKRowReader& read) override;

    /** Turns the DC filter on and binds the switch to its property. */
    void initialiseNodeState() override;

    /** The limiting choices of the LimitingOption row. */
    enum LimitingOption { noLimiting = 0, peakLimiting = 1, softCompression = 2 };

    /** The saturators' drive, +0.5 dB: their output ceiling is its inverse, -0.5 dBFS. */
    static constexpr float saturationDrive = 1.0592537f;

    /** The limiter settings of the two limiting options. */
    struct LimiterPreset { float attackSeconds, releaseSeconds, thresholdDb, kneeHalfWidthDb, ratio; };
    static constexpr LimiterPreset peakLimiterPreset { 0.1f, 0.025f, -0.5f, 6.0f, 10000000.0f };
    static constexpr LimiterPreset softCompressorPreset { 0.2f, 0.025f, 11.5f, 12.0f, 4.0f };

    /**
        The rational soft clipper: t (t² + 27) / (9 t² + 27), ±1 beyond ±3. The law never exceeds
        ±1, but its rounding just below ±3 can by one step, so the result is held to ±1.
    */
    static float softClip (float t) noexcept
    {
        // Written as selects, so that loops over blocks vectorise; the curve is computed either way.
        const auto t2 = t * t;
        const auto curve = juce::jlimit (-1.0f, 1.0f, t * (t2 + 27.0f) / (9.0f * t2 + 27.0f));
        const auto limited = t < -3.0f ? -1.0f : curve;
        return t > 3.0f ? 1.0f : limited;
    }

    ZRKDryWet outputMixer;
    ZRKGain outputGain;

    /** The final output level of the last block in dB, for the output meter (any thread). */
    std::atomic<float> outputLevelDb { -60.0f };

    ZRKDCFilter dcFilter;
    ZRKDynamicsProcessor limiter;

    /** The gained wet signal before the DC filter, limited and mixed like the output, for the oscilloscope. */
    juce::AudioBuffer<float> displayBuffer;
    ZRKOscilloscope oscilloscope;
    ZRKDryWet displayMixer;
    std::unique_ptr<ZRKFrequencyAnalyzer> analyser;

    /** The row values of the present block. */
    float wetDry = 0.0f, outputGainDb = 0.0f, limitingOption = 0.0f;

    /** DCFilterActive as the audio thread reads it. */
    ZRKAtomicCachedValue<bool> dcFilterSwitch;

private:
    void _limit (int option, float* left, float* right, int numSamples) noexcept;

    /** The saturators of one limited chunk: the output's, and the display's of its copy scaled by the limiter's gains. */
    ZRK_VECTOR_CLONES
    static void _saturate (int option, float* __restrict left, float* __restrict right, float* __restrict displayLeft, float* __restrict displayRight,
                           const float* gainLeft, const float* gainRight, int numSamples) noexcept;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKVrexOutputNode)
};
