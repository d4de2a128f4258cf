#include "engine/dynamics/ZRKDryWet.h"

void ZRKDryWet::prepare (float newSampleRate, float newBlockSize)
{
    ZRKDSPBase<1>::prepare (newSampleRate, newBlockSize);
    dryBuffer.setSize (2, static_cast<int> (newBlockSize));

    if (! dryBuffer.hasBeenCleared())
        dryBuffer.clear();
}

float ZRKDryWet::_mixSample (float dry, float wet, float mix) const noexcept
{
    if (mix <= 0.0f)
        return dry;

    if (mix >= 1.0f)
        return wet;

    if (mixCurve == linearMixCurve)
        return (1.0f - mix) * dry + mix * wet;

    return (2.0f - mix) * mix * wet + (1.0f - mix * mix) * dry;
}

void ZRKDryWet::process (float* wetLeft, float* wetRight, int numSamples) noexcept
{
    // The dry signal holds one prepared block; samples beyond it are left wet rather than read past its end.
    jassert (numSamples <= dryBuffer.getNumSamples());
    numSamples = std::min (numSamples, dryBuffer.getNumSamples());

    const auto* dryLeft = dryBuffer.getReadPointer (0);
    const auto* dryRight = dryBuffer.getReadPointer (1);
    const auto knownCurve = mixCurve == linearMixCurve || mixCurve == boostedMixCurve;

    for (int i = 0; i < numSamples; ++i)
    {
        const auto mix = smoothedValues[0].getNextValue();
        lastMix = mix;

        if (! knownCurve)
            continue;

        wetLeft[i] = _mixSample (dryLeft[i], wetLeft[i], mix);
        wetRight[i] = _mixSample (dryRight[i], wetRight[i], mix);
    }
}
