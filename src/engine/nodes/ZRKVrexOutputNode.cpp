/*
 * Finishes the wet signal, blends it with the dry one and feeds the displays and the meter.
 * processBlock works in place on the wet pair: gain, optional DC filter, limiter and saturator,
 * then the mix, whose result replaces the dry pair in channels 0-1. A second copy, taken straight
 * after the gain, goes through the same stages except the DC filter and ends in the oscilloscope.
 * The limiter runs on the wet pair alone, and its per-sample gains are reused on that copy.
 * prepareToPlay has to come first, as it sizes the display buffer and sets the rates.
 */
#include "engine/nodes/ZRKVrexOutputNode.h"

#include "dsp/ZRKShaperMath.h"
#include "engine/dynamics/ZRKBlockLevel.h"
#include "engine/nodes/ZRKNodeBuses.h"
#include "graph/ZRKNodeType.h"
#include "tables/ZRKVrexNodeId.h"
#include "tables/ZRKVrexOutputNodeNames.h"

namespace
{
    enum OutputRow { wetDryRow = 0, outputGainRow, limitingRow };

    /** The DC filter's high-pass cutoff. */
    constexpr float dcCutoffHz = 5.0f;

    /** The tangent's argument is held inside ±π/2 so that it never wraps. */
    constexpr float tangentGuard = 1.5707964f;

    /** The coefficients of the display's polynomial in place of the tangent: u (1 + u² (a + b u²)). */
    constexpr float tangentPolyA = 0.31755f, tangentPolyB = 0.2033f;

    /** Samples whose limiter gains are kept before the saturators run over them. */
    constexpr int limiterChunkSize = 64;

    void setLimiter (ZRKDynamicsProcessor& limiter, const ZRKVrexOutputNode::LimiterPreset& preset) noexcept
    {
        // The preset declares the knee before the ratio, but the call takes the ratio first, so
        // the fields are passed by name.
        limiter.setParameters (preset.attackSeconds, preset.releaseSeconds, preset.thresholdDb, preset.ratio, preset.kneeHalfWidthDb);
    }
}

ZRKVrexOutputNode::ZRKVrexOutputNode (ZRKProcessorInterface* processorInterface)
    : ZRKProcessorNodeBase (ZRKVrexNodeId::output, ZRKNodeType::output, makeNodeBuses<BusesProperties> (ZRKVrexNodeId::output), processorInterface),
      analyser (std::make_unique<ZRKFrequencyAnalyzer> (processorInterface))
{
    // Each prepared stream starts at the first block's gain and mix, without a ramp from where prepare leaves them.
    outputGain.startsAtFirstTargets = true;
    outputMixer.startsAtFirstTargets = true;
    displayMixer.startsAtFirstTargets = true;

    initialiseNodeState();
}

ZRKVrexOutputNode::~ZRKVrexOutputNode() = default;

void ZRKVrexOutputNode::initialiseNodeState()
{
    const auto& key = ZRKVrexOutputNodeNames::get().dcFilterActive;
    getNodeState().setProperty (key, true, nullptr);
    dcFilterSwitch.referTo (getNodeState(), key, ZRKVrexOutputNodeNames::defaultDcFilterActive);
}

void ZRKVrexOutputNode::readNodeState (bool)
{
    const auto& key = ZRKVrexOutputNodeNames::get().dcFilterActive;
    // Reading into a bool and writing it back leaves a real bool in the state, whatever type the
    // loaded property had.
    const bool active = getNodeState().getProperty (key, ZRKVrexOutputNodeNames::defaultDcFilterActive);
    getNodeState().setProperty (key, active, nullptr);
    restoreParameterValueTypes();
}

