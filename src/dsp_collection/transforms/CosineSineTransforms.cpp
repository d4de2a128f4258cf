/*
 * Builds cosine and sine transforms of types II and III on a real FFT of the same length, in
 * place. Type II folds neighbouring values, runs the inverse real FFT and then rotates mirrored
 * pairs; type III goes the opposite way, with rotation, forward real FFT and unfolding. One set of
 * templates serves both families, which differ just in signs and operand order, and the exported
 * functions pick the family. Nothing is kept between calls.
 */
#include "dsp_collection/transforms/CosineSineTransforms.h"

#include <cmath>

#include "dsp_collection/PowerOfTwo.h"
#include "dsp_collection/transforms/ComplexFFT.h"
#include "dsp_collection/transforms/FFTConstants.h"
#include "dsp_collection/transforms/PhasorRecurrence.h"
#include "dsp_collection/transforms/RealFFT.h"

namespace DspCollection
{
    namespace
    {
        // Passed as a template argument, so the tests on it inside the loops compare compile-time
        // constants.
        enum class Family { cosine, sine };

        /** Pair indices p between two reseeds of the weight recurrence from the library. */
        constexpr int weightRunLength = 128;
        // Up to this n the rotation has at most one pair, so fixed weights replace the library
        // calls and the real-spectrum step is left out.
        constexpr int largestSmallSize = 4;

        // The weights of p = 1 for n = 4: sin (pi/8)/sqrt(2) and cos (pi/8)/sqrt(2).
        constexpr double smallSineWeight = 0.2705980500730985;
        constexpr double smallCosineWeight = 0.6532814824381883;

        /** Rotates the pair (a[p], a[n - p]) with the weights S(p) and C(p). */
        template <Family family, typename Sample>
        void _rotatePair (Sample* a, int n, int p, Sample s, Sample c)
        {
            // Both results need both old values, so these are copied before either is overwritten.
            const Sample low = a[p];
            const Sample high = a[n - p];

            // In either family the 2x2 matrix is symmetric and S^2 + C^2 = 1/2, so applying it
            // twice just halves the pair. That is why types II and III can share one rotation.
            if (family == Family::cosine)
            {
                a[p] = s * low + c * high;
                a[n - p] = c * low - s * high;
            }
            else
            {
                a[p] = c * high - s * low;
                a[n - p] = s * high + c * low;
            }
        }

        /**
            Rotates every pair p = 1 ... n/2 - 1 with S(p) = (cos (e p) - sin (e p)) / 2 and
            C(p) = (cos (e p) + sin (e p)) / 2, e = pi / (2n), then scales a[n/2]. The weights are
            walked upwards by the recurrence and reseeded from the library every 128 pairs.
        */
        template <Family family, typename Sample>
        void _rotate (int n, Sample* a)
        {
            const int m = n / 2;
            const Sample half = Sample (0.5);
            const auto e = static_cast<Sample> (FFTConstants::pi / (2.0 * n));
            const Sample cosE = std::cos (e);
            const Sample sinE = std::sin (e);
            const Sample step = Sample (2) * sinE;

            // The recurrence walks (S, C), which turns like a phasor as p grows.
            PhasorRecurrence<Sample> weights;
            // Seeded with p = 0, where both weights are 1/2, and with p = 1; the first advance in
            // the loop then arrives at p = 1.
            weights.seed ({ half, half }, { half * (cosE - sinE), half * (cosE + sinE) }, step);

            for (int p = 1; p < m; ++p)
            {
                // The weights advance before the pair is treated, so a reseed is anchored one
                // index back: at p = 129 they are set for 128 and then advanced to 129.
                const int runStart = p - 1;

                if (runStart > 0 && runStart % weightRunLength == 0)
                {
                    const auto angle = static_cast<Sample> (runStart) * e;
                    const Sample c = std::cos (angle);
                    const Sample s = std::sin (angle);
                    const ComplexValue<Sample> atStart { half * (c - s), half * (c + s) };
                    // The weights at runStart + 1 come from turning the start by e, which spares a
                    // second pair of library calls.
                    const ComplexValue<Sample> following { atStart.re * cosE - atStart.im * sinE,
                                                           atStart.re * sinE + atStart.im * cosE };
                    weights.seed (atStart, following, step);
                }

                weights.advance();
                _rotatePair<family> (a, n, p, weights.value().re, weights.value().im);
            }

            // The middle value is its own mirror: at p = n/2 the angle is pi/4, so S is 0 and C is
            // 1/sqrt(2), which leaves a plain scaling. a[0] has no partner and stays as it is.
            a[m] *= static_cast<Sample> (FFTConstants::rootHalf);
        }

