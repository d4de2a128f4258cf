/*
 * Runs a stereo signal through one of several filter structures, all built from one shared bank of
 * sections and mostly blended by a smoothed morph. setParameters picks the type, configures the
 * sections and sets the smoothing targets; processing then looks the type up in a table of
 * template instances, so the structure is fixed at compile time inside the loops. lastMorph
 * records the morph last used, and publishResponseState copies it with the section coefficients
 * into a snapshot from which the response can be drawn.
 */
#include "filters/ZRKMorphFilter.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "filters/ZRKMorphCrossfade.h"
#include "filters/ZRKMorphFormants.h"

namespace Crossfade = ZRKMorphCrossfade;
namespace Formants = ZRKMorphFormants;

void ZRKMorphFilter::prepare (float newSampleRate, float newBlockSize)
{
    ZRKDSPBase<2>::prepare (newSampleRate, newBlockSize);

    for (auto& section : sections)
        prepareMember (section, newSampleRate, newBlockSize);

    // Republished so that the snapshot carries the new sample rate and the reset sections even
    // before any audio runs.
    publishResponseState();
}

void ZRKMorphFilter::setParameters (int newType, float cutoff, float resonance, float spread, float morph) noexcept
{
    // Each type wires the sections differently, so state left by the old type would ring on in a
    // place where it has no meaning.
    if (newType != type)
    {
        type = newType;
        clearSectionStates();
    }

    // For a type out of range the sections stay as they are and the plain resonance becomes the
    // target; a valid type replaces it with what _configureSections returns.
    auto resonanceTarget = resonance;

    if (type >= 0 && type < numTypes)
        resonanceTarget = _configureSections (cutoff, resonance, spread, morph);

    // The morph is stored unclamped, as the crossfades limit it themselves. A morph of 1.2 counts
    // as 1 for most of them, while fastTriangle wraps it: 2.4 - ceil(1.4) = 0.4.
    setSmoothedTarget (morphValue, morph);
    setSmoothedTarget (resonanceValue, resonanceTarget);
    publishResponseState();
}

void ZRKMorphFilter::clearSectionStates() noexcept
{
    for (auto& section : sections)
        section.clearState();
}

void ZRKMorphFilter::clearNonFiniteSectionStates() noexcept
{
    for (auto& section : sections)
        section.clearStateIfNonFinite();
}

void ZRKMorphFilter::processSample (float& left, float& right) noexcept
{
    // Does not publish, which would copy every section's coefficients for each sample; the
    // snapshot follows at the next processBlock or setParameters.
    _processBlock (&left, &right, 1);
}

void ZRKMorphFilter::processBlock (float* left, float* right, int numSamples) noexcept
{
    _processBlock (left, right, numSamples);
    publishResponseState();
}

void ZRKMorphFilter::_processBlock (float* left, float* right, int numSamples) noexcept
{
    static constexpr auto processors = _makeBlockProcessors (std::make_index_sequence<numTypes>());

    // The range test must come before the cast, which would turn a type of -1 into a huge index.
    if (type < 0 || type >= numTypes)
        _passBlock (left, right, numSamples);
    else
        (this->*processors[static_cast<size_t> (type)]) (left, right, numSamples);
}

// Leaves the audio untouched but still advances the morph, so a glide keeps its timing while no
// valid type is selected.
void ZRKMorphFilter::_passBlock (float*, float*, int numSamples) noexcept
{
    auto& morph = smoothedValues[morphValue];

    for (int i = 0; i < numSamples; ++i)
        lastMorph = morph.getNextValue();
}

