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
        constexpr juce::uint64 multiplier = 0x5deece66dULL, increment = 11, mask = 0xffffffffffffULL;
        seed = (seed * multiplier + increment) & mask;
        const auto bits = static_cast<juce::uint32> (static_cast<int> (seed >> 16));
        const auto result = static_cast<float> (bits) / (static_cast<float> (std::numeric_limits<juce::uint32>::max()) + 1.0f);
        return result == 1.0f ? 1.0f - std::numeric_limits<float>::epsilon() : result;
    }

private:
    juce::Random& generator;
    juce::uint64 seed;

    JUCE_DECLARE_NON_COPYABLE (ZRKRandomStream)
};
