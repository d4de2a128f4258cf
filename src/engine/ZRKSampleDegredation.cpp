/*
 * Distorts one channel in place with six laws built on a sample hold or a running clock.
 * processBlock picks the law once per call, and _processRun steps the amount ramp once per sample
 * and passes both to _law, whose branches are resolved at compile time. The held value, hold
 * counter and clock phase persist between samples and calls, so samples have to be processed in
 * time order.
 */
#include "engine/ZRKSampleDegredation.h"

#include "engine/ZRKShaperMath.h"

namespace
{
    using M = ZRKShaperMath;

    constexpr float driveSlope = 0.73205078f;
    constexpr int reduxType = 0, toneType = 1, cinderType = 2, quartzType = 3, modemType = 4, daemonType = 5;

    /** The longest hold of "Cinder" and "Quartz" is (48b + 2) samples at 44.1 kHz. */
    inline float longestHold (float b) noexcept { return 48.0f * b + 2.0f; }
}

template <int lawType>
float ZRKSampleDegredation::_law (float s, float b) noexcept
{
    const auto g = b + 1.0f;

    if constexpr (lawType == reduxType)
    {
        constexpr float clockRate = 50.0f;
        const auto v = std::tanh (s);

        // Between ticks the input is ignored and the held value repeats; only the ramp of b still
        // moves the output.
        if (_advanceClock (clockRate * b))
            _hold (v);

        const auto drive = driveSlope * b + 1.0f;
        return M::saturate (drive * drive * heldValue) / g;
    }
    else if constexpr (lawType == toneType)
    {
        constexpr float clockRate = 100.0f;
        const auto f = M::saturate (s);
        // The tick itself is not needed here, but the clock has to move before _clockTriangle is
        // read.
        _advanceClock (clockRate * b);
        const auto h = f - _clockTriangle() * f;
        const auto y = (1.0f - 0.5f * b) * s + 0.5f * b * h;
        // 2y - s works out to (1 - b)s + bh, so b = 0 leaves the plain input and b = 1 only the
        // modulated one.
        const auto z = (2.25f * b + 1.25f) * ((y - s) + y);
        return M::saturate (z) / (0.75f * b + 1.25f);
    }
    else if constexpr (lawType == cinderType)
    {
        const auto drive = driveSlope * b + 1.0f;
        const auto k = drive * drive;
        const auto bend = std::abs (M::sineArch (k * s));
        // The hold shrinks as bend grows: at b = 1 a bend of 0 gives 50 samples, 0.5 gives 25.5
        // and 1 gives 1.
        const auto period = (1.0f - longestHold (b)) * bend + longestHold (b);
        const auto e = M::saturate (s);

        if (holdCounter == 0)
            _hold (e);

        const auto held = heldValue;
        ++holdCounter;
        const auto shaped = e + M::cubicClip ((e - held) * k * b * -0.75f) / k;

        // The length is recomputed for each sample, so a running hold can be cut short; >= catches
        // a counter already past the new length.
        if (holdCounter >= _holdLength (period))
            holdCounter = 0;

        return M::sineArchSaturated (k * shaped) / g;
    }
    else if constexpr (lawType == quartzType)
    {
        const auto drive = 0.875f * b + 1.0f;
        const auto t = drive * drive;
        const auto f = M::saturate (t * s);
        // The reverse of the law above: louder samples are held longer. At b = 1, f = 0 gives 1
        // sample and f = 0.5 gives 25.5.
        const auto period = (longestHold (b) - 1.0f) * std::abs (f) + 1.0f;

        if (holdCounter == 0)
            _hold (f);

        const auto held = heldValue;
        ++holdCounter;
        const auto h = f - M::sineArch (t * (f - held) * b) / t;

        if (holdCounter >= _holdLength (period))
            holdCounter = 0;

        // Mutes a sample whose sign the correction has flipped. This return comes after the
        // counter update, so the hold keeps its timing.
        if (M::signOf (h) != M::signOf (s))
            return 0.0f;

        const auto o = 0.0625f * b;
        const auto z = h > 0.0f ? std::max (o, h) - o : std::min (-o, h) + o;
        return M::saturate (z) / (0.6f * b + 1.0f);
    }
    else if constexpr (lawType == modemType)
    {
        constexpr float clockRate = 50.0f;
        const auto blend = clockRate * sampleRate / static_cast<float> (referenceRate);
        const auto drive = driveSlope * b + 1.0f;
        const auto m = drive * drive;
        const auto l = 0.125f * b;
        const auto f = M::saturate (s);

        if (_advanceClock (clockRate))
            _hold (f);

        const auto held = heldValue;
        float o;

        // Both branches respect the border l: quiet samples are limited to within it, and louder
        // ones are kept at or beyond it. At b = 0 the border is 0 and the quiet branch is never
        // taken.
        if (std::abs (f) < l)
        {
            const auto v = (s - _clockTriangle() * s) * m;
            const auto fullScale = static_cast<float> (M::maskFullScale);
            const auto w = M::maskQuantise (v, M::toInt (0.03125f * b * -fullScale + fullScale));
            const auto t = std::abs (held) * held + (1.0f - std::abs (held)) * w / g;
            o = M::limit (M::mix (f, t, blend), -l, l);
        }
        else
        {
            const auto r = f - b * M::cheb9 (f) / 9.0f;
            o = r > 0.0f ? std::max (l, r) : std::min (-l, r);
        }

        const auto y = M::mix (f, o, blend);
        return M::sineArchSaturated (m * y) / g;
    }
    else
    {
        constexpr float clockRate = 100.0f;
        const auto f = M::saturate (s);

        if (_advanceClock (clockRate * b))
            _hold (f);

        // The held value fades as the phase advances: at phase 0.25, three quarters of it remain.
        const auto w = (1.0f - phase) * heldValue;
        const auto y = (1.0f - 0.5f * b) * f + 0.5f * b * w;
        return M::rational ((2.5f * b + 1.0f) * y) / g;
    }
}

template <int lawType>
void ZRKSampleDegredation::_processRun (float* samples, int numSamples) noexcept
{
    auto& amount = smoothedValues[0];

    for (int i = 0; i < numSamples; ++i)
        samples[i] = _law<lawType> (samples[i], amount.getNextValue());
}

// A type outside the six leaves both the samples and the amount ramp untouched.
void ZRKSampleDegredation::processBlock (float* samples, int numSamples) noexcept
{
    switch (type)
    {
        case reduxType:  _processRun<reduxType> (samples, numSamples); break;
        case toneType:   _processRun<toneType> (samples, numSamples); break;
        case cinderType: _processRun<cinderType> (samples, numSamples); break;
        case quartzType: _processRun<quartzType> (samples, numSamples); break;
        case modemType:  _processRun<modemType> (samples, numSamples); break;
        case daemonType: _processRun<daemonType> (samples, numSamples); break;
        default: break;
    }
}

void ZRKSampleDegredation::process (float& sample) noexcept
{
    processBlock (&sample, 1);
}
