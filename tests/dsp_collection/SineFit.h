#pragma once

#include <cmath>
#include <complex>
#include <vector>

/** Measurement of a sinusoid of known frequency in a signal, for the synthesis block tests. */
namespace SineFit
{
    /**
        The complex amplitude c of x[first + i] = |c| cos (2 pi f (first + i) + arg c) over count
        samples, by projection onto cos and sin in double precision; exact when the window holds
        whole cycles (f count an integer).
    */
    template <typename Sample>
    std::complex<double> complexAmplitude (const std::vector<Sample>& x, int first, int count, double f)
    {
        std::complex<double> sum = 0.0;

        for (int i = first; i < first + count; ++i)
            sum += double (x[size_t (i)]) * std::polar (1.0, -2.0 * M_PI * f * i);

        return 2.0 * sum / double (count);
    }

    /** x[i] = amplitude sin (2 pi f i + phase) for count samples. */
    inline std::vector<float> sine (int count, double f, double amplitude = 1.0, double phase = 0.0)
    {
        std::vector<float> x (static_cast<size_t> (count));

        for (int i = 0; i < count; ++i)
            x[size_t (i)] = float (amplitude * std::sin (2.0 * M_PI * f * i + phase));

        return x;
    }
}
