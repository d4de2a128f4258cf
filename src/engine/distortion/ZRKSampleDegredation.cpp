#include "engine/distortion/ZRKSampleDegredation.h"

#include "dsp/ZRKRunValues.h"
#include "dsp/ZRKShaperMath.h"
#include "dsp/ZRKVectorClones.h"

#if defined(__SSE2__)
 #include <emmintrin.h>
#endif

// Each law runs in passes over a sampleDegredationChunk: a short sequential pass for the hold clock, the hold
// counter and the held values, and vectorisable passes for everything that depends only on the
// sample, the amount and what the sequential pass recorded. The arrays a pass takes never overlap;
// where a pass says so (__restrict), its loop runs without checking for overlap first.

namespace
{
    using M = ZRKShaperMath;

    constexpr float sampleDegredationDriveSlope = 0.73205078f;
    constexpr int sampleDegredationChunk = ZRKHoldUnit::chunkSize;
    constexpr int reduxType = 0, toneType = 1, cinderType = 2, quartzType = 3, modemType = 4, daemonType = 5;

    /** A sampleDegredationChunk's amounts while they ramp, and once they have settled. */
    using RampingAmounts = ZRKRunValues::Ramping;
    using SettledAmount = ZRKRunValues::Settled;

    /** The longest hold of "Cinder" and "Quartz" is (48b + 2) samples at 44.1 kHz. */
    inline float longestHold (float b) noexcept { return 48.0f * b + 2.0f; }

    inline float sampleDegredationSquaredDrive (float slope, float b) noexcept
    {
        const auto drive = slope * b + 1.0f;
        return drive * drive;
    }

    /**
        |B(v)|, the size of the sine arch: the arch is odd, so its size follows from |v| alone, with
        the same arithmetic as ZRKShaperMath::sineArch and no choice of sign.
    */
    inline float sineArchSize (float v) noexcept
    {
        const auto a = std::abs (v);
        const auto u = (M::pi - a) * a;
        return std::abs (16.0f * u / (M::bhaskaraDenominator - 4.0f * u));
    }

    /** Entries the hold pass's arrays have room for: a sampleDegredationChunk, then a lane group past its last sample. */
    constexpr int holdRoom = sampleDegredationChunk + ZRKSampleDegredation::holdLanes;

    /**
        The first j from `from` on with endsFrom[j] >= start; some entry from `from` to the end of
        its lane group must be one.
    */
    inline int firstHoldEnd (const int* endsFrom, int from, int start) noexcept
    {
       #if defined(__SSE2__)
        static_assert (ZRKSampleDegredation::holdLanes == 16, "four groups of four lanes");
        constexpr int allRunning = 0xffff;
        const auto starts = _mm_set1_epi32 (start);

        const auto runsOn = [&] (int j) noexcept
        {
            return _mm_cmplt_epi32 (_mm_loadu_si128 (reinterpret_cast<const __m128i*> (endsFrom + j)), starts);
        };

        for (int j = from;; j += ZRKSampleDegredation::holdLanes)
        {
            const auto low = _mm_packs_epi32 (runsOn (j), runsOn (j + 4));
            const auto high = _mm_packs_epi32 (runsOn (j + 8), runsOn (j + 12));
            const auto running = _mm_movemask_epi8 (_mm_packs_epi16 (low, high));

            if (running != allRunning)
                return j + __builtin_ctz (static_cast<unsigned> (~running));
        }
       #else
        auto j = from;

        while (endsFrom[j] < start)
            ++j;

        return j;
       #endif
    }

    /**
        Stores value from held[from] to held[last] (not before from), and perhaps on to the end of
        the last lane group.
    */
    inline void fillHold (float* held, int from, int last, float value) noexcept
    {
        auto j = from;

        do
        {
            for (int k = 0; k < ZRKSampleDegredation::holdLanes; ++k)
                held[j + k] = value;

            j += ZRKSampleDegredation::holdLanes;
        }
        while (j <= last);
    }

    ZRK_VECTOR_CLONES
    void reduxOutput (float* s, const float* b, const float* held, int n) noexcept
    {
        for (int i = 0; i < n; ++i)
            s[i] = M::saturateOver (sampleDegredationSquaredDrive (sampleDegredationDriveSlope, b[i]) * held[i], b[i] + 1.0f);
    }

