#include "engine/distortion/ZRKNoiseDegredation.h"

#include <cstring>
#include <limits>

#include "dsp/ZRKShaperMath.h"
#include "dsp/ZRKVectorClones.h"
#include "engine/distortion/ZRKRandomStream.h"
#include "engine/distortion/ZRKReductionFunctionBase.h"

// Each law runs in passes over a chunk: a short sequential pass for the random draws, the hold
// clock and the held values, and vectorisable passes for the arithmetic around them.

namespace
{
    using M = ZRKShaperMath;

    constexpr float driveSlope = 0.73205078f;
    constexpr int chunk = ZRKHoldUnit::chunkSize;
    constexpr int whiteType = 0, jitterType = 1, toastedType = 2, ghostType = 3, retroType = 4, opticalType = 5;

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
            const auto e = (r[i] - 0.5f) * k * f;
            const auto h = d + b[i] * b[i] * M::cubicClip (e) / k;
            s[i] = M::saturateOver ((2.0f * b[i] + 1.0f) * M::mix (h, d, f), b[i] + 1.0f);
        }
    }

    /** Replaces each sample by its fresh value and writes the chance that it repeats. */
    ZRK_VECTOR_CLONES
    void jitterFresh (float* s, const float* b, float* chances, int n) noexcept
    {
        for (int i = 0; i < n; ++i)
        {
            s[i] = M::sineArchSaturatedOver (squaredDrive (driveSlope, b[i]) * s[i], b[i] + 1.0f);
            chances[i] = 0.75f * b[i];
        }
    }

    ZRK_VECTOR_CLONES
    void toastedArch (const float* s, float* d, int n) noexcept
    {
        for (int i = 0; i < n; ++i)
            d[i] = M::sineArchSaturated (s[i]);
    }

    /** Flags (1) the samples quiet enough to take a grain of noise; returns how many there are. */
    ZRK_VECTOR_CLONES
    int toastedQuiet (const float* d, const float* b, int* quiet, int n) noexcept
    {
        int numQuiet = 0;

        for (int i = 0; i < n; ++i)
        {
            quiet[i] = std::abs (d[i]) < 0.125f * b[i] + 0.125f ? 1 : 0;
            numQuiet += quiet[i];
        }

        return numQuiet;
    }

    /** The quiet samples grow by their cube times a draw, kept within the quiet window. */
    ZRK_VECTOR_CLONES
    void toastedGrain (float* d, const float* b, const float* draws, const int* quiet, int n) noexcept
    {
        for (int i = 0; i < n; ++i)
        {
            const auto e = 0.125f * b[i] + 0.125f;
            const auto x = d[i];
            const auto grown = M::limit (x + x * x * x * draws[i] * 64.0f * b[i], -e, e);
            d[i] = quiet[i] != 0 ? grown : x;
        }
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
            const auto s1 = s[i] + (std::max (h0, r1[i]) - h0) * s[i] * b[i];
            const auto c = 0.125f * b[i] + 1.0f;
            const auto l = 0.02f * b[i];
            const auto mask = M::toInt (fullScale - fullScale * held[i]);
            const auto t = M::saturate (c * s1);
            const auto merged = 0.5f * (t + M::maskQuantise (t, mask));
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
            const auto steps = l > 0.0f ? up : down;
            const auto u = M::limit (steps * 0.00390625f * m, -1.0f, 1.0f);
            const auto h = M::mix (e, u, std::abs (0.5f * e * b[i]));
            s[i] = M::saturateOver (m * h, b[i] + 1.0f);
        }
    }

    ZRK_VECTOR_CLONES
    void opticalFold (const float* s, const float* b, float* fold, int n) noexcept
    {
        for (int i = 0; i < n; ++i)
            fold[i] = M::fold (std::abs (s[i]) * squaredDrive (0.75f, b[i]));
    }

    constexpr int lanes = 8;

    /**
        Where the repeats leave a chunk once marked (markRepeats()): the lanes that take the value
        held before their group of eight, and that value for each group. The output passes fill
        them in (withRepeatsFilled()), so the chunk is not passed over once more for them.
    */
    struct MarkedRepeats
    {
        /** Non-zero where a lane of a whole group takes the value held before its group. */
        int32_t marked[chunk];

        /** The value held before each whole group, in each of its lanes. */
        float carried[chunk];
    };

    /**
        A sample repeats where its decision draw plus its chance exceeds 1: it takes the value held
        before it in place of its own, which is the kept value of the last sample before it that did
        not repeat, or carry (the value held from before) where none did. Returns the value held
        after the last sample; n is at most a chunk.

        Each group of eight is worked on its own, so that none waits for the one before while it
        does the lane work: each lane offers its own index unless it repeats, and three
        shift-and-max steps spread the newest index along the lanes; one permutation then fetches
        the kept values, and the lanes that repeat with no offer before them in the group are
        marked. A scalar pass that waits on nothing else then hands the held value from group to
        group; the marked lanes are left for the output pass to fill. The last, partial group is
        done sample by sample.
    */
    ZRK_VECTOR_CLONES
    float markRepeats (float* values, const float* draws, const float* chances, float carry, MarkedRepeats& marks, int n) noexcept
    {
        using Ints = int32_t __attribute__ ((vector_size (lanes * sizeof (int32_t))));
        using Floats = float __attribute__ ((vector_size (lanes * sizeof (float))));
        constexpr Ints laneIndices { 0, 1, 2, 3, 4, 5, 6, 7 };
        constexpr Ints none = Ints {} - 1;
        constexpr Floats zeros {};
        constexpr Floats largest = zeros + std::numeric_limits<float>::max();

        // The value the last lane of each group holds within the group.
        float lastHeld[chunk / lanes];
        const auto whole = n - n % lanes;

        for (int i = 0; i < whole; i += lanes)
        {
            Floats fresh, draw, chance;
            std::memcpy (&fresh, values + i, sizeof (fresh));
            std::memcpy (&draw, draws + i, sizeof (draw));
            std::memcpy (&chance, chances + i, sizeof (chance));
            const Ints repeat = draw + chance > 1.0f;
            const Ints finite = (fresh <= largest) & (fresh >= -largest);
            const Floats kept = finite != 0 ? fresh : zeros;
            auto offer = repeat != 0 ? none : laneIndices;

            // Lane k takes the larger of its index and lane k - s's (the lanes below s compare with themselves).
            const auto spread = [&] (Ints earlier) ZRK_ALWAYS_INLINE { offer = offer > earlier ? offer : earlier; };
            spread (__builtin_shufflevector (offer, offer, 0, 0, 1, 2, 3, 4, 5, 6));
            spread (__builtin_shufflevector (offer, offer, 0, 1, 0, 1, 2, 3, 4, 5));
            spread (__builtin_shufflevector (offer, offer, 0, 1, 2, 3, 0, 1, 2, 3));

            const Floats heldInGroup = __builtin_shuffle (kept, offer & (lanes - 1));
            const Floats chosen = repeat != 0 ? heldInGroup : fresh;
            const Ints needsCarry = offer < 0;
            std::memcpy (values + i, &chosen, sizeof (chosen));
            std::memcpy (marks.marked + i, &needsCarry, sizeof (needsCarry));
            lastHeld[i / lanes] = heldInGroup[lanes - 1];
        }

        for (int g = 0; g < whole / lanes; ++g)
        {
            // Set lane by lane: adding the carry to zeros would turn a held -0 into +0.
            const Floats carried { carry, carry, carry, carry, carry, carry, carry, carry };
            std::memcpy (marks.carried + g * lanes, &carried, sizeof (carried));
            carry = marks.marked[g * lanes + lanes - 1] != 0 ? carry : lastHeld[g];
        }

        for (int i = whole; i < n; ++i)
        {
            const auto repeats = draws[i] + chances[i] > 1.0f;
            carry = repeats ? carry : ZRKHoldUnit::keptByHold (values[i]);
            values[i] = repeats ? carry : values[i];
        }

        return carry;
    }

    /**
        Calls output (i, value) for each of the n values with the marked lanes filled in with the
        value held before their group; the last, partial group was done whole by markRepeats().
        Both values are read before the choice, so the loop vectorises.
    */
    template <typename Output>
    ZRK_ALWAYS_INLINE inline void withRepeatsFilled (const float* values, const MarkedRepeats& repeats, int n, Output&& output) noexcept
    {
        const auto whole = n - n % lanes;

        for (int i = 0; i < whole; ++i)
        {
            const auto carried = repeats.carried[i];
            const auto value = values[i];
            output (i, repeats.marked[i] != 0 ? carried : value);
        }

        for (int i = whole; i < n; ++i)
            output (i, values[i]);
    }

    ZRK_VECTOR_CLONES
    void jitterOutput (float* s, const MarkedRepeats& repeats, int n) noexcept
    {
        withRepeatsFilled (s, repeats, n, [s] (int i, float value) ZRK_ALWAYS_INLINE { s[i] = M::saturate (value); });
    }

    ZRK_VECTOR_CLONES
    void opticalOutput (float* __restrict s, const float* b, const float* __restrict values, const MarkedRepeats& repeats, int n) noexcept
    {
        withRepeatsFilled (values, repeats, n, [s, b] (int i, float value) ZRK_ALWAYS_INLINE { s[i] = M::saturateOver (value, b[i] + 1.0f); });
    }
}

