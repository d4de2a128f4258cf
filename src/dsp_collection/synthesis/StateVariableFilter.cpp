/*
 * Filters a block in place with a two-integrator state-variable filter that is iterated twice per
 * sample. The two public methods differ in how they map resonance to damping and in the variant
 * they pass on; the common loop then glides the frequency root f and the damping d toward the
 * block's targets. The integrator states lp and bp, the glides and the noise position carry over
 * from block to block, so blocks must be processed in order.
 */
#include "dsp_collection/synthesis/StateVariableFilter.h"

#include <algorithm>
#include <cmath>

#include "dsp_collection/generators/CircleConstants.h"
#include "dsp_collection/synthesis/ExpApproximations.h"
#include "dsp_collection/synthesis/SharedTables.h"

namespace DspCollection
{
    namespace
    {
        /** The coefficient f^2 runs from c0 = pi fLow/(1.22 sr), limited to [1e-4, 1], to 1. */
        constexpr float cutoffWarp = 1.22f;
        constexpr float lowestCoefficient = 1e-4f;

        /** Resonance to the squared damping: ((1.25 - r) 1.1313708)^2 from 2 down to 0.08. */
        constexpr float plainResonanceBase = 1.25f;
        constexpr float plainResonanceScale = 1.1313708f;
        /** In the limited variant ((1 - r) 1.4)^2 - 0.016, from 1.944 down to -0.016. */
        constexpr float limitedResonanceScale = 1.4f;
        constexpr float selfOscillation = 0.016f;

        /** The frequency root is lowered slightly as the damping grows: 1.104536 - 0.1045361 D. */
        constexpr float tuningBase = 1.104536f;
        constexpr float tuningSlope = 0.1045361f;

        /** The bandpass level envelope: v = min (1, 0.06 bp^2 + 0.98 v). */
        constexpr float energyRise = 0.06f;
        constexpr float energyKeep = 0.98f;

        constexpr float limitedGain = 0.7f;

        const StateVariableFilter::Mode highestMode = StateVariableFilter::notch;
    }

    // noiseIndex is computed from noise, so noise has to be declared before it in the class. The
    // first filter starts at 0, the second at 2531, the third at 5062 - 4096 = 966.
    StateVariableFilter::StateVariableFilter (float sr, float fLow)
        : noise (filterNoiseTable()), noiseIndex (noiseStartOffset (noise.previousUsers()))
    {
        // For fLow = 20 and sr = 48000, c0 is about 0.00107, rootFloor 0.0328 and logSpan 3.42.
        // Cutoff 0 then gives a root of about rootFloor, and cutoff 1 about exp (3.42) * 0.0328 =
        // 1.
        const float c0 = std::clamp (CircleConstants::piFloat * fLow / (cutoffWarp * sr), lowestCoefficient, 1.0f);
        rootFloor = std::sqrt (c0);
        logSpan = -std::log (rootFloor);
    }

    void StateVariableFilter::process (float* io, int count, float s, float cutoff, float resonance) noexcept
    {
        const float q = (plainResonanceBase - std::clamp (resonance, 0.0f, 1.0f)) * plainResonanceScale;
        _run ({ false, 1.0f, 1.0f, 1.0f }, io, count, s, cutoff, q * q);
    }

    void StateVariableFilter::processLimited (float* io, int count, float s, float cutoff, float resonance) noexcept
    {
        const float r = (1.0f - std::clamp (resonance, 0.0f, 1.0f)) * limitedResonanceScale;
        _run ({ true, 0.5f, limitedGain, limitedGain }, io, count, s, cutoff, r * r - selfOscillation);
    }

    void StateVariableFilter::_run (const Variant& variant, float* io, int count, float s, float cutoff, float damping) noexcept
    {
        const float* table = noise.data();

        // The unsigned comparison also rejects negative modes. On this return io stays unfiltered
        // and no glide advances.
        if (static_cast<unsigned> (mode) > static_cast<unsigned> (highestMode) || table == nullptr || count <= 0)
            return;

        const float fr = expPoly3 (std::clamp (cutoff, 0.0f, 1.0f) * logSpan) * rootFloor;
        const float fTarget = fr * (tuningBase - tuningSlope * std::min (1.0f, damping));
        // The cap tightens as the cutoff rises: at fr = 1 a damping of 2 is reduced to 1. The
        // tuning correction above uses the uncapped damping.
        const float dTarget = std::min (damping, 2.0f - fr * fr);
        const float fStep = (fTarget - f) * s;
        const float dStep = (dTarget - d) * s;

        if (mode == lowpass)
            lp = lp + f * f * bp;

        for (int i = 0; i < count; ++i)
        {
            // The glide is linear in the root, while the loop uses its square, held for both
            // passes of the sample.
            const float g = f * f;
            const float x = (io[i] + table[noiseIndex]) * variant.inputGain;
            noiseIndex = (noiseIndex + 1) & noiseTableMask;
            f += fStep;

            float dampingNow = d;

            if (variant.limited)
            {
                // energy follows the squared bandpass of the previous sample, and the damping
                // moves from d toward 1 as it grows. With d = -0.016 the damping is negative at
                // low level, so an oscillation can build up, and crosses zero at an energy of
                // about 0.0157, which stops the growth.
                energy = std::min (1.0f, energyRise * bp * bp + energyKeep * energy);
                dampingNow = (1.0f - energy) * d + energy;
            }

            if (mode == lowpass)
            {
                // Both passes use the same input x. Here each pass updates the bandpass first and
                // feeds the new value to the lowpass; the other modes update the lowpass first.
                const float bp1 = bp + g * (x - lp - dampingNow * bp);
                const float lp1 = lp + g * bp1;
                const float bp2 = bp1 + g * (x - lp1 - dampingNow * bp1);
                const float lp2 = lp1 + g * bp2;
                bp = bp2;
                lp = lp2;
                io[i] = lp2;
            }
            else
            {
                const float lp1 = lp + g * bp;
                const float hp1 = x - lp1 - dampingNow * bp;
                const float bp1 = bp + g * hp1;
                const float lp2 = lp1 + g * bp1;
                const float hp2 = x - lp2 - dampingNow * bp1;
                const float bp2 = bp1 + g * hp2;
                lp = lp2;
                bp = bp2;

                switch (mode)
                {
                    case bandpass: io[i] = (bp1 + bp2) * variant.bandpassGain; break;
                    // Averages the highpass values of the two passes.
                    case highpass: io[i] = (hp1 + hp2) * 0.5f; break;
                    case peak:     io[i] = (lp2 - hp1) * variant.peakGain; break;
                    // Of the accepted modes, those without a case above end here; highpass plus
                    // lowpass leaves out the bandpass part, which gives the notch.
                    default:       io[i] = hp2 + lp2; break;
                }
            }

            d += dStep;
        }
    }
}
