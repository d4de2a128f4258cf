#include "dsp_collection/synthesis/GainStage.h"

#include <algorithm>
#include <cmath>

namespace DspCollection
{
    namespace
    {
        constexpr int linearLaw = 0;
        constexpr int squareLaw = 1;
        constexpr int fourthPowerLaw = 2;
        /** The least control value of each law. */
        constexpr float floors[] = { 1e-8f, 1e-4f, 0.01f };

        /** c of law from expressed in law to, for the same gain: each law squares the gain's
            exponent, so c is squared once per law down and rooted once per law up. */
        float _converted (float c, int from, int to) noexcept
        {
            for (int l = from; l > to; --l)
                c = c * c;

            for (int l = from; l < to; ++l)
                c = std::sqrt (std::fabs (c));

            return c;
        }
    }

    void GainStage::setLaw (int n) noexcept
    {
        requestedLaw = std::clamp (n, linearLaw, fourthPowerLaw);
    }

    void GainStage::process (float* io, int count, float s, float gain) noexcept
    {
        const auto pair = offsets.nextPair();

        if (requestedLaw != law)
        {
            control = _converted (control, law, requestedLaw);
            law = requestedLaw;
        }

        if (count <= 0)
            return;

        const float target = std::max (floors[law], std::min (gain, 1.0f));
        const float step = (target - control) * s;

        for (int i = 0; i < count; ++i)
        {
            control += step;
            const float square = control * control;
            const float factor = law == fourthPowerLaw ? square * square : law == squareLaw ? square : control;
            io[i] = factor * io[i] + pair.forSample (i);
        }
    }
}