        // Gives the rotation of _rotate for n = 4 and 2 without calling sine or cosine. An n other
        // than 4 is handled as 2, so callers have to keep to these two lengths.
        template <Family family, typename Sample>
        void _rotateSmall (int n, Sample* a)
        {
            if (n == largestSmallSize)
            {
                _rotatePair<family> (a, n, 1, static_cast<Sample> (smallSineWeight), static_cast<Sample> (smallCosineWeight));
                a[2] *= static_cast<Sample> (FFTConstants::rootHalf);
            }
            else
            {
                // With n = 2 there is no pair, and a[1] is the middle value.
                a[1] *= static_cast<Sample> (FFTConstants::rootHalf);
            }
        }

        /** Type II only: folds neighbouring values into the input of the inverse real FFT. */
        template <Family family, typename Sample>
        void _foldBefore (int n, Sample* a)
        {
            // The loop overwrites a[n - 1] in its first pass, but the old value is still needed
            // for a[0] and a[1] at the end.
            const Sample t = a[n - 1];

            // Runs downwards because step j writes a[j + 1], which step j + 2 has already read.
            // For the cosine and n = 4, the values 1 2 3 4 become 5 -3 5 1.
            for (int j = n - 2; j >= 2; j -= 2)
            {
                // Written before a[j], since both lines need the old a[j].
                a[j + 1] = family == Family::cosine ? a[j] - a[j - 1] : -a[j] - a[j - 1];
                a[j] = family == Family::cosine ? a[j] + a[j - 1] : a[j] - a[j - 1];
            }

            a[1] = family == Family::cosine ? a[0] - t : a[0] + t;
            a[0] = family == Family::cosine ? a[0] + t : a[0] - t;
        }

        /** Type III only: unfolds the forward real FFT's packed spectrum into the result. */
        template <Family family, typename Sample>
        void _unfoldAfter (int n, Sample* a)
        {
            // Taken before the loop, which overwrites a[1]; the difference is kept for a[n - 1].
            const Sample t = a[0] - a[1];
            a[0] = a[0] + a[1];

            // Runs upwards, so a[j - 1] has already been read when step j writes it. This undoes
            // _foldBefore up to a factor of 2: for the cosine, 5 -3 5 1 gives 2 4 6 8.
            for (int j = 2; j <= n - 2; j += 2)
            {
                a[j - 1] = family == Family::cosine ? a[j] - a[j + 1] : -a[j] - a[j + 1];
                a[j] = family == Family::cosine ? a[j] + a[j + 1] : a[j] - a[j + 1];
            }

            a[n - 1] = family == Family::cosine ? t : -t;
        }

        // Both types meet in the one rotation: a negative sign runs the block before it, any other
        // sign the block after it, never both.
        template <Family family, typename Sample>
        void _transform (int n, int sign, Sample* a)
        {
            if (! isPowerOfTwoOfAtLeast (n, 2))
                return;

            if (sign < 0)
            {
                _foldBefore<family> (n, a);

                // Going backward, the packed real spectrum has to be recombined before the complex
                // FFT; going forward, the matching step comes after it.
                if (n > largestSmallSize)
                    realSpectrumBackward (n, a);

                fftBackwardCore (n, a);
            }

            if (n > largestSmallSize)
                _rotate<family> (n, a);
            else
                _rotateSmall<family> (n, a);

            if (sign >= 0)
            {
                fftForwardCore (n, a);

                if (n > largestSmallSize)
                    realSpectrumForward (n, a);

                _unfoldAfter<family> (n, a);
            }
        }
    }

    template <typename Sample>
    void discreteCosineTransform (int n, int sign, Sample* a)
    {
        _transform<Family::cosine> (n, sign, a);
    }

    template <typename Sample>
    void discreteSineTransform (int n, int sign, Sample* a)
    {
        _transform<Family::sine> (n, sign, a);
    }

    // Runs the rotation alone and, unlike discreteCosineTransform, does not check n.
    template <typename Sample>
    void cosineRotation (int n, Sample* a)
    {
        _rotate<Family::cosine> (n, a);
    }

    template <typename Sample>
    void sineRotation (int n, Sample* a)
    {
        _rotate<Family::sine> (n, a);
    }

    // The length is unchecked here too: an n other than 4 scales a[1] and touches nothing else.
    template <typename Sample>
    void cosineRotationSmall (int n, Sample* a)
    {
        _rotateSmall<Family::cosine> (n, a);
    }

    template <typename Sample>
    void sineRotationSmall (int n, Sample* a)
    {
        _rotateSmall<Family::sine> (n, a);
    }

    // The templates are defined in this source file, so other translation units can link just the
    // precisions instantiated here.
    template void discreteCosineTransform<float> (int, int, float*);
    template void discreteCosineTransform<double> (int, int, double*);
    template void discreteSineTransform<float> (int, int, float*);
    template void discreteSineTransform<double> (int, int, double*);
    template void cosineRotation<float> (int, float*);
    template void cosineRotation<double> (int, double*);
    template void sineRotation<float> (int, float*);
    template void sineRotation<double> (int, double*);
    template void cosineRotationSmall<float> (int, float*);
    template void cosineRotationSmall<double> (int, double*);
    template void sineRotationSmall<float> (int, float*);
    template void sineRotationSmall<double> (int, double*);
}
