#pragma once

#include <memory>
#include <vector>

#include "filters/ZRKMorphFilter.h"

namespace vrex::test
{
    /** Runs silence through a filter, sample by sample, until its ramps have run out. */
    template <typename Filter>
    void settleFilter (Filter& filter, int numSamples = 1024)
    {
        for (int i = 0; i < numSamples; ++i)
        {
            auto left = 0.0f, right = 0.0f;
            filter.processSample (left, right);
        }
    }

    /** A morph filter prepared at rate and configured, its ramps run out over silence. */
    inline std::unique_ptr<ZRKMorphFilter> makeSettledMorphFilter (float rate, int type, float cutoff, float resonance,
                                                                   float spread, float morph)
    {
        auto filter = std::make_unique<ZRKMorphFilter>();
        filter->prepare (rate, 1024.0f);
        filter->setParameters (type, cutoff, resonance, spread, morph);

        std::vector<float> silenceLeft (1024, 0.0f), silenceRight (1024, 0.0f);
        filter->processBlock (silenceLeft.data(), silenceRight.data(), 1024);
        return filter;
    }
}