void ZRKVrexOutputNode::prepareToPlay (double sampleRate, int maximumBlockSize)
{
    ZRKProcessorNodeBase::prepareToPlay (sampleRate, maximumBlockSize);
    const auto rate = static_cast<float> (sampleRate);
    const auto maximumBlock = static_cast<float> (maximumBlockSize);

    // Blocks are copied in here without a size check, so none may be longer than maximumBlockSize.
    displayBuffer.setSize (2, maximumBlockSize);
    displayBuffer.clear();
    outputMixer.prepare (rate, maximumBlock);
    outputGain.prepare (rate, maximumBlock);
    dcFilter.cutoffHz = dcCutoffHz;
    dcFilter.prepare (rate, maximumBlock);

    for (auto* detector : { &limiter.leftDetector, &limiter.rightDetector })
    {
        detector->sampleRate = rate;
        detector->envelope = detector->resetValue;
    }

    limiter.curve = compressorCurve;
    // Unlinked channels get their own gains, which is why _limit keeps a left and a right array.
    limiter.stereoLinked = false;

    oscilloscope.prepare (sampleRate);
    displayMixer.prepare (rate, maximumBlock);
    analyser->prepare (sampleRate);
    resetVoices();
}

void ZRKVrexOutputNode::resetProcessingState()
{
    // The limiter's envelopes are not touched here; prepareToPlay puts them back to their reset
    // value.
    dcFilter.reset();
}

void ZRKVrexOutputNode::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    const juce::ScopedLock lock (getCallbackLock());

    if (! beginBlock (buffer))
        return;

    buffer.setNotClear();

    // The graph's render buffer holds the 28 input channels: dry on 0-1, wet on 2-3.
    jassert (buffer.getNumChannels() >= 4);
    const auto numSamples = buffer.getNumSamples();
    auto* dryLeft = buffer.getWritePointer (0);
    auto* dryRight = buffer.getWritePointer (1);
    auto* wetLeft = buffer.getWritePointer (2);
    auto* wetRight = buffer.getWritePointer (3);

    outputMixer.setSmoothedTarget (0, wetDry);
    displayMixer.setSmoothedTarget (0, wetDry);
    outputGain.setGainDecibels (outputGainDb);
    outputGain.processBlock (wetLeft, wetRight, numSamples);

    if (numSamples > 0)
    {
        // The copy has to be taken now, because the DC filter and the limiter overwrite the wet
        // channels.
        displayBuffer.copyFrom (0, 0, wetLeft, numSamples);
        displayBuffer.copyFrom (1, 0, wetRight, numSamples);
    }

    if (dcFilterSwitch.get())
        dcFilter.processBlock (wetLeft, wetRight, numSamples);

    _limit (juce::roundToInt (limitingOption), wetLeft, wetRight, numSamples);

    if (numSamples > 0)
    {
        // Each mixer blends against its own dry buffer, which must be filled before the output is
        // copied over the dry channels below.
        for (auto* mixer : { &outputMixer, &displayMixer })
        {
            mixer->dryBuffer.copyFrom (0, 0, dryLeft, numSamples);
            mixer->dryBuffer.copyFrom (1, 0, dryRight, numSamples);
        }

        outputMixer.process (wetLeft, wetRight, numSamples);
        displayMixer.process (displayBuffer.getWritePointer (0), displayBuffer.getWritePointer (1), numSamples);
    }

    juce::FloatVectorOperations::copy (dryLeft, wetLeft, numSamples);
    juce::FloatVectorOperations::copy (dryRight, wetRight, numSamples);

    if (numSamples > 0 && oscilloscope.isActive())
    {
        const auto* displayLeft = displayBuffer.getReadPointer (0);
        const auto* displayRight = displayBuffer.getReadPointer (1);

        for (int i = 0; i < numSamples; ++i)
            oscilloscope.pushSample (displayLeft[i], displayRight[i]);
    }

    buffer.setNotClear();

    // From the copy above onwards, dryLeft and dryRight hold the final mix, not the dry signal.
    if (analyser->isRunning())
        analyser->pushBlock (dryLeft, dryRight, numSamples);

    outputLevelDb.exchange (ZRKBlockLevel::decibels (buffer, numSamples));
}

