#include <gtest/gtest.h>

#include "engine/distortion/ZRKRandomStream.h"

namespace
{
    constexpr juce::uint64 lcgMultiplier = 0x5deece66dULL, lcgIncrement = 11, lcgMask = 0xffffffffffffULL;

    /** The seed whose next juce::Random state is target (the generator stepped backwards). */
    juce::int64 seedBefore (juce::uint64 target)
    {
        // Newton's iteration for the inverse of the odd multiplier modulo 2^64 (five steps double 3 bits to 96).
        auto inverse = lcgMultiplier;

        for (int i = 0; i < 5; ++i)
            inverse *= 2 - lcgMultiplier * inverse;

        return static_cast<juce::int64> (((target - lcgIncrement) * inverse) & lcgMask);
    }
}

TEST (ZRKRandomStream, DrawsJuceRandomsSequenceAndHandsTheSeedBack)
{
    for (const juce::int64 seed : { 0LL, 1LL, 123456789LL, -42LL, 0x7fffffffffffLL })
    {
        SCOPED_TRACE (seed);
        juce::Random followed (seed), expected (seed);

        {
            ZRKRandomStream stream (followed);
            for (int i = 0; i < 10000; ++i)
                ASSERT_EQ (stream.nextFloat(), expected.nextFloat()) << "draw " << i;
        }

        // The generator continues where the stream stopped.
        for (int i = 0; i < 10; ++i)
            ASSERT_EQ (followed.nextFloat(), expected.nextFloat()) << "draw " << i;
    }
}

TEST (ZRKRandomStream, FilledDrawsAreJuceRandomsSequence)
{
    // The last seeds lead to the largest 32 bits, which round to 1 and must come out just below
    // it, and to the smallest ones, which must come out as exact small values.
    const juce::int64 seeds[] { 0, 987654321, -7, seedBefore (0xffffffffffffULL), seedBefore (0xffffff80ffffULL),
                                seedBefore (0xffffff7f0000ULL), seedBefore (0x00000000ffffULL), seedBefore (0x000000010000ULL) };

    for (const auto seed : seeds)
        for (const int count : { 0, 1, 3, 4, 5, 63, 64, 65, 131, 300 })
        {
            SCOPED_TRACE (testing::Message() << "seed " << seed << " count " << count);
            juce::Random followed (seed), expected (seed);
            std::vector<float> draws ((size_t) count + 1, -1.0f);

            {
                ZRKRandomStream stream (followed);
                stream.fill (draws.data(), count);
                draws[(size_t) count] = stream.nextFloat(); // a single draw continues the filled ones
            }

            for (size_t i = 0; i < draws.size(); ++i)
                ASSERT_EQ (draws[i], expected.nextFloat()) << "draw " << i;

            ASSERT_EQ (followed.getSeed(), expected.getSeed());
        }
}

TEST (ZRKRandomStream, ExtremeDrawsComeOutRightAtEveryPlaceInAFill)
{
    // A fill makes its draws in groups and a scalar tail: the state whose 32 bits round to 1, and
    // the smallest nonzero one, reach every place of the first groups and of a tail.
    for (const juce::uint64 extreme : { 0xffffffffffffULL, 0x000000010000ULL })
        for (int place = 0; place < 11; ++place)
        {
            SCOPED_TRACE (testing::Message() << "state " << extreme << " at draw " << place);
            auto seed = static_cast<juce::uint64> (seedBefore (extreme));

            for (int i = 0; i < place; ++i)
                seed = static_cast<juce::uint64> (seedBefore (seed));

            juce::Random followed ((juce::int64) seed), expected ((juce::int64) seed);
            float draws[11];

            {
                ZRKRandomStream stream (followed);
                stream.fill (draws, 11);
            }

            for (int i = 0; i < 11; ++i)
                ASSERT_EQ (draws[i], expected.nextFloat()) << "draw " << i;
        }
}
