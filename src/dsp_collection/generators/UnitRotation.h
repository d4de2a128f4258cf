#pragma once

#include <cmath>

namespace DspCollection
{
    /**
        A unit phasor (c, s) = (cos, sin) of an angle that is turned by a fixed step, multiplying
        by (stepC, stepS) = (cos, sin) of the step, so that a run of sines and cosines costs one
        library call each for the start and the step. It is not renormalised; in double precision
        its drift stays far below single-precision rounding over long blocks.
    */
    struct UnitRotation
    {
        double c;
        double s;
        double stepC;
        double stepS;

        /** The phasor at startAngle, turning by stepAngle. */
        static UnitRotation startingAt (double startAngle, double stepAngle)
        {
            return { std::cos (startAngle), std::sin (startAngle), std::cos (stepAngle), std::sin (stepAngle) };
        }

        /** Turns the phasor by one step. */
        void advance() noexcept
        {
            const double turned = c * stepC - s * stepS;
            s = s * stepC + c * stepS;
            c = turned;
        }
    };
}
