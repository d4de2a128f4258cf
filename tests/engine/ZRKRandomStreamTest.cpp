/*
 * Checks that the stream yields the same floats as an equally seeded generator and passes its
 * position back.
 */
#include <gtest/gtest.h>

#include "engine/ZRKRandomStream.h"

TEST (ZRKRandomStream, DrawsJuceRandomsSequenceAndHandsTheSeedBack)
{
    for (const juce::int64 seed : { 0LL, 1LL, 123456789LL, -42LL, 0x7fffffffffffLL })
    {
        SCOPED_TRACE (seed);
        juce::Random followed (seed), expected (seed);

        {
            // The inner scope destroys the stream before followed is drawn from again.
            ZRKRandomStream stream (followed);
            for (int i = 0; i < 10000; ++i)
                ASSERT_EQ (stream.nextFloat(), expected.nextFloat()) << "draw " << i;
        }

        // The generator continues where the stream stopped.
        for (int i = 0; i < 10; ++i)
            ASSERT_EQ (followed.nextFloat(), expected.nextFloat()) << "draw " << i;
    }
}
