/*
 * A spectrum goes to the cepstral domain in two ways: through a reversible log and cosine
 * transform in place, or through triangular mel bands whose log energies are projected onto
 * cosines. Both ways share one step that floors values relative to their maximum before the
 * logarithm, so an empty bin beside a strong one cannot produce an extreme negative value. The
 * in-place pair overwrites its argument, while the mel routine only reads the spectrum and works
 * in temporary vectors.
 */
#include "dsp_collection/analysis/Cepstrum.h"

#include <cmath>
#include <vector>

#include "dsp_collection/arrays/ElementWiseOperations.h"
#include "dsp_collection/arrays/Reductions.h"
#include "dsp_collection/generators/CircleConstants.h"
#include "dsp_collection/generators/FastLog.h"
#include "dsp_collection/transforms/TransformFrontEnds.h"

namespace DspCollection
{
    namespace
    {
        /** Fraction of the largest value below which a spectrum or band energy is floored. */
        constexpr float logFloorFraction = 1e-10f;
        constexpr float melCornerHz = 700.0f;

        /** Floors n values at logFloorFraction times the largest and takes their fast logarithm. */
        void _flooredLog (float* x, int n)
        {
            const float largest = x[vectorArgMax (x, n)];
            // The upper bound is the maximum itself, so only values under the floor change.
            vectorClamp (x, n, largest, logFloorFraction * largest);
            vectorFastLog (x, n);
        }

        float _mel (float hz)
        {
            return std::log (1.0f + hz / melCornerHz);
        }

        /** The integer part of a non-negative bin position, clamped to [0, binCount]. */
        int _edgeBin (float position, int binCount)
        {
            // Written as a negated comparison so that NaN also gives bin 0 instead of reaching the
            // integer conversion.
            if (! (position > 0.0f))
                return 0;

            if (position >= static_cast<float> (binCount))
                return binCount;

            return static_cast<int> (position);
        }

        // Weights climb to 1 at mid and fall again without reaching 0 inside the band. For lo = 2,
        // mid = 4, hi = 6, bins 2 ... 6 weigh 1/3, 2/3, 1, 2/3, 1/3. When all three edges
        // coincide, that one bin counts with weight 1.
        float _triangularBandEnergy (const float* spectrum, int lo, int mid, int hi)
        {
            float sum = 0.0f;
            float weight = 0.0f;
            const float rise = 1.0f / static_cast<float> (mid - lo + 1);

            for (int k = lo; k <= mid; ++k)
            {
                weight += rise;
                sum += spectrum[k] * weight;
            }

            if (hi > mid)
            {
                const float fall = 1.0f / static_cast<float> (hi - mid + 1);

                for (int k = mid + 1; k <= hi; ++k)
                {
                    weight -= fall;
                    sum += spectrum[k] * weight;
                }
            }

            return sum;
        }

        /** sum over j of x[j] cos ((2j + 1) theta), the cosines by rotation through 2 theta. */
        float _oddCosineSum (const float* x, int n, float theta)
        {
            float c = std::cos (theta);
            float s = std::sin (theta);
            const float c2 = 2.0f * c * c - 1.0f;
            const float s2 = 2.0f * c * s;
            float sum = 0.0f;

            for (int j = 0; j < n; ++j)
            {
                sum += x[j] * c;
                // Both updates need the old cosine, so the new one waits in nextC until the sine
                // is done.
                const float nextC = c * c2 - s * s2;
                s = s * c2 + c * s2;
                c = nextC;
            }

            return sum;
        }
    }

    void spectrumToCepstrum (float* values, int binCount)
    {
        // The length is checked before the logarithm, which would otherwise alter the values even
        // when no transform can follow.
        if (! isRealTransformLength (binCount))
            return;

        _flooredLog (values, binCount + 1);
        dctIInverse (values, binCount);
    }

    void cepstrumToSpectrum (float* values, int binCount)
    {
        if (! isRealTransformLength (binCount))
            return;

        dctIForward (values, binCount);
        vectorExp (values, binCount + 1);
    }

    void melFrequencyCepstrum (const float* spectrum, float* coefficients, int binCount, int bandCount,
                               int coefficientCount, float sampleRate, float highestFrequency,
                               float lowestFrequency)
    {
        if (coefficientCount < 1 || bandCount < 1 || binCount < 0)
            return;

        const float start = _mel (lowestFrequency);
        const float step = (_mel (highestFrequency) - start) / static_cast<float> (bandCount + 1);
        // Combines the factor 700 of the inverse mel formula with the bins per hertz. With 1024
        // bins at 44800 Hz it is 32, so 700 Hz, where exp (m) - 1 is 1, lands on bin 32.
        const float binsPerUnit = static_cast<float> (binCount) * (2.0f * melCornerHz) / sampleRate;
        // Band j spans edges j, j + 1 and j + 2, so neighbouring bands overlap and two extra edges
        // are needed.
        std::vector<int> edge (static_cast<size_t> (bandCount) + 2);
        float m = start;

        for (auto& e : edge)
        {
            e = _edgeBin ((std::exp (m) - 1.0f) * binsPerUnit + 0.5f, binCount);
            m += step;
        }

        std::vector<float> band (static_cast<size_t> (bandCount));

        for (size_t j = 0; j < band.size(); ++j)
            band[j] = _triangularBandEnergy (spectrum, edge[j], edge[j + 1], edge[j + 2]);

        _flooredLog (band.data(), bandCount);
        // At angle zero every cosine is 1, so the plain sum serves as coefficient 0.
        coefficients[0] = vectorSum (band.data(), bandCount);

        // Coefficient i uses the angle i pi / (2 bandCount). With four bands, coefficient 1
        // samples the cosine at pi/8, 3 pi/8, 5 pi/8 and 7 pi/8.
        const float thetaStep = CircleConstants::piFloat / static_cast<float> (2 * bandCount);
        float theta = 0.0f;

        for (int i = 1; i < coefficientCount; ++i)
        {
            theta += thetaStep;
            coefficients[i] = _oddCosineSum (band.data(), bandCount, theta);
        }
    }
}
