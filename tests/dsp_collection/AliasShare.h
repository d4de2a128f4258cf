#pragma once

#include <cmath>
#include <complex>
#include <vector>

namespace AliasMeasurement
{
    /**
        The power in the bins of a cycle-aligned block that are not harmonics of its cycle count (the
        aliases), relative to the power in the harmonics; a direct DFT in double precision.
    */
    inline double aliasShare (const std::vector<double>& x, int cycles)
    {
        const int n = int (x.size());
        double harmonic = 0, alias = 0;

        for (int k = 1; k < n / 2; ++k)
        {
            std::complex<double> sum = 0.0;

            for (int j = 0; j < n; ++j)
                sum += x[size_t (j)] * std::polar (1.0, -2 * M_PI * double ((long long) j * k % n) / n);

            (k % cycles == 0 ? harmonic : alias) += std::norm (sum);
        }

        return alias / harmonic;
    }
}
