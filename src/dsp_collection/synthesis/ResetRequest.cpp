#include "dsp_collection/synthesis/ResetRequest.h"

#include <algorithm>

#include "dsp_collection/synthesis/IntegerConversions.h"

namespace DspCollection
{
    namespace
    {
        /** A quarter cycle: the phase is rounded in quarter units, then shifted up by two. */
        constexpr double quarterCycle = 1073741824.0;
    }

    void ResetRequest::setResetPhase (float x) noexcept
    {
        const float limited = std::max (std::min (x, 1.0f), 0.0f);
        resetPhase = static_cast<std::uint32_t> (roundHalfAway (limited * quarterCycle)) << 2;
        ++requests;
    }
}
