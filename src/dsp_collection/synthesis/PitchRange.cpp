/*
 * Orders and limits two frequencies once, then maps a control to a phase increment with one
 * approximate exponential.
 */
#include "dsp_collection/synthesis/PitchRange.h"

#include <algorithm>
#include <cmath>

#include "dsp_collection/synthesis/ExpApproximations.h"

namespace DspCollection
{
    namespace
    {
        constexpr float phaseUnitsPerCycle = 4294967296.0f;

        float _limited (float f, float lo, float hi) noexcept
        {
            return std::max (lo, std::min (hi, f));
        }
    }

    // The later members are computed from the earlier ones, so their declaration order matters; lo
    // must be above 0 for the logarithm.
    PitchRange::PitchRange (float fA, float fB, float sr, float lo, float hi)
        : lowFrequency (_limited (std::min (fA, fB), lo, hi)),
          highFrequency (_limited (std::max (fA, fB), lo, hi)),
          lowestIncrement (phaseUnitsPerCycle * lowFrequency / sr),
          logRange (std::log (highFrequency / lowFrequency))
    {
    }

    PitchRange PitchRange::forAudio (float fA, float fB, float sr)
    {
        return PitchRange (fA, fB, sr, lowestAudioFraction * sr, highestAudioFraction * sr);
    }

    float PitchRange::targetIncrement (float pitch) const noexcept
    {
        // For 220 and 880 Hz logRange is ln 4, so pitch 0.5 gives about twice lowestIncrement, 440
        // Hz.
        return lowestIncrement * expPoly5 (std::clamp (pitch, 0.0f, 1.0f) * logRange);
    }
}
