/*
 * Runs a one-pole filter over a block in place; the lowpass and highpass entry points share one
 * template and differ in the output taken. The constructor turns fLow into the floor and
 * logarithmic span of the coefficient's root. Each block maps cutoff through them to a target and
 * glides root toward it, and root and z carry over to the next block.
 */
#include "dsp_collection/synthesis/OnePoleFilter.h"

#include <algorithm>
#include <cmath>

#include "dsp_collection/synthesis/ExpApproximations.h"

namespace DspCollection
{
    namespace
    {
        /** c = 2 fLow/sr, at least 1e-4; from fLow/sr = 0.495 on the cutoff is fixed at 0.99. */
        constexpr float lowestFraction = 5e-5f;
        constexpr float highestFraction = 0.495f;
        constexpr float highestCoefficient = 0.99f;
        /** ln (sqrt (0.99)): the top of the span. */
        constexpr float logRootOfHighest = -0.0050251633f;

        /** G = 1.2533141 f - 0.35355338 f^2 + 0.10023925 f^10, so that G^2 ~ pi fc/sr for
            small f^2 = 2 fc/sr and about 0.985 at the top. */
        constexpr float linearTerm = 1.2533141f;
        constexpr float squareTerm = 0.35355338f;
        constexpr float tenthPowerTerm = 0.10023925f;
    }

    OnePoleFilter::OnePoleFilter (float sr, float fLow)
    {
        const float fraction = std::max (lowestFraction, fLow / sr);
        // At fLow/sr = 0.6, c is 0.99 and logSpan about 0, so cutoff then changes nothing.
        const float c = fraction > highestFraction ? highestCoefficient : 2.0f * fraction;
        rootFloor = std::sqrt (c);
        logSpan = logRootOfHighest - std::log (rootFloor);
    }

    void OnePoleFilter::processLowpass (float* io, int count, float s, float cutoff) noexcept
    {
        _run<false> (io, count, s, cutoff);
    }

    void OnePoleFilter::processHighpass (float* io, int count, float s, float cutoff) noexcept
    {
        _run<true> (io, count, s, cutoff);
    }

    template <bool highpass>
    void OnePoleFilter::_run (float* io, int count, float s, float cutoff) noexcept
    {
        const auto pair = offsets.nextPair();
        // For 20 Hz at 48 kHz, logSpan is about 3.54, so f runs from 0.0289 to 0.995.
        const float f = expPoly3 (std::clamp (cutoff, 0.0f, 1.0f) * logSpan) * rootFloor;
        const float f2 = f * f;
        const float f8 = f2 * f2 * f2 * f2;
        const float target = ((tenthPowerTerm * f8 - squareTerm) * f + linearTerm) * f;
        const float step = (target - root) * s;

        for (int i = 0; i < count; ++i)
        {
            // Stepping before use makes the last sample reach target when s is 1/count.
            root += step;
            const float x = io[i];
            const float v = (x - z + pair.forSample (i)) * root * root;
            io[i] = highpass ? x - (z + v) : z + v;
            // This is the trapezoidal state update; the output above needs the old z.
            z += 2.0f * v;
        }
    }
}