template <int Type>
void ZRKMorphFilter::_processBlockOfType (float* left, float* right, int numSamples) noexcept
{
    auto& morph = smoothedValues[morphValue];
    auto& resonance = smoothedValues[resonanceValue];
    int i = 0;

    // With the morph (and the vowel's resonance) at rest the weights hold for the whole block, so
    // each section filters a chunk at a time: the same arithmetic per section, in tighter loops.
    if (numSamples > 1 && ! morph.isSmoothing() && ! (Type == ZRKMorphFilterType::midVowel && resonance.isSmoothing()))
    {
        // At rest the target equals the current value, so one g serves the block. The sections'
        // own coefficients may still be gliding.
        const auto g = morph.getTargetValue();
        const auto r = resonance.getCurrentValue();
        lastMorph = g;

        // The last chunk takes what is left: with a capacity of 64, a block of 150 would go as 64,
        // 64 and 22. Section state carries over from chunk to chunk, so the boundaries leave no
        // trace.
        for (; i < numSamples; i += ZRKStereoChunk::capacity)
        {
            ZRKStereoChunk chunk;
            chunk.size = std::min (ZRKStereoChunk::capacity, numSamples - i);
            std::copy (left + i, left + i + chunk.size, chunk.left.begin());
            std::copy (right + i, right + i + chunk.size, chunk.right.begin());

            const auto y = _filter<Type> (chunk, g, r);
            std::copy (y.left.begin(), y.left.begin() + chunk.size, left + i);
            std::copy (y.right.begin(), y.right.begin() + chunk.size, right + i);
        }

        return;
    }

    for (; i < numSamples; ++i)
    {
        // Drawn once per sample, so the weights move in steps as fine as the glide itself.
        const auto g = morph.getNextValue();
        lastMorph = g;

        // Only the resonance-blended vowel reads the smoothed resonance, so only it advances it.
        const auto r = Type == ZRKMorphFilterType::midVowel ? resonance.getNextValue() : 0.0f;
        const auto y = _filter<Type> (ZRKStereoSample { left[i], right[i] }, g, r);
        left[i] = y.left;
        right[i] = y.right;
    }
}

void ZRKMorphFilter::publishResponseState() noexcept
{
    ZRKMorphResponseSnapshot::Values values;
    values.type = type;
    // The morph last processed rather than the target, so the snapshot follows a glide instead of
    // jumping ahead to its end.
    values.morph = lastMorph;
    values.resonance = smoothedValues[resonanceValue].getCurrentValue();
    values.sampleRate = sampleRate;

    for (size_t k = 0; k < sections.size(); ++k)
    {
        values.left[k] = sections[k].coefficientsLeft;
        values.right[k] = sections[k].coefficientsRight;
    }

    responseSnapshot.publish (values);
}

// The comma fold runs left to right, so section 0 filters first and each section gets the output
// of the one before.
template <size_t... Sections>
ZRKStereoSample ZRKMorphFilter::_series (ZRKStereoSample x, std::index_sequence<Sections...>) noexcept
{
    ((x = _run (Sections, x)), ...);
    return x;
}

template <size_t... Sections>
ZRKStereoChunk ZRKMorphFilter::_series (ZRKStereoChunk x, std::index_sequence<Sections...>) noexcept
{
    // Settled and long enough to fill the pipeline, the sections run side by side; otherwise (or
    // while any glides) each runs over the chunk in turn. Both are the same arithmetic.
    static_assert (sizeof... (Sections) == seriesSections, "the side-by-side run chains every series section");

    // The size test also protects the filling step, in which section 0 takes lastSection samples:
    // with seven sections that is 6, one more than a chunk of 5 holds.
    if (x.size < static_cast<int> (seriesSections) || (sections[Sections].needsCoefficientUpdate() || ...))
    {
        ((x = _run (Sections, x)), ...);
        return x;
    }

    _seriesSideBySide (x);
    return x;
}

