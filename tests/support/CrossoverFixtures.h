#pragma once

#include <vector>

#include <juce_core/juce_core.h>

#include "filters/ZRKMBSplitterFilter.h"

namespace vrex::test
{
    /** Reproducible white noise in -1 ... 1. */
    inline std::vector<float> makeNoise (int numSamples, juce::int64 seed)
    {
        juce::Random random (seed);
        std::vector<float> noise (static_cast<size_t> (numSamples));

        for (auto& sample : noise)
            sample = random.nextFloat() * 2.0f - 1.0f;

        return noise;
    }

    /** The three bands of one stereo input sample. */
    struct Bands
    {
        float lowLeft = 0.0f, lowRight = 0.0f, midLeft = 0.0f, midRight = 0.0f, highLeft = 0.0f, highRight = 0.0f;
    };

    inline Bands split (ZRKMBSplitterFilter& splitter, float left, float right)
    {
        Bands b;
        splitter.processSample (left, right, b.lowLeft, b.lowRight, b.midLeft, b.midRight, b.highLeft, b.highRight);
        return b;
    }

    /** Runs silence until every member filter has glided from its prepared setting; the state stays clear. */
    inline void settleCrossovers (ZRKMBSplitterFilter& splitter)
    {
        for (int i = 0; i < 2048; ++i)
            split (splitter, 0.0f, 0.0f);
    }
}
