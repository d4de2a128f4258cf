#include "engine/delay/ZRKDelay.h"

#include "core/ZRKAudioThread.h"
#include "dsp/ZRKVectorClones.h"
#include "engine/distortion/ZRKVrexProcessor.h"
#include "filters/ZRKSingleStageSeries.h"

namespace
{
    constexpr float noteTypeRampSeconds = 0.01f;
    constexpr float hzTypeRampSeconds = 0.05f;
    constexpr float timeTypeRampSeconds = 0.1f;
    constexpr int lastNoteValueType = 1;
    constexpr int hzValueType = 2;

    /** How far a read position lies behind the write position, in samples (0 ... lineLength). */
    inline double tapDistance (double position, double write, double lineLength) noexcept
    {
        return position <= write ? write - position : write - position + lineLength;
    }

    /** The line index sample i of a chunk writes to. */
    inline double writeIndexOf (int writePosition, int length, int i) noexcept
    {
        return static_cast<double> (writePosition + i < length ? writePosition + i : writePosition + i - length);
    }

    /**
        The read positions of both channels for each sample of a chunk (time and spread as the
        smoothers gave them), and the distance of the nearer one behind the write position. A tap
        longer than the line (up to one and a half times the longest time, with full spread)
        reads the line's oldest sample. A
        position that lands within one line length past the end is wrapped here, as
        ZRKDelay's wrap would; one further out is left as it is, and the result is false.
    */
    ZRK_VECTOR_CLONES
    bool computeTapPositions (const float* times, const float* spreads, int writePosition, int length, double rate,
                              double* positionLeft, double* positionRight, double* distance, int numSamples) noexcept
    {
        const auto lineLength = static_cast<double> (length);
        const auto longestTap = lineLength - 1.0; // the oldest sample the line still holds
        int stray = 0;

        for (int i = 0; i < numSamples; ++i)
        {
            const auto time = static_cast<double> (times[i]);
            const auto offset = static_cast<double> (spreads[i]) * (time * 0.5);
            const auto write = writeIndexOf (writePosition, length, i);
            const auto left = write - std::min ((time - offset) * rate, longestTap) + lineLength;
            const auto right = write - std::min ((time + offset) * rate, longestTap) + lineLength;
            stray |= (left >= 0.0 && left < 2.0 * lineLength && right >= 0.0 && right < 2.0 * lineLength) ? 0 : 1;

            const auto wrappedLeft = left >= lineLength && left < 2.0 * lineLength ? left - lineLength : left;
            const auto wrappedRight = right >= lineLength && right < 2.0 * lineLength ? right - lineLength : right;
            positionLeft[i] = wrappedLeft;
            positionRight[i] = wrappedRight;
            distance[i] = std::min (tapDistance (wrappedLeft, write, lineLength), tapDistance (wrappedRight, write, lineLength));
        }

        return stray == 0;
    }

    /** True when every distance is greater than limit. */
    ZRK_VECTOR_CLONES
    bool allFurtherThan (const double* distance, int limit, int numSamples) noexcept
    {
        const auto bound = static_cast<double> (limit);
        int nearer = 0;

        for (int i = 0; i < numSamples; ++i)
            nearer += distance[i] > bound ? 0 : 1;

        return nearer == 0;
    }

    /**
        The line at each position, interpolated linearly between the samples on either side. The
        indices and weights, then the interpolation, run as vectors; the line is read sample by
        sample in between (gathers are slow where they exist).
    */
    ZRK_VECTOR_CLONES
    void readTaps (const float* line, int length, const double* positions, float* taps, int numSamples) noexcept
    {
        jassert (numSamples <= ZRKDelay::chunkSize);
        int index[ZRKDelay::chunkSize], next[ZRKDelay::chunkSize];
        float fraction[ZRKDelay::chunkSize], before[ZRKDelay::chunkSize], after[ZRKDelay::chunkSize];

        for (int i = 0; i < numSamples; ++i)
        {
            index[i] = static_cast<int> (positions[i]);
            fraction[i] = static_cast<float> (positions[i] - index[i]);
            next[i] = index[i] + 1 < length ? index[i] + 1 : 0;
        }

        for (int i = 0; i < numSamples; ++i)
        {
            before[i] = line[index[i]];
            after[i] = line[next[i]];
        }

        for (int i = 0; i < numSamples; ++i)
            taps[i] = (1.0f - fraction[i]) * before[i] + fraction[i] * after[i];
    }

    /**
        What the line takes in: the input plus the saturated feedback of what each sample's
        predecessor read, scaled by the feedback gain; ping-pong feeds the mono input and the
        right line's feedback (gain squared) into the left line and the left line into the right.
    */
    ZRK_VECTOR_CLONES
    void feedLines (bool pingPong, const float* left, const float* right, const float* previousLeft, const float* previousRight,
                    const float* gain, float* __restrict inLeft, float* __restrict inRight, int numSamples) noexcept
    {
        if (pingPong)
        {
            for (int i = 0; i < numSamples; ++i)
            {
                inLeft[i] = (left[i] + right[i]) * 0.5f + ZRKDelay::saturate (previousRight[i] * gain[i] * gain[i]);
                inRight[i] = ZRKDelay::saturate (previousLeft[i]);
            }
        }
        else
        {
            for (int i = 0; i < numSamples; ++i)
            {
                inLeft[i] = left[i] + ZRKDelay::saturate (previousLeft[i] * gain[i]);
                inRight[i] = right[i] + ZRKDelay::saturate (previousRight[i] * gain[i]);
            }
        }
    }

