/*
 * Reorders transform results in place, driven by the index pairs of _forEachReversedIndex.
 * Reversing the bits twice gives back the index, so the plain permutations are made of exchanges
 * and act only where k < j; exchanging again at the mirrored pair would undo the first. The
 * negated permutations are not made of exchanges and read from a copy. bitReverseReal checks its
 * size, while bitReverseComplex and bitReverseConjugate rely on the caller for a power of two.
 */
#include "dsp_collection/transforms/BitReversal.h"

#include <array>
#include <cstddef>
#include <utility>

#include "dsp_collection/PowerOfTwo.h"
#include "dsp_collection/transforms/ComplexValue.h"

namespace DspCollection
{
    namespace
    {
        constexpr int largestFixedPermutation = 16;

        /** Calls visit (k, rev (k)) for k = 0 ... count - 1 (count a power of two). */
        template <typename Visit>
        void _forEachReversedIndex (int count, Visit&& visit)
        {
            int reversed = 0;

            for (int k = 0; k < count; ++k)
            {
                visit (k, reversed);

                // Reversed-carry increment: flip the top bit, and carry downwards while it became 0.
                int bit = count >> 1;

                // For count = 8, index 3 has the reverse 6: bits 4 and 2 are cleared and bit 1 is
                // set, giving 1, the reverse of 4. After the last index every bit is cleared and
                // bit reaches 0, which ends the loop.
                while (bit > 0 && (reversed & bit) != 0)
                {
                    reversed ^= bit;
                    bit >>= 1;
                }

                reversed |= bit;
            }
        }

        template <typename Sample>
        void _swapPoints (Sample* a, int k, int j)
        {
            std::swap (a[2 * k], a[2 * j]);
            std::swap (a[2 * k + 1], a[2 * j + 1]);
        }

        template <typename Sample>
        void _permutePoints (int points, Sample* a)
        {
            _forEachReversedIndex (points, [a] (int k, int j)
            {
                if (k < j)
                    _swapPoints (a, k, j);
            });
        }

        template <typename Sample>
        void _permutePointsNegated (int points, Sample* a)
        {
            // A write can land on a point still to be read, hence the copy: with 8 points, m = 1
            // writes point 7, which is read only at m = 7.
            std::array<Sample, 2 * largestFixedPermutation> input {};
            std::copy (a, a + 2 * points, input.begin());

            // Index m = (P - k) mod P is visited with rev (m); its value goes to k = (P - m) mod P.
            _forEachReversedIndex (points, [&] (int m, int reversed)
            {
                const int k = (points - m) % points;
                a[2 * k] = input[std::size_t (2 * reversed)];
                a[2 * k + 1] = input[std::size_t (2 * reversed + 1)];
            });
        }
    }

    template <typename Sample>
    void bitReverseComplex (int n, Sample* a)
    {
        _permutePoints (n / 2, a);
    }

    template <typename Sample>
    void bitReverseConjugate (int n, Sample* a)
    {
        _forEachReversedIndex (n / 2, [a] (int k, int j)
        {
            if (k < j)
            {
                _swapPoints (a, k, j);
                // The point that came from k is conjugated here, because the later visit with the
                // two indices exchanged does nothing. The test below conjugates the one now at k,
                // or a point that stays in place.
                a[2 * j + 1] = -a[2 * j + 1];
            }

            if (k <= j)
                a[2 * k + 1] = -a[2 * k + 1];
        });
    }

    template <typename Sample>
    void bitReverse16 (Sample* a)
    {
        _permutePoints (16, a);
    }

    template <typename Sample>
    void bitReverse8 (Sample* a)
    {
        _permutePoints (8, a);
    }

    // fftBackwardCore applies this to the result of the forward kernel, which yields the backward
    // transform without a second kernel.
    template <typename Sample>
    void bitReverse16Negated (Sample* a)
    {
        _permutePointsNegated (16, a);
    }

    template <typename Sample>
    void bitReverse8Negated (Sample* a)
    {
        _permutePointsNegated (8, a);
    }

    template <typename Sample>
    void bitReverseReal (int n, Sample* a)
    {
        // For any other n, half of it is not the single top bit that the reversed increment starts
        // from.
        if (! isPowerOfTwo (n))
            return;

        _forEachReversedIndex (n, [a] (int k, int j)
        {
            if (k < j)
                std::swap (a[k], a[j]);
        });
    }

    template void bitReverseComplex<float> (int, float*);
    template void bitReverseComplex<double> (int, double*);
    template void bitReverseConjugate<float> (int, float*);
    template void bitReverseConjugate<double> (int, double*);
    template void bitReverse16<float> (float*);
    template void bitReverse16<double> (double*);
    template void bitReverse8<float> (float*);
    template void bitReverse8<double> (double*);
    template void bitReverse16Negated<float> (float*);
    template void bitReverse16Negated<double> (double*);
    template void bitReverse8Negated<float> (float*);
    template void bitReverse8Negated<double> (double*);
    template void bitReverseReal<float> (int, float*);
    template void bitReverseReal<double> (int, double*);
}
