/*
 * Runs a stereo delay with feedback on a circular buffer. Each sample reads both channels at
 * fractional positions behind the write position, adds the saturated previous outputs to the
 * input, writes the sum and blends the echo with the dry signal. The outputs kept from one sample
 * to the next close the loop, optionally through a distortion stage. The setters supply ramp
 * targets and filter settings, and prepare() must size the line first.
 */
#include "engine/ZRKDelay.h"

#include "engine/ZRKVrexProcessor.h"

namespace
{
    constexpr float noteTypeRampSeconds = 0.01f;
    constexpr float hzTypeRampSeconds = 0.05f;
    constexpr float timeTypeRampSeconds = 0.1f;
    constexpr int lastNoteValueType = 1;
    constexpr int hzValueType = 2;
}

void ZRKDelay::prepare (float newSampleRate, float newBlockSize)
{
    ZRKDSPBase<3>::prepare (newSampleRate, newBlockSize);

    writePosition = 0;
    length = static_cast<int> (maxSeconds * newSampleRate);
    // With these flags setSize() neither keeps nor zeroes the content, so clear() has to follow.
    buffer.setSize (2, length, false, false, false);
    buffer.clear();

    lowpass.prepare (newSampleRate, newBlockSize);
    highpass.prepare (newSampleRate, newBlockSize);

    delayMix.reset (static_cast<int> (std::floor (static_cast<double> (newSampleRate) * mixRampSeconds)));
    delayMix.setCurrentAndTargetValue (delayMix.getTargetValue());

    // Step counts depend on the sample rate, so the next setRampSeconds() must recompute them even
    // for an unchanged duration.
    rampPending = true;
    loopFaulted = false;
}

void ZRKDelay::clear() noexcept
{
    buffer.clear();
    lowpass.clearState();
    highpass.clearState();
}

float ZRKDelay::rampSecondsForValueType (int valueTypeIndex) noexcept
{
    if (valueTypeIndex <= lastNoteValueType)
        return noteTypeRampSeconds;

    return valueTypeIndex == hzValueType ? hzTypeRampSeconds : timeTypeRampSeconds;
}

void ZRKDelay::setRampSeconds (float seconds) noexcept
{
    if (! rampPending && seconds == rampSeconds)
        return;

    rampSeconds = seconds;
    rampPending = false;

    // At 44100 Hz, 0.05 s gives 2205 steps, while 0.01f, slightly below 0.01 once widened to
    // double, gives 440.
    const auto steps = static_cast<int> (std::floor (static_cast<double> (sampleRate) * static_cast<double> (seconds)));
    smoothedValues[timeValue].reset (steps);
    smoothedValues[spreadValue].reset (steps);
}

void ZRKDelay::setMixTarget (float mix) noexcept
{
    delayMix.setTargetValue (mix);
}

void ZRKDelay::setTargets (float feedbackGain, float spreadAmount, float seconds) noexcept
{
    setSmoothedTarget (feedbackValue, feedbackGain);
    setSmoothedTarget (spreadValue, spreadAmount);
    setSmoothedTarget (timeValue, juce::jlimit (0.0f, maxSeconds, seconds));
}

void ZRKDelay::setFilters (float lowpassHz, float highpassHz) noexcept
{
    lowpass.setParameters (zrkLowpass, lowpassHz, ZRKSingleStageFilter::butterworthQ, 0.0f, 0.0f);
    highpass.setParameters (zrkHighpass, highpassHz, ZRKSingleStageFilter::butterworthQ, 0.0f, 0.0f);
}

void ZRKDelay::setFeedbackDistortion (ZRKVrexProcessor* stage, float driveScale) noexcept
{
    // Only the pointer is kept and later processBlock() calls use it, so the stage must outlive
    // them or be replaced by null, which switches the distortion off.
    feedbackStage = stage;
    feedbackDriveScale = driveScale;
}

void ZRKDelay::processBlock (float* left, float* right, int numSamples) noexcept
{
    if (length <= 0)
        return;

    for (int i = 0; i < numSamples; ++i)
        _processSample (left[i], right[i]);

    // The line itself received zeros, but the filters and the fed-back outputs may still hold a
    // non-finite value, so they are checked once after the block.
    if (loopFaulted)
        _clearLoopState();
}

double ZRKDelay::_wrap (double position, double lineLength) noexcept
{
    // The same as fmod, floored at 0: one subtraction is exact within [length, 2 length).
    if (position >= 0.0 && position < lineLength)
        return position;

    if (position >= lineLength && position < 2.0 * lineLength)
        return position - lineLength;

    // fmod keeps the sign of its first argument, so a negative position ends at 0 and the index in
    // _read() stays valid.
    return std::max (0.0, std::fmod (position, lineLength));
}

