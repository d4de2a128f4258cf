#pragma once

#include <array>
#include <complex>
#include <utility>

#include "filters/ZRKMorphFilterType.h"
#include "filters/ZRKMorphResponseSnapshot.h"
#include "filters/ZRKMultiFilter.h"
#include "filters/ZRKStereoChunk.h"
#include "filters/ZRKStereoSample.h"

/**
    The stereo morphing filter: eight one-stage multi-mode sections wired in one of thirty
    topologies (series chains, parallel branches, crossfaded chains, formant banks). The morph
    position acts twice: once per block setParameters derives the sections' frequencies, Qs and
    gains from it, and once per sample processSample crossfades the sections' outputs with its
    smoothed value. getResponseAt gives the exact complex response of what processing runs.
*/
class ZRKMorphFilter : public ZRKDSPBase<2>
{
public:
    static constexpr int numSections = 8;
    static constexpr int numTypes = ZRKMorphFilterType::numTypes;

    /** Indices of the smoothed values. */
    enum ValueIndex
    {
        morphValue = 0,
        resonanceValue = 1
    };

    ZRKMorphFilter() = default;

    /** Resets both smoothed values to 1 and prepares every section; the type stays. */
    void prepare (float newSampleRate, float newBlockSize) override;

    /**
        Once per block: a new type clears every section's state; a type 0 ... 29 configures the
        sections it uses from cutoff (Hz), resonance (0.707 ... 6), spread and morph (0 ... 1);
        then morph and resonance get their new targets. Other types configure nothing.
    */
    void setParameters (int newType, float cutoff, float resonance, float spread, float morph) noexcept;

    /** Filters one stereo sample in place; a type outside 0 ... 29 passes it unchanged. */
    void processSample (float& left, float& right) noexcept;

    /** processSample over numSamples, then publishes the state the response display reads. */
    void processBlock (float* left, float* right, int numSamples) noexcept;

    /**
        Makes the present type, smoothed morph, resonance and coefficient sets what
        getResponseAt evaluates. processBlock and setParameters do this themselves; a caller
        that runs processSample alone calls it after its block.
    */
    void publishResponseState() noexcept;

    /**
        The complex response of the left and the right channel at frequency (Hz), from the
        published state: each section's transfer function on the unit circle, combined with the
        type's topology and crossfade at the last smoothed morph. Safe to call from any thread
        while the audio thread processes; allocates nothing.
    */
    void getResponseAt (float frequency, std::complex<float>& left, std::complex<float>& right) const noexcept;

    /** The state getResponseAt evaluates, as last published; the display compares it to see a change. */
    const ZRKMorphResponseSnapshot& getResponseSnapshot() const noexcept { return responseSnapshot; }

    /** Clears the state of all eight sections; settings stay. */
    void clearSectionStates() noexcept;

    /** Clears the state of each section that a NaN or infinity got into; once per block is enough. */
    void clearNonFiniteSectionStates() noexcept;

    int getType() const noexcept { return type; }

    /** The smoothed morph used by the most recent sample. */
    float getLastMorph() const noexcept { return lastMorph; }

    /** The eight sections; the type decides which run and how they are wired. */
    std::array<ZRKSingleStageFilter, numSections> sections;

private:
    using BlockProcessor = void (ZRKMorphFilter::*) (float*, float*, int) noexcept;

    float _configureSections (float cutoff, float resonance, float spread, float morph) noexcept;

    template <int Type, typename Signal>
    Signal _filter (const Signal& x, float g, float resonance) noexcept;

    template <int Type>
    void _processBlockOfType (float* left, float* right, int numSamples) noexcept;

    void _processBlock (float* left, float* right, int numSamples) noexcept;
    void _passBlock (float* left, float* right, int numSamples) noexcept;

    template <size_t... Types>
    static constexpr std::array<BlockProcessor, sizeof... (Types)> _makeBlockProcessors (std::index_sequence<Types...>) noexcept
    {
        return { &ZRKMorphFilter::_processBlockOfType<static_cast<int> (Types)>... };
    }

    ZRKStereoSample _run (size_t section, ZRKStereoSample x) noexcept
    {
        sections[section].processSample (x.left, x.right);
        return x;
    }

    ZRKStereoChunk _run (size_t section, ZRKStereoChunk x) noexcept
    {
        sections[section].processBlock (x.left.data(), x.right.data(), x.size);
        return x;
    }

    /** The sections the series types (Snarl to Overtone) chain, first to last. */
    static constexpr size_t seriesSections = 7;

    /** Sections 0 to n - 1 in series, one after the other. */
    template <size_t... Sections>
    ZRKStereoSample _series (ZRKStereoSample x, std::index_sequence<Sections...>) noexcept;

    /** Sections 0 to n - 1 in series over a chunk, side by side once they are settled. */
    template <size_t... Sections>
    ZRKStereoChunk _series (ZRKStereoChunk x, std::index_sequence<Sections...>) noexcept;

    /** The settled series sections over a chunk of at least seriesSections samples, side by side. */
    ZRK_VECTOR_CLONES
    void _seriesSideBySide (ZRKStereoChunk& x) noexcept;

    template <typename Signal>
    Signal _pair (size_t pair, const Signal& x) noexcept
    {
        return _run (2 * pair + 1, _run (2 * pair, x));
    }

    int type = numTypes;   // no valid type until the first setParameters
    float lastMorph = 0.0f;
    ZRKMorphResponseSnapshot responseSnapshot;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKMorphFilter)
};