    ZRK_VECTOR_CLONES
    void toneOutput (float* s, const float* b, const float* triangle, int n) noexcept
    {
        for (int i = 0; i < n; ++i)
        {
            const auto f = M::saturate (s[i]);
            const auto h = f - triangle[i] * f;
            const auto y = (1.0f - 0.5f * b[i]) * s[i] + 0.5f * b[i] * h;
            const auto z = (2.25f * b[i] + 1.25f) * ((y - s[i]) + y);
            s[i] = M::saturate (z) / (0.75f * b[i] + 1.25f);
        }
    }

    /**
        Hold lengths are rint (period / 44100 · rate) in double precision. The prepass rounds
        period · (rate / 44100) in single precision instead, which lies within 2^-22.9 of that
        value relative to it: the two round alike wherever the product is farther than 2^-21
        (relative) from a half-integer. Products that near one, beyond the range an int holds
        exactly, or not finite are left to the exact form.
    */
    constexpr float tieMargin = 1.0f / (1 << 21);
    constexpr float longestFastLength = 1 << 22;

    /**
        Where a hold of length samples that is still running at sample i ends: at i itself if it
        started at i + 1 - length or earlier. Any length below 1 ends a hold at once, as 1 does;
        the length must not be below -2^30, so that the start fits an int.
    */
    inline int earliestEndingStart (int i, int length) noexcept
    {
        return i + 1 - length;
    }

    /**
        Writes the hold period of sample i (input s at amount b) and the earliest start its hold
        length ends (see earliestEndingStart); false when the length needs the exact form.
    */
    inline bool cinderHoldEnd (float s, float b, float rateRatio, int i, float& period, int& endsFrom) noexcept
    {
        const auto k = sampleDegredationSquaredDrive (sampleDegredationDriveSlope, b);
        const auto bend = sineArchSize (k * s);
        period = (1.0f - longestHold (b)) * bend + longestHold (b);

        const auto scaled = period * rateRatio;
        const auto rounded = std::nearbyint (scaled);
        const auto tieDistance = std::abs (std::abs (scaled - rounded) - 0.5f);
        const auto clear = std::abs (scaled) < longestFastLength ? tieDistance > tieMargin * std::abs (scaled) : false; // false for NaN
        endsFrom = earliestEndingStart (i, static_cast<int> (clear ? rounded : 0.0f));
        return clear;
    }

    /**
        Writes e = T(s), the period and the earliest start its hold length ends (see
        earliestEndingStart); false when some length needs the exact form. True means every period
        was finite, so every s was a number and every e is finite.
    */
    ZRK_VECTOR_CLONES
    bool cinderPrepass (const float* __restrict s, const float* __restrict b, float rateRatio, float* __restrict e, float* __restrict period, int* __restrict endsFrom, int n) noexcept
    {
        int doubtful = 0;

        for (int i = 0; i < n; ++i)
        {
            e[i] = M::saturate (s[i]);
            doubtful = cinderHoldEnd (s[i], b[i], rateRatio, i, period[i], endsFrom[i]) ? doubtful : 1;
        }

        return doubtful == 0;
    }

    /**
        cinderPrepass() at two amounts, b and otherB, on the same samples: e is the same for both
        and is written once. False when some length at either amount needs the exact form.
    */
    template <typename Amounts>
    ZRK_VECTOR_CLONES
    bool cinderPairPrepass (const float* __restrict s, Amounts b, Amounts otherB, float rateRatio,
                            float* __restrict e, float* __restrict period, float* __restrict otherPeriod,
                            int* __restrict endsFrom, int* __restrict otherEndsFrom, int n) noexcept
    {
        int doubtful = 0;

        for (int i = 0; i < n; ++i)
        {
            e[i] = M::saturate (s[i]);
            const auto clear = cinderHoldEnd (s[i], b[i], rateRatio, i, period[i], endsFrom[i]);
            const auto otherClear = cinderHoldEnd (s[i], otherB[i], rateRatio, i, otherPeriod[i], otherEndsFrom[i]);
            doubtful = clear && otherClear ? doubtful : 1;
        }

        return doubtful == 0;
    }

