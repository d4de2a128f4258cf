#pragma once

/**
    Polynomial approximations of the exponential for the synthesis blocks' per-block targets:
    a polynomial in x close to e^(x/16) or e^(x/32), raised to the 16th or 32nd power by repeated
    squaring. Meant for x from 0 to 10.
*/
namespace DspCollection
{
    /** e^x within about 1e-6 relative; exactly 1 at 0. */
    inline float expPoly5 (float x) noexcept
    {
        float p = ((((1.0856791e-8f * x + 6.0184965e-7f) * x + 4.08663e-5f) * x + 0.0019527233f) * x + 0.062500305f) * x + 1.0f;

        for (int square = 0; square < 4; ++square)
            p *= p;

        return p;
    }

    /** e^x within about 1e-4 relative (0.99999636^32 at 0). */
    inline float expPoly3 (float x) noexcept
    {
        float p = ((5.949053e-6f * x + 0.00048274797f) * x + 0.031261317f) * x + 0.99999636f;

        for (int square = 0; square < 5; ++square)
            p *= p;

        return p;
    }
}