void ZRKMorphFilter::_seriesSideBySide (ZRKStereoChunk& x) noexcept
{
    // A wavefront in place: section k works on sample t - k, which section k - 1 finished one step
    // before, so neighbouring sections share a four-lane vector and no recursion waits for another.
    constexpr int lastSection = static_cast<int> (seriesSections) - 1;
    // With seven sections, lastSection is 6 and three pairs cover sections 0 to 5, which leaves
    // section 6 to run alone.
    constexpr int numPairs = lastSection / 2;
    auto* left = x.left.data();
    auto* right = x.right.data();
    // Every section sees each sample once and in order. With seven sections, section k gets 6 - k
    // samples while filling, n - 6 in the main loop and k while draining, which adds up to n.
    const auto n = x.size;

    // Filling the wavefront: section k takes samples 0 to lastSection - 1 - k.
    for (int k = 0; k < lastSection; ++k)
        sections[static_cast<size_t> (k)].processBlock (left, right, lastSection - k);

    {
        using Pair = ZRKSingleStageFilter::PairedRun;
        // The inner braces end the life of these run objects before the draining loop calls
        // processBlock on the same sections.
        Pair pairs[] { { sections[0], sections[1] }, { sections[2], sections[3] }, { sections[4], sections[5] } };
        static_assert (std::size (pairs) == numPairs, "one pair for each two sections before the last");
        ZRKSingleStageFilter::StereoRun last (sections[static_cast<size_t> (lastSection)]);

        for (int t = lastSection; t < n; ++t)
        {
            for (int p = 0; p < numPairs; ++p)
            {
                // Section 2p takes sample a and section 2p + 1 sample b. At t = 10, sections 0 to
                // 5 work on samples 10 down to 5 and the last section on sample 4, so no two touch
                // the same sample within a step.
                const auto a = t - 2 * p, b = a - 1;
                const auto y = pairs[p].process (ZRKIIRFilter::Quad { static_cast<double> (left[a]), static_cast<double> (right[a]),
                                                                     static_cast<double> (left[b]), static_cast<double> (right[b]) });
                left[a] = static_cast<float> (y[0]);
                right[a] = static_cast<float> (y[1]);
                left[b] = static_cast<float> (y[2]);
                right[b] = static_cast<float> (y[3]);
            }

            const auto c = t - lastSection;
            const auto y = last.process (ZRKIIRFilter::Lanes { static_cast<double> (left[c]), static_cast<double> (right[c]) });
            left[c] = static_cast<float> (y[0]);
            right[c] = static_cast<float> (y[1]);
        }
    }

    // Draining it: section k takes the last k samples.
    for (int k = 1; k <= lastSection; ++k)
        sections[static_cast<size_t> (k)].processBlock (left + n - k, right + n - k, k);
}

