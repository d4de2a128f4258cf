#pragma once

/**
    How finely a drawn curve's segment is flattened into chords where it cannot be solved for x
    (its control point is not between its ends): enough chords to stay within the render's
    tolerance, and never more than a fixed count, so every render ends.
*/
namespace ZRKCurveFlattening
{
    /** How far a flattened chord may stray from its segment, in the parameter bound below; keeps renders within 1e-6 of the curve. */
    inline constexpr double tolerance = 1.0e-9;

    /** The most chords one segment is flattened into, whatever its control point. */
    inline constexpr int maxSteps = 65536;

    /**
        The chords for a segment of bend |p0 - 2 p1 + p2| (a chord of parameter step h strays by at
        most bend h^2 / 4): at least 1, at most maxSteps, also for a bend that is huge or not a number.
    */
    int stepsFor (double bend) noexcept;
}