    /**
        Copies a stretch of both lines' input into the lines, a pair with a NaN or infinity on
        either side as silence; true when there was one.
    */
    ZRK_VECTOR_CLONES
    bool writeFinite (const float* inLeft, const float* inRight, float* lineLeft, float* lineRight, int numSamples) noexcept
    {
        int faults = 0;

        for (int i = 0; i < numSamples; ++i)
        {
            const auto finite = std::isfinite (inLeft[i]) && std::isfinite (inRight[i]);
            lineLeft[i] = finite ? inLeft[i] : 0.0f;
            lineRight[i] = finite ? inRight[i] : 0.0f;
            faults |= finite ? 0 : 1;
        }

        return faults != 0;
    }

    /** The dry/wet mix in place: dry gain 1 - m^2, wet gain (2 - m) m; a mix of 1 or more is the wet signal alone. */
    ZRK_VECTOR_CLONES
    void mixWet (const float* mix, const float* wetLeft, const float* wetRight, float* left, float* right, int numSamples) noexcept
    {
        for (int i = 0; i < numSamples; ++i)
        {
            const auto dryGain = 1.0f - mix[i] * mix[i];
            const auto wetGain = (2.0f - mix[i]) * mix[i];
            const auto mixedLeft = left[i] * dryGain + wetLeft[i] * wetGain;
            const auto mixedRight = right[i] * dryGain + wetRight[i] * wetGain;
            left[i] = mix[i] >= 1.0f ? wetLeft[i] : mixedLeft;
            right[i] = mix[i] >= 1.0f ? wetRight[i] : mixedRight;
        }
    }
}

