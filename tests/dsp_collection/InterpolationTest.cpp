/*
 * Checks the interpolation helpers and a Runge-Kutta step on inputs whose results are known
 * exactly or from a Taylor series. Cubic fits are judged by evaluating the returned polynomial and
 * its slope at the given points. Degenerate input, such as coincident abscissas or a centre sample
 * that is no peak, must fall back to a simple finite result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dsp_collection/mathematics/CubicInterpolation.h"
#include "dsp_collection/mathematics/RungeKuttaStep.h"

namespace
{
    using namespace DspCollection;

    double cubicAt (const CubicCoefficients& c, double x) { return ((c.c3 * x + c.c2) * x + c.c1) * x + c.c0; }
    double slopeAt (const CubicCoefficients& c, double x) { return (3 * c.c3 * x + 2 * c.c2) * x + c.c1; }

    TEST (ParabolicPeakTest, VertexOrCentre)
    {
        struct Case { float left, centre, right, offset, value; };

        // For 0, 2, 1 the offset is 0.5 (0 - 1) / (0 - 4 + 1) = 1/6. The flat triple and 0, 1, 4,
        // which curves upwards, have no maximum and return the centre sample.
        for (const auto& c : { Case { 1, 2, 1, 0, 2 }, Case { 0, 2, 1, 1.0f / 6.0f, 2.0416667f },
                               Case { 1, 1, 1, 0, 1 }, Case { 0, 1, 4, 0, 1 } })
        {
            const PeakEstimate peak = parabolicPeak (c.left, c.centre, c.right);
            EXPECT_NEAR (peak.offset, c.offset, 1e-6f);
            EXPECT_NEAR (peak.value, c.value, 1e-6f);
        }

        // Against the parabola through three samples of a known vertex.
        const auto parabola = [] (double x) { return 3.0 - 2.0 * (x - 0.3) * (x - 0.3); };
        const PeakEstimate peak = parabolicPeak (float (parabola (-1)), float (parabola (0)), float (parabola (1)));
        EXPECT_NEAR (peak.offset, 0.3f, 1e-6f);
        EXPECT_NEAR (peak.value, 3.0f, 1e-6f);
    }

    TEST (CubicFitTest, HermiteAndFourPoint)
    {
        CubicCoefficients c {};
        cubicHermiteFit (c, 1, 2, 0.5f, 3, -1, 2);
        EXPECT_NEAR (cubicAt (c, 1), 2, 1e-5);
        EXPECT_NEAR (cubicAt (c, 3), -1, 1e-5);
        EXPECT_NEAR (slopeAt (c, 1), 0.5, 1e-5);
        EXPECT_NEAR (slopeAt (c, 3), 2, 1e-5);

        // Both abscissas are 2, so no cubic exists; the result is the constant mean (1 + 3) / 2
        // and the slopes are ignored.
        cubicHermiteFit (c, 2, 1, 5, 2, 3, 7);
        EXPECT_EQ (c.c0, 2.0);
        EXPECT_EQ (c.c1 + c.c2 + c.c3, 0.0);

        // A cubic is reproduced by the four-point fit's secant slopes only on its own; a quadratic
        // through equally spaced points is reproduced exactly (central secants are exact).
        const float x[4] = { 0, 1, 2, 3 };
        const float y[4] = { 0, 1, 4, 9 };
        // The fit covers the segment from x[1] to x[2]. Its end slopes are (4 - 0) / 2 = 2 and (9
        // - 1) / 2 = 4, just those of x^2.
        cubicFourPointFit (c, x, y);
        EXPECT_NEAR (c.c0, 0, 1e-5);
        EXPECT_NEAR (c.c1, 0, 1e-5);
        EXPECT_NEAR (c.c2, 1, 1e-5);
        EXPECT_NEAR (c.c3, 0, 1e-5);

        // Coincident outer abscissas: the inner secant (here 3) serves as the slope.
        const float xs[4] = { 1, 1, 2, 2 };
        cubicFourPointFit (c, xs, y);
        EXPECT_NEAR (slopeAt (c, 1), 3, 1e-5);
        EXPECT_NEAR (slopeAt (c, 2), 3, 1e-5);
        EXPECT_NEAR (cubicAt (c, 1.5), 2.5, 1e-5);

        const float same[4] = { 0, 1, 1, 2 };
        cubicFourPointFit (c, same, y);
        // The inner abscissas coincide, so the fit is again a constant, (1 + 4) / 2 = 2.5.
        EXPECT_EQ (c.c0, 2.5);
        EXPECT_EQ (c.c3, 0.0);
    }

    TEST (CatmullRomTest, SegmentCoefficients)
    {
        const float y[4] = { 1, 2, 4, 3 };
        float d[4];
        catmullRomCoefficients (d, y);
        // Exact comparison works because these values are binary fractions. The sums below are
        // value and slope at the segment's end: 4 and 0.5.
        EXPECT_EQ (std::vector<float> (d, d + 4), (std::vector<float> { 2, 1.5f, 2.5f, -2 }));
        EXPECT_EQ (d[0] + d[1] + d[2] + d[3], 4.0f);
        EXPECT_EQ (d[1] + 2 * d[2] + 3 * d[3], (y[3] - y[1]) * 0.5f);
    }

    float identity (float y, void*, int) { return y; }

    float scaledByTag (float y, void* context, int tag)
    {
        // The context pointer carries the call counter, which shows that one step evaluates the
        // derivative four times.
        ++*static_cast<int*> (context);
        return static_cast<float> (tag) * y;
    }

    TEST (RungeKuttaTest, FourthOrderStep)
    {
        // The step returns the increment, not the new value: about e^0.1 - 1 for y' = y.
        EXPECT_NEAR (rungeKutta4Step (identity, nullptr, 0, 1.0f, 0.1f), 0.10517084f, 1e-7f);

        // y' = -2 y over one step of 0.05: the fourth-order Taylor polynomial of e^(-0.1) - 1.
        int calls = 0;
        const double h = -0.1;
        const double taylor = h + h * h / 2 + h * h * h / 6 + h * h * h * h / 24;
        EXPECT_NEAR (rungeKutta4Step (scaledByTag, &calls, -2, 1.0f, 0.05f), taylor, 1e-7);
        EXPECT_EQ (calls, 4);
    }
}