ZRKNoiseDegredation::ZRKNoiseDegredation()
{
    random.setSeedRandomly();
}

void ZRKNoiseDegredation::_drawDecisions (float* draws, int n) noexcept
{
    ZRKRandomStream stream (random);

    if (holdCounter == 0 && decisionPeriod <= 1)
    {
        stream.fill (draws, n);
        return;
    }

    int decides[chunk];
    int numDecisions = 0;

    for (int i = 0; i < n; ++i)
    {
        decides[i] = holdCounter == 0 ? 1 : 0;
        numDecisions += decides[i];
        _countDecisionPeriod();
    }

    stream.fill (draws, numDecisions);

    // Spread the draws out to the samples that decide; the others take one that never repeats
    // (minus infinity plus any chance is not above 1).
    for (int i = n - 1, j = numDecisions - 1; i >= 0; --i)
        draws[i] = decides[i] != 0 ? draws[j--] : -std::numeric_limits<float>::infinity();
}

void ZRKNoiseDegredation::_white (float* s, const float* b, int n) noexcept
{
    float draws[chunk];

    {
        ZRKRandomStream stream (random);
        stream.fill (draws, n);
    }

    whiteOutput (s, b, draws, n);
}

void ZRKNoiseDegredation::_jitter (float* s, const float* b, int n) noexcept
{
    float chances[chunk], draws[chunk];
    MarkedRepeats marks;
    jitterFresh (s, b, chances, n);
    _drawDecisions (draws, n);
    heldValue = markRepeats (s, draws, chances, heldValue, marks, n);
    jitterOutput (s, marks, n);
}

