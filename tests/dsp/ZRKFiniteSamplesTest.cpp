/*
 * Checks the scan for non-finite floats and the routine that replaces them with zero. One special
 * value at a time is planted among ordinary samples. The scan runs first because silencing
 * rewrites the buffer, and the two return values must be opposites. A copy taken beforehand shows
 * that the other samples keep their bits.
 */
#include <cstring>
#include <limits>
#include <vector>

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include "dsp/ZRKFiniteSamples.h"

TEST (ZRKFiniteSamples, SilencesExactlyTheNonFiniteSamplesWhereverTheyAre)
{
    using limits = std::numeric_limits<float>;
    struct Case { const char* name; float value; bool finite; };

    for (const auto& c : { Case { "NaN", limits::quiet_NaN(), false }, Case { "+inf", limits::infinity(), false },
                           Case { "-inf", -limits::infinity(), false }, Case { "negative NaN", -limits::quiet_NaN(), false },
                           Case { "largest finite", limits::max(), true }, Case { "lowest finite", limits::lowest(), true },
                           Case { "denormal", limits::denorm_min(), true }, Case { "negative zero", -0.0f, true } })
    {
        // In 17 samples, index 16 is the one left over after groups of 4, 8 or 16.
        for (const auto position : { 0, 6, 16 })
        {
            SCOPED_TRACE (juce::String (c.name) + " at " + juce::String (position));
            std::vector<float> samples (17, 0.25f);
            samples[static_cast<size_t> (position)] = c.value;
            const auto original = samples;

            EXPECT_EQ (ZRKFiniteSamples::areAllFinite (samples.data(), static_cast<int> (samples.size())), c.finite);
            EXPECT_EQ (ZRKFiniteSamples::silenceNonFinite (samples.data(), static_cast<int> (samples.size())), ! c.finite);

            for (size_t i = 0; i < samples.size(); ++i)
            {
                // The kept samples are compared with memcmp, because == would accept 0.0 in place
                // of -0.0.
                if (static_cast<int> (i) == position && ! c.finite)
                    EXPECT_EQ (samples[i], 0.0f);
                else
                    EXPECT_EQ (std::memcmp (&samples[i], &original[i], sizeof (float)), 0) << i;
            }
        }
    }

    // An empty range counts as finite, even with a null pointer.
    EXPECT_TRUE (ZRKFiniteSamples::areAllFinite (nullptr, 0));
}