void ZRKDelay::prepare (float newSampleRate, float newBlockSize)
{
    ZRKAudioThread::assertNotAudioThread();
    ZRKDSPBase<3>::prepare (newSampleRate, newBlockSize);

    writePosition = 0;
    length = static_cast<int> (maxSeconds * newSampleRate);
    buffer.setSize (2, length, false, false, false);
    buffer.clear();

    lowpass.prepare (newSampleRate, newBlockSize);
    highpass.prepare (newSampleRate, newBlockSize);

    delayMix.reset (static_cast<int> (std::floor (static_cast<double> (newSampleRate) * mixRampSeconds)));
    delayMix.setCurrentAndTargetValue (delayMix.getTargetValue());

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

double ZRKDelay::tailSecondsFor (float seconds, float spreadAmount, float feedbackGain, bool pingPong) noexcept
{
    constexpr double fallDecades = 3.0;  // 60 dB
    const auto period = static_cast<double> (seconds) * (1.0 + 0.5 * std::abs (static_cast<double> (spreadAmount)));
    const auto gain = std::abs (static_cast<double> (feedbackGain));
    const auto echoPeriods = pingPong ? 2.0 : 1.0;

    if (! (gain < 1.0))
        return period > 0.0 ? maxTailSeconds : 0.0;

    const auto fallPeriods = gain > 0.0 ? fallDecades / -std::log10 (gain) : 0.0;
    return std::min (maxTailSeconds, period * (echoPeriods + fallPeriods));
}

double ZRKDelay::getTailSeconds() const noexcept
{
    return tailSecondsFor (smoothedValues[timeValue].getTargetValue(), smoothedValues[spreadValue].getTargetValue(),
                           smoothedValues[feedbackValue].getTargetValue(), mode == pingPongMode);
}

void ZRKDelay::setFilters (float lowpassHz, float highpassHz) noexcept
{
    lowpass.setParameters (zrkLowpass, lowpassHz, ZRKSingleStageFilter::butterworthQ, 0.0f, 0.0f);
    highpass.setParameters (zrkHighpass, highpassHz, ZRKSingleStageFilter::butterworthQ, 0.0f, 0.0f);
}

void ZRKDelay::setFeedbackDistortion (ZRKVrexProcessor* stage, float driveScale) noexcept
{
    feedbackStage = stage;
    feedbackDriveScale = driveScale;
}

void ZRKDelay::processBlock (float* left, float* right, int numSamples) noexcept
{
    if (length <= 0)
        return;

    for (int start = 0; start < numSamples; start += chunkSize)
        _processChunk (left + start, right + start, std::min (chunkSize, numSamples - start));

    if (loopFaulted)
        _clearLoopState();
}

void ZRKDelay::_processChunk (float* left, float* right, int numSamples) noexcept
{
    ChunkValues values;
    _computeChunkValues (values, numSamples);

    // The loop is a recursion, but only through the line: a run of samples whose taps all lie
    // behind what the run itself writes reads nothing the run changes, so it can read first,
    // distort and filter as blocks, and write last, with the same results as sample by sample.
    // Sample k of a run reads the two samples ceil (distance) and ceil (distance) - 1 behind
    // its write position; the run has written 1 ... k behind it, so the taps must lie further.
    // Taps all further behind than the chunk is long make the whole chunk one run.
    if (allFurtherThan (values.distance, numSamples, numSamples))
    {
        _processRun (values, 0, left, right, numSamples);
        return;
    }

    for (int first = 0; first < numSamples;)
    {
        int runLength = 1;

        while (first + runLength < numSamples && values.distance[first + runLength] > runLength + 1)
            ++runLength;

        _processRun (values, first, left + first, right + first, runLength);
        first += runLength;
    }
}

void ZRKDelay::_computeChunkValues (ChunkValues& values, int numSamples) noexcept
{
    float times[chunkSize], spreads[chunkSize];

    for (int i = 0; i < numSamples; ++i)
        values.mix[i] = delayMix.getNextValue();

    smoothedValues[timeValue].fillNextValues (times, numSamples);
    smoothedValues[spreadValue].fillNextValues (spreads, numSamples);
    smoothedValues[feedbackValue].fillNextValues (values.gain, numSamples);

    const auto allWithinTwoLengths = computeTapPositions (times, spreads, writePosition, length, static_cast<double> (sampleRate),
                                                          values.positionLeft, values.positionRight, values.distance, numSamples);

    if (! allWithinTwoLengths)
        _wrapStrayTaps (values, numSamples);
}

void ZRKDelay::_wrapStrayTaps (ChunkValues& values, int numSamples) const noexcept
{
    const auto lineLength = static_cast<double> (length);

    for (int i = 0; i < numSamples; ++i)
    {
        const auto write = writeIndexOf (writePosition, length, i);
        values.positionLeft[i] = _wrap (values.positionLeft[i], lineLength);
        values.positionRight[i] = _wrap (values.positionRight[i], lineLength);
        values.distance[i] = std::min (tapDistance (values.positionLeft[i], write, lineLength),
                                       tapDistance (values.positionRight[i], write, lineLength));
    }
}

void ZRKDelay::_processRun (const ChunkValues& values, int first, float* left, float* right, int numSamples) noexcept
{
    float wetLeft[chunkSize], wetRight[chunkSize], fedLeft[chunkSize], fedRight[chunkSize];
    float inLeft[chunkSize], inRight[chunkSize];

    readTaps (buffer.getReadPointer (0), length, values.positionLeft + first, wetLeft, numSamples);
    readTaps (buffer.getReadPointer (1), length, values.positionRight + first, wetRight, numSamples);

    // What each sample feeds back is what the sample before it read, through the loop's stage
    // when both sides carry signal; the first takes the last chunk's.
    std::copy (wetLeft, wetLeft + numSamples, fedLeft);
    std::copy (wetRight, wetRight + numSamples, fedRight);

    if (feedbackStage != nullptr)
    {
        for (int start = 0; start < numSamples;)
        {
            int end = start;

            while (end < numSamples && fedLeft[end] != 0.0f && fedRight[end] != 0.0f)
            {
                fedLeft[end] *= feedbackDriveScale;
                fedRight[end] *= feedbackDriveScale;
                ++end;
            }

            if (end > start)
                feedbackStage->processBlock (fedLeft + start, fedRight + start, end - start);

            start = end + 1;
        }
    }

    float previousLeft[chunkSize], previousRight[chunkSize];
    previousLeft[0] = outputLeft;
    previousRight[0] = outputRight;
    std::copy (fedLeft, fedLeft + numSamples - 1, previousLeft + 1);
    std::copy (fedRight, fedRight + numSamples - 1, previousRight + 1);

    feedLines (mode == pingPongMode, left, right, previousLeft, previousRight, values.gain + first, inLeft, inRight, numSamples);

    outputLeft = fedLeft[numSamples - 1];
    outputRight = fedRight[numSamples - 1];

    auto* filteredLeft = noteLockActive ? wetLeft : inLeft;
    auto* filteredRight = noteLockActive ? wetRight : inRight;
    ZRKSingleStageSeries (lowpass, highpass).processBlock (filteredLeft, filteredRight, numSamples);

    // A NaN or infinity must never enter the line: it would circulate until the next reset.
    for (int written = 0; written < numSamples;)
    {
        const auto stretch = std::min (numSamples - written, length - writePosition);
        loopFaulted = writeFinite (inLeft + written, inRight + written, buffer.getWritePointer (0, writePosition),
                                   buffer.getWritePointer (1, writePosition), stretch) || loopFaulted;
        written += stretch;
        writePosition = writePosition + stretch < length ? writePosition + stretch : 0;
    }

    mixWet (values.mix + first, wetLeft, wetRight, left, right, numSamples);
}

double ZRKDelay::_wrap (double position, double lineLength) noexcept
{
    // The same as fmod, floored at 0: one subtraction is exact within [length, 2 length).
    if (position >= 0.0 && position < lineLength)
        return position;

    if (position >= lineLength && position < 2.0 * lineLength)
        return position - lineLength;

    return std::max (0.0, std::fmod (position, lineLength));
}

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
