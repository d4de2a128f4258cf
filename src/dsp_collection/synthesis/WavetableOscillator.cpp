/*
 * Plays single-cycle waveforms built from harmonic spectra, choosing a band-limited copy by pitch.
 * The constructor derives the levels and their harmonic limits, _allocate sets the strides, shifts
 * and masks, and setFrame fills one frame at every level. process then only reads the table: the
 * top bits of a fixed-point position pick the entry and the low bits give the interpolation
 * fraction. Phase, increment and frame position carry over between blocks, so glides continue
 * where they stopped.
 */
#include "dsp_collection/synthesis/WavetableOscillator.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "dsp_collection/GuardValue.h"
#include "dsp_collection/arrays/ElementWiseOperations.h"
#include "dsp_collection/arrays/FFTConvolution.h"
#include "dsp_collection/arrays/Reductions.h"
#include "dsp_collection/synthesis/IntegerConversions.h"
#include "dsp_collection/transforms/TransformFrontEnds.h"

namespace DspCollection
{
    namespace
    {
        constexpr int smallestCycle = 4;
        constexpr int fewestFrames = 2;
        constexpr int mostFrames = 65536;
        /** More levels than any table within the size limit can hold. */
        constexpr double mostLevels = 65536.0;

        /** No harmonic is kept above the guard frequency, min (18000 Hz, 0.45 sr). */
        constexpr float highestGuardFrequency = 18000.0f;
        constexpr float guardFraction = 0.45f;
        constexpr float highestLevelSplit = 0.99f;

        /** The level index is the control scaled to M 65535, shifted down by 16 bits. */
        constexpr float levelUnits = 65535.0f;
        constexpr int levelShift = 16;

        /** Harmonics are lifted toward the top by 1 + 0.485 x^2 + 0.875 x^3, x = 2j/N. */
        constexpr float weightSquare = 0.485f;
        constexpr float weightCube = 0.875f;
        constexpr float frameRms = 0.5f;

        constexpr std::uint32_t wavetablePhaseMask = 0x7fffffffu;
        constexpr float halfCycleFraction = 4.656612873077393e-10f;   // 2^-31

        /** The number of harmonics kept at a level: the truncation of count, limited to what a
            cycle of n samples holds (0 for a count that is not a number). */
        int _harmonicCount (float count, int n) noexcept
        {
            // The negated comparison also catches a NaN, and the test against n / 2 comes before
            // the cast, so that a huge count is never converted to int.
            if (! (count > 0.0f))
                return 0;

            return count >= static_cast<float> (n / 2) ? n / 2 : static_cast<int> (count);
        }
    }

    WavetableOscillator::WavetableOscillator (int requestedSize, int requestedFrames, float fA, float fB, float sr)
        : pitchRange (PitchRange::forAudio (fA, fB, sr))
    {
        const int n = powerOfTwoAtLeast (std::max (requestedSize, smallestCycle));
        const float guardFrequency = std::min (highestGuardFrequency, guardFraction * sr);
        // A harmonic at the guard frequency may rise by the factor sr / guardFrequency - 1 before
        // its alias falls below the guard; levelReach is the inverse of that factor. At 48000 Hz
        // the guard is 18000 Hz and levelReach is 0.6.
        const float levelReach = 1.0f / (sr / guardFrequency - 1.0f);
        const float top = std::max (sr / static_cast<float> (n), pitchRange.lowFrequency);
        const float topToHigh = std::log (top / pitchRange.highFrequency);
        const double levels = std::ceil (static_cast<double> (topToHigh / std::log (levelReach)));
        // With n = 2048 at 48000 Hz and a low frequency under 23.4375 Hz, top is 23.4375 Hz; a
        // high frequency of 12000 Hz then gives ln 512 / ln (1 / 0.6) = 12.2, so 13 levels. A NaN,
        // or a high frequency not above top, gives one level.
        const int m = levels >= 1.0 ? static_cast<int> (std::min (levels, mostLevels)) : 1;

        if (n == 0 || ! _allocate (n, std::clamp (requestedFrames, fewestFrames, mostFrames), m))
        {
            // The ratios set further down keep their initial zeros, so setFrame finds no harmonics
            // to keep and stores silence.
            _allocate (smallestCycle, fewestFrames, 1);
            return;
        }

        levelRatio = std::exp (topToHigh / static_cast<float> (m));
        levelSplit = std::clamp (std::log (top / pitchRange.lowFrequency) / pitchRange.logRange, 0.0f, highestLevelSplit);
        inverseLevelSpan = 1.0f / (1.0f - levelSplit);
        harmonicsAtLevelZero = guardFrequency / top;
    }

    bool WavetableOscillator::_allocate (int cycleLength, int frames, int levels)
    {
        const std::int64_t size = std::int64_t (cycleLength + 1) * frames * levels;

        if (size > maximumTableSize)
            return false;

        table.reset (new (std::nothrow) float[static_cast<size_t> (size)]());

        if (table == nullptr)
            return false;

        frameStride = cycleLength + 1;
        levelStride = frameStride * frames;
        frameCount = frames;
        levelCount = levels;
        levelScale = static_cast<float> (levels) * levelUnits;

        frameShift = 31;
        frameMask = static_cast<std::int32_t> (wavetablePhaseMask);
        frameFractionScale = halfCycleFraction;

        for (int c = 1; c < frames; c *= 2)
        {
            --frameShift;
            frameMask >>= 1;
            frameFractionScale *= 2.0f;
        }

        // Multiplying by frameMask instead of the full frame width keeps the end position just
        // short of the last frame, so that process can read the frame after the one it finds. With
        // 5 frames the shift is 28 and the range 4 (2^28 - 1) = 2^30 - 4, which gives frame 3 and
        // a fraction close to 1.
        framePositionRange = static_cast<double> (frames - 1) * frameMask;

        phaseShift = 31;
        phaseMask = wavetablePhaseMask;
        phaseFractionScale = halfCycleFraction;

        // N = 2048 takes ten steps: the shift ends at 21, leaving the top 11 bits as the sample
        // index.
        for (int c = 2; c < cycleLength; c *= 2)
        {
            --phaseShift;
            phaseMask >>= 1;
            phaseFractionScale *= 2.0f;
        }

        return true;
    }

