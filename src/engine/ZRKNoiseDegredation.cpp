/*
 * Distorts one channel in place with six randomised laws that share the unit's generator and held
 * value. processBlock hands each chunk, with an amount per sample, to the law that type selects.
 * The law's method makes its draws in sample order into stack arrays of chunk length, and a free
 * function turns them into output; the two repeating laws first compute fresh values, then let
 * _decideRepeats choose between those and the held one. Generator and hold state carry over
 * between chunks and calls, so samples have to arrive in time order.
 */
#include "engine/ZRKNoiseDegredation.h"

#include "engine/ZRKRandomStream.h"
#include "engine/ZRKReductionFunctionBase.h"
#include "engine/ZRKShaperMath.h"
#include "engine/ZRKVectorClones.h"

// Each law runs in passes over a chunk: a short sequential pass for the random draws, the hold
// clock and the held values, and vectorisable passes for the arithmetic around them.

namespace
{
    using M = ZRKShaperMath;

    constexpr float driveSlope = 0.73205078f;
    constexpr int chunk = ZRKHoldUnit::chunkSize;
    constexpr int whiteType = 0, jitterType = 1, toastedType = 2, ghostType = 3, retroType = 4, opticalType = 5;

    // With driveSlope the result runs from 1 at b = 0 to 3 at b = 1 (1.73205 squared); with slope
    // 0.75 it reaches 3.0625.
    inline float squaredDrive (float slope, float b) noexcept
    {
        const auto drive = slope * b + 1.0f;
        return drive * drive;
    }

    ZRK_VECTOR_CLONES
    void whiteOutput (float* s, const float* b, const float* r, int n) noexcept
    {
        for (int i = 0; i < n; ++i)
        {
            const auto d = M::saturate (s[i]);
            const auto k = 14.0f * b[i] + 2.0f;
            const auto f = std::abs (2.0f * d);
            // The noise scales with the input level through f, so a zero input gets none. k runs
            // from 2 to 16 as b goes from 0 to 1 and never divides by zero.
            const auto e = (r[i] - 0.5f) * k * f;
            const auto h = d + b[i] * b[i] * M::cubicClip (e) / k;
            s[i] = M::saturate ((2.0f * b[i] + 1.0f) * M::mix (h, d, f)) / (b[i] + 1.0f);
        }
    }

    ZRK_VECTOR_CLONES
    void jitterFresh (const float* s, const float* b, float* fresh, int n) noexcept
    {
        for (int i = 0; i < n; ++i)
            fresh[i] = M::sineArchSaturated (squaredDrive (driveSlope, b[i]) * s[i]) / (b[i] + 1.0f);
    }

    ZRK_VECTOR_CLONES
    void saturateInto (float* s, const float* y, int n) noexcept
    {
        for (int i = 0; i < n; ++i)
            s[i] = M::saturate (y[i]);
    }

    ZRK_VECTOR_CLONES
    void toastedArch (const float* s, float* d, int n) noexcept
    {
        for (int i = 0; i < n; ++i)
            d[i] = M::sineArchSaturated (s[i]);
    }

    ZRK_VECTOR_CLONES
    void toastedOutput (float* s, const float* b, const float* d, int n) noexcept
    {
        for (int i = 0; i < n; ++i)
            s[i] = M::hyperbolicTangent ((2.0f * b[i] + 1.0f) * d[i]) / (b[i] + 1.0f);
    }

