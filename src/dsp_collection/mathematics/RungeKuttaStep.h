#pragma once

/** One classical fourth-order Runge-Kutta step of a scalar autonomous equation y' = f (y). */
namespace DspCollection
{
    /** The derivative f (y); context and tag are passed through unchanged. */
    using DerivativeCallback = float (*) (float y, void* context, int tag);

    /** The increment of y over one step h (the caller adds it to y). */
    float rungeKutta4Step (DerivativeCallback f, void* context, int tag, float y, float h);
}
