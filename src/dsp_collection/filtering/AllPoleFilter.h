#pragma once

namespace DspCollection
{
    /** Outputs of the recursive filters below this magnitude become exactly 0: the
        single-precision value of 1e-15, compared in double precision. */
    constexpr double recursionFlushLevel = static_cast<double> (1.0e-15f);

    /**
        All-pole recursive filter in place: x[t] <- x[t] - sum over k = 1 ... p of a[k] y[t - k],
        in double precision, with the past outputs in the caller's history w of p doubles
        (w[m] is the output m + 1 samples back). a[0] is not read. An output below
        recursionFlushLevel in magnitude is stored as 0, so a decaying output never turns
        subnormal. An order p <= 0 passes the samples through that flush alone and reads neither
        a nor w.
    */
    void allPoleFilter (float* x, int N, const double* a, int p, double* w);
}