void ZRKNoiseDegredation::_toasted (float* s, const float* b, int n) noexcept
{
    // compact[0 … k) holds the draws of the k quiet samples; spread[i] the one sample i takes.
    float d[chunk], compact[chunk + 1], spread[chunk];
    int quiet[chunk];
    toastedArch (s, d, n);
    const auto numDraws = toastedQuiet (d, b, quiet, n);

    {
        ZRKRandomStream stream (random);
        stream.fill (compact, numDraws);
    }

    // A running count hands the draws out in order without a branch per sample; loud samples
    // read a draw they never use (compact[numDraws] is never drawn, so it is set).
    compact[numDraws] = 0.0f;

    for (int i = 0, j = 0; i < n; ++i)
    {
        spread[i] = compact[j];
        j += quiet[i];
    }

    toastedGrain (d, b, spread, quiet, n);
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

        if (_advanceClock (clockRate * b[i]))
            _hold (draws.nextFloat() * 0.1f * b[i]);

        held[i] = heldValue;
    }

    ghostOutput (s, b, r1, held, n);
}

void ZRKNoiseDegredation::_retro (float* s, const float* b, int n) noexcept
{
    constexpr float clockRate = 11.5f;
    float draws[chunk], held[chunk];

    {
        ZRKRandomStream stream (random);
        stream.fill (draws, n);
    }

    for (int i = 0; i < n; ++i)
    {
        if (_advanceClock (clockRate * b[i]))
            _hold (draws[i] * (b[i] + 1.0f));

        held[i] = heldValue;
    }

    retroOutput (s, b, held, n);
}

void ZRKNoiseDegredation::_optical (float* s, const float* b, int n) noexcept
{
    float d[chunk], values[chunk], chances[chunk], draws[chunk];
    opticalFold (s, b, d, n);

    for (int i = 0; i < n; ++i)
    {
        // The fast cosine of the fold loses accuracy on huge input; such samples take the library's.
        if (! (std::abs (s[i]) <= reductionFastInputLimit))
            d[i] = M::fold<true> (std::abs (s[i]) * squaredDrive (0.75f, b[i]));

        values[i] = M::signOf (s[i]) * d[i];
        chances[i] = 0.875f * (b[i] - b[i] * d[i]);
    }

    MarkedRepeats marks;
    _drawDecisions (draws, n);
    heldValue = markRepeats (values, draws, chances, heldValue, marks, n);
    opticalOutput (s, b, values, marks, n);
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