// Signal is a single stereo sample or a chunk, and both go through the same wiring. Every branch
// runs all its sections even where a weight is 0, so their state is up to date when the morph
// fades them in.
template <int Type, typename Signal>
Signal ZRKMorphFilter::_filter (const Signal& x, float g, float resonance) noexcept
{
    if constexpr (Type == ZRKMorphFilterType::parallel)
    {
        // Four sections side by side on the same input. The quadratic weights can add up to more
        // than 1: g = 0.5 gives u = 1.5 and weights of 0.75 for both y1 and y2.
        const auto y0 = _run (0, x), y1 = _run (1, x), y2 = _run (2, x), y3 = _run (3, x);
        return Crossfade::smoothThirds (g, y0, y1, y2, y3);
    }
    else if constexpr (Type == ZRKMorphFilterType::classic || Type == ZRKMorphFilterType::classicSplitQ)
    {
        const auto y0 = _run (0, x), y1 = _run (1, x), y2 = _run (2, x), y3 = _run (3, x);
        // The blend of the first four sections feeds the second four, and the same g blends those
        // again.
        const auto v = Crossfade::smoothThirds (g, y0, y1, y2, y3);
        const auto y4 = _run (4, v), y5 = _run (5, v), y6 = _run (6, v), y7 = _run (7, v);
        return Crossfade::smoothThirds (g, y4, y5, y6, y7);
    }
    else if constexpr (Type == ZRKMorphFilterType::crest || Type == ZRKMorphFilterType::crestSplitQ || Type == ZRKMorphFilterType::peakScan || Type == ZRKMorphFilterType::bandpassScan)
    {
        const auto p0 = _pair (0, x), p1 = _pair (1, x), p2 = _pair (2, x), p3 = _pair (3, x);
        // Here the weights add up to 1: g = 0.5 gives half of p1 and half of p2.
        return Crossfade::linearThirds (g, p0, p1, p2, p3);
    }
    else if constexpr (Type == ZRKMorphFilterType::bass || Type == ZRKMorphFilterType::bassSplitQ)
    {
        const auto p0 = _pair (0, x), p1 = _pair (1, x), p2 = _pair (2, x), y6 = _run (6, x);
        // At g = 0.5 this is p0 + 0.5 p1 + 0.5 p2; at g = 1 only y6 remains.
        return Crossfade::addedThirds (g, p0, p1, p2, y6);
    }
    else if constexpr (Type == ZRKMorphFilterType::shifty || Type == ZRKMorphFilterType::shiftySplitQ)
    {
        const auto p0 = _pair (0, x);
        // Sections 2, 3 and 4 form a chain in that order, and from g = 0.5 on it replaces p0
        // entirely. Sections 5 and 6 follow the blend at any morph.
        const auto branch = _run (4, _run (3, _run (2, x)));
        return _run (6, _run (5, Crossfade::halves (g, p0, branch)));
    }
    else if constexpr (Type == ZRKMorphFilterType::transfer || Type == ZRKMorphFilterType::transferSplitQ)
    {
        const auto p0 = _pair (0, x), p1 = _pair (1, x), p2 = _pair (2, x);
        // The morph ends where it began, with p0 alone at both g = 0 and g = 1.
        return Crossfade::linearThirdsReturning (g, p0, p1, p2);
    }
    else if constexpr (Type == ZRKMorphFilterType::scatter || Type == ZRKMorphFilterType::scatterSplitQ)
    {
        const auto p0 = _pair (0, x), p1 = _pair (1, x), p2 = _pair (2, x), p3 = _pair (3, x);
        // Unlike smoothThirds, the last third is quadratic too: g = 5/6 gives 0.75 for both p2 and
        // p3, not 0.5.
        return Crossfade::smoothThirdsThroughout (g, p0, p1, p2, p3);
    }
    else if constexpr (Type == ZRKMorphFilterType::variNotch || Type == ZRKMorphFilterType::variNotchLogarithmic || Type == ZRKMorphFilterType::variNotchBandpass)
    {
        // No weights here: g is not read, so the morph can act only through the sections'
        // settings.
        return _pair (0, x) + _pair (1, x);
    }
    else if constexpr (Type == ZRKMorphFilterType::midVowel)
    {
        // Section 0 runs at full level. The others are weighted at their input, so a change of
        // weight passes through the filter instead of stepping its output.
        auto sum = _run (0, x);

        for (int k = 1; k <= 4; ++k)
            sum = sum + _run (static_cast<size_t> (k), Formants::midVowelWeight (k, g, resonance) * x);

        return sum;
    }
    else if constexpr (Type == ZRKMorphFilterType::lowVowel)
    {
        // These weights depend on g alone, which is why only midVowel has to wait for the
        // resonance to settle before using chunks.
        auto sum = _run (0, x);

        for (int k = 1; k <= 4; ++k)
            sum = sum + _run (static_cast<size_t> (k), Formants::lowVowelWeight (k, g) * x);

        return sum;
    }
    else if constexpr (Type >= ZRKMorphFilterType::formantPairsA && Type <= ZRKMorphFilterType::formantPairsC)
    {
        // Worked out once per call, which means once per chunk when the morph rests and once per
        // sample while it glides.
        const auto weights = Formants::pairWeights (Type, g);
        return _pair (0, x) + _pair (1, weights[0] * x) + _pair (2, weights[1] * x);
    }
    else if constexpr (Type == ZRKMorphFilterType::phaser)
    {
        // The even sections form one chain and the odd ones the other. chainB is heard alone at g
        // = 0, 0.5 and 1, chainA alone at 0.25 and 0.75.
        const auto chainA = _run (6, _run (4, _run (2, _run (0, x))));
        const auto chainB = _run (7, _run (5, _run (3, _run (1, x))));
        return Crossfade::fastTriangle (g, chainA, chainB);
    }
    else if constexpr (Type == ZRKMorphFilterType::lowpassPhaser)
    {
        const auto chainA = _pair (1, _pair (0, x));
        const auto chainB = _pair (3, _pair (2, x));
        return Crossfade::fastTriangle (g, chainA, chainB);
    }
    else if constexpr (Type == ZRKMorphFilterType::flutter)
    {
        const auto chainA = _pair (1, _pair (0, x));
        const auto chainB = _pair (3, _pair (2, x));
        // One sweep instead of two: chainA alone at g = 0.5, chainB alone at both ends.
        return Crossfade::triangle (g, chainA, chainB);
    }
    else if constexpr (Type >= ZRKMorphFilterType::snarl && Type <= ZRKMorphFilterType::overtone)
    {
        // A plain chain without crossfade, so g is not read here either.
        return _series (x, std::make_index_sequence<seriesSections>());
    }
    else
    {
        // Stops the build if a type without a branch of its own lands here, instead of giving it
        // this wiring.
        static_assert (Type == ZRKMorphFilterType::lowpassScan, "thirty types");
        const auto p0 = _pair (0, x), p1 = _pair (1, x), p2 = _pair (2, x), p3 = _pair (3, x);
        // p0 stays at full level throughout: g = 0.5 gives p0 + 0.5 p1 + 0.5 p2, and g = 1 gives
        // p0 + p3.
        return Crossfade::basePlusThirds (g, p0, p1, p2, p3);
    }
}
