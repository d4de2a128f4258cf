/*
 * Both filters overwrite their input yet must compute from unfiltered samples, and each solves
 * this differently. The three-point filter walks the block backwards and saves its last inputs
 * beforehand; the five-point filter walks forwards and keeps the raw inputs in the history.
 */
#include "dsp_collection/filtering/MedianFilters.h"

#include <algorithm>

namespace DspCollection
{
    namespace
    {
        /** The median of a (oldest), b and c (newest), by the sign tests of the running filter. */
        float _medianOfThree (float a, float b, float c)
        {
            // The product is non-negative when a lies between b and c or equals one of them. For
            // 1, 3, 2 it is -2, the next test gives 1, and c = 2 is returned.
            if ((a - b) * (c - a) >= 0.0f)
                return a;

            if ((c - a) * (b - c) < 0.0f)
                return b;

            return c;
        }

        float _networkMedianOfThree (float a, float b, float c)
        {
            return std::max (std::min (a, b), std::min (std::max (a, b), c));
        }

        /** The third smallest of five: the median of e and the two middle values of the pairs. */
        float _networkMedianOfFive (float a, float b, float c, float d, float e)
        {
            // The lowest low and the highest high each have three values on one side, so neither
            // is needed. For 5, 1, 4, 2, 3 this leaves 4, 2 and e = 3.
            const float lowerOfHighs = std::min (std::max (a, b), std::max (c, d));
            const float higherOfLows = std::max (std::min (a, b), std::min (c, d));
            return _networkMedianOfThree (e, higherOfLows, lowerOfHighs);
        }
    }

    void medianFilter3 (float* x, int N, float* history)
    {
        if (N < 1)
            return;

        // Taken before the loop overwrites the inputs. A single-sample block moves history[1] back
        // one place.
        const float nextOlder = N >= 2 ? x[N - 2] : history[1];
        const float nextNewer = x[N - 1];

        // Going down from the end leaves x[t - 1] and x[t - 2] unfiltered until they have been
        // read.
        for (int t = N - 1; t >= 2; --t)
            x[t] = _medianOfThree (x[t - 2], x[t - 1], x[t]);

        if (N >= 2)
            x[1] = _medianOfThree (history[1], x[0], x[1]);

        x[0] = _medianOfThree (history[0], history[1], x[0]);
        history[0] = nextOlder;
        history[1] = nextNewer;
    }

    void medianFilter5 (float* x, int N, float* history)
    {
        for (int t = 0; t < N; ++t)
        {
            const float input = x[t];
            const float m = _networkMedianOfFive (history[0], history[1], history[2], history[3], input);
            history[0] = history[1];
            history[1] = history[2];
            history[2] = history[3];
            history[3] = input;
            x[t] = m;
        }
    }
}