float ZRKDelay::_read (int channel, double position) const noexcept
{
    const auto index = static_cast<int> (position);
    const auto fraction = static_cast<float> (position - index);
    // The line is circular, so the last sample interpolates towards the first: with length 44100,
    // position 44099.25 takes 0.75 of sample 44099 and 0.25 of sample 0.
    const auto next = index + 1 < length ? index + 1 : 0;
    const auto* samples = buffer.getReadPointer (channel);
    return (1.0f - fraction) * samples[index] + fraction * samples[next];
}

void ZRKDelay::_processSample (float& left, float& right) noexcept
{
    const auto mix = delayMix.getNextValue();
    const auto time = static_cast<double> (smoothedValues[timeValue].getNextValue());
    const auto spread = static_cast<double> (smoothedValues[spreadValue].getNextValue());
    const auto gain = smoothedValues[feedbackValue].getNextValue();

    const auto rate = static_cast<double> (sampleRate);
    const auto lineLength = static_cast<double> (length);
    // Spread moves the channels apart around the set time: 0.5 s with spread 0.5 gives an offset
    // of 0.125 s, so left reads 0.375 s back and right 0.625 s.
    const auto offset = spread * (time * 0.5);
    const auto write = static_cast<double> (writePosition);
    const auto positionLeft = _wrap (write - (time - offset) * rate + lineLength, lineLength);
    const auto positionRight = _wrap (write - (time + offset) * rate + lineLength, lineLength);

    const auto readLeft = _read (0, positionLeft);
    const auto readRight = _read (1, positionRight);

    float inLeft, inRight;

    if (mode == pingPongMode)
    {
        // The echo crosses from left to right at full level and pays for both hops on its way
        // back. With gain 0.5, before saturation, the levels run 1 left, 1 right, 0.25 left, 0.25
        // right.
        inLeft = (left + right) * 0.5f + saturate (outputRight * gain * gain);
        inRight = saturate (outputLeft);
    }
    else
    {
        inLeft = left + saturate (outputLeft * gain);
        inRight = right + saturate (outputRight * gain);
    }

    // Filtering before the write puts the filters inside the loop, so every repeat is filtered
    // again. With note lock they act on the wet signal alone and the circulating signal keeps its
    // spectrum.
    if (! noteLockActive)
    {
        lowpass.processSample (inLeft, inRight);
        highpass.processSample (inLeft, inRight);
    }

    // A NaN or infinity must never enter the line: it would circulate until the next reset.
    if (! (std::isfinite (inLeft) && std::isfinite (inRight)))
    {
        inLeft = 0.0f;
        inRight = 0.0f;
        loopFaulted = true;
    }

    buffer.getWritePointer (0)[writePosition] = inLeft;
    buffer.getWritePointer (1)[writePosition] = inRight;

    outputLeft = readLeft;
    outputRight = readRight;

    // Copied before the feedback stage changes the outputs, so its distortion is first heard in
    // the next repeat.
    auto wetLeft = readLeft;
    auto wetRight = readRight;

    if (noteLockActive)
    {
        lowpass.processSample (wetLeft, wetRight);
        highpass.processSample (wetLeft, wetRight);
    }

    writePosition = writePosition + 1 < length ? writePosition + 1 : 0;

    if (feedbackStage != nullptr && outputLeft != 0.0f && outputRight != 0.0f)
    {
        outputLeft *= feedbackDriveScale;
        outputRight *= feedbackDriveScale;
        feedbackStage->processStereo (outputLeft, outputRight);
    }

    if (mix >= 1.0f)
    {
        left = wetLeft;
        right = wetRight;
    }
    else
    {
        // The gains reach 0 and 1 as mix approaches 1, so they meet the fully wet branch without a
        // jump; at mix 0.5 both are 0.75.
        const auto dryGain = 1.0f - mix * mix;
        const auto wetGain = (2.0f - mix) * mix;
        left = left * dryGain + wetLeft * wetGain;
        right = right * dryGain + wetRight * wetGain;
    }
}

// Resets only the parts that hold a non-finite value, so a fault in one filter leaves the other's
// state and the echoes in the line intact. One bad section is enough to clear its whole filter.
void ZRKDelay::_clearLoopState() noexcept
{
    loopFaulted = false;

    if (! (std::isfinite (outputLeft) && std::isfinite (outputRight)))
    {
        outputLeft = 0.0f;
        outputRight = 0.0f;
    }

    auto stateIsFinite = [] (const ZRKSingleStageFilter& filter)
    {
        for (const auto& section : filter.sections)
            if (! (std::isfinite (section.s1) && std::isfinite (section.s2)))
                return false;

        return true;
    };

    if (! stateIsFinite (lowpass))
        lowpass.clearState();

    if (! stateIsFinite (highpass))
        highpass.clearState();
}
