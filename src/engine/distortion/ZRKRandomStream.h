#pragma once

#include <limits>

#include <juce_core/juce_core.h>

/**
    Draws the same sequence as juce::Random::nextFloat of the generator it is given, inline, so
    the sequential passes of the noise laws pay no call per draw. It takes the generator's seed on
    construction and hands the advanced seed back when it goes, so the generator continues the
    same sequence afterwards.
*/
class ZRKRandomStream
{
public:
    explicit ZRKRandomStream (juce::Random& generatorToFollow) noexcept
        : generator (generatorToFollow), seed (static_cast<juce::uint64> (generatorToFollow.getSeed()))
    {
    }

    ~ZRKRandomStream() noexcept { generator.setSeed (static_cast<juce::int64> (seed)); }

    /** The next draw in [0, 1), exactly as juce::Random::nextFloat makes it (48-bit LCG). */
    float nextFloat() noexcept
    {
        seed = _step (seed);
        return _toFloat (_bitsOf (seed));
    }

    /**
        The next count draws, the same values nextFloat would give one by one. Each draw of a
        block is computed from the seed the block starts with, so none waits for the one before.
    */
    void fill (float* destination, int count) noexcept;

private:
    static constexpr juce::uint64 multiplier = 0x5deece66dULL, increment = 11, mask = 0xffffffffffffULL;

    static constexpr juce::uint64 _step (juce::uint64 s) noexcept { return (s * multiplier + increment) & mask; }

    /** The 32 bits of a state that juce::Random hands out as nextInt. */
    static juce::uint32 _bitsOf (juce::uint64 s) noexcept
    {
        return static_cast<juce::uint32> (static_cast<int> (s >> 16));
    }

    static float _toFloat (juce::uint32 bits) noexcept
    {
        const auto result = static_cast<float> (bits) / (static_cast<float> (std::numeric_limits<juce::uint32>::max()) + 1.0f);
        return result == 1.0f ? 1.0f - std::numeric_limits<float>::epsilon() : result;
    }

    juce::Random& generator;
    juce::uint64 seed;

    JUCE_DECLARE_NON_COPYABLE (ZRKRandomStream)
};
