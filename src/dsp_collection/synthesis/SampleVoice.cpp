/*
 * Renders a voice by stepping a 32.32 fixed-point position through sample data and weighting ten
 * values near it with a row of the shared sinc table. prepareSample must have run on the data
 * first, since render reads into the guard values without a bounds check. render keeps position
 * and increment between calls: a start of 0 or more sets both, a negative one continues them. Each
 * block glides the increment and wraps the position at the loop or falls silent at an end.
 */
#include "dsp_collection/synthesis/SampleVoice.h"

#include <algorithm>
#include <limits>

#include "dsp_collection/filtering/FirFilter.h"
#include "dsp_collection/synthesis/SharedTables.h"

namespace DspCollection
{
    namespace
    {
        constexpr int positionFractionBits = 32;
        constexpr double unitPosition = 4294967296.0;
        constexpr float unitPositionFloat = 4294967296.0f;
        /** The interpolator's window starts four samples before the position. */
        constexpr std::int64_t windowLead = 4;
        /** The table row is bits 21 ... 31 of the fraction. */
        constexpr int rowShift = 21;
        // The 32 - 21 = 11 remaining bits number 2048 rows; another table size needs another
        // shift, and the mask needs a power of two.
        constexpr int rowMask = sincTablePhases - 1;

        /** The pre-emphasis: 17 symmetric taps that lift the high frequencies the interpolator
            loses, summing to about 1.003. */
        constexpr int emphasisOrder = 16;
        constexpr float highRateEmphasis[emphasisOrder + 1] = {
            0.0028f, -0.0119f, 0.0322f, -0.0709f, 0.1375f, -0.2544f, 0.4384f, -0.6334f, 1.7224f,
            -0.6334f, 0.4384f, -0.2544f, 0.1375f, -0.0709f, 0.0322f, -0.0119f, 0.0028f
        };
        constexpr float lowRateEmphasis[emphasisOrder + 1] = {
            0.0074f, -0.0251f, 0.0561f, -0.1067f, 0.1849f, -0.3117f, 0.5023f, -0.7006f, 1.7897f,
            -0.7006f, 0.5023f, -0.3117f, 0.1849f, -0.1067f, 0.0561f, -0.0251f, 0.0074f
        };
        /** Rates above this take the first set of taps. */
        constexpr float highRateThreshold = 47500.0f;

        /** The largest end whose limit, end + 4 in 32.32 fixed point, fits 64 bits. */
        constexpr int lastEnd = std::numeric_limits<int>::max() - windowLead;

        /** x truncated, saturated to the 64-bit range (0 for a value that is not a number). */
        std::int64_t _truncated (double x) noexcept
        {
            // This is 2^63. Converting a double outside the 64-bit range is undefined, so both
            // ends are caught before the cast.
            constexpr double limit = 9.2233720368547758e18;

            if (! (x == x))
                return 0;

            if (x >= limit)
                return std::numeric_limits<std::int64_t>::max();

            return x <= -limit ? std::numeric_limits<std::int64_t>::min() : static_cast<std::int64_t> (x);
        }

        std::int64_t _toFixedPoint (float x) noexcept
        {
            return _truncated (static_cast<double> (x) * unitPosition);
        }

        /** a + b wrapping modulo 2^64, as the fixed-point position and rate run. */
        std::int64_t _wrappingAdd (std::int64_t a, std::uint64_t b) noexcept
        {
            return static_cast<std::int64_t> (static_cast<std::uint64_t> (a) + b);
        }
    }

    SampleVoice::SampleVoice()
        : sinc (sincInterpolationTable()), increment (std::int64_t (1) << positionFractionBits)
    {
    }

    void SampleVoice::prepareSample (float* data, int length, int loopLength, float sampleRate)
    {
        if (length < 0 || length > std::numeric_limits<int>::max() - guardSamples)
            return;

        const int m = std::min (loopLength, length);
        float* guard = data + length;

        // The guard is filled before filtering, so that the filter runs across the loop's seam.
        // With length 100 and a loop of 5, it repeats data[95] to data[99].
        if (m < 1)
            std::fill (guard, guard + guardSamples, 0.0f);
        else
            for (int k = 0; k < guardSamples; ++k)
                guard[k] = data[length - m + k % m];

        float history[emphasisOrder] = {};
        firFilter (data, length + guardSamples, sampleRate > highRateThreshold ? highRateEmphasis : lowRateEmphasis,
                   emphasisOrder, history);
    }

    int SampleVoice::render (float* out, const float* data, int count, float glide, float rate,
                             int end, int start, float loopLength) noexcept
    {
        const float* table = sinc.data();

        if (table == nullptr)
            return playing;

        const std::int64_t lastSample = std::clamp (end, 0, lastEnd);

        if (start >= 0)
        {
            position = (std::min (std::int64_t (start), lastSample) + windowLead) << positionFractionBits;
            increment = _toFixedPoint (rate);
        }

        const std::int64_t loop = std::min (lastSample << positionFractionBits, _toFixedPoint (loopLength));

        if (count <= 0)
            return playing;

        const std::int64_t limit = (lastSample + windowLead) << positionFractionBits;
        const std::int64_t loopStart = limit - loop;
        const std::int64_t glideStep = _truncated ((rate * unitPositionFloat - static_cast<float> (increment)) * glide);

        for (int i = 0; i < count; ++i)
        {
            // Read as unsigned, a negative position is huge, so one comparison catches both ends.
            if (static_cast<std::uint64_t> (position) >= static_cast<std::uint64_t> (limit))
            {
                const int remaining = count - i;

                if (position < 0 || loop <= 0)
                {
                    std::fill (out + i, out + count, 0.0f);
                    // The glide goes on through the silent samples as if they had been played.
                    increment = _wrappingAdd (increment, static_cast<std::uint64_t> (remaining) * static_cast<std::uint64_t> (glideStep));

                    if (position < 0)
                    {
                        // Once the rate points forward again, the next block resumes at the start;
                        // until then the position stays negative and continued blocks are silent.
                        if (increment > 0)
                            position = 0;

                        return ranPastStart;
                    }

                    // A rate that has turned backward re-enters just below the end in the next
                    // block.
                    if (increment < 0)
                        position = limit - 1;

                    return ranPastEnd;
                }

                position -= loop;

                // One subtraction is enough unless the position overshot by a whole loop or more.
                // With end 1000 and a loop of 100, position 1250 (limit 1004) becomes 1150, then
                // 146 % 100 + 904 = 950.
                if (position >= limit)
                    position = (position - limit) % loop + loopStart;
            }

            // A fraction of 0.5 selects row 1024.
            const int row = static_cast<int> (position >> rowShift) & rowMask;
            const float* taps = table + row * sincTableTaps;
            // The position is below end + 4, so the last value read is at most data[end + 12],
            // inside the guard.
            const float* window = data + (position >> positionFractionBits);
            float sum = 0.0f;

            for (int j = 0; j < sincTableTaps; ++j)
                sum += taps[j] * window[j];

            out[i] = sum;
            position = _wrappingAdd (position, static_cast<std::uint64_t> (increment));
            increment = _wrappingAdd (increment, static_cast<std::uint64_t> (glideStep));
        }

        return playing;
    }
}