    ZRK_VECTOR_CLONES
    void ghostOutput (float* s, const float* b, const float* r1, const float* held, int n) noexcept
    {
        constexpr float fullScale = static_cast<float> (M::maskFullScale);

        for (int i = 0; i < n; ++i)
        {
            const auto h0 = 1.0f - 0.01999998f * b[i];
            // A crackle: only draws above h0 add anything. At b = 1 that is about one draw in
            // fifty, and the sample grows by at most 2 percent.
            const auto s1 = s[i] + (std::max (h0, r1[i]) - h0) * s[i] * b[i];
            const auto c = 0.125f * b[i] + 1.0f;
            const auto l = 0.02f * b[i];
            const auto mask = M::toInt (fullScale - fullScale * held[i]);
            const auto t = M::saturate (c * s1);
            const auto merged = 0.5f * (t + M::maskQuantise (t, mask));
            // A dead zone of width l around zero, subtracted rather than gated so the curve has no
            // jump. At b = 1, merged = 0.015 gives 0 and 0.05 gives 0.03.
            const auto up = std::max (l, merged) - l;
            const auto down = std::min (-l, merged) + l;
            const auto z = s1 > 0.0f ? up : (s1 < 0.0f ? down : 0.0f);
            s[i] = M::rational ((2.0f * b[i] + 1.0f) * z) / (b[i] + 1.0f);
        }
    }

    ZRK_VECTOR_CLONES
    void retroOutput (float* s, const float* b, const float* held, int n) noexcept
    {
        for (int i = 0; i < n; ++i)
        {
            const auto e = M::sineArchSaturated (s[i]);
            const auto m = squaredDrive (driveSlope, b[i]);
            const auto l = 256.0f * b[i] * held[i] * e;
            const auto up = M::ceilOf (l);
            const auto down = M::floorOf (l);
            // Rounds away from zero on a grid of 1/256, so a small nonzero l still makes a full
            // step: 2.3 becomes 3, or 0.0117 before the drive m.
            const auto steps = l > 0.0f ? up : down;
            const auto u = M::limit (steps * 0.00390625f * m, -1.0f, 1.0f);
            const auto h = M::mix (e, u, std::abs (0.5f * e * b[i]));
            s[i] = M::saturate (m * h) / (b[i] + 1.0f);
        }
    }

    ZRK_VECTOR_CLONES
    void opticalFold (const float* s, const float* b, float* fold, int n) noexcept
    {
        for (int i = 0; i < n; ++i)
            fold[i] = M::fold (std::abs (s[i]) * squaredDrive (0.75f, b[i]));
    }

    ZRK_VECTOR_CLONES
    void opticalOutput (float* s, const float* b, const float* y, int n) noexcept
    {
        for (int i = 0; i < n; ++i)
            s[i] = M::saturate (y[i]) / (b[i] + 1.0f);
    }
}

ZRKNoiseDegredation::ZRKNoiseDegredation()
{
    // The member initialiser seeds with 1, so without this every unit would draw the same sequence
    // and the channels' noise would match.
    random.setSeedRandomly();
}

// Passes fresh values through, except that where holdCounter is zero the held value may replace
// one. A draw in [0, 1) plus the chance must exceed 1, so a chance of 0.75 repeats about three
// times in four and a chance of 0 never does.
template <typename RepeatChance>
void ZRKNoiseDegredation::_decideRepeats (const float* fresh, const float* b, float* out, int n, RepeatChance chance) noexcept
{
    // The stream works on a copy of the seed and writes it back when destroyed, so nothing else
    // may draw from random while it lives.
    ZRKRandomStream draws (random);

    for (int i = 0; i < n; ++i)
    {
        auto y = fresh[i];

        // The counter is tested first, so a draw is spent only at a decision; swapping the
        // operands would change the random sequence.
        if (holdCounter == 0 && draws.nextFloat() + chance (b[i], i) > 1.0f)
            y = heldValue;

        _countDecisionPeriod();
        _hold (y);
        out[i] = y;
    }
}

void ZRKNoiseDegredation::_white (float* s, const float* b, int n) noexcept
{
    float draws[chunk];

    {
        ZRKRandomStream stream (random);

        for (int i = 0; i < n; ++i)
            draws[i] = stream.nextFloat();
    }

    whiteOutput (s, b, draws, n);
}

