#pragma once

namespace DspCollection
{
    /**
        Sum of n single-precision terms in two levels, which keeps most additions in single
        precision while the double-precision total bounds the rounding error of long sums.

        The first n mod groupSize terms form a leading group, every later run of groupSize terms a
        group; each group is summed in single precision in index order starting from zero, and the
        group sums are added in double precision in index order. termAt (i) returns term i as a
        float. The caller rounds the total to single precision once, where it needs to. A count of
        zero or less gives 0.
    */
    template <int groupSize, typename TermAt>
    double blockedSum (int n, TermAt&& termAt)
    {
        static_assert (groupSize > 0, "a group holds at least one term");

        if (n <= 0)
            return 0.0;

        const auto groupSum = [&termAt] (int first, int count)
        {
            float sum = 0.0f;

            for (int i = first; i < first + count; ++i)
                sum += termAt (i);

            return sum;
        };

        const int leading = n % groupSize;
        double total = groupSum (0, leading);

        for (int first = leading; first < n; first += groupSize)
            total += groupSum (first, groupSize);

        return total;
    }
}