void ZRKVrexOutputNode::_limit (int option, float* left, float* right, int numSamples) noexcept
{
    // With limiting off, the wet signal and the display copy both pass unsaturated, and the
    // limiter's envelopes stand still.
    if (option != peakLimiting && option != softCompression)
        return;

    setLimiter (limiter, option == peakLimiting ? peakLimiterPreset : softCompressorPreset);

    // The limiter keeps each sample's gains over a chunk; the saturators then run
    // over the chunk in loops the compiler can vectorise.
    float gainLeft[limiterChunkSize], gainRight[limiterChunkSize];

    // A block of 150 samples runs as chunks of 64, 64 and 22, so the gain arrays can stay small
    // and on the stack.
    for (int start = 0; start < numSamples; start += limiterChunkSize)
    {
        const auto n = std::min (limiterChunkSize, numSamples - start);
        auto* l = left + start;
        auto* r = right + start;
        limiter.processBlock (l, r, gainLeft, gainRight, n);
        _saturate (option, l, r, displayBuffer.getWritePointer (0, start), displayBuffer.getWritePointer (1, start), gainLeft, gainRight, n);
    }
}

// The four signal pointers must not overlap. Each curve runs on k times the sample and is scaled
// back by 1/k, so quiet samples keep their level while the ceiling drops to about 0.944.
void ZRKVrexOutputNode::_saturate (int option, float* __restrict left, float* __restrict right, float* __restrict displayLeft, float* __restrict displayRight,
                                   const float* gainLeft, const float* gainRight, int numSamples) noexcept
{
    constexpr auto k = saturationDrive;
    constexpr auto inverseK = 1.0f / saturationDrive;

    // At u = 0.5 the tangent is about 0.546 and the clipped result about 0.502, so the curve stays
    // nearly straight until it flattens. The early returns matter because the tangent is periodic:
    // at u = 2 it is about -2.19, which would flip the sign.
    const auto shape = [] (float u) noexcept
    {
        if (u > tangentGuard)
            return 1.0f;

        if (u < -tangentGuard)
            return -1.0f;

        return softClip (std::tan (u));
    };

    // No range check is needed: the polynomial keeps growing with u, so softClip pins large values
    // at ±1. At u = 0.5 it gives about 0.546, like the tangent.
    const auto shapeDisplay = [] (float u) noexcept
    {
        const auto u2 = u * u;
        return softClip (u * (1.0f + u2 * (tangentPolyA + tangentPolyB * u2)));
    };

    if (option == peakLimiting)
    {
        for (int i = 0; i < numSamples; ++i)
        {
            // A sample of 1.0 after the limiter comes out at about 0.74.
            left[i] = ZRKShaperMath::hyperbolicTangent (k * left[i]) * inverseK;
            right[i] = ZRKShaperMath::hyperbolicTangent (k * right[i]) * inverseK;
            // The display copy has not been through the limiter, so its gain is applied here
            // first. softClip stands in for the hyperbolic tangent: at 1 it gives 0.778 against
            // 0.762.
            displayLeft[i] = softClip (k * (displayLeft[i] * gainLeft[i])) * inverseK;
            displayRight[i] = softClip (k * (displayRight[i] * gainRight[i])) * inverseK;
        }
    }
    else
    {
        for (int i = 0; i < numSamples; ++i)
        {
            left[i] = shape (k * left[i]) * inverseK;
            right[i] = shape (k * right[i]) * inverseK;
        }

        // Kept apart from the std::tan loop, this one is plain arithmetic and selects, which suits
        // vectorising.
        for (int i = 0; i < numSamples; ++i)
        {
            displayLeft[i] = shapeDisplay (k * (displayLeft[i] * gainLeft[i])) * inverseK;
            displayRight[i] = shapeDisplay (k * (displayRight[i] * gainRight[i])) * inverseK;
        }
    }
}

void ZRKVrexOutputNode::readRows (const ZRKRowReader& read)
{
    wetDry = read (wetDryRow);
    outputGainDb = read (outputGainRow);
    // Stays a float here; processBlock rounds it to the nearest option.
    limitingOption = read (limitingRow);
}
