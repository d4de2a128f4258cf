#include "dsp_collection/arrays/PhaseUnwrap.h"

#include <cmath>

#include "dsp_collection/generators/CircleConstants.h"

namespace DspCollection
{
    namespace
    {
        constexpr float pi = CircleConstants::piFloat;
        constexpr float twoPi = CircleConstants::twoPiFloat;
        /** Steps below 20 pi are folded by repeated turns, longer ones with one floor. */
        constexpr float loopLimit = 62.831856f;
        /** 1 - 2^-23, the second float below 1: keeps the floor of an exact multiple below it. */
        constexpr float justBelowOne = 0.99999988f;

        /** Folds the step d into (-pi, pi] (give or take a boundary), moving the offset with it. */
        void _fold (float& d, float& offset)
        {
            if (std::fabs (d) < loopLimit)
            {
                if (d > pi)
                {
                    do
                    {
                        d -= twoPi;
                        offset -= twoPi;
                    }
                    while (d > pi);
                }
                else
                {
                    while (d < -pi)
                    {
                        d += twoPi;
                        offset += twoPi;
                    }
                }

                return;
            }

            const float turns = std::floor (((std::fabs (d) + pi) / twoPi) * justBelowOne) * twoPi;

            if (d > pi)
            {
                d -= turns;
                offset -= turns;

                if (d > pi)
                {
                    d -= twoPi;
                    offset -= twoPi;
                }
            }

            if (d < -pi)
            {
                d += turns;
                offset += turns;

                if (d < -pi)
                {
                    d += twoPi;
                    offset += twoPi;
                }
            }
        }
    }

    void unwrapPhase (float* phase, int n)
    {
        if (n < 2)
            return;

        float previous = phase[0];
        float offset = 0.0f;

        for (int i = 1; i < n; ++i)
        {
            float d = (phase[i] + offset) - previous;
            _fold (d, offset);
            previous += d;
            phase[i] = previous;
        }
    }
}