    void WavetableOscillator::setFrame (const float* spectrum, int k)
    {
        if (k < 0 || k >= frameCount)
            return;

        const int n = getCycleLength();
        std::vector<float> weighted (static_cast<size_t> (n)), work (static_cast<size_t> (n) + 1);
        // The first pair, which the packed real spectrum uses for the constant term and harmonic
        // N/2, stays zero.
        std::copy (spectrum, spectrum + n - 2, weighted.begin() + 2);

        const float step = 2.0f / static_cast<float> (n);
        float x = 0.0f;

        for (int j = 0; j < n / 2; ++j)
        {
            const float w = 1.0f + weightSquare * x * x + weightCube * x * x * x;
            weighted[size_t (2 * j)] *= w;
            weighted[size_t (2 * j + 1)] *= w;
            x += step;
        }

        _levelWaveform (weighted.data(), work.data(), _harmonicCount (harmonicsAtLevelZero, n));
        const float rms = vectorRms (work.data(), n + 1);
        // A nearly silent frame would need an enormous gain, so it is stored as zeros. Taking the
        // gain from level 0 alone keeps a harmonic equally strong at every level that holds it.
        const float gain = rms >= guardValue ? frameRms / rms : 0.0f;
        _storeFrame (work.data(), gain, 0, k);

        float harmonics = harmonicsAtLevelZero;

        for (int level = 1; level < levelCount; ++level)
        {
            harmonics *= levelRatio;
            _levelWaveform (weighted.data(), work.data(), _harmonicCount (harmonics, n));
            _storeFrame (work.data(), gain, level, k);
        }
    }

    void WavetableOscillator::_levelWaveform (const float* weighted, float* work, int h) const
    {
        const int n = getCycleLength();
        std::copy (weighted, weighted + 2 * h, work);
        std::fill (work + 2 * h, work + n, 0.0f);
        realFFTInverse (work, n);
        // Lets the interpolation read one sample past the last index without wrapping.
        work[n] = work[0];
    }

    void WavetableOscillator::_storeFrame (float* work, float gain, int level, int k)
    {
        vectorScale (work, gain, frameStride);
        vectorCopy (table.get() + level * levelStride + k * frameStride, work, frameStride);
    }

    void WavetableOscillator::process (float* out, int count, float s, float pitch, float pitchModulation,
                                       float framePosition, const std::int32_t* phaseModulation) noexcept
    {
        const float split = (pitch - levelSplit) * inverseLevelSpan;
        // A NaN pitch picks the top level, which keeps the fewest harmonics.
        const float u = split == split ? std::clamp (split, 0.0f, 1.0f) : 1.0f;
        // With 13 levels, u = 1 gives 13 * 65535 = 851955, which the shift turns into 12, the last
        // level; a scale of 65536 per level would give 13, beyond the table.
        const float* levelTable = table.get() + (roundHalfAway (u * levelScale) >> levelShift) * levelStride;

        resetRequest.take (phase);

        if (count <= 0)
            return;

        const float target = pitchRange.targetIncrement (pitch + pitchModulation);
        // The increment is read as signed, and the negative step of a falling glide works through
        // unsigned wraparound. From 1000 to 5000 with s = 0.25 the step is 1000, and the target is
        // reached after four samples.
        const auto incrementStep = static_cast<std::uint32_t> (
            truncateToInt32 ((static_cast<double> (target) - static_cast<std::int32_t> (increment)) * s));
        const double frameTarget = static_cast<double> (std::clamp (framePosition, 0.0f, 1.0f)) * framePositionRange;
        const std::int32_t frameStep = truncateToInt32 ((frameTarget - frameAccumulator) * s);
        const auto lastFrameAccumulator = static_cast<std::int64_t> (framePositionRange);

        for (int i = 0; i < count; ++i)
        {
            // The modulation shifts only this read; phase itself advances without it, and both
            // wrap at 2^32, one cycle.
            const std::uint32_t p = phase + static_cast<std::uint32_t> (phaseModulation[i]);
            const auto j = static_cast<int> (p >> phaseShift);
            const float frac = static_cast<float> (p & phaseMask) * phaseFractionScale;
            phase += increment;
            increment += incrementStep;

            const int frame = frameAccumulator >> frameShift;
            const float frameFrac = static_cast<float> (frameAccumulator & frameMask) * frameFractionScale;
            // Kept within the frames, however far a large glide fraction would overshoot.
            frameAccumulator = static_cast<std::int32_t> (std::clamp (std::int64_t (frameAccumulator) + frameStep,
                                                                      std::int64_t (0), lastFrameAccumulator));

            const float* a = levelTable + frame * frameStride + j;
            const float* b = a + frameStride;
            const float valueA = (1.0f - frac) * a[0] + frac * a[1];
            const float valueB = (1.0f - frac) * b[0] + frac * b[1];
            out[i] = valueA + (valueB - valueA) * frameFrac;
        }
    }
}