    /**
        The earliest start that the hold length of each period at rate ends, for the hold passes of
        "Cinder" and "Quartz"; lengths below 1 count as 1, which ends a hold alike.
    */
    ZRK_VECTOR_CLONES
    void holdEnds (const float* period, float rate, int* endsFrom, int n) noexcept
    {
        for (int i = 0; i < n; ++i)
            endsFrom[i] = earliestEndingStart (i, std::max (ZRKHoldUnit::holdLengthAt (period[i], rate), 1));
    }

    /** The values a hold may keep: each finite one as it is, 0 in place of any other. */
    ZRK_VECTOR_CLONES
    void finiteOrZero (const float* values, float* finite, int n) noexcept
    {
        for (int i = 0; i < n; ++i)
            finite[i] = ZRKHoldUnit::keptByHold (values[i]);
    }

    template <typename Amounts>
    ZRK_VECTOR_CLONES
    void cinderOutput (float* __restrict s, Amounts b, const float* __restrict e, const float* __restrict held, int n) noexcept
    {
        for (int i = 0; i < n; ++i)
        {
            // The arch takes k (e + K / k), multiplied out as k e + K: no division by k.
            const auto k = sampleDegredationSquaredDrive (sampleDegredationDriveSlope, b[i]);
            const auto driven = k * e[i] + M::cubicClip ((e[i] - held[i]) * k * b[i] * -0.75f);
            s[i] = M::sineArchSaturatedOver (driven, b[i] + 1.0f);
        }
    }

    ZRK_VECTOR_CLONES
    void quartzPrepass (const float* s, const float* b, float* f, float* period, int n) noexcept
    {
        for (int i = 0; i < n; ++i)
        {
            f[i] = M::saturate (sampleDegredationSquaredDrive (0.875f, b[i]) * s[i]);
            period[i] = (longestHold (b[i]) - 1.0f) * std::abs (f[i]) + 1.0f;
        }
    }

    ZRK_VECTOR_CLONES
    void quartzOutput (float* s, const float* b, const float* f, const float* held, int n) noexcept
    {
        for (int i = 0; i < n; ++i)
        {
            const auto t = sampleDegredationSquaredDrive (0.875f, b[i]);
            const auto h = f[i] - M::sineArch (t * (f[i] - held[i]) * b[i]) / t;
            const auto o = 0.0625f * b[i];
            const auto z = h > 0.0f ? std::max (o, h) - o : std::min (-o, h) + o;
            const auto out = M::saturate (z) / (0.6f * b[i] + 1.0f);
            s[i] = M::signOf (h) != M::signOf (s[i]) ? 0.0f : out;
        }
    }

    ZRK_VECTOR_CLONES
    void modemOutput (float* s, const float* b, const float* held, const float* triangle, float blend, int n) noexcept
    {
        constexpr float fullScale = static_cast<float> (M::maskFullScale);

        // mix (a, c, blend) as two weights fixed for the sampleDegredationChunk (1 and 0 at ordinary rates).
        const auto weightC = blend >= 1.0f ? 1.0f : (blend <= 0.0f ? 0.0f : blend);
        const auto weightA = blend >= 1.0f ? 0.0f : (blend <= 0.0f ? 1.0f : 1.0f - blend);

        for (int i = 0; i < n; ++i)
        {
            const auto g = b[i] + 1.0f;
            const auto m = sampleDegredationSquaredDrive (sampleDegredationDriveSlope, b[i]);
            const auto l = 0.125f * b[i];
            const auto f = M::saturate (s[i]);
            const auto a = held[i];

            const auto v = (s[i] - triangle[i] * s[i]) * m;
            const auto w = M::maskQuantise (v, M::toInt (0.03125f * b[i] * -fullScale + fullScale));
            const auto t = std::abs (a) * a + (1.0f - std::abs (a)) * w / g;
            const auto quiet = M::limit (weightA * f + weightC * t, -l, l);

            const auto r = f - b[i] * M::cheb9 (f) / 9.0f;
            const auto loud = r > 0.0f ? std::max (l, r) : std::min (-l, r);

            const auto o = std::abs (f) < l ? quiet : loud;
            s[i] = M::sineArchSaturatedOver (m * (weightA * f + weightC * o), g);
        }
    }

