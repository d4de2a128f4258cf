#pragma once

namespace DspCollection
{
    /** Evaluates the count coefficients row[0 .. count - 1] (highest power first) at u by Horner's
        rule in double precision. */
    inline double hornerRow (const double* row, int count, double u)
    {
        double y = row[0];

        for (int i = 1; i < count; ++i)
            y = y * u + row[i];

        return y;
    }
}