void ZRKNoiseDegredation::_jitter (float* s, const float* b, int n) noexcept
{
    float fresh[chunk], y[chunk];
    jitterFresh (s, b, fresh, n);
    _decideRepeats (fresh, b, y, n, [] (float amount, int) { return 0.75f * amount; });
    saturateInto (s, y, n);
}

void ZRKNoiseDegredation::_toasted (float* s, const float* b, int n) noexcept
{
    float d[chunk];
    toastedArch (s, d, n);
    ZRKRandomStream draws (random);

    for (int i = 0; i < n; ++i)
    {
        const auto e = 0.125f * b[i] + 0.125f;
        const auto x = d[i];

        // Noise touches only quiet samples and pushes them outwards, growing with the cube of x.
        // The limit keeps them inside the threshold: at b = 1, x = 0.2 and a draw of 0.5 give
        // 0.456, cut to 0.25.
        if (std::abs (x) < e)
            d[i] = M::limit (x + x * x * x * draws.nextFloat() * 64.0f * b[i], -e, e);
    }

    toastedOutput (s, b, d, n);
}

void ZRKNoiseDegredation::_ghost (float* s, const float* b, int n) noexcept
{
    constexpr float clockRate = 50.0f;
    float r1[chunk], held[chunk];
    ZRKRandomStream draws (random);

    for (int i = 0; i < n; ++i)
    {
        r1[i] = draws.nextFloat();

        // The second draw is made only on a clock tick. The held value stays below 0.1b, so
        // ghostOutput's mask keeps at least nine tenths of full scale.
        if (_advanceClock (clockRate * b[i]))
            _hold (draws.nextFloat() * 0.1f * b[i]);

        held[i] = heldValue;
    }

    ghostOutput (s, b, r1, held, n);
}

void ZRKNoiseDegredation::_retro (float* s, const float* b, int n) noexcept
{
    constexpr float clockRate = 11.5f;
    float held[chunk];
    ZRKRandomStream draws (random);

    for (int i = 0; i < n; ++i)
    {
        // Drawn on each sample, even when no tick uses it, so the generator advances independently
        // of the clock.
        const auto r = draws.nextFloat();

        if (_advanceClock (clockRate * b[i]))
            _hold (r * (b[i] + 1.0f));

        held[i] = heldValue;
    }

    retroOutput (s, b, held, n);
}

void ZRKNoiseDegredation::_optical (float* s, const float* b, int n) noexcept
{
    float d[chunk], fresh[chunk], y[chunk];
    opticalFold (s, b, d, n);

    // The test is negated so that a NaN, which fails every comparison, also takes the library
    // path. d stays unsigned for the repeat chance below; only fresh gets the sign back.
    for (int i = 0; i < n; ++i)
    {
        // The fast cosine of the fold loses accuracy on huge input; such samples take the library's.
        if (! (std::abs (s[i]) <= reductionFastInputLimit))
            d[i] = M::fold<true> (std::abs (s[i]) * squaredDrive (0.75f, b[i]));

        fresh[i] = M::signOf (s[i]) * d[i];
    }

    // Weak folds repeat most: at b = 1 the chance is 0.875 for d = 0 and falls to 0 for d = 1.
    _decideRepeats (fresh, b, y, n, [&d] (float amount, int i) { return 0.875f * (amount - amount * d[i]); });
    opticalOutput (s, b, y, n);
}

void ZRKNoiseDegredation::processBlock (float* samples, int numSamples) noexcept
{
    forEachChunk (samples, numSamples, [this] (float* s, const float* amounts, int n)
    {
        switch (type)
        {
            case whiteType:   _white (s, amounts, n); break;
            case jitterType:  _jitter (s, amounts, n); break;
            case toastedType: _toasted (s, amounts, n); break;
            case ghostType:   _ghost (s, amounts, n); break;
            case retroType:   _retro (s, amounts, n); break;
            case opticalType: _optical (s, amounts, n); break;
            default: break;
        }
    });
}

void ZRKNoiseDegredation::process (float& sample) noexcept
{
    processBlock (&sample, 1);
}
