#pragma once

namespace DspCollection
{
    /**
        Unwraps n phases in radians in place: entry 0 stays, and every later entry moves by a whole
        number of turns so that it lies within pi of the entry before it (a step of exactly +pi or
        -pi is kept). Steps of 20 pi or more, and NaN steps, are folded with one floor instead of a
        loop. Does nothing for n < 2.
    */
    void unwrapPhase (float* phase, int n);
}