    ZRK_VECTOR_CLONES
    void daemonOutput (float* s, const float* b, const float* w, int n) noexcept
    {
        for (int i = 0; i < n; ++i)
        {
            const auto f = M::saturate (s[i]);
            const auto y = (1.0f - 0.5f * b[i]) * f + 0.5f * b[i] * w[i];
            s[i] = M::rational ((2.5f * b[i] + 1.0f) * y) / (b[i] + 1.0f);
        }
    }
}

void ZRKSampleDegredation::_redux (float* s, const float* b, int n) noexcept
{
    constexpr float clockRate = 50.0f;
    float held[sampleDegredationChunk];

    for (int i = 0; i < n; ++i)
    {
        if (_advanceClock (clockRate * b[i]))
            _hold (std::tanh (s[i]));

        held[i] = heldValue;
    }

    reduxOutput (s, b, held, n);
}

void ZRKSampleDegredation::_tone (float* s, const float* b, int n) noexcept
{
    constexpr float clockRate = 100.0f; // no held value: the clock only wraps
    float triangle[sampleDegredationChunk];

    for (int i = 0; i < n; ++i)
    {
        _advanceClock (clockRate * b[i]);
        triangle[i] = _clockTriangle();
    }

    toneOutput (s, b, triangle, n);
}

float ZRKSampleDegredation::_cinderRateRatio() const noexcept
{
    return static_cast<float> (static_cast<double> (sampleRate) / referenceRate);
}

void ZRKSampleDegredation::_cinder (float* s, const float* b, int n) noexcept
{
    float e[sampleDegredationChunk], period[sampleDegredationChunk], finite[sampleDegredationChunk], held[holdRoom];
    int endsFrom[holdRoom];

    // When every period was finite, so was every input sample and so is every e.
    const float* holdable = e;

    if (! cinderPrepass (s, b, _cinderRateRatio(), e, period, endsFrom, n))
    {
        holdEnds (period, sampleRate, endsFrom, n);
        finiteOrZero (e, finite, n);
        holdable = finite;
    }

    _holdOverRuns (holdable, endsFrom, held, n);
    cinderOutput (s, RampingAmounts { b }, e, held, n);
}

template <typename Amounts>
void ZRKSampleDegredation::_cinderPair (ZRKSampleDegredation& other, float* s, Amounts b, float* otherS, Amounts otherB, int n) noexcept
{
    float e[sampleDegredationChunk], period[sampleDegredationChunk], otherPeriod[sampleDegredationChunk], finite[sampleDegredationChunk], held[holdRoom], otherHeld[holdRoom];
    int endsFrom[holdRoom], otherEndsFrom[holdRoom];

    // The exact form gives the lengths the prepass gives wherever the prepass is sure of them, so
    // both units may take it when either is in doubt.
    const float* holdable = e;

    if (! cinderPairPrepass (s, b, otherB, _cinderRateRatio(), e, period, otherPeriod, endsFrom, otherEndsFrom, n))
    {
        holdEnds (period, sampleRate, endsFrom, n);
        holdEnds (otherPeriod, sampleRate, otherEndsFrom, n);
        finiteOrZero (e, finite, n);
        holdable = finite;
    }

    _holdOverRuns (holdable, endsFrom, held, n);
    other._holdOverRuns (holdable, otherEndsFrom, otherHeld, n);
    cinderOutput (s, b, e, held, n);
    cinderOutput (otherS, otherB, e, otherHeld, n);
}

void ZRKSampleDegredation::_quartz (float* s, const float* b, int n) noexcept
{
    float f[sampleDegredationChunk], period[sampleDegredationChunk], finite[sampleDegredationChunk], held[holdRoom];
    int endsFrom[holdRoom];
    quartzPrepass (s, b, f, period, n);
    holdEnds (period, sampleRate, endsFrom, n);
    finiteOrZero (f, finite, n);
    _holdOverRuns (finite, endsFrom, held, n);
    quartzOutput (s, b, f, held, n);
}

