#include "dsp_collection/synthesis/LadderFilter.h"

#include <algorithm>
#include <cmath>

#include "dsp_collection/synthesis/ExpApproximations.h"
#include "dsp_collection/synthesis/SharedTables.h"

namespace DspCollection
{
    namespace
    {
        /** The coefficient f^2 runs from c0 = 2.5 fLow/sr, limited to [1e-4, 1], to 1. */
        constexpr float cutoffScale = 2.5f;
        constexpr float lowestCoefficient = 1e-4f;
        constexpr float leastResonance = 1e-5f;
        constexpr float resonanceScale = 1.05f;

        /** Each stage mixes in 0.3 of its previous input (a zero that steepens the slope). */
        constexpr float stageZero = 0.3f;

        /** The input limiter: t = 0.062 u^2 + 0.993 t, u scaled by 0.5 t^2 + 1 - t. */
        constexpr float energyRise = 0.062f;
        constexpr float energyKeep = 0.993f;

        /** The output filter over the doubled rate: taps 0.19, 0.57, 0.57, 0.19 and a pole at
            -0.52, unity gain at DC. */
        constexpr float outerTap = 0.19f;
        constexpr float innerTap = 0.57f;
        constexpr float outputPole = 0.52f;
    }

    LadderFilter::LadderFilter (float sr, float fLow)
        : noise (ladderNoiseTable()), noiseIndex (noiseStartOffset (noise.previousUsers()))
    {
        const float c0 = std::clamp (cutoffScale * fLow / sr, lowestCoefficient, 1.0f);
        rootFloor = std::sqrt (c0);
        logSpan = -std::log (rootFloor);
    }

    float LadderFilter::_stages (float u, float g) noexcept
    {
        energy = std::clamp (energyRise * u * u + energyKeep * energy, -1.0f, 1.0f);
        u = u * (0.5f * energy * energy + 1.0f - energy);

        const float n1 = g * u + (1.0f - g) * s1;
        const float n2 = g * (n1 + stageZero * s1) + (1.0f - g) * s2;
        float w = std::clamp (n2 + stageZero * s2, -1.0f, 1.0f);
        w = w - w * w * w / 3.0f;
        const float n3 = g * w + (1.0f - g) * s3;
        const float n4 = g * (n3 + stageZero * s3) + (1.0f - g) * s4;
        const float result = n4 + stageZero * s4;
        s1 = n1;
        s2 = n2;
        s3 = n3;
        s4 = n4;
        return result;
    }

    void LadderFilter::process (float* io, int count, float s, float cutoff, float resonance) noexcept
    {
        const float* table = noise.data();
        const float rTarget = std::min (1.0f, std::max (leastResonance, resonance)) * resonanceScale;
        const float rStep = (rTarget - r) * s;
        const float fTarget = expPoly3 (std::clamp (cutoff, 0.0f, 1.0f) * logSpan) * rootFloor;
        const float fStep = (fTarget - f) * s;

        if (count <= 0 || table == nullptr)
            return;

        for (int i = 0; i < count; ++i)
        {
            // The cutoff coefficient maps to the stage coefficient through a cubic, and the
            // resonance is compensated for the loss the stages add as the cutoff rises.
            const float f2 = f * f;
            const float a = (1.0f - r) * f2;
            const float big = 0.5f * a * a + f2;
            const float g = ((0.3f * big - 0.74375f) * big + 1.25f) * big;
            const float feedback = (((-0.069f * g - 0.164f) * g + 0.108f) * g + 1.4f) * r;
            const float inputGain = 0.25f * feedback + 0.18f;
            f += fStep;
            r += rStep;

            const float yA = _stages (inputGain * previousInput - feedback * y4, g);
            y4 = yA;

            const float x = io[i] + table[noiseIndex];
            noiseIndex = (noiseIndex + 1) & noiseTableMask;
            previousInput = x;

            const float yB = _stages (inputGain * x - feedback * y4, g);

            const float out = innerTap * (yA + zB) + outerTap * (zA + yB) - outputPole * outputState;
            outputState = out;
            zA = yA;
            zB = yB;
            y4 = yB;
            io[i] = out;
        }
    }
}
