#pragma once

/**
    Local interpolation through a few samples: the vertex of a parabola through three equally
    spaced samples, and the coefficients of cubic segments (from two points with slopes, from four
    points with averaged secant slopes, and the uniform Catmull-Rom form). Abscissas closer than
    the guard value count as coincident.
*/
namespace DspCollection
{
    /** The vertex of a parabola relative to its centre sample. */
    struct PeakEstimate
    {
        /** Position of the vertex relative to the centre sample, in samples. */
        float offset;
        /** Height of the vertex. */
        float value;
    };

    /** c0 + c1 x + c2 x^2 + c3 x^3 in the absolute x of the input points, computed in float. */
    struct CubicCoefficients
    {
        /** Constant coefficient. */
        double c0;
        /** Linear coefficient. */
        double c1;
        /** Quadratic coefficient. */
        double c2;
        /** Cubic coefficient. */
        double c3;
    };

    /** The vertex of the parabola through (-1, left), (0, centre), (1, right); offset 0 and the
        centre value when the vertex would lie a full sample or more away (or the triple is flat). */
    PeakEstimate parabolicPeak (float left, float centre, float right);

    /** The cubic through (x0, y0) and (x1, y1) with the slopes slope0 and slope1 there; the
        constant mean of y0 and y1 when the abscissas coincide. */
    void cubicHermiteFit (CubicCoefficients& out, float x0, float y0, float slope0, float x1, float y1, float slope1);

    /** The cubic on x[1] .. x[2] through the two inner points with averaged secant slopes (the
        inner secant where an outer abscissa coincides with its neighbour). */
    void cubicFourPointFit (CubicCoefficients& out, const float* x, const float* y);

    /** d[0 .. 3] of d0 + d1 t + d2 t^2 + d3 t^3 from y[1] (t = 0) to y[2] (t = 1), equal spacing. */
    void catmullRomCoefficients (float* d, const float* y);
}
