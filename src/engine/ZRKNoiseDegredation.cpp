#include "engine/ZRKNoiseDegredation.h"

#include "engine/ZRKShaperMath.h"

namespace
{
    using M = ZRKShaperMath;

    constexpr float driveSlope = 0.73205078f;
    constexpr int whiteType = 0, jitterType = 1, toastedType = 2, ghostType = 3, retroType = 4, opticalType = 5;
}

ZRKNoiseDegredation::ZRKNoiseDegredation()
{
    random.setSeedRandomly();
}

template <int lawType>
float ZRKNoiseDegredation::_law (float s, float b) noexcept
{
    const auto g = b + 1.0f;

    if constexpr (lawType == whiteType)
    {
        const auto d = M::saturate (s);
        const auto k = 14.0f * b + 2.0f;
        const auto f = std::abs (2.0f * d);
        const auto e = (random.nextFloat() - 0.5f) * k * f;
        const auto h = d + b * b * M::cubicClip (e) / k;
        return M::saturate ((2.0f * b + 1.0f) * M::mix (h, d, f)) / g;
    }
    else if constexpr (lawType == jitterType)
    {
        const auto drive = driveSlope * b + 1.0f;
        auto y = M::sineArchSaturated (drive * drive * s) / g;

        if (holdCounter == 0 && random.nextFloat() + 0.75f * b > 1.0f)
            y = heldValue;

        _countDecisionPeriod();
        _hold (y);
        return M::saturate (y);
    }
    else if constexpr (lawType == toastedType)
    {
        const auto e = 0.125f * b + 0.125f;
        auto d = M::sineArchSaturated (s);

        if (std::abs (d) < e)
            d = M::limit (d + d * d * d * random.nextFloat() * 64.0f * b, -e, e);

        return std::tanh ((2.0f * b + 1.0f) * d) / g;
    }
    else if constexpr (lawType == ghostType)
    {
        constexpr float clockRate = 50.0f;
        const auto h0 = 1.0f - 0.01999998f * b;
        const auto s1 = s + (std::max (h0, random.nextFloat()) - h0) * s * b;

        if (_advanceClock (clockRate * b))
            _hold (random.nextFloat() * 0.1f * b);

        const auto c = 0.125f * b + 1.0f;
        const auto l = 0.02f * b;
        const auto fullScale = static_cast<float> (M::maskFullScale);
        const auto mask = M::toInt (fullScale - fullScale * heldValue);
        auto z = 0.0f;

        if (s1 > 0.0f)
        {
            const auto t = M::saturate (c * s1);
            z = std::max (l, 0.5f * (t + M::maskQuantise (t, mask))) - l;
        }
        else if (s1 < 0.0f)
        {
            const auto t = M::saturate (c * s1);
            z = std::min (-l, 0.5f * (t + M::maskQuantise (t, mask))) + l;
        }

        return M::rational ((2.0f * b + 1.0f) * z) / g;
    }
    else if constexpr (lawType == retroType)
    {
        constexpr float clockRate = 11.5f;
        const auto r = random.nextFloat();
        const auto e = M::sineArchSaturated (s);

        if (_advanceClock (clockRate * b))
            _hold (r * g);

        const auto drive = driveSlope * b + 1.0f;
        const auto m = drive * drive;
        const auto l = 256.0f * b * heldValue * e;
        const auto n = l > 0.0f ? std::ceil (l) : std::floor (l);
        const auto u = M::limit (n * 0.00390625f * m, -1.0f, 1.0f);
        const auto h = M::mix (e, u, std::abs (0.5f * e * b));
        return M::saturate (m * h) / g;
    }
    else
    {
        const auto drive = 0.75f * b + 1.0f;
        const auto d = M::fold (std::abs (s) * (drive * drive));
        auto y = M::signOf (s) * d;

        if (holdCounter == 0 && random.nextFloat() + 0.875f * (b - b * d) > 1.0f)
            y = heldValue;

        _countDecisionPeriod();
        _hold (y);
        return M::saturate (y) / g;
    }
}

template <int lawType>
void ZRKNoiseDegredation::_processRun (float* samples, int numSamples) noexcept
{
    auto& amount = smoothedValues[0];

    for (int i = 0; i < numSamples; ++i)
        samples[i] = _law<lawType> (samples[i], amount.getNextValue());
}

void ZRKNoiseDegredation::processBlock (float* samples, int numSamples) noexcept
{
    switch (type)
    {
        case whiteType:   _processRun<whiteType> (samples, numSamples); break;
        case jitterType:  _processRun<jitterType> (samples, numSamples); break;
        case toastedType: _processRun<toastedType> (samples, numSamples); break;
        case ghostType:   _processRun<ghostType> (samples, numSamples); break;
        case retroType:   _processRun<retroType> (samples, numSamples); break;
        case opticalType: _processRun<opticalType> (samples, numSamples); break;
        default: break;
    }
}

void ZRKNoiseDegredation::process (float& sample) noexcept
{
    processBlock (&sample, 1);
}