void ZRKSampleDegredation::_holdOverRuns (const float* values, int* endsFrom, float* held, int n) noexcept
{
    // The running hold started holdCounter samples before the sampleDegredationChunk; each later one starts on the
    // sample after the one that ended the last. The search for each end compares a lane group of
    // samples at once, and each hold is stored a lane group at a time.
    for (int k = n; k < n + holdLanes; ++k)
        endsFrom[k] = std::numeric_limits<int>::max(); // ends any hold: the search stops at n

    auto start = -holdCounter;
    auto value = start == 0 ? values[0] : heldValue;
    int i = 0;

    for (;;)
    {
        const auto last = firstHoldEnd (endsFrom, i, start);
        fillHold (held, i, last, value); // the sample that ends the hold still holds its value
        i = last + 1;

        // i is now one past the sample that ended the hold, or n + 1 when none in the sampleDegredationChunk did.
        if (i >= n)
        {
            start = i == n ? n : start;
            break;
        }

        start = i;
        value = values[i];
    }

    heldValue = value;
    holdCounter = n - start;
}

void ZRKSampleDegredation::_modem (float* s, const float* b, int n) noexcept
{
    constexpr float clockRate = 50.0f; // the clock runs at the same rate whatever the amount
    float held[sampleDegredationChunk], triangle[sampleDegredationChunk];

    for (int i = 0; i < n; ++i)
    {
        if (_advanceClock (clockRate))
            _hold (M::saturate (s[i]));

        held[i] = heldValue;
        triangle[i] = _clockTriangle();
    }

    modemOutput (s, b, held, triangle, clockRate * sampleRate / static_cast<float> (referenceRate), n);
}

void ZRKSampleDegredation::_daemon (float* s, const float* b, int n) noexcept
{
    constexpr float clockRate = 100.0f;
    float w[sampleDegredationChunk];

    for (int i = 0; i < n; ++i)
    {
        if (_advanceClock (clockRate * b[i]))
            _hold (M::saturate (s[i]));

        w[i] = (1.0f - phase) * heldValue;
    }

    daemonOutput (s, b, w, n);
}

void ZRKSampleDegredation::processBlock (float* samples, int numSamples) noexcept
{
    forEachChunk (samples, numSamples, [this] (float* s, const float* amounts, int n)
    {
        switch (type)
        {
            case reduxType:  _redux (s, amounts, n); break;
            case toneType:   _tone (s, amounts, n); break;
            case cinderType: _cinder (s, amounts, n); break;
            case quartzType: _quartz (s, amounts, n); break;
            case modemType:  _modem (s, amounts, n); break;
            case daemonType: _daemon (s, amounts, n); break;
            default: break;
        }
    });
}

void ZRKSampleDegredation::processPairBlock (ZRKSampleDegredation& other, float* samples, float* otherSamples, int numSamples) noexcept
{
    if (type != cinderType || other.type != cinderType || ! (sampleRate == other.sampleRate))
    {
        processBlock (samples, numSamples);
        other.processBlock (otherSamples, numSamples);
        return;
    }

    float amounts[sampleDegredationChunk], otherAmounts[sampleDegredationChunk];

    for (int start = 0; start < numSamples; start += sampleDegredationChunk)
    {
        const auto n = std::min (sampleDegredationChunk, numSamples - start);
        // Settled ramps would fill their chunks with their targets.
        if (! smoothedValues[0].isSmoothing() && ! other.smoothedValues[0].isSmoothing())
        {
            _cinderPair (other, samples + start, SettledAmount { smoothedValues[0].getTargetValue() },
                         otherSamples + start, SettledAmount { other.smoothedValues[0].getTargetValue() }, n);
            continue;
        }

        smoothedValues[0].fillNextValues (amounts, n);
        other.smoothedValues[0].fillNextValues (otherAmounts, n);
        _cinderPair (other, samples + start, RampingAmounts { amounts }, otherSamples + start, RampingAmounts { otherAmounts }, n);
    }
}

void ZRKSampleDegredation::process (float& sample) noexcept
{
    processBlock (&sample, 1);
}
