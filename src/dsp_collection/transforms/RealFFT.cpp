#include "dsp_collection/transforms/RealFFT.h"

#include <cmath>

#include "dsp_collection/PowerOfTwo.h"
#include "dsp_collection/transforms/ComplexFFT.h"
#include "dsp_collection/transforms/FFTConstants.h"

namespace DspCollection
{
    namespace
    {
        /** Array positions between two reseeds of the weight recurrence from the library. */
        constexpr int weightRunLength = 256;
        constexpr int smallestSpectrumStepSize = 8;

        /** The weights (wr, wi) = (1/2 - sin (e p) / 2, cos (e p) / 2) of one array position p. */
        template <typename Sample>
        struct SpectrumWeights
        {
            Sample wr;
            Sample wi;
        };

        /**
            Combines the bins j/2 and n/2 - j/2 at every even position j = n/2 - 2 ... 2 with its
            partner n - j. The weights are walked downwards by the recurrence w(j) from w(j + 2)
            and w(j + 4), reseeded from the library at the start of each run of 256 positions.
        */
        template <bool forward, typename Sample>
        void _spectrumStep (int n, Sample* a)
        {
            const Sample half = Sample (0.5);
            const int middle = n / 2;
            const auto e = static_cast<Sample> (FFTConstants::pi / n);
            const Sample sinE = std::sin (e);
            const Sample cosE = std::cos (e);
            const Sample cos2E = Sample (1) - Sample (2) * sinE * sinE;
            const Sample sin2E = Sample (2) * sinE * cosE;
            const Sample step = Sample (2) * sin2E;

            SpectrumWeights<Sample> above { 0, 0 };                  // weights of position j + 2
            SpectrumWeights<Sample> current { sinE * sinE, sinE * cosE };   // of position j = n/2 - 2

            for (int j = middle - 2; j >= 2; j -= 2)
            {
                const int runStart = j + 2;

                if (runStart != middle && (middle - runStart) % weightRunLength == 0)
                {
                    const auto angle = static_cast<Sample> (runStart) * e;
                    const Sample p = half * std::sin (angle);
                    const Sample q = half * std::cos (angle);
                    above = { half - p, q };
                    current = { half - (p * cos2E - q * sin2E), p * sin2E + q * cos2E };
                }

                const int k = n - j;
                const Sample xr = a[j] - a[k];
                const Sample xi = a[j + 1] + a[k + 1];
                const Sample yr = forward ? current.wr * xr - current.wi * xi : current.wr * xr + current.wi * xi;
                const Sample yi = forward ? current.wr * xi + current.wi * xr : current.wr * xi - current.wi * xr;
                a[j] -= yr;
                a[j + 1] -= yi;
                a[k] += yr;
                a[k + 1] -= yi;

                const SpectrumWeights<Sample> below { above.wr + step * current.wi,
                                                      above.wi + step * (half - current.wr) };
                above = current;
                current = below;
            }
        }
    }

    template <typename Sample>
    void realFFT (int n, int sign, Sample* a)
    {
        if (! isPowerOfTwoOfAtLeast (n, 2))
            return;

        if (sign >= 0)
        {
            fftForwardCore (n, a);

            if (n >= smallestSpectrumStepSize)
                realSpectrumForward (n, a);

            const Sample t = a[0] - a[1];
            a[0] += a[1];
            a[1] = t;
        }
        else
        {
            a[1] = Sample (0.5) * (a[0] - a[1]);
            a[0] -= a[1];

            if (n >= smallestSpectrumStepSize)
                realSpectrumBackward (n, a);

            fftBackwardCore (n, a);
        }
    }

    template <typename Sample>
    void realSpectrumForward (int n, Sample* a)
    {
        _spectrumStep<true> (n, a);
    }

    template <typename Sample>
    void realSpectrumBackward (int n, Sample* a)
    {
        _spectrumStep<false> (n, a);
    }

    template void realFFT<float> (int, int, float*);
    template void realFFT<double> (int, int, double*);
    template void realSpectrumForward<float> (int, float*);
    template void realSpectrumForward<double> (int, double*);
    template void realSpectrumBackward<float> (int, float*);
    template void realSpectrumBackward<double> (int, double*);
}
