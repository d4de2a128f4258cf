#pragma once

/** Bisection search for an increasing sign change of a caller-supplied function. */
namespace DspCollection
{
    /** The function searched; context and argument are passed through unchanged. */
    using RootCallback = float (*) (float abscissa, void* context, int argument);

    /**
        Halves the bracket of u and v (the end where f is negative is the low end, decided by one
        evaluation at v) until either half is no wider than the tolerance (raised to at least the
        guard value), and returns the midpoint. When the ends come out with high < low the midpoint
        of u and v is returned at once. Finite abscissas are the caller's to provide.
    */
    float bisectRoot (RootCallback f, void* context, int argument, float u, float v, float tolerance);
}
