/*
 * Turns the lifetime of one scoped timer per block into a load proportion.
 */
#include "processor/ZRKLoadMeter.h"

#include <algorithm>

void ZRKLoadMeter::reset (double sampleRate, int blockSize)
{
    measurer.reset (sampleRate, blockSize);
}

void ZRKLoadMeter::beginBlock() noexcept
{
    timer.reset();
    timer.emplace (measurer);
}

void ZRKLoadMeter::endBlock() noexcept
{
    // Destroying the timer is what registers the block's elapsed time with the measurer.
    timer.reset();
}

float ZRKLoadMeter::getLoad() const noexcept
{
    if (! isEnabled())
        return 0.0f;

    return static_cast<float> (std::clamp (measurer.getLoadAsProportion(), 0.0, 1.0));
}
